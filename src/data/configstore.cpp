/*
 * Reads and writes programme settings in the CONFIG table through TNorvaneDB, with a ConfigCache
 * in front. A read checks the cache, then queries the table, writes the default for a missing key
 * and caches the outcome. On failure a read reports to whichever reporter is set and returns the
 * default uncached. A write checks valueRefusal, replaces the row inside a transaction and drops
 * the cache entry, so the next read goes back to the table. Per-computer settings live in sections
 * prefixed with the computer name.
 */
#include "data/configstore.h"

#include "data/codepage.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/transaction.h"

namespace kavro {

namespace {

// Ordered by CONFIGID so that, if a key has several rows, every read takes the same one: the
// lowest CONFIGID.
const QString kSelect = QStringLiteral(
    "SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? "
    "AND KEYNAME=? ORDER BY CONFIGID");
// Inserts the default unless another terminal did so a moment ago.
const QString kInsertDefault = QStringLiteral(
    "INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) SELECT ?,?,?,? "
    "WHERE NOT EXISTS (SELECT 1 FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?)");
const QString kDelete =
    QStringLiteral("DELETE FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?");
const QString kInsert =
    QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (?,?,?,?)");

} // namespace

ConfigStore::ConfigStore(TNorvaneDB& db, QString programName)
    : m_db(db)
    , m_programName(std::move(programName))
{
}

void ConfigStore::setReporters(Report messageBox, Report statusLine)
{
    m_messageBox = std::move(messageBox);
    m_statusLine = std::move(statusLine);
}

QString ConfigStore::program(const QString& programName) const
{
    return programName.isEmpty() ? m_programName : programName;
}

QString ConfigStore::perComputer(const QString& computer, const QString& section)
{
    // Computer "KASA1" and section "Yazici" give section "KASA1-Yazici".
    return computer + QLatin1Char('-') + section;
}

QString ConfigStore::read(const QString& section, const QString& key, const QString& defaultValue,
                          const QString& programName, bool quiet)
{
    // With the cache off, every read goes to the table; results are still added below, so turning
    // the cache on later serves them.
    if (m_cacheEnabled) {
        if (auto cached = m_cache.lookup(section, key))
            return *cached;
    }
    const QString prog = program(programName);
    SqlResult rows;
    try {
        rows = m_db.query(kSelect, {prog, section, key});
    } catch (const DbError& e) {
        // Not cached: the next read asks the table again.
        if (quiet) {
            if (m_statusLine)
                m_statusLine(e.message());
        } else if (m_messageBox) {
            m_messageBox(e.message());
        }
        return defaultValue;
    }
    QString result;
    if (rows.isEmpty()) {
        try {
            // The key's three values are bound twice: once for the inserted row and once for the
            // NOT EXISTS check.
            m_db.execute(kInsertDefault, {prog, section, key, defaultValue, prog, section, key});
        } catch (const DbError& e) {
            if (m_statusLine)
                m_statusLine(QStringLiteral("Config tablosuna yazilamadi: ") + e.message());
            return defaultValue;
        }
        result = defaultValue;
    } else {
        // Row 0 has the lowest CONFIGID; column 2 is VALUESTR.
        result = rows.value(0, 2).toString(); // a null value reads as empty text
    }
    // Only a value read from the table or written as the default reaches the cache; every failure
    // path returned earlier.
    m_cache.add(section, key, result);
    return result;
}

QString ConfigStore::ReadConfig(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& programName)
{
    return read(section, key, defaultValue, programName, false);
}

QString ConfigStore::readQuietly(const QString& section, const QString& key,
                                 const QString& defaultValue)
{
    return read(section, key, defaultValue, {}, true);
}

QString ConfigStore::valueRefusal(const QString& key, const QString& value)
{
    // The key's suffix is compared without regard to case; any other key is always accepted.
    if (key.endsWith(QStringLiteral(" Kod Sayfası"), Qt::CaseInsensitive) &&
        !CodePage::byName(value))
        return QStringLiteral("Bilinmeyen kod sayfası: \"%1\" (%2). Bilinenler: CP857, "
                              "Windows-1254.")
            .arg(value, key);
    return {};
}

bool ConfigStore::WriteConfig(const QString& section, const QString& key, const QString& value,
                              const QString& programName)
{
    if (const QString why = valueRefusal(key, value); !why.isEmpty()) {
        if (m_messageBox)
            m_messageBox(why);
        return false;
    }
    const QString prog = program(programName);
    bool ok = true;
    try {
        // Delete and insert together: a failed write never loses the key.
        Transaction tx(m_db);
        m_db.execute(kDelete, {prog, section, key});
        m_db.execute(kInsert, {prog, section, key, value});
        tx.commit();
    } catch (const DbError& e) {
        ok = false;
        if (m_messageBox)
            m_messageBox(e.message());
    }
    // Dropped on failure too, so the next read shows what the table really holds.
    m_cache.remove(section, key);
    return ok;
}

QString ConfigStore::ReadComputerConfig(const QString& section, const QString& key,
                                        const QString& defaultValue)
{
    return ReadConfig(perComputer(m_computerName, section), key, defaultValue);
}

bool ConfigStore::WriteComputerConfig(const QString& section, const QString& key,
                                      const QString& value)
{
    const QString s = perComputer(m_computerName, section);
    const bool ok = WriteConfig(s, key, value);
    m_cache.remove(s, key);
    return ok;
}

bool ConfigStore::readSwitch(const QString& section, const QString& key,
                             const QString& defaultValue)
{
    // Only the exact text "1" counts as on; "true" or " 1" read as off.
    return ReadConfig(section, key, defaultValue) == QLatin1String("1");
}

int ConfigStore::readInt(const QString& section, const QString& key, int defaultValue)
{
    bool ok = false;
    // The default goes in as text, so a missing key stores it. A stored " 15 " trims to 15, while
    // "15a" fails to convert and gives the default.
    const int value = ReadConfig(section, key, QString::number(defaultValue)).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

} // namespace kavro
