/*
 * Describes the tables of the working and setup databases as TableDef data and groups the code
 * that lays them down into schema steps. Each table has a small builder function. systemTables and
 * translationTables pass these to a SchemaBuilder, along with a view and seed rows.
 * workingSchemaSteps and setupSchemaSteps each return a single step that runs the matching
 * function.
 */
#include "data/norvanedb.h"
#include "data/schemabuilder.h"
#include "data/schemastep.h"
#include "data/sqldialect.h"

namespace kavro {

namespace {

using namespace col;

// Settings rows are looked up by PROGNAME, SECTIONSTR and KEYNAME. The index on those three is not
// unique, so the schema allows two rows with the same key. The primary key list stays empty
// because CONFIGID is an Identity column.
TableDef configTable()
{
    return {QStringLiteral("CONFIG"),
            {identity(QStringLiteral("CONFIGID")), text(QStringLiteral("PROGNAME"), 50),
             text(QStringLiteral("SECTIONSTR"), 100), text(QStringLiteral("KEYNAME"), 255),
             longText(QStringLiteral("VALUESTR"))},
            {},
            {{QStringLiteral("IX_CONFIG_KEY"),
              {QStringLiteral("PROGNAME"), QStringLiteral("SECTIONSTR"), QStringLiteral("KEYNAME")},
              false,
              {}}}};
}

// TABLENAME is the whole primary key, so it is made NOT NULL. Both the working and the setup
// schema use this same definition.
TableDef countersTable()
{
    return {QStringLiteral("SAYACLAR"),
            {notNull(text(QStringLiteral("TABLENAME"), 50)), bigint(QStringLiteral("SIRANO"))},
            {QStringLiteral("TABLENAME")},
            {}};
}

// The columns USER and TABLE share names with SQL reserved words, which is why logListSelect
// quotes them through the dialect.
TableDef logTable()
{
    return {QStringLiteral("LOG"),
            {identity(QStringLiteral("LOGID")), date(QStringLiteral("TARIH")),
             text(QStringLiteral("SAAT"), 12), text(QStringLiteral("USER"), 50),
             text(QStringLiteral("ISLEM"), 25), text(QStringLiteral("TABLE"), 50),
             text(QStringLiteral("KAYITNO"), 50), text(QStringLiteral("DEGISIKLIK"), 255),
             longText(QStringLiteral("ICERIK1"))},
            {},
            {{QStringLiteral("IX_LOG_TARIH"), {QStringLiteral("TARIH")}, false, {}}}};
}

TableDef currencyTable()
{
    return {QStringLiteral("DOVIZ"),
            {notNull(text(QStringLiteral("KODU"), 10)), text(QStringLiteral("ADI"), 50)},
            {QStringLiteral("KODU")},
            {}};
}

// KODU comes first in this non-unique index, so the rows of one code sit together in date order.
// Several rows may share a code and a date.
TableDef currencyRateTable()
{
    return {QStringLiteral("DOVIZISL"),
            {identity(QStringLiteral("DOVIZISLID")), date(QStringLiteral("TARIH")),
             text(QStringLiteral("KODU"), 10), real(QStringLiteral("KUR1")),
             real(QStringLiteral("KUR2")), real(QStringLiteral("KUR3")),
             real(QStringLiteral("KUR4"))},
            {},
            {{QStringLiteral("IX_DOVIZISL_KODU_TARIH"),
              {QStringLiteral("KODU"), QStringLiteral("TARIH")},
              false,
              {}}}};
}

TableDef programDateTable()
{
    return {QStringLiteral("PTARIH"), {date(QStringLiteral("TARIH"))}, {}, {}};
}

// USER, TABLE and LOG go through the dialect's id() because USER and TABLE are reserved words in
// SQL. The aliases give the view column names that need no quoting.
QString logListSelect(const SqlDialect& d)
{
    return QStringLiteral(" SELECT LOGID,TARIH,SAAT,%1 AS KULLANICI,ISLEM,%2 AS TABLOADI,ICERIK1,"
                          "KAYITNO,DEGISIKLIK FROM %3 ")
        .arg(d.id(QStringLiteral("USER")), d.id(QStringLiteral("TABLE")),
             d.id(QStringLiteral("LOG")));
}

void systemTables(SchemaBuilder& b)
{
    // The six tables are ensured before the view, because the view selects from LOG.
    for (const TableDef& t : {configTable(), countersTable(), logTable(), currencyTable(),
                              currencyRateTable(), programDateTable()})
        b.EnsureTable(t);
    b.EnsureView(QStringLiteral("LOGLISTESI"), logListSelect(b.db().dialect()), true);
}

void translationTables(SchemaBuilder& b)
{
    b.EnsureTable(countersTable());
    b.EnsureTable(
        {QStringLiteral("LANGCODE"),
         {notNull(text(QStringLiteral("LANGCODE"), 3)), text(QStringLiteral("LANGNAME"), 20)},
         {QStringLiteral("LANGCODE")},
         {}});
    // The unique index allows one LANGSENTID for each FORMNAME, COMPNAME and sentence text.
    b.EnsureTable(
        {QStringLiteral("LANGSENT"),
         {notNull(integer(QStringLiteral("LANGSENTID"))), text(QStringLiteral("FORMNAME"), 50),
          text(QStringLiteral("COMPNAME"), 50), text(QStringLiteral("LANGSENT"), 255)},
         {QStringLiteral("LANGSENTID")},
         {{QStringLiteral("IX_LANGSENT"),
           {QStringLiteral("FORMNAME"), QStringLiteral("COMPNAME"), QStringLiteral("LANGSENT")},
           true,
           {}}}});
    // Unique over LANGSENTID, LANGCODE and CTYPE: one translation per sentence, language and
    // CTYPE.
    b.EnsureTable(
        {QStringLiteral("LANGSENTD"),
         {identity(QStringLiteral("LANGSENTDID")), integer(QStringLiteral("LANGSENTID")),
          text(QStringLiteral("LANGCODE"), 3), text(QStringLiteral("TRANSLATION"), 500),
          integer(QStringLiteral("CTYPE"))},
         {},
         {{QStringLiteral("IX_LANGSENTD"),
           {QStringLiteral("LANGSENTID"), QStringLiteral("LANGCODE"), QStringLiteral("CTYPE")},
           true,
           {}}}});
    static const char* languages[][2] = {{"TR", "TURKCE"},  {"EN", "ENGLISH"}, {"DE", "DEUTSCH"},
                                         {"NL", "DUTCH"},   {"FR", "FRENCH"},  {"RU", "RUSSIAN"},
                                         {"IT", "ITALIAN"}, {"AR", "ARABIC"}};
    // ON CONFLICT on the LANGCODE key makes the seed repeatable: running the step again leaves
    // existing rows, names included, untouched. Each of the eight codes is inserted by its own
    // statement with bound values.
    for (const auto& l : languages)
        b.db().execute(QStringLiteral("INSERT INTO LANGCODE (LANGCODE,LANGNAME) VALUES (?,?) "
                                      "ON CONFLICT (LANGCODE) DO NOTHING"),
                       {QString::fromLatin1(l[0]), QString::fromLatin1(l[1])});
}

} // namespace

QList<SchemaStep> workingSchemaSteps()
{
    return {
        {1, QStringLiteral("Sistem tabloları"), systemTables},
    };
}

QList<SchemaStep> setupSchemaSteps()
{
    return {
        {1, QStringLiteral("Çeviri tabloları"), translationTables},
    };
}

} // namespace kavro
