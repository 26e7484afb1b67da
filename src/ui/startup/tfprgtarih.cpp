/*
 * Shows a Turkish date picker with a label giving the picked date and its day name, and on
 * "&Değiştir" hands the date to ProgramDateChange, closing only when the outcome is Changed.
 */
#include "ui/startup/tfprgtarih.h"

#include "data/systemdatamodule.h"
#include "ui/touch/touchdatepicker.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro::ui {

TFPrgTarih::TFPrgTarih(TFSDM& sys, QWidget* parent)
    : TouchDialog(QStringLiteral("Program Tarihi"), parent)
    , m_flow(sys)
{
    setHeading(QStringLiteral("Program Tarihi Değiştirme"));
    m_chosen = addText(QString(), 16);
    m_chosen->setAlignment(Qt::AlignCenter);
    m_chosen->setFont(touchFont(16, true));

    m_picker = new TouchDatePicker(this);
    m_picker->setFont(touchFont(PromptPointSize, true));
    m_picker->setDate(m_flow.initialDate());
    body()->addWidget(m_picker, 1);

    m_change = addButton(QStringLiteral("&Değiştir"), Role::Plain, Look::Primary);
    m_cancel = addButton(QStringLiteral("&Vazgeç"), Role::Reject);
    connect(m_change, &QPushButton::clicked, this, &TFPrgTarih::change);
    connect(m_picker, &TouchDatePicker::dateChanged, this, &TFPrgTarih::showChosen);
    // Called once here so that the label is filled before any dateChanged arrives.
    showChosen();
}

bool TFPrgTarih::open(TFSDM& sys, QWidget* parent)
{
    // Without the system password the form is not even built, and the answer is false.
    if (!sys.passwords().AskSystemPassword())
        return false;
    TFPrgTarih form(sys, parent);
    form.exec();
    // The answer comes from the last outcome rather than from exec, so a cancel after a failed
    // change still returns false.
    return form.lastOutcome() == ProgramDateChange::Outcome::Changed;
}

void TFPrgTarih::showChosen()
{
    const QDate date = m_picker->date();
    // The text is "dd.MM.yyyy" followed by the Turkish day name, for example "15.03.2026 Pazar".
    m_chosen->setText(date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                      TouchDatePicker::turkish().dayName(date.dayOfWeek()));
}

void TFPrgTarih::change()
{
    m_outcome = m_flow.Change(m_picker->date());
    if (m_outcome == ProgramDateChange::Outcome::Changed)
        accept();
}

} // namespace kavro::ui
