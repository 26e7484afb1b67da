#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

// One row per closed check that was taken back by a negative copy: the key
// makes a second reversal of the same check fail, also when two terminals
// reverse it at the same moment. YENIFISCOUNTER is the copy, which is never
// reversed itself.
TableDef checkReversalTable()
{
    return {s("ADSIPTAL"),
            {notNull(integer(s("FISCOUNTER"))), notNull(integer(s("YENIFISCOUNTER"))),
             date(s("TARIH")), dateTime(s("SAAT")), text(s("KASIYER"), 15)},
            {s("FISCOUNTER")},
            {{s("UX_ADSIPTAL_YENI"), {s("YENIFISCOUNTER")}, true, {}}}};
}

} // namespace kavro::schema
