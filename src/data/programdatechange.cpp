/*
 * Runs the program date change. The picked date is compared with the current one as dd.MM.yyyy
 * text, and two questions must both keep the change. The store then writes the date, a message is
 * shown and a line goes to the trace file. Any answer other than the wanted one returns Declined
 * without touching the date.
 */
#include "data/programdatechange.h"

#include "data/interaction.h"
#include "data/programdatestore.h"
#include "data/programidentity.h"
#include "data/systemdatamodule.h"

namespace kavro {

ProgramDateChange::ProgramDateChange(TFSDM& system)
    : m_system(system)
{
}

QDate ProgramDateChange::initialDate()
{
    return m_system.programDate();
}

ProgramDateChange::Outcome ProgramDateChange::Change(const QDate& picked)
{
    const QDate old = m_system.programDate();
    const QString pickedText = ProgramDateStore::shortDateText(picked);
    const QString oldText = ProgramDateStore::shortDateText(old);
    // Comparing the short texts compares whole days only.
    if (!picked.isValid() || pickedText == oldText)
        return Outcome::Unchanged;

    Messenger& messages = m_system.messages();
    Interaction* ui = m_system.interaction();
    // Only the fixed part is translated: the date stays as it is.
    const QString question = pickedText + QLatin1Char(' ') + messages.translate(confirmQuestion());
    // No, Cancel, or having no interaction at all each decline.
    if (!ui || ui->askYesNoCancel(ProgramIdentity::title(), question) != Interaction::Answer::Yes)
        return Outcome::Declined;
    if (messages.AskConfirm(giveUpQuestion()))
        return Outcome::Declined;

    // The store has already reported the failure, so nothing more is shown here.
    if (!m_system.programDates().SetProgramDate(picked))
        return Outcome::Failed;
    messages.ShowInfo(QStringLiteral("Program tarihi ") + pickedText +
                      QStringLiteral(" olarak değiştirildi"));
    // The date is read back through the system, so the trace records what the system now returns.
    const QString newText = ProgramDateStore::shortDateText(m_system.programDate());
    m_system.trace().WriteTrace(
        traceFile(), m_system.session().userCode +
                         QStringLiteral(" KODLU KULLANICI PROGRAM TARIHINI ") + oldText +
                         QStringLiteral(" DEN ") + newText + QStringLiteral(" GüNüNE DEĞİŞTİRDİ"));
    return Outcome::Changed;
}

} // namespace kavro
