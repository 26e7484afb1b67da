/*
 * Defines the user, rights, access, hotel and branch tables as TableDef values, plus two lists
 * that the upgrade steps take from them. The hotel columns of the access step are cut out of
 * hotelTable itself, so a column added by that step has the same type and length as in a freshly
 * created table. Rights rows in USERD carry both KODU and USERID, and ERISIM rows carry USERID and
 * SUBEID.
 */
#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

TableDef userTable()
{
    return {s("USER"),
            {identity(s("USERID")), notNull(text(s("KODU"), 20)), text(s("ADI"), 50),
             text(s("GOREVI"), 50), text(s("DEPT"), 50),
             // Holds a password hash, not the password.
             text(s("SIFRESI"), 255), smallint(s("YETKISI")), text(s("DIL"), 10),
             text(s("GRUBU"), 20), zeroByDefault(smallint(s("YGRUBU"))), text(s("SKODU"), 255),
             integer(s("SUBEID")), integer(s("DEPOID")), smallint(s("ONBURO")), smallint(s("STOK")),
             smallint(s("SANTRAL")), smallint(s("POS")), smallint(s("MUHASEBE")),
             smallint(s("PERSONEL")), smallint(s("RAPORLAR")), smallint(s("SATINALMA")),
             smallint(s("KRM"))},
            {},
            // Users and groups share one code space; two rows with one code
            // would make every login and rights lookup ambiguous.
            {{s("IX_USER_KODU"), {s("KODU")}, true, {}}}};
}

QStringList userModulesOpenedByUpgrade()
{
    return {s("KRM"), s("ONBURO"), s("PERSONEL"), s("MUHASEBE")};
}

TableDef userRightsTable()
{
    // The KODU/FORM index is not unique, so the schema itself does not stop two rights rows for
    // the same code and form.
    return {s("USERD"),
            {identity(s("USERDID")), text(s("KODU"), 20), text(s("FORM"), 100),
             smallint(s("LISTE")), smallint(s("EKLE")), smallint(s("YENILE")), smallint(s("SIL")),
             smallint(s("SEC")), smallint(s("COGALT")), smallint(s("YAZDIR")), smallint(s("DETAY")),
             smallint(s("RAPOR")), integer(s("USERID")), text(s("FGRUBU"), 50)},
            {},
            {{s("IX_USERD_KODU_FORM"), {s("KODU"), s("FORM")}, false, {}}}};
}

TableDef accessTable()
{
    return {s("ERISIM"),
            {identity(s("ERISIMID")), integer(s("USERID")), integer(s("SUBEID")), date(s("TARIH")),
             dateTime(s("SAAT")), text(s("STATU"), 1)},
            {},
            {{s("IX_ERISIM_USERID"), {s("USERID")}, false, {}}}};
}

TableDef hotelTable()
{
    // The key is the text column OTEL itself, so each hotel name can appear only once.
    return {s("OTEL"),
            {notNull(text(s("OTEL"), 50)), integer(s("ODASAYI")), integer(s("KISISAYI")),
             text(s("UNVAN"), 250), text(s("ADRES"), 250), text(s("VD"), 30), text(s("VDNO"), 15),
             text(s("YETKILI"), 30), text(s("TEL"), 20), text(s("FAX"), 50), text(s("CEP"), 20),
             text(s("OTELADI"), 50)},
            {s("OTEL")},
            {}};
}

QList<ColumnDef> hotelColumnsOfAccessStep()
{
    // Returns the definitions in the order listed here, leaving out OTEL and ODASAYI. A name
    // missing from hotelTable would simply be absent from the list.
    return columnsNamed(hotelTable(), {s("OTELADI"), s("UNVAN"), s("ADRES"), s("VD"), s("VDNO"),
                                       s("TEL"), s("FAX"), s("CEP"), s("YETKILI"), s("KISISAYI")});
}

TableDef branchTable()
{
    // SUBEID is a plain not-null key, not an identity, so whoever inserts a branch supplies its
    // number.
    return {s("SUBELER"),
            {notNull(integer(s("SUBEID"))), text(s("SUBEKODU"), 10), text(s("SUBEADI"), 50),
             text(s("HOTELCONNSTR"), 250), text(s("PERSONELCONNSTR"), 250),
             text(s("KRMCONNSTR"), 250)},
            {s("SUBEID")},
            {{s("IX_SUBELER_SUBEKODU"), {s("SUBEKODU")}, false, {}}}};
}

} // namespace kavro::schema
