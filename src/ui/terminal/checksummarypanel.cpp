/*
 * Builds a two-row panel that shows the selected line's product and quantity, the number of lines,
 * the check's total and an "Ara Hesap" tile, and after that changes only their texts. The
 * constructor lays out the labels and the tile, then calls fitFonts, which sizes the total and the
 * tile from the widget's font; changeEvent calls fitFonts again whenever that font changes.
 * showCheck is the only path by which content comes in, reading the bill, the selected index and
 * the decimals, while totalText and lineText read the label texts back.
 */
#include "ui/terminal/checksummarypanel.h"

#include "bill/checkmodule.h"
#include "ui/terminal/terminalstyle.h"
#include "ui/touch/cachedlabel.h"
#include "ui/touch/touchtile.h"

#include <QEvent>
#include <QGridLayout>

namespace kavro {

CheckSummaryPanel::CheckSummaryPanel(QWidget* parent)
    : QWidget(parent)
    , m_product(new CachedLabel(this))
    , m_quantity(new CachedLabel(this))
    , m_lineCount(new CachedLabel(this))
    , m_amountCaption(new CachedLabel(QStringLiteral("Tutar"), this))
    , m_total(new CachedLabel(this))
    , m_interim(new TouchTile(QStringLiteral("Ara Hesap"), this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(0);
    m_product->setColors(TerminalStyle::captionInk());
    m_lineCount->setColors(TerminalStyle::captionInk());
    m_amountCaption->setColors(TerminalStyle::captionInk());
    m_amountCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setColors(TerminalStyle::ink());
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TerminalStyle::apply(m_interim, TerminalStyle::Role::Primary);
    // A fixed policy keeps the tile at exactly the size fitFonts gives it, so a longer total never
    // widens or shrinks it.
    m_interim->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // Row 0 holds the product across columns 0 and 1, then the quantity; row 1 holds the line
    // count, the "Tutar" caption and the total; the tile fills column 3 across both rows, and the
    // stretches 3:1:2 give the product name the widest share.
    layout->addWidget(m_product, 0, 0, 1, 2);
    layout->addWidget(m_quantity, 0, 2);
    layout->addWidget(m_lineCount, 1, 0);
    layout->addWidget(m_amountCaption, 1, 1);
    layout->addWidget(m_total, 1, 2);
    layout->addWidget(m_interim, 0, 3, 2, 1, Qt::AlignVCenter);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 2);
    fitFonts();
}

void CheckSummaryPanel::fitFonts()
{
    const QFont base = font();
    m_total->setFont(TerminalStyle::scaled(base, 1.6, true));
    m_interim->setFont(TerminalStyle::scaled(base, 1.0, true));
    // The width grows from 110 with the point size above 9 and never drops below 110: a 13.5 pt
    // font gives 110 × 1.5 = 165, an 8 pt font stays at 110.
    m_interim->setFixedSize(qRound(110 * qMax(1.0, base.pointSizeF() / 9.0)),
                            TerminalStyle::touchHeight(base));
}

void CheckSummaryPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitFonts();
}

void CheckSummaryPanel::showCheck(const TFDM& bill, int selected, int decimals)
{
    const bool hasCheck = bill.hasCheck();
    // The range check also catches -1 and an index left past the end after lines were removed,
    // which show an empty product and quantity instead of reading outside lines().
    const bool hasLine = hasCheck && selected >= 0 && selected < bill.lineCount();
    if (hasLine) {
        const CheckLine& line = bill.lines().at(selected);
        // A comment line has no product, so its note is shown in the product's place.
        m_product->setText(line.isComment() ? line.note : line.productName);
        m_quantity->setText(TerminalStyle::quantity(line.quantity));
    } else {
        m_product->setText(QString());
        m_quantity->setText(QString());
    }
    // With no check the count reads "Kalem : 0", the total is empty and the tile below is
    // disabled.
    m_lineCount->setText(QStringLiteral("Kalem : %1").arg(hasCheck ? bill.lineCount() : 0));
    m_total->setText(
        hasCheck ? TerminalStyle::money(bill.check().amount(QStringLiteral("TOPLAM")), decimals)
                 : QString());
    m_interim->setEnabled(hasCheck);
}

QAbstractButton* CheckSummaryPanel::interimButton() const
{
    return m_interim;
}

QString CheckSummaryPanel::totalText() const
{
    return m_total->text();
}

QString CheckSummaryPanel::lineText() const
{
    // trimmed drops the joining space when either part is empty, so with no selected line the
    // result is an empty string.
    return (m_product->text() + QLatin1Char(' ') + m_quantity->text()).trimmed();
}

} // namespace kavro
