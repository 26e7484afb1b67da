/*
 * Answers the template environment's questions from fixed fields: settings come from the in-memory
 * hash, template paths from the configured folder, and queries go to the installed callback.
 */
#include "printing/fixedtemplateenvironment.h"

#include "data/programfolder.h"

#include <stdexcept>

namespace kavro {

QString FixedTemplateEnvironment::setting(const QString& section, const QString& key,
                                          const QString& defaultValue)
{
    // The key is section and key joined by a slash, so section "Print" and key "Copies" look up
    // "Print/Copies"; a missing key gives the default.
    return settings.value(section + QLatin1Char('/') + key, defaultValue);
}

QString FixedTemplateEnvironment::computerSetting(const QString& section, const QString& key,
                                                  const QString& defaultValue)
{
    // Per-computer settings read the same hash, so they cannot differ from the general ones here.
    return setting(section, key, defaultValue);
}

QString FixedTemplateEnvironment::templatePath(const QString& name)
{
    // An empty folder throws instead of resolving the name against an empty path.
    if (folder.isEmpty())
        throw PathError("no template folder");
    return ProgramFolder(folder).path(name);
}

SqlResult FixedTemplateEnvironment::runQuery(const QString& sql, const QVariantList& params)
{
    // Without a query callback every query throws a runtime_error.
    if (!query)
        throw std::runtime_error("Sorgu çalıştırılamadı: veritabanı yok");
    return query(sql, params);
}

} // namespace kavro
