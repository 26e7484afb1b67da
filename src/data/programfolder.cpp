/*
 * Maps stored names, written with backslashes and in any case, onto real paths below one root
 * folder. Separators are turned into slashes, the name is cleaned, and a name that climbs above
 * the root is refused. Each existing component is then matched to the entry on disk without regard
 * to case. The ensure variants also create the folder and, for private ones, restrict it to the
 * owner.
 */
#include "data/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kavro {

ProgramFolder::ProgramFolder(const QString& root)
    : m_root(QDir::cleanPath(QDir(root).absolutePath()))
{
}

QString ProgramFolder::chooseRoot(const QString& homeOption)
{
    // Order of choice: the explicit option, then the environment variable, then a folder under the
    // home directory.
    if (!homeOption.isEmpty())
        return homeOption;
    const QString env = qEnvironmentVariable("KAVRO_HOME");
    if (!env.isEmpty())
        return env;
    return QDir::homePath() + QStringLiteral("/.local/share/kavro");
}

QString ProgramFolder::normaliseSeparators(QString stored)
{
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return stored;
}

QString ProgramFolder::path(const QString& stored, bool allowAbsolute) const
{
    const QString name = normaliseSeparators(stored.trimmed());
    if (QDir::isAbsolutePath(name)) {
        if (!allowAbsolute)
            throw PathError("absolute path outside the programme folder");
        return QDir::cleanPath(name);
    }
    // cleanPath folds inner ".." away, so one can remain only at the front. "DB\..\..\x" cleans to
    // "../x" and is refused, while "DB\..\x" becomes "x".
    const QString cleaned = QDir::cleanPath(name);
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
        throw PathError("path leaves the programme folder");

    // An empty name or "." yields the root itself.
    QString current = m_root;
    const QStringList parts = cleaned.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        QString next = current + QLatin1Char('/') + part;
        // An exact name is used as it is. Only a missing one is looked up case-insensitively, and
        // the first matching entry wins.
        if (!QFileInfo::exists(next)) {
            const QDir dir(current);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = current + QLatin1Char('/') + entry;
                    break;
                }
            }
        }
        // When nothing matches, the part is kept as written, so a file not yet created still
        // resolves. Below a missing folder the listing is empty, so every later part stays as
        // written.
        current = next;
    }
    return current;
}

QString ProgramFolder::ensureFolder(const QString& stored) const
{
    const QString full = path(stored);
    QDir().mkpath(full);
    return full;
}

QString ProgramFolder::ensurePrivateFolder(const QString& stored) const
{
    const QString full = ensureFolder(stored);
    // Owner read, write and search only, set even when the folder already existed.
    QFile::setPermissions(full,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return full;
}

} // namespace kavro
