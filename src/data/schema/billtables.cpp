/*
 * Builds the definitions of the check table, its lines, archive copies of both, the views over
 * live and archived rows, and the stored X reports. The upgrade steps call these functions each
 * time they need a definition, so a table and a later step that adds its index share one source.
 * The archive definitions hold only a name and indexes: step 5 pairs each with its live table as
 * source before creating the views, whose SELECTs name the live table's columns.
 */
#include "data/schema/schematables.h"

namespace kavro::schema {

using namespace col;

namespace {

// Totals and payment shares start at 0, so that a row written by a plain
// INSERT adds up like one written through the dataset.
ColumnDef amount(const char* name)
{
    return zeroByDefault(real(s(name)));
}

// Used for the smallint marker columns, which like the amounts start at 0 when an INSERT leaves
// them out.
ColumnDef flag(const char* name)
{
    return zeroByDefault(smallint(s(name)));
}

} // namespace

// Example: with "MASANO" the text is SUBSTR(COALESCE(MASANO,''),1,1) <> 'Z'; table number "Z12"
// yields 'Z' and is left out, "12" yields '1' and stays. Only an upper-case Z marks a closed
// check, and the statements that find open checks write this same text.
QString openCheckCondition(const QString& tableNoColumn)
{
    // A closed check's table number starts with "Z". Compared by its first
    // character, so that the test does not depend on how an engine's LIKE
    // treats letter case.
    return QStringLiteral("SUBSTR(COALESCE(%1,''),1,1) <> 'Z'").arg(tableNoColumn);
}

// Step 11 drops the index of this name before creating openCheckIndex.
QString formerOpenCheckIndexName()
{
    return s("UX_ADISYON_ACIK_MASA");
}

// Unique over department and table number, but only among rows passing openCheckCondition: one
// open check per table, while any number of Z-prefixed closed checks share its number.
IndexDef openCheckIndex()
{
    return {s("UX_ADISYON_ACIK"), {s("DEPKODU"), s("MASANO")}, true, openCheckCondition()};
}

TableDef checkTable()
{
    return {s("ADISYON"),
            {notNull(integer(s("FISCOUNTER"))), text(s("DEPKODU"), 15),
             // Room for "Z" + a 15-character table number (a closed check)
             // and for an extra check ("/1") on a long table number.
             text(s("MASANO"), 20), date(s("TARIH")), dateTime(s("ASAATI")), dateTime(s("KSAATI")),
             text(s("ODERNO"), 50), text(s("ADISYONNO"), 15), text(s("TUR"), 10),
             text(s("MUSTERIKODU"), 30), text(s("MUSTERIADI"), 50), real(s("MUSTERIBAKIYE")),
             amount("INDORAN"), amount("INDTOPLAM"), amount("SERVISORAN"), amount("SERVISTUTAR"),
             amount("TOPLAM"), text(s("FUNVANI"), 50), text(s("FADRESI1"), 50),
             text(s("FADRESI2"), 50), text(s("FVD"), 25), text(s("FVDNO"), 25), real(s("KDV")),
             real(s("MATRAH")), amount("ONAKIT"), amount("OKK"), amount("OTICKET"),
             real(s("OTICKET2")), real(s("OTICKET3")), real(s("OTICKET4")), amount("OACIK"),
             real(s("YTOPLAM")), real(s("ITOPLAM")), text(s("FYAZIYLA"), 80), smallint(s("KISI")),
             text(s("MODANO"), 15), real(s("MKNO")), flag("FISLI"), amount("STOPLAM"),
             zeroByDefault(integer(s("YAZCOUNT"))), text(s("KKTURU"), 50),
             text(s("TICKETTURU"), 50), flag("DIRTY"), text(s("DTURU"), 15), real(s("DTOPLAM")),
             text(s("FKISINO"), 1), real(s("VPARA")), integer(s("MUSTERIID")),
             text(s("MODAADI"), 50), real(s("DOVIZTOPLAM")), real(s("DOVIZKURU")),
             integer(s("SECINDID")), text(s("INDSEBEP"), 50), real(s("PBAKIYE")),
             text(s("GARSONKODU"), 15), text(s("YETKILIKODU"), 15), text(s("KASIYER"), 15),
             integer(s("FISNO"))},
            {s("FISCOUNTER")},
            {openCheckIndex(), {s("IX_ADISYON_TARIH"), {s("TARIH")}, false, {}}}};
}

// Lines have an identity COUNTER and no declared key; FISCOUNTER ties a line to its check. Step 13
// matches print ticket lines to COUNTER and sets SIP on the lines they carry.
TableDef checkLineTable()
{
    return {s("ADSSATIR"),
            {identity(s("COUNTER")), integer(s("FISCOUNTER")), integer(s("STOKID")),
             text(s("ACIKLAMA"), 100), real(s("ADET")), real(s("BIRIMFIYAT")), real(s("TUTAR")),
             flag("YAZ"), flag("SIP"), text(s("GARSONKODU"), 5), text(s("BARKOD"), 25), flag("H"),
             amount("INDORAN"), text(s("INDID"), 200), text(s("GGRUP"), 5), flag("HHOUR")},
            {},
            {{s("IX_ADSSATIR_FISCOUNTER"), {s("FISCOUNTER")}, false, {}}}};
}

// Step 5 passes checkTable as the source, so the archive's columns come from the live table.
MirrorDef checkArchive()
{
    return {s("FISARSIV"),
            {{s("IX_FISARSIV_FISCOUNTER"), {s("FISCOUNTER")}, false, {}},
             {s("IX_FISARSIV_TARIH"), {s("TARIH")}, false, {}}}};
}

MirrorDef lineArchive()
{
    return {s("FSSTRARV"), {{s("IX_FSSTRARV_FISCOUNTER"), {s("FISCOUNTER")}, false, {}}}};
}

// Both halves select checkTable's column list in one order, as UNION ALL requires; it also keeps
// duplicates, so a check present in both tables would appear twice.
ViewDef allChecksView()
{
    const QString columns = columnList(checkTable());
    return {
        s("TUMADS"), s("1"),
        QStringLiteral(" SELECT %1 FROM ADISYON UNION ALL SELECT %1 FROM FISARSIV ").arg(columns)};
}

ViewDef allLinesView()
{
    const QString columns = columnList(checkLineTable());
    return {
        s("TUMADSSTR"), s("1"),
        QStringLiteral(" SELECT %1 FROM ADSSATIR UNION ALL SELECT %1 FROM FSSTRARV ").arg(columns)};
}

TableDef xReportTable()
{
    return {s("XRAP"),
            {identity(s("XRAPID")), date(s("TARIH")), text(s("DEPT"), 15), text(s("SAAT"), 8),
             longText(s("XRAP"))},
            {},
            {{s("IX_XRAP_TARIH_DEPT"), {s("TARIH"), s("DEPT")}, false, {}}}};
}

} // namespace kavro::schema
