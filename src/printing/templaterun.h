#pragma once

#include "printing/templatedata.h"
#include "printing/templatesession.h"
#include "printing/textdocument.h"

#include <QStringList>

#include <stdexcept>

namespace kavro {

class TemplateEnvironment;

// Ends a fill: nothing of the document is output, the message says why.
class TemplateStop : public std::runtime_error
{
public:
    explicit TemplateStop(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One fill of one template: the working list of lines, the master record and
// the detail records (which a query line may replace). Lives for one fill.
class TemplateRun
{
public:
    // Marks a query line: the next line is its statement.
    static const QString kQueryMarker;
    static constexpr QChar kSplitChar = QChar(0x00E9); // "é": a row continues on a new line
    static constexpr QChar kEuro = QChar(0x20AC);

    TemplateRun(TemplateEnvironment& env, TemplateSession& session, TemplateKind kind,
                QString templateName, const TemplateData& master, const TemplateData& detail);

    TextDocument run(const QStringList& templateLines);

    TemplateEnvironment& env() { return m_env; }
    TemplateSession& session() { return m_session; }
    TemplateKind kind() const { return m_kind; }
    // The template's file name in upper case, without any folder.
    QString upperName() const { return m_upperName; }
    const TemplateData& master() const { return m_master; }
    TemplateData& detail() { return m_detail; }

    QString convertPrinterCodes(const QString& line);
    QString codeBytes(QStringView code);
    QString fillPlainLine(QString line);
    // The statement of a query line with the programme date bound for
    // "BUGUN" and the active report filter put after every WHERE.
    void runQuery(const QString& sqlText);

    static bool isBlockLine(const QString& line)
    {
        return line.contains(QLatin1Char('{')) && line.contains(QLatin1Char('}'));
    }

private:
    QString plainFieldValue(const QString& field, int* align);
    QString specialValue(const QString& name, bool* special);

    TemplateEnvironment& m_env;
    TemplateSession& m_session;
    TemplateKind m_kind;
    QString m_name;
    QString m_upperName;
    TemplateData m_master;
    TemplateData m_detail;
};

} // namespace kavro
