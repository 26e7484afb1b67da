#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

// One row per raw print job. DURUM: 0 waiting (new or failed, to be tried
// again), 1 being sent by the terminal named in SAHIP until SAHIPBITIS
// (seconds since 1970), 2 printed.
TableDef printJobTable()
{
    return {s("PRINTJOB"),
            {identity(s("PRINTJOBID")), notNull(text(s("YAZICI"), 100)), text(s("BELGE"), 255),
             blob(s("ICERIK")), longText(s("METIN")), notNull(zeroByDefault(smallint(s("DURUM")))),
             zeroByDefault(integer(s("DENEME"))), text(s("HATA"), 255), text(s("TERMINAL"), 100),
             dateTime(s("KAYITZAMANI")), dateTime(s("SONDENEME")), dateTime(s("BASIMZAMANI")),
             text(s("SAHIP"), 100), bigint(s("SAHIPBITIS"))},
            {},
            {{s("IX_PRINTJOB_DURUM"), {s("DURUM"), s("YAZICI"), s("PRINTJOBID")}, false, {}}}};
}

} // namespace kavro::schema
