#include "data/configeditorrows.h"

#include "data/configstore.h"
#include "data/ddset.h"
#include "data/programidentity.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"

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
    // The editor stores what the settings themselves would refuse no more
    // than they do.
    rows.BeforePost = [](TDDSet& row) {
        const QString why =
            ConfigStore::valueRefusal(row.value(QStringLiteral("KEYNAME")).toString(),
                                      row.value(QStringLiteral("VALUESTR")).toString());
        if (!why.isEmpty())
            throw UserRefusal(why);
    };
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
