#include "ui/terminal/checksummarypanel.h"

#include "bill/checkmodule.h"
#include "ui/terminal/terminalstyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kavro {

CheckSummaryPanel::CheckSummaryPanel(QWidget* parent)
    : QWidget(parent)
    , m_product(new QLabel(this))
    , m_quantity(new QLabel(this))
    , m_lineCount(new QLabel(this))
    , m_total(new QLabel(this))
    , m_interim(new QPushButton(QStringLiteral("Ara Hesap"), this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setHorizontalSpacing(6);
    auto* amountCaption = new QLabel(QStringLiteral("Tutar"), this);
    amountCaption->setProperty("role", QStringLiteral("caption"));
    m_product->setProperty("role", QStringLiteral("caption"));
    m_total->setProperty("role", QStringLiteral("total"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_interim->setProperty("role", QStringLiteral("primary"));
    m_interim->setMinimumSize(110, TerminalStyle::TouchSize);

    layout->addWidget(m_product, 0, 0, 1, 2);
    layout->addWidget(m_quantity, 0, 2);
    layout->addWidget(m_lineCount, 1, 0);
    layout->addWidget(amountCaption, 1, 1, Qt::AlignRight);
    layout->addWidget(m_total, 1, 2);
    layout->addWidget(m_interim, 0, 3, 2, 1);
    layout->setColumnStretch(0, 1);
}

void CheckSummaryPanel::showCheck(const TFDM& bill, int selected, int decimals)
{
    const bool hasCheck = bill.hasCheck();
    const bool hasLine = hasCheck && selected >= 0 && selected < bill.lineCount();
    if (hasLine) {
        const CheckLine& line = bill.lines().at(selected);
        m_product->setText(line.isComment() ? line.note : line.productName);
        m_quantity->setText(TerminalStyle::quantity(line.quantity));
    } else {
        m_product->clear();
        m_quantity->clear();
    }
    m_lineCount->setText(QStringLiteral("Kalem : %1").arg(hasCheck ? bill.lineCount() : 0));
    m_total->setText(
        hasCheck ? TerminalStyle::money(bill.check().amount(QStringLiteral("TOPLAM")), decimals)
                 : QString());
    m_interim->setEnabled(hasCheck);
}

QString CheckSummaryPanel::totalText() const
{
    return m_total->text();
}

} // namespace kavro
