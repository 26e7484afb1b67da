/*
 * Appends a timed entry under the day's section of the error log through IniFile, numbering keys
 * that would collide. When loading or saving fails, it moves the file aside.
 */
#include "data/errorlog.h"

#include "data/inifile.h"
#include "data/programfolder.h"

#include <QDir>
#include <QFile>

namespace kavro {

ErrorLog::ErrorLog(const ProgramFolder& folder)
    : m_folder(folder)
{
}

QString ErrorLog::filePath() const
{
    return m_folder.path(QStringLiteral("Errors/ErrorLog.Txt"));
}

bool ErrorLog::append(const QString& text, const QString& userCode, const QDateTime& when)
{
    const QString folder = m_folder.ensureFolder(QStringLiteral("Errors"));
    const QString path = filePath();
    const QString section = when.date().toString(QStringLiteral("dd.MM.yyyy"));
    const QString base =
        when.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" : ") + userCode;

    IniFile ini = IniFile::load(path);
    bool ok = ini.ok();
    if (ok) {
        QString key = base;
        // A second error in the same second from the same user becomes "… (2)", a third "… (3)",
        // so no entry is overwritten.
        for (int n = 2; ini.contains(section, key); ++n)
            key = base + QStringLiteral(" (%1)").arg(n);
        ini.setValue(section, key, text);
        ok = ini.save(path);
    }
    if (!ok) {
        // Keep what was there and start afresh with the next error.
        QFile::rename(path, folder + QLatin1Char('/') + section + QStringLiteral("ErrorLog.Txt"));
    }
    return ok;
}

} // namespace kavro
