#pragma once

#include <QHash>
#include <QString>

namespace kavro {

class ProgramFolder;

// Settings kept in ini files of the programme folder: those needed before the
// database can be reached, and the per-form ".Tnm" files. A key read with a
// default that is missing is written back with that default.
class IniStore
{
public:
    explicit IniStore(const ProgramFolder& folder);

    // `baseName` without ".Ini" ("Database", "Date", "Hotel").
    QString ReadIniValue(const QString& baseName, const QString& section, const QString& key,
                         const QString& defaultValue);
    bool WriteIniValue(const QString& baseName, const QString& section, const QString& key,
                       const QString& value);
    QString ReadTnmValue(const QString& formName, const QString& section, const QString& key,
                         const QString& defaultValue);

    void clearCache() { m_cache.clear(); }
    QString iniPath(const QString& baseName) const;

private:
    // The connection file may hold a password: it is only readable by us.
    bool isPrivate(const QString& baseName) const;
    static bool usesCache(const QString& baseName);

    const ProgramFolder& m_folder;
    QHash<QString, QString> m_cache;
};

} // namespace kavro
