/*
 * Reads and writes settings by loading the named ini file through IniFile on every call that
 * misses the cache, and saving it back at once. ReadIniValue fills the cache, WriteIniValue drops
 * the entry it changed, and names starting with DATA never enter it. Empty section and key names
 * are replaced by a placeholder in both the cache key and the file.
 */
#include "data/inistore.h"

#include "data/inifile.h"
#include "data/programfolder.h"
#include "data/programidentity.h"

namespace kavro {

namespace {

// A stored value equal to this marker counts as missing and is overwritten with the default on
// read.
const QString kMissingMarker = QStringLiteral("xyz123");

QString orPlaceholder(const QString& s)
{
    return s.isEmpty() ? QStringLiteral("XXX") : s;
}

QString cacheKey(const QString& base, const QString& section, const QString& key)
{
    // Upper-cased so the cache ignores case as IniFile does: base "Date", section "Main", key
    // "Day" and their capitalised spellings share one entry.
    return (base + QLatin1Char('|') + section + QLatin1Char(' ') + key).toUpper();
}

} // namespace

IniStore::IniStore(const ProgramFolder& folder)
    : m_folder(folder)
{
}

QString IniStore::iniPath(const QString& baseName) const
{
    return m_folder.path(baseName + QStringLiteral(".Ini"));
}

bool IniStore::usesCache(const QString& baseName)
{
    // The connection file ("Database") and every other DATA* file are always
    // read from disk, so that a changed file counts at the next connect.
    return !baseName.toUpper().startsWith(QLatin1String("DATA"));
}

bool IniStore::isPrivate(const QString& baseName) const
{
    // Names differing from connectionIniName only in case also count as the connection file and
    // get owner-only rights.
    return baseName.compare(QString::fromLatin1(ProgramIdentity::connectionIniName),
                            Qt::CaseInsensitive) == 0;
}

QString IniStore::ReadIniValue(const QString& baseName, const QString& section, const QString& key,
                               const QString& defaultValue)
{
    const QString s = orPlaceholder(section);
    const QString k = orPlaceholder(key);
    const QString ck = cacheKey(baseName, s, k);
    if (usesCache(baseName)) {
        if (auto it = m_cache.constFind(ck); it != m_cache.constEnd())
            return *it;
    }
    QString result = defaultValue;
    try {
        const QString path = iniPath(baseName);
        IniFile ini = IniFile::load(path);
        // An unreadable file gives the default and caches nothing, so the next call tries the disk
        // again.
        if (!ini.ok())
            return defaultValue;
        const std::optional<QString> stored = ini.value(s, k);
        // A missing key is written back with the default. A failed save is ignored, and the
        // default is still returned and cached. An empty stored value is returned as it is.
        if (!stored || *stored == kMissingMarker) {
            ini.setValue(s, k, defaultValue);
            std::optional<QFileDevice::Permissions> perms;
            if (isPrivate(baseName))
                perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
            ini.save(path, perms);
        } else {
            result = *stored;
        }
    } catch (...) {
        return defaultValue;
    }
    if (usesCache(baseName))
        m_cache.insert(ck, result);
    return result;
}

bool IniStore::WriteIniValue(const QString& baseName, const QString& section, const QString& key,
                             const QString& value)
{
    const QString s = orPlaceholder(section);
    const QString k = orPlaceholder(key);
    try {
        const QString path = iniPath(baseName);
        IniFile ini = IniFile::load(path);
        if (!ini.ok())
            return false;
        ini.setValue(s, k, value);
        std::optional<QFileDevice::Permissions> perms;
        if (isPrivate(baseName))
            perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (!ini.save(path, perms))
            return false;
    } catch (...) {
        return false;
    }
    // The cache entry is dropped only after a successful save, so after a failed write it still
    // matches the file.
    m_cache.remove(cacheKey(baseName, s, k));
    return true;
}

QString IniStore::ReadTnmValue(const QString& formName, const QString& section, const QString& key,
                               const QString& defaultValue)
{
    const QString s = orPlaceholder(section);
    const QString k = orPlaceholder(key);
    try {
        // Tnm values bypass the cache and get no restricted rights; the Tnm folder is made before
        // the path is built.
        m_folder.ensureFolder(QStringLiteral("Tnm"));
        const QString path =
            m_folder.path(QStringLiteral("Tnm/") + formName + QStringLiteral(".Tnm"));
        IniFile ini = IniFile::load(path);
        if (!ini.ok())
            return defaultValue;
        const QString stored = ini.value(s, k, QString());
        // Unlike ReadIniValue, an empty stored value counts as missing here and is replaced by the
        // default in the file.
        if (!stored.isEmpty())
            return stored;
        ini.setValue(s, k, defaultValue);
        ini.save(path);
    } catch (...) {
    }
    // Any exception from loading or saving also ends here with the default.
    return defaultValue;
}

} // namespace kavro
