#include "ui/terminal/checklinesmodel.h"

#include "ui/terminal/terminalstyle.h"

#include <QColor>
#include <QFont>

#include <algorithm>

namespace kavro {

namespace {

// The cells of a row whose text or look differ between two states of its
// line: none, the numbers only, or the whole row.
enum class Difference { None, Numbers, Row };

Difference difference(const CheckLine& x, const CheckLine& y)
{
    if (x.stokId != y.stokId || x.note != y.note || x.productName != y.productName ||
        x.printed != y.printed || x.sent != y.sent || x.happyHour != y.happyHour ||
        x.quantity.isNegative() != y.quantity.isNegative())
        return Difference::Row;
    if (x.quantity != y.quantity || x.unitPrice != y.unitPrice)
        return Difference::Numbers;
    return Difference::None;
}

} // namespace

void CheckLinesModel::setLines(const QList<CheckLine>& lines, int decimals)
{
    // A touch changes a line or two, adds one at the end or takes one out:
    // only those rows are announced, so that the grid measures and paints
    // them alone. Anything else starts the grid afresh.
    const qsizetype before = m_lines.size();
    const qsizetype after = lines.size();
    qsizetype same = 0; // leading rows that stand for the same lines
    while (same < qMin(before, after) && m_lines[same].counter == lines[same].counter)
        ++same;
    if (decimals != m_decimals) {
        same = -1;
    } else if (same < qMin(before, after)) {
        // One line gone from the middle is a removal; else a new list.
        const bool oneGone =
            after == before - 1 &&
            std::equal(
                lines.cbegin() + same, lines.cend(), m_lines.cbegin() + same + 1,
                [](const CheckLine& a, const CheckLine& b) { return a.counter == b.counter; });
        if (!oneGone) {
            same = -1;
        } else {
            beginRemoveRows({}, int(same), int(same));
            m_lines.removeAt(same);
            endRemoveRows();
        }
    }
    if (same < 0) {
        beginResetModel();
        m_lines = lines;
        m_decimals = decimals;
        endResetModel();
        return;
    }
    if (m_lines.size() > after) {
        beginRemoveRows({}, int(after), int(m_lines.size()) - 1);
        m_lines.resize(after);
        endRemoveRows();
    }
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Difference d = difference(m_lines[i], lines[i]);
        m_lines[i] = lines[i];
        // A new quantity or price leaves the product cell, and with it the
        // row's height, as it was.
        if (d != Difference::None)
            Q_EMIT dataChanged(index(int(i), d == Difference::Row ? 0 : Quantity),
                               index(int(i), ColumnCount - 1));
    }
    if (m_lines.size() < after) {
        beginInsertRows({}, int(m_lines.size()), int(after) - 1);
        m_lines.append(lines.mid(m_lines.size()));
        endInsertRows();
    }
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
    case StateRole:
        if (line.isComment())
            return Comment;
        return line.printed ? Printed : line.sent ? Sent : New;
    case NoteRole:
        return line.isComment() ? QString() : line.note;
    case NameRole:
        return line.isComment() ? line.note : line.productName;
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
