/*
 * Builds the definitions of the system and translation tables as plain values, along with two
 * helpers that read column lists out of any definition. Each function returns a fresh TableDef
 * whose columns, primary key and indexes the schema builder turns into SQL, and nothing here
 * touches a database. The log view is the one piece that needs the dialect, to quote its reserved
 * column and table names.
 */
#include "data/schema/schematables.h"
#include "data/sqldialect.h"

namespace kavro::schema {

using namespace col;

// Follows the definition, not the live table: for CONFIG it gives
// CONFIGID,PROGNAME,SECTIONSTR,KEYNAME,VALUESTR.
QString columnList(const TableDef& table)
{
    QStringList names;
    for (const ColumnDef& c : table.columns)
        names << c.name;
    return names.join(QLatin1Char(','));
}

// Matches names exactly, letter case included. A name with no such column is skipped, so the
// result can be shorter than names.
QList<ColumnDef> columnsNamed(const TableDef& table, const QStringList& names)
{
    QList<ColumnDef> out;
    for (const QString& name : names) {
        for (const ColumnDef& c : table.columns) {
            if (c.name == name)
                out << c;
        }
    }
    return out;
}

TableDef configTable()
{
    return {s("CONFIG"),
            {identity(s("CONFIGID")), text(s("PROGNAME"), 50), text(s("SECTIONSTR"), 100),
             text(s("KEYNAME"), 255), longText(s("VALUESTR"))},
            {},
            {{s("IX_CONFIG_KEY"), {s("PROGNAME"), s("SECTIONSTR"), s("KEYNAME")}, false, {}}}};
}

TableDef countersTable()
{
    // Keyed by TABLENAME, so each counter name holds exactly one SIRANO row.
    return {s("SAYACLAR"),
            {notNull(text(s("TABLENAME"), 50)), bigint(s("SIRANO"))},
            {s("TABLENAME")},
            {}};
}

TableDef logTable()
{
    // USER and TABLE are reserved words in SQL. createTableSql quotes every column name through
    // the dialect, and logListView quotes these two again and renames them KULLANICI and TABLOADI
    // for readers.
    return {s("LOG"),
            {identity(s("LOGID")), date(s("TARIH")), text(s("SAAT"), 12), text(s("USER"), 50),
             text(s("ISLEM"), 25), text(s("TABLE"), 50), text(s("KAYITNO"), 50),
             text(s("DEGISIKLIK"), 255), longText(s("ICERIK1"))},
            {},
            {{s("IX_LOG_TARIH"), {s("TARIH")}, false, {}}}};
}

TableDef currencyTable()
{
    return {s("DOVIZ"), {notNull(text(s("KODU"), 10)), text(s("ADI"), 50)}, {s("KODU")}, {}};
}

TableDef currencyRateTable()
{
    // Carries both the plain KODU/TARIH index and the upper-case one from currencyRateCodeIndex,
    // so a lookup by either form of the code can use an index.
    return {s("DOVIZISL"),
            {identity(s("DOVIZISLID")), date(s("TARIH")), text(s("KODU"), 10), real(s("KUR1")),
             real(s("KUR2")), real(s("KUR3")), real(s("KUR4"))},
            {},
            {{s("IX_DOVIZISL_KODU_TARIH"), {s("KODU"), s("TARIH")}, false, {}},
             currencyRateCodeIndex()}};
}

IndexDef currencyRateCodeIndex()
{
    // Codes are compared without regard to letter case ("usd", "Euro").
    return {s("IX_DOVIZISL_UKODU_TARIH"), {s("UPPER(KODU)"), s("TARIH")}, false, {}};
}

TableDef programDateTable()
{
    return {s("PTARIH"), {date(s("TARIH"))}, {}, {}};
}

ViewDef logListView(const SqlDialect& d)
{
    return {s("LOGLISTESI"), s("2"),
            QStringLiteral(" SELECT LOGID,TARIH,SAAT,%1 AS KULLANICI,ISLEM,%2 AS TABLOADI,ICERIK1,"
                           "KAYITNO,DEGISIKLIK FROM %3 ")
                .arg(d.id(s("USER")), d.id(s("TABLE")), d.id(s("LOG")))};
}

TableDef languageTable()
{
    return {s("LANGCODE"),
            {notNull(text(s("LANGCODE"), 3)), text(s("LANGNAME"), 20)},
            {s("LANGCODE")},
            {}};
}

TableDef sentenceTable()
{
    // The unique index refuses a second row with the same form, component and sentence text.
    return {s("LANGSENT"),
            {notNull(integer(s("LANGSENTID"))), text(s("FORMNAME"), 50), text(s("COMPNAME"), 50),
             text(s("LANGSENT"), 255)},
            {s("LANGSENTID")},
            {{s("IX_LANGSENT"), {s("FORMNAME"), s("COMPNAME"), s("LANGSENT")}, true, {}}}};
}

TableDef translationTable()
{
    // The unique index allows at most one translation per sentence, language code and CTYPE.
    return {s("LANGSENTD"),
            {identity(s("LANGSENTDID")), integer(s("LANGSENTID")), text(s("LANGCODE"), 3),
             text(s("TRANSLATION"), 500), integer(s("CTYPE"))},
            {},
            {{s("IX_LANGSENTD"), {s("LANGSENTID"), s("LANGCODE"), s("CTYPE")}, true, {}}}};
}

QList<QPair<QString, QString>> languages()
{
    return {{s("TR"), s("TURKCE")},  {s("EN"), s("ENGLISH")}, {s("DE"), s("DEUTSCH")},
            {s("NL"), s("DUTCH")},   {s("FR"), s("FRENCH")},  {s("RU"), s("RUSSIAN")},
            {s("IT"), s("ITALIAN")}, {s("AR"), s("ARABIC")}};
}

} // namespace kavro::schema
