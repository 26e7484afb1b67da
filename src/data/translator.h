#pragma once

#include <QString>

#include <functional>

namespace kavro {

class ConfigStore;
class Interaction;
class TNorvaneDB;
struct SessionValues;

// Messages in the user's language, from LANGSENT/LANGSENTD of the setup
// database. Texts without a translation yet are recorded, so running the
// programme in a language collects everything still to translate.
class Translator
{
public:
    using ErrorReport = std::function<void(const QString&)>;
    // Proposes a translation for a new text (the machine-translation service).
    using Proposer = std::function<QString(const QString& text, const QString& language)>;

    Translator(TNorvaneDB& setupDb, ConfigStore& config, SessionValues& session);

    void setInteraction(Interaction* interaction) { m_interaction = interaction; }
    void setErrorReport(ErrorReport report) { m_report = std::move(report); }
    void setProposer(Proposer proposer) { m_proposer = std::move(proposer); }

    QString Translate(const QString& text, const QString& formName = {},
                      const QString& componentName = {});

    // "çÇşŞıİğĞüÜöÖ" → "cCsSiIgGuUoO", letter by letter.
    static QString FoldTurkish(const QString& text);
    // The key a message is stored under: folded, upper case, at most 255.
    static QString messageKey(const QString& text);

private:
    QString lookup(const QString& text, const QString& form, const QString& component,
                   const QString& language);

    TNorvaneDB& m_db;
    ConfigStore& m_config;
    SessionValues& m_session;
    Interaction* m_interaction = nullptr;
    ErrorReport m_report;
    Proposer m_proposer;
    bool m_busy = false;
    bool m_failing = false; // the last lookup failed: report only the first
};

} // namespace kavro
