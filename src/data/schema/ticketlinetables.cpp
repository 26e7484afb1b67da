#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

// The check lines an order ticket carries. A line counts as sent once the
// ticket's job has reached its printer; while the job waits in the queue its
// lines are neither sent nor put on another ticket.
TableDef printJobLineTable()
{
    return {s("PRINTJOBSATIR"),
            {notNull(bigint(s("PRINTJOBID"))), notNull(integer(s("FISCOUNTER"))),
             notNull(bigint(s("SATIRCOUNTER")))},
            {},
            {{s("IX_PRINTJOBSATIR_FIS"), {s("FISCOUNTER"), s("PRINTJOBID")}, false, {}},
             {s("IX_PRINTJOBSATIR_SATIR"), {s("SATIRCOUNTER")}, false, {}}}};
}

} // namespace kavro::schema
