#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

// One row per raw print job. DURUM: 0 waiting (new or failed, to be tried
// again), 1 being sent by the terminal named in SAHIP until SAHIPBITIS
// (seconds since 1970), 2 printed, 3 set aside as uncertain (the printer may
// have printed it without confirming; a person decides). YAZICI is the name
// the job was queued to, BASILANYAZICI the printer it resolved to when it
// printed. BELIRSIZ counts the attempts the printer may have printed; TEKRAR
// is 1 once the job is to carry the reprint mark. ICERIK and METIN of
// printed jobs are emptied after the kept number of days.
TableDef printJobTable()
{
    return {s("PRINTJOB"),
            {identity(s("PRINTJOBID")), notNull(text(s("YAZICI"), 100)), text(s("BELGE"), 255),
             blob(s("ICERIK")), longText(s("METIN")), notNull(zeroByDefault(smallint(s("DURUM")))),
             zeroByDefault(integer(s("DENEME"))), text(s("HATA"), 255), text(s("TERMINAL"), 100),
             dateTime(s("KAYITZAMANI")), dateTime(s("SONDENEME")), dateTime(s("BASIMZAMANI")),
             text(s("SAHIP"), 100), bigint(s("SAHIPBITIS")), zeroByDefault(integer(s("BELIRSIZ"))),
             zeroByDefault(smallint(s("TEKRAR"))), text(s("BASILANYAZICI"), 100)},
            {},
            {{s("IX_PRINTJOB_DURUM"), {s("DURUM"), s("YAZICI"), s("PRINTJOBID")}, false, {}}}};
}

} // namespace kavro::schema
