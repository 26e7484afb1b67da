#include "ui/startup/tfprgtarih.h"

#include "data/systemdatamodule.h"
#include "ui/startup/touchsizing.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro::ui {

TFPrgTarih::TFPrgTarih(TFSDM& sys, QWidget* parent)
    : QDialog(parent)
    , m_flow(sys)
{
    setWindowTitle(QStringLiteral("Program Tarihi"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Program Tarihi Değiştirme"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    m_date = new QDateEdit(this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_date->setDate(m_flow.initialDate());
    layout->addWidget(m_date);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_change = new QPushButton(QStringLiteral("&Değiştir"), this);
    m_cancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    m_change->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_change);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_change, &QPushButton::clicked, this, &TFPrgTarih::change);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeTouchFriendly(this);
    // The heading stands out above the rest.
    headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 2);
    heading->setFont(headingFont);
}

bool TFPrgTarih::open(TFSDM& sys, QWidget* parent)
{
    if (!sys.passwords().AskSystemPassword())
        return false;
    TFPrgTarih form(sys, parent);
    form.exec();
    return form.lastOutcome() == ProgramDateChange::Outcome::Changed;
}

void TFPrgTarih::change()
{
    m_outcome = m_flow.Change(m_date->date());
    if (m_outcome == ProgramDateChange::Outcome::Changed)
        accept();
}

} // namespace kavro::ui
