#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

TableDef storeTable()
{
    return {s("DEPO"),
            {notNull(integer(s("DEPOID"))), text(s("KODU"), 10), text(s("DEPOADI"), 50),
             text(s("SKODU"), 10)},
            {s("DEPOID")},
            {{s("IX_DEPO_KODU"), {s("KODU")}, false, {}}}};
}

TableDef stockSlipTable()
{
    // DEPOFISID comes from the counter "DEPOFIS", shared by the slip form
    // and the end-of-day run. YETKILI takes the session user, which at the
    // terminal is the waiter's name.
    return {s("DEPOFIS"),
            {notNull(integer(s("DEPOFISID"))), date(s("TARIH")), text(s("ISLEM"), 10),
             text(s("ENO"), 15), text(s("YETKILI"), 50), text(s("ACIKLAMA"), 50),
             integer(s("GDEPOID")), integer(s("CDEPOID")), real(s("TADET")), real(s("TTUTAR")),
             text(s("GSKODU"), 10), text(s("CSKODU"), 10), text(s("SDEPART"), 15)},
            {s("DEPOFISID")},
            {{s("IX_DEPOFIS_TARIH"), {s("TARIH")}, false, {}}}};
}

TableDef stockSlipLineTable()
{
    return {s("DEPOFISISL"),
            {identity(s("DEPOFISISLID")), integer(s("DEPOFISID")), integer(s("STOKID")),
             text(s("FBIRIM"), 50), real(s("FMIKTAR")), real(s("MIKTAR")), real(s("BFIYAT")),
             real(s("SFIYAT")), text(s("YETKILI"), 50)},
            {},
            {{s("IX_DEPOFISISL_DEPOFISID"), {s("DEPOFISID")}, false, {}}}};
}

TableDef recipeTable()
{
    return {s("RECETE"),
            {identity(s("RECETEID")), integer(s("URUNID")), integer(s("STOKID")), real(s("ORAN"))},
            {},
            {{s("IX_RECETE_URUNID"), {s("URUNID")}, false, {}}}};
}

} // namespace kavro::schema
