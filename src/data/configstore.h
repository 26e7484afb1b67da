#pragma once

#include "data/configcache.h"

#include <QString>

#include <functional>

namespace kavro {

class TNorvaneDB;

// The CONFIG table: every setting of the programme as text, addressed by
// programme, section and key. The first read of a key writes its default, so
// the table fills itself with every key the programme has ever asked for.
class ConfigStore
{
public:
    using Report = std::function<void(const QString&)>;

    ConfigStore(TNorvaneDB& db, QString programName);

    // An empty programme name means this programme.
    QString ReadConfig(const QString& section, const QString& key, const QString& defaultValue,
                       const QString& programName = {});
    // A value `valueRefusal` refuses is not written: the message box says
    // why, and false is returned.
    bool WriteConfig(const QString& section, const QString& key, const QString& value,
                     const QString& programName = {});
    QString ReadComputerConfig(const QString& section, const QString& key,
                               const QString& defaultValue);
    bool WriteComputerConfig(const QString& section, const QString& key, const QString& value);

    // A switch is on exactly when its value is "1".
    bool readSwitch(const QString& section, const QString& key, const QString& defaultValue);
    // A number, or `fallback` when the stored text is not one.
    int readInt(const QString& section, const QString& key, int defaultValue);

    // Why `value` cannot be stored under `key`, empty when it can. A code
    // page ("... Kod Sayfası") must be one the programme knows: it is used to
    // print, and another page in its place would garble the slips.
    static QString valueRefusal(const QString& key, const QString& value);

    // Reads that only report to the status line on failure (used by the error
    // reporting itself, so that a broken database cannot make it loop).
    QString readQuietly(const QString& section, const QString& key, const QString& defaultValue);

    ConfigCache& cache() { return m_cache; }
    bool cacheEnabled() const { return m_cacheEnabled; }
    void setCacheEnabled(bool on) { m_cacheEnabled = on; }
    QString computerName() const { return m_computerName; }
    void setComputerName(const QString& name) { m_computerName = name; }

    // Where failures go: a message box, and the status line.
    void setReporters(Report messageBox, Report statusLine);

private:
    QString read(const QString& section, const QString& key, const QString& defaultValue,
                 const QString& programName, bool quiet);
    QString program(const QString& programName) const;
    static QString perComputer(const QString& computer, const QString& section);

    TNorvaneDB& m_db;
    QString m_programName;
    QString m_computerName;
    ConfigCache m_cache;
    bool m_cacheEnabled = true;
    Report m_messageBox;
    Report m_statusLine;
};

} // namespace kavro
