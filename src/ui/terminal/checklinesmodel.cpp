#include "ui/terminal/checklinesmodel.h"

#include "ui/terminal/terminalstyle.h"

#include <QColor>
#include <QFont>

namespace kavro {

namespace {

bool sameLines(const QList<CheckLine>& a, const QList<CheckLine>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const CheckLine& x = a[i];
        const CheckLine& y = b[i];
        if (x.counter != y.counter || x.quantity != y.quantity || x.unitPrice != y.unitPrice ||
            x.note != y.note || x.printed != y.printed || x.sent != y.sent ||
            x.productName != y.productName)
            return false;
    }
    return true;
}

} // namespace

void CheckLinesModel::setLines(const QList<CheckLine>& lines, int decimals)
{
    if (decimals == m_decimals && sameLines(lines, m_lines))
        return;
    // A reset keeps it simple; the view's selection is set again by the page.
    beginResetModel();
    m_lines = lines;
    m_decimals = decimals;
    endResetModel();
}

int CheckLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int CheckLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString CheckLinesModel::text(const CheckLine& line, int column) const
{
    if (line.isComment())
        return column == Product ? line.note : QString();
    switch (column) {
    case Product:
        return line.note.isEmpty() ? line.productName
                                   : line.productName + QStringLiteral("\n  ") + line.note;
    case Quantity:
        return TerminalStyle::quantity(line.quantity);
    case Price:
        return TerminalStyle::money(line.unitPrice, m_decimals);
    case Amount:
        return TerminalStyle::money(line.amount(), m_decimals);
    default:
        return {};
    }
}

QVariant CheckLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const CheckLine& line = m_lines[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(line, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == Product ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                         : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (line.quantity.isNegative())
            return QColor(0xBA, 0x25, 0x25);
        if (line.printed)
            return QColor(0x62, 0x7D, 0x98);
        if (line.sent)
            return QColor(0x18, 0x62, 0xA5);
        return QColor(0x10, 0x2A, 0x43);
    case Qt::FontRole:
        if (line.happyHour) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        if (line.printed)
            return QStringLiteral("Adisyonu yazıldı");
        if (line.sent)
            return QStringLiteral("Siparişi gönderildi");
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags CheckLinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_priceTyped && index.isValid() && index.column() == Price &&
        index.row() < m_lines.size() && !m_lines[index.row()].isComment())
        f |= Qt::ItemIsEditable;
    return f;
}

bool CheckLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The line changes through the terminal, and the grid is drawn again from
    // what it then holds; not here, while the editor is still closing.
    const PriceTyped typed = m_priceTyped;
    const int row = index.row();
    const QString text = value.toString();
    QMetaObject::invokeMethod(
        this, [typed, row, text] { typed(row, text); }, Qt::QueuedConnection);
    return true;
}

QVariant CheckLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Product:
        return QStringLiteral("Ürün");
    case Quantity:
        return QStringLiteral("Adet");
    case Price:
        return QStringLiteral("Fiyat");
    case Amount:
        return QStringLiteral("Tutar");
    default:
        return {};
    }
}

} // namespace kavro
