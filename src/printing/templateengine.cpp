/*
 * Loads a template file through the environment, decodes it, splits it into lines and hands them
 * with the master and detail data to a TemplateRun bound to the environment and current session.
 * One constructor builds and owns a SystemTemplateEnvironment from the system module; the other
 * borrows an environment that must outlive the engine. The session defaults to the engine's own
 * and can be swapped through setSession.
 */
#include "printing/templateengine.h"

#include "data/norvanedb.h"
#include "data/programfolder.h"
#include "data/textcodec.h"
#include "printing/systemtemplateenvironment.h"
#include "printing/templaterun.h"

#include <QFile>
#include <QRegularExpression>

namespace kavro {

// m_ownEnvironment is declared before m_env, so it exists when the reference binds to it.
TemplateEngine::TemplateEngine(TFSDM& system)
    : m_ownEnvironment(std::make_unique<SystemTemplateEnvironment>(system))
    , m_env(*m_ownEnvironment)
{
}

TemplateEngine::TemplateEngine(TemplateEnvironment& environment)
    : m_env(environment)
{
}

TemplateEngine::~TemplateEngine() = default;

void TemplateEngine::setSession(TemplateSession* session)
{
    // A null pointer puts the engine back on its own session.
    m_session = session ? session : &m_ownSession;
}

// Example: "a\r\nb\rc\n" gives "a", "b", "c"; "\r\n" is replaced first so it does not become two
// breaks.
QStringList TemplateEngine::splitLines(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool TemplateEngine::isSingleSelect(const QString& sql)
{
    QString text = sql.trimmed();
    // Trailing semicolons are dropped so "SELECT 1;" still counts as one statement.
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    if (!TNorvaneDB::isReadStatement(text))
        return false;
    // Quoted text and identifiers may hold anything; the words around them may not.
    QString bare;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        // Each quoted run is reduced to one space, so "SELECT ';' FROM t" is checked as "SELECT
        // FROM t"; a quote left open rejects the text.
        if (c == u'\'' || c == u'"') {
            quote = c;
            bare += QLatin1Char(' ');
            continue;
        }
        bare += c;
    }
    static const QRegularExpression into(QStringLiteral("\\bINTO\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return quote.isNull() && !bare.contains(QLatin1Char(';')) && !bare.contains(into) &&
           !bare.contains(QLatin1String("--")) && !bare.contains(QLatin1String("/*"));
}

QString TemplateEngine::tooLargeText(qint64 limit)
{
    // The limit is shown in whole megabytes, so the default gives 4.
    return QStringLiteral("Şablon dosyası çok büyük: en fazla %1 MB olabilir.")
        .arg(limit / (1024 * 1024));
}

TextDocument TemplateEngine::fill(const QString& templateName, const TemplateData& master,
                                  const TemplateData& detail)
{
    QString stored = templateName;
    // Backslashes become forward slashes before the path is built.
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QByteArray bytes;
    bool read = false;
    bool tooLarge = false;
    try {
        QFile file(m_env.templatePath(stored));
        // The size is checked before opening, and at most one byte past the limit is read, which
        // is enough to notice growth.
        tooLarge = file.size() > kMaxTemplateBytes;
        if (!tooLarge && file.open(QIODevice::ReadOnly)) {
            bytes = file.read(kMaxTemplateBytes + 1);
            // It may have grown since its size was asked.
            tooLarge = bytes.size() > kMaxTemplateBytes;
            read = !tooLarge && file.error() == QFile::NoError;
        }
    } catch (const PathError&) {
        read = false;
    }
    if (!read) {
        // The error document has no lines and carries the folder, the stored name and the reason.
        TextDocument doc;
        doc.templateName = templateName;
        doc.kind = templateKindOf(templateName);
        doc.error = m_env.templateFolder() + stored + QLatin1Char(' ') +
                    (tooLarge ? tooLargeText()
                              : m_env.translate(QStringLiteral("Form Dosyasi Bulunamadi")));
        return doc;
    }
    return fillLines(splitLines(TextCodec::decode(bytes)), templateKindOf(templateName), master,
                     detail, templateName);
}

TextDocument TemplateEngine::fillLines(const QStringList& templateLines, TemplateKind kind,
                                       const TemplateData& master, const TemplateData& detail,
                                       const QString& templateName)
{
    // Each fill gets its own TemplateRun, so no record state carries over between fills.
    TemplateRun run(m_env, *m_session, kind, templateName, master, detail);
    return run.run(templateLines);
}

} // namespace kavro
