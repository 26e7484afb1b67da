/*
 * Shows the program date, or changes it through ProgramDateChange, the same path the program date
 * form takes. For set, the console interaction is wrapped in ChangeAnswers for the length of the
 * command so that --yes can answer the change's questions, and the system password must be given
 * first. The outcome decides the result: unchanged and changed print the date and return 0, a
 * declined change is an error, and a failure returns 1 after having been reported already.
 */
#include "app/cli/datecommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "app/cli/pipedinteraction.h"
#include "data/programdatechange.h"
#include "data/programdatestore.h"
#include "data/systemdatamodule.h"

#include <iostream>

namespace kavro::cli {

namespace {

// --yes means "change it": the confirmation is answered yes and the
// question whether to give up is answered no. Anything else goes on to the
// console.
class ChangeAnswers : public PipedInteraction
{
public:
    ChangeAnswers(Interaction& console, bool yes, Messenger& messages)
        : PipedInteraction(console)
        , m_yes(yes)
        , m_messages(messages)
    {
    }
    bool askConfirm(const QString& caption, const QString& text) override
    {
        // The give-up question is recognised by its translated text, so that --yes goes on with
        // the change; without --yes it is asked on the console like any other question.
        if (m_yes && text == m_messages.translate(ProgramDateChange::giveUpQuestion()))
            return false;
        return m_yes || PipedInteraction::askConfirm(caption, text);
    }
    Answer askYesNoCancel(const QString& caption, const QString& text) override
    {
        return m_yes ? Answer::Yes : PipedInteraction::askYesNoCancel(caption, text);
    }
    // A password nobody typed (standard input ended) is an empty one.
    std::optional<QString> askText(const TextRequest& request) override
    {
        return PipedInteraction::askText(request).value_or(QString());
    }

private:
    bool m_yes;
    Messenger& m_messages;
};

int set(CliContext& context, QStringList args)
{
    bool yes = context.assumeYes;
    // --yes is accepted anywhere after the verb, and every copy of it is removed before the date
    // is read.
    if (args.removeAll(QStringLiteral("--yes")) > 0)
        yes = true;
    if (args.size() != 1)
        throw CliError(QStringLiteral("Kullanım: kavro-cli ") + DateCommand::usage(),
                       CliError::Usage);
    // dd and MM each need two digits, so a one-digit day gives an invalid date and a usage error.
    const QDate picked = QDate::fromString(args.first(), QStringLiteral("dd.MM.yyyy"));
    if (!picked.isValid())
        throw CliError(
            QStringLiteral("Geçersiz tarih: %1 (GG.AA.YYYY bekleniyor)").arg(args.first()),
            CliError::Usage);

    Interaction& console = context.interaction();
    // The system is started before the wrapper is made, because ChangeAnswers needs the system's
    // messages for translation.
    TFSDM& system = context.system();
    ChangeAnswers answers(console, yes, system.messages());
    // setInteraction also hands the wrapper to the already started system, so the change's
    // questions reach ChangeAnswers.
    context.setInteraction(&answers);
    struct Restore
    {
        CliContext& context;
        Interaction& console;
        // restore is declared after answers, so on any exit, thrown errors included, it puts the
        // console back before the wrapper is destroyed.
        ~Restore() { context.setInteraction(&console); }
    } restore{context, console};

    // The change is guarded by the system password, as in the window.
    if (!system.passwords().AskSystemPassword())
        return CliError::Failure;
    switch (ProgramDateChange(system).Change(picked)) {
    case ProgramDateChange::Outcome::Unchanged:
        std::cerr << "Program tarihi zaten " << ConsoleText::oneLine(args.first()) << "."
                  << std::endl;
        break;
    case ProgramDateChange::Outcome::Declined:
        throw CliError(QStringLiteral("Program tarihi değiştirilmedi."));
    case ProgramDateChange::Outcome::Failed:
        return CliError::Failure; // already reported
    case ProgramDateChange::Outcome::Changed:
        break;
    }
    // The date is read back from the system, so it shows the stored result after the change.
    std::cout << ProgramDateStore::shortDateText(system.programDate()).toStdString() << std::endl;
    return 0;
}

} // namespace

QString DateCommand::usage()
{
    return QStringLiteral("date show | date set GG.AA.YYYY [--yes]");
}

int DateCommand::run(CliContext& context, QStringList args)
{
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    if (verb == u"show" && args.isEmpty()) {
        const QDate date = context.system().programDate();
        std::cout << ProgramDateStore::shortDateText(date).toStdString() << std::endl;
        return 0;
    }
    if (verb == u"set")
        return set(context, args);
    throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage(), CliError::Usage);
}

} // namespace kavro::cli
