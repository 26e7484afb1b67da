#pragma once

#include "printing/templatedata.h"
#include "printing/templatesession.h"
#include "printing/textdocument.h"

#include <QStringList>

#include <memory>

namespace kavro {

class TFSDM;
class TemplateEnvironment;

// Fills text templates: copies the template line by line, fills bracketed
// fields from the master record, repeats the block line once per detail
// record with its group and subgroup breaks and totals, turns printer codes
// into bytes and runs the statement of a query line for its detail records.
class TemplateEngine
{
public:
    // At most this many fields on a block line; a longer block is refused.
    static constexpr int kMaxBlockFields = 200;
    // Templates are a few kilobytes; a file far larger is refused as too
    // large rather than read.
    static constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;

    explicit TemplateEngine(TFSDM& system);
    explicit TemplateEngine(TemplateEnvironment& environment);
    ~TemplateEngine();
    TemplateEngine(const TemplateEngine&) = delete;
    TemplateEngine& operator=(const TemplateEngine&) = delete;

    // Loads Tsr/<templateName> (UTF-8 when valid, else Windows-1254) and fills
    // it. A template that cannot be read, a refused or failed query line or
    // a "no" to a field question leaves the document without lines and with
    // `error` set, for the caller to show; the engine throws nothing of its
    // own. The printer-code error and the field question are put to the
    // person during the fill (an Interaction that throws on a question it
    // cannot answer is passed through).
    TextDocument fill(const QString& templateName, const TemplateData& master,
                      const TemplateData& detail);
    // Fills lines already in memory; `templateName` only decides the special
    // cases named after templates.
    TextDocument fillLines(const QStringList& templateLines, TemplateKind kind,
                           const TemplateData& master, const TemplateData& detail,
                           const QString& templateName = {});

    // The page header lines, report conditions and active filter; by default
    // the engine keeps its own.
    TemplateSession& session() { return *m_session; }
    void setSession(TemplateSession* session);

    // One SELECT and nothing else: no second statement after a ";" and no
    // SELECT … INTO that would create a table. Quoted text is not looked into.
    static bool isSingleSelect(const QString& sql);
    // Text split at "\r\n", "\n" or "\r"; a final line break adds no line.
    static QStringList splitLines(const QString& text);
    // What is said of a template over the size limit.
    static QString tooLargeText(qint64 limit = kMaxTemplateBytes);

private:
    std::unique_ptr<TemplateEnvironment> m_ownEnvironment;
    TemplateEnvironment& m_env;
    TemplateSession m_ownSession;
    TemplateSession* m_session = &m_ownSession;
};

} // namespace kavro
