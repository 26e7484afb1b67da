/*
 * Caches configuration values in a hash keyed by the case-folded section and key joined by a
 * space, so lookups that differ only in case hit one entry.
 */
#include "data/configcache.h"

namespace kavro {

QString ConfigCache::name(const QString& section, const QString& key)
{
    return (section + QLatin1Char(' ') + key).toCaseFolded();
}

std::optional<QString> ConfigCache::lookup(const QString& section, const QString& key) const
{
    const auto it = m_values.constFind(name(section, key));
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

void ConfigCache::add(const QString& section, const QString& key, const QString& value)
{
    const QString n = name(section, key);
    // The first value stays; a changed value must go through remove first.
    if (!m_values.contains(n))
        m_values.insert(n, value);
}

void ConfigCache::remove(const QString& section, const QString& key)
{
    m_values.remove(name(section, key));
}

} // namespace kavro
