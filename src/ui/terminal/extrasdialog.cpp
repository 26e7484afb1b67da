/*
 * Shows the selected line's product extras as a 3×3 tile grid above a note field and keyboard, and
 * passes every add, remove and reset to the terminal's LineOperations. After each change refresh
 * reloads the extras into the model and the line label from the bill, so the dialog shows the line
 * as the operations left it. A tile tap only fills the note field; change then sends the trimmed
 * field text to AddExtra or RemoveExtra. Closing through "&Kapat" recalculates the bill's totals
 * before the dialog is accepted.
 */
#include "ui/terminal/extrasdialog.h"

#include "bill/checkmodule.h"
#include "data/turkishnumber.h"
#include "terminal/terminalcontroller.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/turkishkeyboard.h"

#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kavro {

ExtrasDialog::ExtrasDialog(TerminalController& terminal, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_terminal(terminal)
    , m_model(new QStandardItemModel(this))
{
    setHeading(header());

    m_line = addText(QString(), 13);
    m_line->setObjectName(QStringLiteral("line"));

    m_grid = new TileGrid(this);
    m_grid->setGridSize(3, 3);
    m_grid->setTileFontSize(qRound(12 * scale()));
    m_grid->setModel(m_model);
    connect(m_grid, &TileGrid::tileClicked, this, &ExtrasDialog::extraTapped);
    body()->addWidget(m_grid, 1);

    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("note"));
    // A note, typed or taken from a tile, is at most 30 characters.
    m_note->setMaxLength(30);
    m_note->setMinimumHeight(scaled(TouchSize));
    m_note->setFont(touchFont(PromptPointSize, true));
    body()->addWidget(m_note);

    TurkishKeyboard* keys = addKeyboard(KeyboardMode::Shown);
    keys->setTarget(m_note);
    keys->setConfirmCaption(QStringLiteral("Ekle"));
    // The keyboard's own key puts the typed note on the line.
    connect(keys, &TurkishKeyboard::confirmed, this, [this] { change(true); });

    for (const QString& c : {QStringLiteral("Ekle"), QStringLiteral("Çıkar"),
                             QStringLiteral("Sıfırla"), QStringLiteral("&Kapat")}) {
        // Only "&Kapat" has the primary look; no footer button takes focus, so the keyboard keeps
        // typing into the note field after a tap.
        QPushButton* b = addButton(c, Role::Plain, c == u"&Kapat" ? Look::Primary : Look::Plain);
        b->setFocusPolicy(Qt::NoFocus);
    }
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
    // A free extra shows its name alone; only positive prices get an added "+", so a price of 30
    // reads as the name followed by "+30,00".
    if (extra.price.isZero())
        return extra.name;
    const QString sign = extra.price.isNegative() ? QString() : QStringLiteral("+");
    return extra.name + QLatin1Char(' ') + sign + TurkishNumber::format(extra.price, 2);
}

void ExtrasDialog::refresh()
{
    LineOperations& ops = m_terminal.lines();
    // m_extras is what extraTapped indexes by tile row, so it is reloaded together with the model
    // to keep rows and names matched.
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
    // With no valid selection the label is emptied, but the extras tiles are still shown.
    if (index < 0 || index >= lines.size()) {
        m_line->clear();
        return;
    }
    const CheckLine& line = lines.at(index);
    // The notes follow the product name directly, and the unit price uses the bill's own decimals.
    m_line->setText(line.productName + line.note + QStringLiteral("  ") +
                    TurkishNumber::format(line.unitPrice, m_terminal.bill().decimals()));
}

void ExtrasDialog::extraTapped(int row)
{
    // A row outside the list leaves the field as it is.
    if (row >= 0 && row < m_extras.size())
        m_note->setText(m_extras[row].name);
}

void ExtrasDialog::change(bool add)
{
    const QString name = m_note->text().trimmed();
    // An empty or blank field does nothing: no call and no refresh.
    if (name.isEmpty())
        return;
    LineOperations& ops = m_terminal.lines();
    // The field is cleared only when the operation succeeds, so a name that was not added or
    // removed stays for correction; refresh runs either way.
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
    // Totals are recalculated only on this path; closing the dialog any other way skips
    // RecalcTotals.
    m_terminal.bill().RecalcTotals();
    accept();
}

} // namespace kavro
