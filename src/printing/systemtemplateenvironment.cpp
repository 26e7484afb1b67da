/*
 * Answers a template's questions about its surroundings by forwarding each call to the system data
 * module. That covers dates, the session user and language, report titles, settings, messages,
 * template files and read-only queries. Only `reportTitle` and `templatePath` do work of their
 * own: the first derives a database name, and the second keeps template paths inside the template
 * folder.
 */
#include "printing/systemtemplateenvironment.h"

#include "data/programfolder.h"
#include "data/systemdatamodule.h"

#include <QDir>
#include <QFileInfo>

namespace kavro {

QDate SystemTemplateEnvironment::programDate()
{
    return m_sys.programDate();
}

QDateTime SystemTemplateEnvironment::now()
{
    // This is the wall-clock time, while `programDate` is whatever date the system data module
    // reports.
    return QDateTime::currentDateTime();
}

QString SystemTemplateEnvironment::sessionUser()
{
    return m_sys.session().userName;
}

QString SystemTemplateEnvironment::reportTitle()
{
    // The server's database, or the file name of an embedded one (stored
    // with "\" as the suite writes it, so it is split here by either).
    const ConnectionParams& params = m_sys.connectionParams();
    // An embedded database stored as "C:\Data\SHOP.FDB" yields "SHOP.FDB".
    const QString database =
        params.server
            ? params.databaseName
            : QFileInfo(ProgramFolder::normaliseSeparators(params.databaseName)).fileName();
    // The title setting is keyed by that database name and falls back to the name itself.
    return m_sys.config().ReadConfig(QStringLiteral("Rapor Baslik"), database, database);
}

QString SystemTemplateEnvironment::secondTitle()
{
    return m_sys.ini().ReadIniValue(QStringLiteral("Database"), QStringLiteral("Rapor Tasarim"),
                                    QStringLiteral("Raporda Standart Unvan2"), QString());
}

QString SystemTemplateEnvironment::languageCode()
{
    return m_sys.session().languageCode;
}

QString SystemTemplateEnvironment::setting(const QString& section, const QString& key,
                                           const QString& defaultValue)
{
    return m_sys.config().ReadConfig(section, key, defaultValue);
}

// Unlike `setting`, this reads the configuration kept for this computer.
QString SystemTemplateEnvironment::computerSetting(const QString& section, const QString& key,
                                                   const QString& defaultValue)
{
    return m_sys.config().ReadComputerConfig(section, key, defaultValue);
}

QString SystemTemplateEnvironment::translate(const QString& text)
{
    return m_sys.messages().translate(text);
}

void SystemTemplateEnvironment::showError(const QString& text)
{
    m_sys.messages().ShowError(text);
}

bool SystemTemplateEnvironment::askYesNo(const QString& text)
{
    return m_sys.messages().AskYesNo(text);
}

QString SystemTemplateEnvironment::templateFolder()
{
    // The trailing slash lets callers append a file name directly.
    return m_sys.folder().root() + QStringLiteral("/Tsr/");
}

QString SystemTemplateEnvironment::templatePath(const QString& name)
{
    // A template name never reaches beyond the template folder: the
    // connection file beside it holds the server password.
    const QString folder = QDir::cleanPath(m_sys.folder().path(QStringLiteral("Tsr")));
    // cleanPath resolves "..", so a name such as "../x" ends up outside the folder and fails the
    // prefix test. The added "/" keeps a sibling folder like "Tsr2" from matching, and an empty
    // name is rejected too.
    const QString path = QDir::cleanPath(m_sys.folder().path(QStringLiteral("Tsr/") + name));
    if (!path.startsWith(folder + QLatin1Char('/')))
        throw PathError("template outside the template folder");
    return path;
}

SqlResult SystemTemplateEnvironment::runQuery(const QString& sql, const QVariantList& params)
{
    // Templates reach the database only through this read-only query.
    return m_sys.DB().readOnlyQuery(sql, params);
}

} // namespace kavro
