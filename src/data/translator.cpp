/*
 * Translates messages into the session's language using two tables of the setup database. LANGSENT
 * holds each text once per form and component under a folded, upper-case key, and LANGSENTD holds
 * its translation per language. Translate guards against re-entry and repeated failure reports,
 * then delegates to lookup. lookup records unseen texts and empty translations, can take a first
 * wording from the proposer, and can let the user edit it.
 */
#include "data/translator.h"

#include "data/configstore.h"
#include "data/counters.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/sessionvalues.h"

namespace kavro {

Translator::Translator(TNorvaneDB& setupDb, ConfigStore& config, SessionValues& session)
    : m_db(setupDb)
    , m_config(config)
    , m_session(session)
{
}

// Works on UTF-16 units: a unit found in `from` becomes the unit at the same index in `to`, so
// both strings must keep the same length and order.
QString Translator::FoldTurkish(const QString& text)
{
    static const QString from = QStringLiteral("çÇşŞıİğĞüÜöÖ");
    static const QString to = QStringLiteral("cCsSiIgGuUoO");
    QString out = text;
    for (QChar& c : out) {
        const int i = from.indexOf(c);
        if (i >= 0)
            c = to[i];
    }
    return out;
}

QString Translator::messageKey(const QString& text)
{
    // Folding comes before upper-casing, so "şeker" and "Seker" both give "SEKER". Texts that
    // agree in their first 255 UTF-16 units share one key.
    return FoldTurkish(text).toUpper().left(255);
}

QString Translator::Translate(const QString& text, const QString& formName,
                              const QString& componentName)
{
    const QString language = m_session.languageCode.trimmed();
    // Turkish needs no lookup: an empty code, or "tr" in any case, returns the text as given.
    if (language.isEmpty() || language.toUpper() == QLatin1String("TR"))
        return text;
    // Reporting a failure translates its message, which would come back here.
    if (m_busy)
        return text;
    // Reset clears m_busy on every way out of this scope, including an exception that is not a
    // DbError.
    m_busy = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_busy};

    try {
        const QString result = lookup(text, formName, componentName, language);
        m_failing = false;
        return result;
    } catch (const DbError& e) {
        // One report per outage, not one per message shown.
        if (!m_failing && m_report)
            m_report(e.message());
        m_failing = true;
        return text;
    }
}

QString Translator::lookup(const QString& text, const QString& form, const QString& component,
                           const QString& language)
{
    const QString key = messageKey(text);
    const QVariantList where = {form, component, key};
    static const QString findSentence =
        QStringLiteral("SELECT LANGSENTID FROM LANGSENT WHERE COALESCE(FORMNAME,'')=? "
                       "AND COALESCE(COMPNAME,'')=? AND LANGSENT=?");
    // COALESCE makes a NULL form or component column match an empty name passed in.
    QVariant id = m_db.scalar(findSentence, where);
    if (!id.isValid()) {
        // A new id is drawn from Counters; on a unique violation the row another terminal wrote is
        // read back, and the drawn number stays unused.
        const qint64 newId = Counters::NextNumber(m_db, QStringLiteral("LANGSENT"));
        try {
            m_db.execute(QStringLiteral("INSERT INTO LANGSENT (LANGSENTID,FORMNAME,COMPNAME,"
                                        "LANGSENT) VALUES (?,?,?,?)"),
                         {newId, form, component, key});
            id = newId;
        } catch (const DbError& e) {
            // Another terminal recorded the same text a moment ago.
            if (!e.isUniqueViolation())
                throw;
            id = m_db.scalar(findSentence, where);
        }
    }

    static const QString findTranslation =
        QStringLiteral("SELECT TRANSLATION FROM LANGSENTD WHERE LANGCODE=? AND LANGSENTID=? "
                       "AND COALESCE(CTYPE,0)=0");
    const SqlResult found = m_db.query(findTranslation, {language, id});
    QString translation;
    if (found.isEmpty()) {
        // The row is written even with an empty translation, which keeps the text listed as still
        // to translate. A unique violation means another terminal wrote it first, and this call
        // keeps its own wording.
        if (m_proposer)
            translation = m_proposer(text, language);
        try {
            m_db.execute(QStringLiteral("INSERT INTO LANGSENTD (LANGSENTID,LANGCODE,TRANSLATION,"
                                        "CTYPE) VALUES (?,?,?,0)"),
                         {id, language, translation});
        } catch (const DbError& e) {
            if (!e.isUniqueViolation())
                throw;
        }
    } else {
        translation = found.value(0, 0).toString();
    }

    // Only an answer that differs from the current translation is written back, to the same CTYPE
    // 0 row.
    if (m_interaction &&
        m_config.ReadConfig(QStringLiteral("LANG"), QStringLiteral("Textlerin Tercumesini Onaylat"),
                            QStringLiteral("0")) == QLatin1String("1")) {
        TextRequest request;
        request.caption =
            QStringLiteral("Please Enter ") + language + QStringLiteral(" Translation :");
        request.prompt = text;
        request.initial = translation;
        if (const auto answer = m_interaction->askText(request); answer && *answer != translation) {
            translation = *answer;
            m_db.execute(QStringLiteral("UPDATE LANGSENTD SET TRANSLATION=? WHERE LANGCODE=? "
                                        "AND LANGSENTID=? AND COALESCE(CTYPE,0)=0"),
                         {translation, language, id});
        }
    }
    // An empty translation falls back to the original text, so an untranslated message still
    // shows.
    return translation.isEmpty() ? text : translation;
}

} // namespace kavro
