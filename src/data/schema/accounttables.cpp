/*
 * Describes account, stay and folio tables and three views as data, without touching a database.
 * Each table function returns its name, its columns in order, its key columns and its indexes.
 * Each view function returns its name, a flag and its SELECT text. Tables keyed by a not-null
 * integer name it as their key; tables that start with an identity column list no key columns.
 */
#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

TableDef stayTable()
{
    // The index leads with ODANO, so it serves lookups by room alone as well as by room and DURUM.
    // Columns added here also appear in the CIN view.
    return {s("RES"),
            {notNull(integer(s("KNO"))), text(s("DURUM"), 1),     text(s("ODANO"), 10),
             text(s("MADI1"), 50),       text(s("MADI2"), 50),    text(s("KONAKLAMA"), 10),
             date(s("CITARIHI")),        date(s("COUTTARIHI")),   text(s("COSAATI"), 8),
             text(s("ODEMESEKLI"), 15),  text(s("CCTYPE"), 15),   text(s("PAN"), 10),
             text(s("ACENTA"), 50),      integer(s("RGUEST")),    real(s("HLIMITI")),
             text(s("MUYRUK1"), 30),     text(s("AUTHCODE"), 15), text(s("EK1"), 50),
             text(s("EK2"), 50),         text(s("GRUP"), 50),     text(s("ODANOTU"), 100)},
            {s("KNO")},
            {{s("IX_RES_ODANO"), {s("ODANO"), s("DURUM")}, false, {}}}};
}

TableDef stayNumberTable()
{
    // A single integer column with no key or index; nothing here limits the table to one row.
    return {s("KNO"), {integer(s("SONNO"))}, {}, {}};
}

TableDef stayPersonTable()
{
    // The KNO, SIRA index keeps a stay's persons in SIRA order. MKARTNO has its own index.
    return {s("REZKISI"),
            {identity(s("REZKISIID")), integer(s("KNO")), integer(s("SIRA")), integer(s("MID")),
             text(s("MKARTNO"), 25)},
            {},
            {{s("IX_REZKISI_KNO"), {s("KNO"), s("SIRA")}, false, {}},
             {s("IX_REZKISI_MKARTNO"), {s("MKARTNO")}, false, {}}}};
}

TableDef guestTable()
{
    // ADI is as wide as AD and SOYAD together, and only ADI is indexed, not the two parts.
    return {
        s("MISAFIR"),
        {notNull(integer(s("MID"))), text(s("AD"), 30), text(s("SOYAD"), 30), text(s("ADI"), 60)},
        {s("MID")},
        {{s("IX_MISAFIR_ADI"), {s("ADI")}, false, {}}}};
}

TableDef folioTable()
{
    // Three indexes: by FOLYONO, by ADISYON then TARIH, and by CARIID. PERSFOLYO joins FOLYONO to
    // RES.KNO and CARIID to CARI.
    return {s("FOLYOISL"),
            {identity(s("FOLYOISLID")), integer(s("CARIID")),  text(s("GELIRGRUBU"), 5),
             integer(s("FOLYONO")),     integer(s("ILKKNO")),  text(s("DEPT"), 15),
             real(s("BORC")),           real(s("ALACAK")),     real(s("DOVIZTUTAR")),
             text(s("DOVIZKODU"), 5),   real(s("INDTUTAR")),   text(s("IADE"), 1),
             date(s("TARIH")),          integer(s("ADISYON")), text(s("KISINO"), 2),
             text(s("SAAT"), 8),        real(s("YIYECEK")),    real(s("ICECEK")),
             text(s("YETKILI"), 15),    text(s("ENO"), 25),    text(s("NOTE"), 100)},
            {},
            {{s("IX_FOLYOISL_FOLYONO"), {s("FOLYONO")}, false, {}},
             {s("IX_FOLYOISL_ADISYON"), {s("ADISYON"), s("TARIH")}, false, {}},
             {s("IX_FOLYOISL_CARIID"), {s("CARIID")}, false, {}}}};
}

TableDef accountTable()
{
    // KARTNO and KODU each get their own index; neither is the key.
    return {s("CARI"),
            {notNull(integer(s("CARIID"))), text(s("KODU"), 25), text(s("TIP"), 15),
             text(s("UNVANI"), 100),
             // Every save copies UNVANI here: it must hold the whole title.
             text(s("ADISOYADI"), 100), text(s("KARTNO"), 25), text(s("KARTTURU"), 10),
             text(s("CGRUBU"), 15), real(s("KLIMITI")), real(s("ASIMORAN")), real(s("INDORAN")),
             text(s("DOVIZ"), 5), integer(s("HESAPID")), real(s("EKTUTAR1")), real(s("EKTUTAR2")),
             text(s("ADRES1"), 100), text(s("ADRES2"), 100), text(s("SEHIR"), 30),
             text(s("PKODU"), 10), text(s("ULKE"), 30), text(s("VD"), 30), text(s("VDNO"), 20),
             text(s("TEL1"), 20), text(s("TEL2"), 20), text(s("FAX"), 20), text(s("GSM"), 20),
             text(s("EMAIL"), 100), text(s("WEB"), 100), text(s("YETKILI"), 50),
             text(s("GOREVI"), 50), text(s("GRUBU"), 50), text(s("STATUSU"), 100)},
            {s("CARIID")},
            {{s("IX_CARI_KARTNO"), {s("KARTNO")}, false, {}},
             {s("IX_CARI_KODU"), {s("KODU")}, false, {}}}};
}

TableDef accountTransactionTable()
{
    // CARIISLEM selects from this table by name. Renaming or dropping CARIID, CARIID2, the four
    // amount columns or any column of its common list breaks that view. The CARIID, TARIH index
    // serves the written side in date order; CARIID2 is indexed for the counter side.
    return {s("CARIISL"),
            {identity(s("CARIISLID")),  integer(s("CARIID")),
             integer(s("CARIID2")),     date(s("TARIH")),
             date(s("VADE")),           integer(s("ISLEMNO")),
             text(s("ISLTUR"), 10),     real(s("BORC")),
             real(s("ALACAK")),         real(s("DBORC")),
             real(s("DALACAK")),        text(s("DOVIZ"), 5),
             text(s("ACIKLAMA"), 50),   text(s("EVRAKNO"), 25),
             text(s("SKODU"), 10),      dateTime(s("KTARIH")),
             text(s("KYAPAN"), 50),     text(s("OZELKOD"), 50),
             integer(s("CIHESAPID")),   integer(s("CIHESAPID2")),
             integer(s("MUHFC")),       zeroByDefault(smallint(s("TAMAMLANDI"))),
             text(s("GGRUBU"), 5),      text(s("DEPT"), 15),
             integer(s("ADISYONID")),   integer(s("FATCOUNTER")),
             integer(s("BORDROID")),    real(s("KAPANAN")),
             integer(s("ODEMEID")),     text(s("DURUM"), 10),
             integer(s("BANKAID")),     integer(s("KASAID")),
             text(s("GKODU"), 15),      real(s("KDVTUTAR")),
             integer(s("KDVHESAPID")),  real(s("STP1TUTAR")),
             integer(s("STP1HESAPID")), real(s("STP2TUTAR")),
             integer(s("STP2HESAPID")), real(s("GDR1TUTAR")),
             real(s("GDR2TUTAR")),      real(s("GDR3TUTAR")),
             integer(s("GDR1HESAPID")), integer(s("GDR2HESAPID")),
             integer(s("GDR3HESAPID"))},
            {},
            {{s("IX_CARIISL_CARIID"), {s("CARIID"), s("TARIH")}, false, {}},
             {s("IX_CARIISL_CARIID2"), {s("CARIID2")}, false, {}},
             {s("IX_CARIISL_ADISYONID"), {s("ADISYONID")}, false, {}}}};
}

TableDef customerTable()
{
    // KODU is indexed but is not the key; MUSTERIID is the identity column.
    return {s("MUSTERI"),
            {identity(s("MUSTERIID")), text(s("KODU"), 25), text(s("UNVAN"), 100),
             text(s("ADRES1"), 100), text(s("ADRES2"), 100), text(s("VD"), 30), text(s("VDNO"), 20),
             text(s("TUR"), 10), date(s("BAS")), date(s("BITIS")), text(s("TEL"), 20),
             text(s("EMAIL"), 100)},
            {},
            {{s("IX_MUSTERI_KODU"), {s("KODU")}, false, {}}}};
}

TableDef customerMovementTable()
{
    // DEPT also takes the description of a cash expense, hence its width.
    return {s("MUSTISL"),
            {identity(s("COUNTER")), text(s("KODU"), 25), date(s("TARIH")), text(s("DEPT"), 100),
             real(s("ACOUNTER")), text(s("ENO"), 25), real(s("BORC")), real(s("ALACAK"))},
            {},
            {{s("IX_MUSTISL_KODU"), {s("KODU"), s("TARIH")}, false, {}},
             {s("IX_MUSTISL_TARIH"), {s("TARIH")}, false, {}}}};
}

TableDef cashBookTable()
{
    // No index, so every search on this table reads it whole.
    return {s("TPKASA"),
            {identity(s("TPKASAID")), date(s("TARIH")), text(s("OS"), 255), text(s("CARI"), 30),
             real(s("TOPLAM"))},
            {},
            {}};
}

TableDef paymentPlanTable()
{
    // Like TPKASA, this table has no index beyond its identity column.
    return {s("PLAN"),
            {identity(s("PLANID")), date(s("VADE")), text(s("KKODU"), 25), real(s("BORC")),
             real(s("ALACAK")), real(s("DBORC")), real(s("DALACAK")), text(s("ACIKLAMA"), 100),
             text(s("ACIKLAMA2"), 100), text(s("ACIKLAMA3"), 100), date(s("TARIH")),
             text(s("EK1"), 50), text(s("EK2"), 50), text(s("EK3"), 50), text(s("GRUP"), 15),
             text(s("ENO"), 15)},
            {},
            {}};
}

TableDef ledgerAccountTable()
{
    // Keyed by HESAPID like CARI, with KODU indexed separately.
    return {s("UCHESAP"),
            {notNull(integer(s("HESAPID"))), text(s("KODU"), 30), text(s("ACIKLAMA"), 100)},
            {s("HESAPID")},
            {{s("IX_UCHESAP_KODU"), {s("KODU")}, false, {}}}};
}

TableDef invoiceGroupTable()
{
    // Only an identity column and a name, with no key or index.
    return {s("FATGRUP"), {identity(s("FATGRUPID")), text(s("GRUPADI"), 50)}, {}, {}};
}

ViewDef inHouseView()
{
    // A stay is in the house while its RES row says "I"; the staff folio that
    // the terminal opens in RES is thereby in CIN at once.
    return {s("CIN"), s("1"),
            QStringLiteral(" SELECT %1 FROM RES WHERE DURUM='I' ").arg(columnList(stayTable()))};
}

ViewDef accountMovementView()
{
    // Every transaction moves two accounts: CARIID as written, and the
    // counter account CARIID2 (when it is a real account) with debit and
    // credit swapped. Balances and limits read both sides from here.
    const QString common = s("CARIISLID,TARIH,VADE,ISLEMNO,ISLTUR,DOVIZ,ACIKLAMA,EVRAKNO,SKODU,"
                             "KTARIH,KYAPAN,OZELKOD,GGRUBU,DEPT,ADISYONID,TAMAMLANDI,MUHFC");
    // A CARIISL row with CARIID 5, CARIID2 7, BORC 100 and ALACAK 0 gives view rows (5, 7, 100, 0)
    // and (7, 5, 0, 100). With CARIID2 0 or NULL only the first row appears. arg fills both %1
    // places, so both halves list the same columns in the same order, as UNION ALL needs.
    return {s("CARIISLEM"), s("1"),
            QStringLiteral(" SELECT CARIID,CARIID2,BORC,ALACAK,DBORC,DALACAK,%1 FROM CARIISL "
                           "UNION ALL "
                           "SELECT CARIID2,CARIID,ALACAK,BORC,DALACAK,DBORC,%1 FROM CARIISL "
                           "WHERE CARIID2 > 0 ")
                .arg(common)};
}

ViewDef staffFolioView()
{
    // Left joins keep a folio row whose CARI, DEPART, GELIRGRUP or RES row is missing, with NULL
    // in those columns; only rows without CARIID are dropped. DEPADI and GGADI keep the two ADI
    // columns apart. FOLYOODA is the ODANO of the RES row whose KNO equals FOLYONO.
    return {s("PERSFOLYO"), s("1"),
            s(" SELECT F.FOLYOISLID,F.CARIID,F.TARIH,F.SAAT,C.UNVANI,C.KARTNO,F.DEPT,"
              "D.ADI AS DEPADI,F.ENO,F.NOTE,F.FOLYONO,F.BORC,F.ADISYON,G.ADI AS GGADI,"
              "R.ODANO AS FOLYOODA FROM FOLYOISL F "
              "LEFT JOIN CARI C ON C.CARIID=F.CARIID "
              "LEFT JOIN DEPART D ON D.KODU=F.DEPT "
              "LEFT JOIN GELIRGRUP G ON G.KODU=F.GELIRGRUBU "
              "LEFT JOIN RES R ON R.KNO=F.FOLYONO "
              "WHERE F.CARIID IS NOT NULL ")};
}

} // namespace kavro::schema
