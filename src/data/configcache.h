#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace kavro {

// Configuration values already read in this run, keyed by section + " " + key
// without regard to case. The programme name is not part of the key.
class ConfigCache
{
public:
    std::optional<QString> lookup(const QString& section, const QString& key) const;
    // Adds only when absent: an existing entry is left as it is.
    void add(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);
    void clear() { m_values.clear(); }
    int size() const { return int(m_values.size()); }

private:
    static QString name(const QString& section, const QString& key);
    QHash<QString, QString> m_values;
};

} // namespace kavro
