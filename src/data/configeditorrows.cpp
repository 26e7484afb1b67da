#include "data/configeditorrows.h"

#include "data/ddset.h"
#include "data/programidentity.h"
#include "data/systemdatamodule.h"

namespace kavro {

void ConfigEditorRows::Prepare(TDDSet& rows, TFSDM& sys, Scope scope)
{
    QString sql = QStringLiteral("SELECT * FROM CONFIG WHERE PROGNAME=?");
    QVariantList params{ProgramIdentity::name()};
    if (scope == Scope::Computer) {
        // A prefix compared as it stands: a computer name may hold "_",
        // which LIKE would take for any character.
        const QString computer = sys.session().computerName;
        sql += QStringLiteral(" AND SUBSTR(SECTIONSTR,1,?)=?");
        params << int(computer.size()) << computer;
    }
    sql += QStringLiteral(" ORDER BY SECTIONSTR,KEYNAME");
    rows.commandText = sql;
    rows.commandParams = params;
    rows.setDisplayLabel(QStringLiteral("CONFIGID"), QStringLiteral("Config ID"));
    sys.clearConfigCache();
}

void ConfigEditorRows::Finish(TFSDM& sys)
{
    sys.clearConfigCache();
}

bool ConfigEditorRows::isSecretValue(const QString& value)
{
    return value.startsWith(QLatin1String("$argon2"));
}

} // namespace kavro
