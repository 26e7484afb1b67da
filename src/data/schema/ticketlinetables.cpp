#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

// The check lines a printed document carries, with the quantity of each.
// TUR 0: an order ticket; from the moment a ticket takes a line the line is
// sent (SIP), and the kitchen has it once the ticket's job is printed.
// TUR 1: an interim check, whose lines count as printed (YAZ).
TableDef printJobLineTable()
{
    return {s("PRINTJOBSATIR"),
            {notNull(bigint(s("PRINTJOBID"))), notNull(integer(s("FISCOUNTER"))),
             notNull(bigint(s("SATIRCOUNTER"))), real(s("ADET")),
             notNull(zeroByDefault(smallint(s("TUR"))))},
            {},
            {{s("IX_PRINTJOBSATIR_FIS"), {s("FISCOUNTER"), s("PRINTJOBID")}, false, {}},
             {s("IX_PRINTJOBSATIR_SATIR"), {s("SATIRCOUNTER")}, false, {}}}};
}

} // namespace kavro::schema
