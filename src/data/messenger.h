#pragma once

#include <QString>

namespace kavro {

class ConfigStore;
class ErrorLog;
class Interaction;
class Translator;
struct SessionValues;

// The message dialogs, the status line and the error report. Texts are
// translated first when the session's language is not Turkish.
class Messenger
{
public:
    Messenger(ConfigStore& config, ErrorLog& errorLog, SessionValues& session);

    void setInteraction(Interaction* interaction) { m_interaction = interaction; }
    Interaction* interaction() const { return m_interaction; }
    void setTranslator(Translator* translator) { m_translator = translator; }

    void ShowInfo(const QString& text);
    bool AskConfirm(const QString& text);
    void ShowWarning(const QString& text);
    void ShowError(const QString& text);
    // Yes, No, Cancel: true only for Yes.
    bool AskYesNo(const QString& text);
    // With translation on, panel 0 is left blank (its texts are technical).
    void ShowStatus(const QString& text, int panel = 0);
    // Shows and/or logs, by [Error Handling] "Error Mesajlarini Goster" and
    // "Error Mesajlarini Kaydet".
    void ReportError(const QString& text);

    QString translate(const QString& text) const;

private:
    ConfigStore& m_config;
    ErrorLog& m_errorLog;
    SessionValues& m_session;
    Interaction* m_interaction = nullptr;
    Translator* m_translator = nullptr;
    bool m_reporting = false;
};

} // namespace kavro
