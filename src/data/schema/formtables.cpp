/*
 * Defines the tables for form settings and their fields, menus, connection strings, help pages,
 * messages and the address book. Step 3 ensures them in turn, first adding to an older form table
 * the columns formColumnsOfFormUpgrade picks out of formTable, so upgraded and new tables share
 * one definition. The form, field and menu tables each carry FORMADI with width 50.
 */
#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

// FORMADI is the only notNull column and the key; step 3 sets TASARIMAKTIF to 1 where an upgraded
// row left it NULL.
TableDef formTable()
{
    return {s("FORMLAR"),
            {notNull(text(s("FORMADI"), 50)),
             text(s("CAPTION"), 50),
             smallint(s("WSTATE")),
             integer(s("MAXKAYIT")),
             text(s("LBASLIK"), 50),
             text(s("KBASLIK"), 50),
             text(s("DBASLIK"), 50),
             integer(s("WIDTH")),
             integer(s("HEIGHT")),
             smallint(s("LGIRIS")),
             smallint(s("DGIRIS")),
             text(s("TARIHALANI"), 15),
             text(s("TABALAN"), 15),
             integer(s("TABGENISLIK")),
             text(s("TABSQL"), 100),
             text(s("ETIKETLER"), 255),
             text(s("TABS"), 150),
             text(s("ETABLENAME"), 50),
             text(s("ECOLUMNS"), 100),
             text(s("EORDER"), 15),
             longText(s("FSCRIPT")),
             text(s("ZORUNLUALAN"), 100),
             integer(s("TASARIMAKTIF")),
             integer(s("KAYITSAYFASIAKTIF")),
             text(s("DETAYTABLO"), 30),
             text(s("DETAYKEY"), 30),
             text(s("MASTERKEY"), 30),
             longText(s("SCRIPTEVENTS")),
             text(s("CLASSNAME"), 50),
             integer(s("KAYITAKTIF")),
             text(s("EFILTER"), 150)},
            {s("FORMADI")},
            {}};
}

// Picks ten of formTable's columns by name, so the columns step 3 adds to an older table get the
// same types and widths as a new table's. Of these, only EFILTER is then widened, keeping its
// contents.
QList<ColumnDef> formColumnsOfFormUpgrade()
{
    return columnsNamed(formTable(),
                        {s("WIDTH"), s("HEIGHT"), s("TASARIMAKTIF"), s("KAYITSAYFASIAKTIF"),
                         s("EFILTER"), s("DETAYTABLO"), s("DETAYKEY"), s("MASTERKEY"), s("FSCRIPT"),
                         s("SCRIPTEVENTS")});
}

// FORMDETAYID is a notNull integer key rather than an identity column, so each insert supplies it;
// the non-unique FORMADI index gathers a form's fields.
TableDef formFieldTable()
{
    return {s("FORMDETAY"),
            {notNull(integer(s("FORMDETAYID"))),
             notNull(text(s("FORMADI"), 50)),
             text(s("SAHIBI"), 50),
             text(s("TABLOADI"), 50),
             text(s("ALANADI"), 50),
             text(s("ALANTIPI"), 25),
             integer(s("ALANUZUNLUK")),
             text(s("ALANETIKETI"), 100),
             integer(s("ETIKETUZAKLIGI")),
             integer(s("UST")),
             integer(s("SOL")),
             integer(s("YUKSEKLIK")),
             integer(s("GENISLIK")),
             smallint(s("GORUNUR")),
             integer(s("SIRALAMA")),
             text(s("LTABLOSQL"), 255),
             text(s("LLISTEALANI"), 50),
             text(s("LKEYALANI"), 50),
             text(s("SECIMLISTESI"), 255),
             text(s("OBJEADI"), 100),
             text(s("CLASSNAME"), 100),
             text(s("PARENT"), 100)},
            {s("FORMDETAYID")},
            {{s("IX_FORMDETAY_FORMADI"), {s("FORMADI")}, false, {}}}};
}

// The index leads with FORMADI, then USTMENU, so it serves lookups by form alone or by form and
// USTMENU together.
TableDef menuTable()
{
    return {s("TDMENU"),
            {identity(s("MENUID")), text(s("FORMADI"), 50), text(s("CAPTION"), 200),
             integer(s("USTMENU")), text(s("TUR"), 15), text(s("KOMUT"), 200)},
            {},
            {{s("IX_TDMENU_FORMADI"), {s("FORMADI"), s("USTMENU")}, false, {}}}};
}

TableDef connectionStringTable()
{
    return {s("TDCONNSTR"),
            {identity(s("TDCONNSTRID")), text(s("DEFAULTSTR"), 250), text(s("CONNSTR"), 250),
             text(s("ADI"), 50), text(s("DBNAME"), 50)},
            {},
            {}};
}

// METIN is long text and RESIM a blob, so a page's text and image are not bound by the fixed
// widths.
TableDef manualTable()
{
    return {s("MANUAL"),
            {identity(s("KONUID")), text(s("KONUNO"), 20), text(s("KONU"), 100),
             integer(s("SAYFANO")), longText(s("METIN")), blob(s("RESIM"))},
            {},
            {}};
}

// OKUNDU starts at 0; the index on ALAN then OKUNDU lets a lookup for one ALAN with a given OKUNDU
// skip the rows of other ALAN values.
TableDef messageTable()
{
    return {s("MESAJ"),
            {identity(s("ID")), dateTime(s("TARIH")), text(s("GONDEREN"), 20), text(s("ALAN"), 20),
             longText(s("MESAJ")), zeroByDefault(smallint(s("OKUNDU")))},
            {},
            {{s("IX_MESAJ_ALAN"), {s("ALAN"), s("OKUNDU")}, false, {}}}};
}

// The one non-unique index serves lookups and ordering by ADISOYADI.
TableDef addressBookTable()
{
    // Filled from CARI as well: the widths take the account's values.
    return {s("REHBER"),
            {identity(s("COUNTER")),   text(s("ADISOYADI"), 100), text(s("DYERI"), 50),
             text(s("BABAADI"), 50),   date(s("DTARIHI")),        text(s("CINSIYETI"), 20),
             text(s("YAZISMA"), 10),   text(s("NOT"), 255),       longText(s("NOTLAR")),
             text(s("FIRMA"), 100),    text(s("ISADRES"), 100),   text(s("ISADRES2"), 100),
             text(s("ISADRES3"), 100), text(s("ISPKODU"), 10),    text(s("VD"), 30),
             text(s("VDNO"), 20),      text(s("EMAIL"), 100),     text(s("ISTEL"), 20),
             text(s("ISTEL2"), 20),    text(s("ISTEL3"), 20),     text(s("ISFAXNO"), 20),
             text(s("CEPTEL"), 20),    text(s("EVADRES"), 100),   text(s("EVADRES2"), 100),
             text(s("EVADRES3"), 100), text(s("EVPKODU"), 10),    text(s("EVTEL"), 20),
             text(s("EVFAX"), 20),     text(s("GRUBU"), 50),      text(s("GOREVI"), 50),
             text(s("ARACTEL"), 20),   text(s("WEB"), 100),       text(s("OZELKOD1"), 50),
             text(s("OZELKOD2"), 50)},
            {},
            {{s("IX_REHBER_ADISOYADI"), {s("ADISOYADI")}, false, {}}}};
}

} // namespace kavro::schema
