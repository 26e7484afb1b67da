/*
 * Routes user-facing texts to an Interaction, translating them first when a Translator is set and
 * the session has translation on. With no Interaction set, each show call does nothing and both
 * questions answer false. ReportError reads two configuration switches to decide whether to show
 * an error, log it, or both, and guards itself against being re-entered while it runs.
 */
#include "data/messenger.h"

#include "data/configstore.h"
#include "data/errorlog.h"
#include "data/interaction.h"
#include "data/programidentity.h"
#include "data/sessionvalues.h"
#include "data/translator.h"

namespace kavro {

namespace {
// Confirmations and information messages use this fixed caption; warnings, errors and yes/no
// questions use the program title instead.
const QString kConfirmCaption = QStringLiteral("Mirel Hotel Management Software");
}

Messenger::Messenger(ConfigStore& config, ErrorLog& errorLog, SessionValues& session)
    : m_config(config)
    , m_errorLog(errorLog)
    , m_session(session)
{
}

QString Messenger::translate(const QString& text) const
{
    // Both a translator and the session switch are needed; otherwise the text is shown as given.
    if (m_translator && m_session.translationOn())
        return m_translator->Translate(text);
    return text;
}

void Messenger::ShowInfo(const QString& text)
{
    if (m_interaction)
        m_interaction->showMessage(Interaction::MessageKind::Info, kConfirmCaption,
                                   translate(text));
}

bool Messenger::AskConfirm(const QString& text)
{
    // Without an interaction nothing is confirmed, so callers always take the refused path.
    return m_interaction && m_interaction->askConfirm(kConfirmCaption, translate(text));
}

void Messenger::ShowWarning(const QString& text)
{
    if (m_interaction)
        m_interaction->showMessage(Interaction::MessageKind::Warning, ProgramIdentity::title(),
                                   translate(text));
}

void Messenger::ShowError(const QString& text)
{
    if (m_interaction)
        m_interaction->showMessage(Interaction::MessageKind::Error, ProgramIdentity::title(),
                                   translate(text));
}

bool Messenger::AskYesNo(const QString& text)
{
    return m_interaction &&
           m_interaction->askYesNoCancel(ProgramIdentity::title(), translate(text)) ==
               Interaction::Answer::Yes;
}

void Messenger::ShowStatus(const QString& text, int panel)
{
    if (!m_interaction)
        return;
    // With translation on, panel 0 is sent an empty text instead of the given one; other panels
    // always get their text untranslated.
    if (panel == 0 && m_session.translationOn()) {
        m_interaction->showStatus(QString(), panel);
        return;
    }
    m_interaction->showStatus(text, panel);
}

void Messenger::ReportError(const QString& text)
{
    // An error while reporting an error (the configuration table is out of
    // reach, say) is written to the log file only, never reported again.
    if (m_reporting) {
        m_errorLog.append(text, m_session.userCode);
        return;
    }
    // Reset clears m_reporting however the function leaves, including by an exception from
    // readQuietly or ShowError, so later reports are not stuck in the log-only path.
    m_reporting = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_reporting};

    // Both switches default to 1 and only the exact text 1 turns an action on; any other stored
    // value turns that action off.
    const QString show =
        m_config.readQuietly(QStringLiteral("Error Handling"),
                             QStringLiteral("Error Mesajlarini Goster"), QStringLiteral("1"));
    const QString keep =
        m_config.readQuietly(QStringLiteral("Error Handling"),
                             QStringLiteral("Error Mesajlarini Kaydet"), QStringLiteral("1"));
    if (show == QLatin1String("1"))
        ShowError(text);
    if (keep == QLatin1String("1"))
        m_errorLog.append(text, m_session.userCode);
}

} // namespace kavro
