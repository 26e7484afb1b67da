/*
 * Ensures the check and check-line tables through one SchemaBuilder, then shows and returns its
 * change count; a database error is reported instead.
 */
#include "bill/checktablerepair.h"

#include "data/dberror.h"
#include "data/messenger.h"
#include "data/schema/schematables.h"
#include "data/schemabuilder.h"
#include "data/systemdatamodule.h"

namespace kavro {

int CheckTableRepair::Repair(TFSDM& sys)
{
    SchemaBuilder builder(sys.DB());
    try {
        builder.EnsureTable(schema::checkTable());
        builder.EnsureTable(schema::checkLineTable());
    } catch (const DbError& e) {
        sys.messages().ReportError(e.message());
        return 0;
    }
    // Read only after both tables succeed, so a failure on the second returns 0 whatever the first
    // changed.
    const int changes = builder.changes();
    sys.messages().ShowInfo(
        changes == 0 ? QStringLiteral("Adisyon Tabloları Düzgün.")
                     : QStringLiteral("Adisyon Tabloları Düzeltildi : %1 Değişiklik").arg(changes));
    return changes;
}

} // namespace kavro
