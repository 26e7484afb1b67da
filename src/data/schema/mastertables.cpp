/*
 * Defines the outlet's master data: product groups and products, revenue groups, departments,
 * dining tables, waiters with their groups and rights, happy-hour and per-department prices,
 * extras and discount rules. Step 4 ensures all of them. The two extra product indexes live in
 * their own functions because step 11 builds the same values on existing product tables, and step
 * 7 later adds unique indexes over the waiter code and the rights pairs.
 */
#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

// KODU is the notNull key, with width 10 like the GRUP column of STOK.
TableDef productGroupTable()
{
    return {s("STOKGRUP"),
            {notNull(text(s("KODU"), 10)), text(s("ADI"), 30), text(s("MUHKODU"), 50),
             text(s("OZELKOD1"), 50), integer(s("SAKLA")), integer(s("MUHNHESAPID")),
             integer(s("MUHSHESAPID")), integer(s("MUHGHESAPID")), text(s("TURU"), 10)},
            {s("KODU")},
            {}};
}

// STOKID is a notNull key, not an identity, so each insert supplies it. The last two indexes are
// the same values step 11 ensures on an existing STOK table.
TableDef productTable()
{
    return {s("STOK"),
            {notNull(integer(s("STOKID"))),
             text(s("GRUP"), 10),
             text(s("KODU"), 18),
             text(s("ADI"), 50),
             text(s("BARKOD"), 25),
             text(s("BARKOD2"), 25),
             text(s("BARKOD3"), 25),
             text(s("BARKOD4"), 25),
             real(s("SFIYAT1")),
             real(s("SFIYAT2")),
             real(s("SFIYAT3")),
             real(s("SFIYAT4")),
             real(s("SFIYAT5")),
             smallint(s("SFIYAT1KDV")),
             smallint(s("SFIYAT2KDV")),
             smallint(s("SFIYAT3KDV")),
             smallint(s("SFIYAT4KDV")),
             smallint(s("SFIYAT5KDV")),
             text(s("SDOVIZ"), 10),
             real(s("SATISKDV")),
             real(s("ALISKDV")),
             integer(s("KDV")),
             smallint(s("HYERI")),
             text(s("SDEPART"), 255),
             text(s("GGRUP"), 5),
             smallint(s("ODENMEZ")),
             smallint(s("HLISTE")),
             text(s("TURU"), 10),
             real(s("MALIYET")),
             real(s("HEDEFCOST")),
             integer(s("INDGRUP")),
             real(s("SALISFIYAT")),
             integer(s("SSATICI")),
             text(s("SFATURANO"), 25),
             date(s("SFATTARIHI")),
             real(s("SONALISF")),
             text(s("SONSATICI"), 30),
             date(s("ALISTARIH")),
             real(s("BEKLALISFIYAT")),
             text(s("BIRIM"), 15),
             text(s("BIRIM2"), 15),
             text(s("BIRIM3"), 15),
             text(s("BIRIM4"), 15),
             real(s("KATSAYI2")),
             real(s("KATSAYI3")),
             real(s("KATSAYI4")),
             real(s("AMIKTAR")),
             real(s("OPTMIKTAR")),
             real(s("OPTIMAL")),
             real(s("ASGARI")),
             text(s("ROMRU"), 15),
             text(s("RNO"), 15),
             text(s("RAFNO"), 15),
             text(s("RAFOMRU"), 15),
             date(s("SONKULLANMA")),
             text(s("EK1"), 50),
             text(s("EK2"), 50),
             text(s("EK3"), 50),
             text(s("EK4"), 50),
             text(s("EK5"), 50),
             text(s("OZELKOD1"), 30),
             text(s("OZELKOD2"), 30),
             text(s("OZELKOD3"), 30),
             text(s("EKKOD"), 15),
             integer(s("ETIKETTIPI")),
             integer(s("SAKLA")),
             integer(s("URETDEPOID")),
             real(s("SKOMORAN")),
             real(s("BKOMORAN")),
             real(s("ALISIND")),
             real(s("SATISIND")),
             real(s("NAKLIYE")),
             real(s("SKARY")),
             real(s("SFIYAT")),
             real(s("GADET")),
             smallint(s("AI")),
             smallint(s("UAI")),
             text(s("POSTURU"), 1)},
            {s("STOKID")},
            {{s("IX_STOK_GRUP"), {s("GRUP")}, false, {}},
             {s("IX_STOK_KODU"), {s("KODU")}, false, {}},
             sellableByGroupIndex(),
             withoutRevenueGroupIndex()}};
}

// NULL and the empty string both count as lacking a revenue group: GGRUP NULL becomes '' and
// matches, '' matches, 'B' does not. The partial index below is built from this text, so queries
// meant to use it write the same condition.
QString withoutRevenueGroupCondition()
{
    return s("COALESCE(GGRUP,'') = ''");
}

// The second column is the expression UPPER(TURU), so only a condition written on UPPER(TURU) uses
// it, and kinds "ab" and "AB" fall under one entry.
IndexDef sellableByGroupIndex()
{
    // The group page asks of each group whether it has a sellable product,
    // and the product page lists them: both by group and kind, which this
    // index answers without reading the products of other groups.
    return {s("IX_STOK_GRUP_TURU"), {s("GRUP"), s("(UPPER(TURU))")}, false, {}};
}

// Takes its condition from withoutRevenueGroupCondition, so the index and its queries share one
// text.
IndexDef withoutRevenueGroupIndex()
{
    // Holds only the few products that lack a revenue group.
    return {s("IX_STOK_GELIRGRUPSUZ"), {s("STOKID")}, false, withoutRevenueGroupCondition()};
}

// KODU has width 5, as has GGRUP in STOK and ADSSATIR.
TableDef revenueGroupTable()
{
    return {s("GELIRGRUP"), {notNull(text(s("KODU"), 5)), text(s("ADI"), 30)}, {s("KODU")}, {}};
}

// Step 14 ensures this definition again on its own, the step whose card kinds are read from GRUBU.
TableDef departmentTable()
{
    // GRUBU "KK" marks the departments that stand for a kind of credit card:
    // the card payments are posted to them.
    return {s("DEPART"),
            {notNull(text(s("KODU"), 5)), text(s("ADI"), 15), smallint(s("YI")), text(s("TUR"), 1),
             integer(s("ISLEMTURU")), text(s("DEPOY"), 10), text(s("DEPOI"), 10),
             text(s("GRUBU"), 10)},
            {s("KODU")},
            {}};
}

// STATU starts at 0. MASANO is 15 wide here, while a check's MASANO allows 20 for the Z prefix and
// an extra check's suffix.
TableDef diningTableTable()
{
    return {s("MASALAR"),
            {identity(s("MASAID")), text(s("DEPART"), 15), text(s("MASANO"), 15),
             smallint(s("KISIS")), zeroByDefault(smallint(s("STATU"))), integer(s("XPOS")),
             integer(s("YPOS"))},
            {},
            // A table number is unique within its department.
            {{s("IX_MASALAR_DEPART_MASANO"), {s("DEPART"), s("MASANO")}, true, {}}}};
}

TableDef waiterGroupTable()
{
    // SIFRE may hold a keyed hash, hence the room.
    return {s("GARSONGRUP"),
            {identity(s("GGRUPID")), text(s("GRUPADI"), 50), text(s("SIFRE"), 128)},
            {},
            {}};
}

// The GSIFRE index is non-unique here; step 7 adds a unique one over non-empty codes only when no
// two waiters already share a code.
TableDef waiterTable()
{
    // GSIFRE holds the keyed hash of the keypad code (64 hex digits), not
    // the code itself.
    return {s("GARSON"),
            {identity(s("ID")), text(s("GKODU"), 5), text(s("GADI"), 25), text(s("GSIFRE"), 128),
             text(s("DEPKODU"), 200), text(s("GYETKI"), 50), integer(s("GGRUPID"))},
            {},
            {{s("IX_GARSON_GKODU"), {s("GKODU")}, false, {}},
             {s("IX_GARSON_GSIFRE"), {s("GSIFRE")}, false, {}}}};
}

// Step 7 trims twins of one GGRUPID and ISLEMADI before making that pair unique: among rows 4
// (YETKIVAR 1), 2 (YETKIVAR 0) and 7 (YETKIVAR 1), row 2 goes because another has a higher
// YETKIVAR, row 7 because row 4 ties with a lower GYETKIID, leaving row 4.
TableDef waiterGroupRightTable()
{
    return {s("GARSONGRUPYETKI"),
            {identity(s("GYETKIID")), integer(s("GGRUPID")), text(s("ISLEMADI"), 50),
             zeroByDefault(smallint(s("YETKIVAR")))},
            {},
            {{s("IX_GARSONGRUPYETKI_GRUP"), {s("GGRUPID"), s("ISLEMADI")}, false, {}}}};
}

TableDef happyHourTable()
{
    return {s("HHOUR"),
            {identity(s("HHOURID")), integer(s("STOKID")), text(s("DEPART"), 5), real(s("HFIYAT")),
             real(s("HORAN")), dateTime(s("HBASSAAT")), dateTime(s("HBITSAAT")),
             text(s("GUNLER"), 7)},
            {},
            {{s("IX_HHOUR_STOKID_DEPART"), {s("STOKID"), s("DEPART")}, false, {}}}};
}

// Same two columns as the happy-hour index in the opposite order, leading with DEPART.
TableDef departmentPriceTable()
{
    return {s("UFIYAT"),
            {identity(s("UFIYATID")), text(s("DEPART"), 5), integer(s("STOKID")), real(s("FIYAT")),
             text(s("DOVIZK"), 5)},
            {},
            {{s("IX_UFIYAT_DEPART_STOKID"), {s("DEPART"), s("STOKID")}, false, {}}}};
}

TableDef extraTable()
{
    return {s("OZELLIK"),
            {identity(s("OZELLIKID")), text(s("ADI"), 30), zeroByDefault(real(s("FIYATI"))),
             text(s("KODU"), 30), integer(s("STOKID"))},
            {},
            {{s("IX_OZELLIK_STOKID"), {s("STOKID")}, false, {}},
             {s("IX_OZELLIK_KODU"), {s("KODU")}, false, {}}}};
}

// INDID is a notNull key supplied by each insert; the table has no secondary index.
TableDef discountTable()
{
    return {s("INDTANIM"),
            {notNull(integer(s("INDID"))), text(s("INDADI"), 50), text(s("ACIKLAMA"), 100),
             real(s("INDORAN")), integer(s("ONCELIGI")), date(s("BASTARIH")), date(s("SONTARIH")),
             dateTime(s("SAAT1")), dateTime(s("SAAT2")), text(s("DEPART"), 150),
             text(s("URUNGRUBU"), 150), text(s("MISGRUBU"), 100), text(s("REZGRUBU"), 150),
             text(s("ACENTA"), 250), text(s("KAYNAK"), 15), integer(s("GELISS")),
             integer(s("MINGELISS")), integer(s("POSIND"))},
            {s("INDID")},
            {}};
}

} // namespace kavro::schema
