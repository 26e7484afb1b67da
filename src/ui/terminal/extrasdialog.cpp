#include "ui/terminal/extrasdialog.h"

#include "bill/checkmodule.h"
#include "terminal/terminalcontroller.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/turkishkeyboard.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kavro {

ExtrasDialog::ExtrasDialog(TerminalController& terminal, QWidget* parent)
    : QDialog(parent)
    , m_terminal(terminal)
    , m_model(new QStandardItemModel(this))
{
    setWindowTitle(caption());
    auto* column = new QVBoxLayout(this);
    QFont big = font();
    big.setPointSize(14);
    big.setBold(true);

    auto* title = new QLabel(header(), this);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    m_line = new QLabel(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setWordWrap(true);
    m_line->setTextFormat(Qt::PlainText);
    QFont lineFont = font();
    lineFont.setPointSize(13);
    m_line->setFont(lineFont);
    column->addWidget(m_line);

    m_grid = new TileGrid(this);
    m_grid->setGridSize(3, 3);
    m_grid->setTileFontSize(12);
    m_grid->setModel(m_model);
    connect(m_grid, &TileGrid::tileClicked, this, &ExtrasDialog::extraTapped);
    column->addWidget(m_grid, 1);

    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setMaxLength(30);
    m_note->setMinimumHeight(TurkishKeyboard::MinimumKeySize);
    m_note->setFont(big);
    column->addWidget(m_note);

    m_keyboard = new TurkishKeyboard(this);
    m_keyboard->setTarget(m_note);
    // The keyboard's OK puts the typed note on the line.
    connect(m_keyboard, &TurkishKeyboard::confirmed, this, [this] { change(true); });
    column->addWidget(m_keyboard);

    auto* row = new QHBoxLayout;
    for (const QString& c : {QStringLiteral("Ekle"), QStringLiteral("Çıkar"),
                             QStringLiteral("Sıfırla"), QStringLiteral("&Kapat")}) {
        auto* b = new QPushButton(c, this);
        b->setMinimumHeight(56);
        b->setFont(big);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        m_buttons.insert(c, b);
    }
    column->addLayout(row);
    connect(button(QStringLiteral("Ekle")), &QAbstractButton::clicked, this,
            [this] { change(true); });
    connect(button(QStringLiteral("Çıkar")), &QAbstractButton::clicked, this,
            [this] { change(false); });
    connect(button(QStringLiteral("Sıfırla")), &QAbstractButton::clicked, this,
            &ExtrasDialog::reset);
    connect(button(QStringLiteral("&Kapat")), &QAbstractButton::clicked, this,
            &ExtrasDialog::finish);
    refresh();
}

QString ExtrasDialog::tileText(const LineExtra& extra)
{
    if (extra.price.isZero())
        return extra.name;
    const QString sign = extra.price.isNegative() ? QString() : QStringLiteral("+");
    return extra.name + QLatin1Char(' ') + sign + extra.price.toString(2);
}

void ExtrasDialog::refresh()
{
    LineOperations& ops = m_terminal.lines();
    m_extras = ops.extras();
    m_model->clear();
    for (const LineExtra& e : m_extras) {
        auto* item = new QStandardItem(tileText(e));
        item->setData(QBrush(QColor(0x66, 0x33, 0x99)), Qt::BackgroundRole);
        item->setData(QBrush(Qt::white), Qt::ForegroundRole);
        m_model->appendRow(item);
    }
    const int index = ops.selected();
    const QList<CheckLine>& lines = m_terminal.bill().lines();
    if (index < 0 || index >= lines.size()) {
        m_line->clear();
        return;
    }
    const CheckLine& line = lines.at(index);
    m_line->setText(line.productName + line.note + QStringLiteral("  ") +
                    line.unitPrice.toString(2));
}

void ExtrasDialog::extraTapped(int row)
{
    if (row >= 0 && row < m_extras.size())
        m_note->setText(m_extras[row].name);
}

void ExtrasDialog::change(bool add)
{
    const QString name = m_note->text().trimmed();
    if (name.isEmpty())
        return;
    LineOperations& ops = m_terminal.lines();
    if (add ? ops.AddExtra(name) : ops.RemoveExtra(name))
        m_note->clear();
    refresh();
}

void ExtrasDialog::reset()
{
    m_terminal.lines().ResetExtras();
    refresh();
}

void ExtrasDialog::finish()
{
    m_terminal.bill().RecalcTotals();
    accept();
}

} // namespace kavro
