// The SELECT a dataset builds from its properties, on both dialects: the
// exact texts (blanks included), the engine's quoting and LIMIT, and the
// parameters of the conditions in statement order.
#include "data/dberror.h"
#include "data/ddset.h"
#include "data/ddsetstatement.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"

#include <QTest>

using namespace kavro;

// Registering the type lets DDSetProperties be a QTest data column.
Q_DECLARE_METATYPE(kavro::DDSetProperties)

class TestDDSetStatement : public QObject
{
    Q_OBJECT

private:
    // Builds properties with only a table name set and every other property left at its default.
    static DDSetProperties table(const QString& name)
    {
        DDSetProperties p;
        p.eTableName = name;
        return p;
    }

private Q_SLOTS:
    // Each row gives the exact SQL for SQLite and for PostgreSQL. The two differ only where a name
    // must be quoted: USER and LOG are quoted, and lower-cased on PostgreSQL. Without DISTINCT its
    // slot stays empty, which leaves two blanks after SELECT.
    void texts_data()
    {
        QTest::addColumn<DDSetProperties>("props");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgresql");

        QTest::newRow("reserved name, nothing else")
            << table(QStringLiteral("USER")) << "SELECT  * FROM \"USER\""
            << "SELECT  * FROM \"user\"";
        QTest::newRow("plain name") << table(QStringLiteral("STOK")) << "SELECT  * FROM STOK"
                                    << "SELECT  * FROM STOK";

        DDSetProperties off = table(QStringLiteral("STOK"));
        off.eFilter = QStringLiteral("KODU = 'A'");
        // foNotUseFilter drops eFilter even though it is set, so no WHERE clause is produced.
        off.eFilterOptions = foNotUseFilter;
        QTest::newRow("filter switched off") << off << "SELECT  * FROM STOK"
                                             << "SELECT  * FROM STOK";

        DDSetProperties all = table(QStringLiteral("STOK"));
        all.eFilter = QStringLiteral("f");
        all.eFilterUser = QStringLiteral("u");
        all.eFilterSube = QStringLiteral("s");
        // Each condition is wrapped in its own parentheses and joined with AND, and the whole
        // group is parenthesized again.
        QTest::newRow("three filters")
            << all << "SELECT  * FROM STOK WHERE ( (f)  AND  (u)  AND  (s) )"
            << "SELECT  * FROM STOK WHERE ( (f)  AND  (u)  AND  (s) )";

        DDSetProperties middle = all;
        // The options combine as flags. With the main and branch filters switched off, only the
        // user filter remains.
        middle.eFilterOptions = foNotUseFilter | foNotUseSubeFilter;
        QTest::newRow("only the user filter left") << middle << "SELECT  * FROM STOK WHERE ( (u) )"
                                                   << "SELECT  * FROM STOK WHERE ( (u) )";

        DDSetProperties blank = table(QStringLiteral("STOK"));
        // A filter of blanks only counts as absent, so only the branch condition is used.
        blank.eFilter = QStringLiteral("   ");
        blank.eFilterSube = QStringLiteral("SUBEID = 1");
        QTest::newRow("blank filter is no filter")
            << blank << "SELECT  * FROM STOK WHERE ( (SUBEID = 1) )"
            << "SELECT  * FROM STOK WHERE ( (SUBEID = 1) )";

        DDSetProperties full = table(QStringLiteral("STOK"));
        full.eColumns = QStringLiteral("KODU,ADI");
        full.eDistinct = true;
        full.eOrder = QStringLiteral("ADI");
        // eTop becomes a LIMIT at the end, after ORDER BY and separated from it by two blanks.
        full.eTop = QStringLiteral("10");
        full.eFilter = QStringLiteral("TUR = ?");
        QTest::newRow("columns, distinct, order, limit")
            << full
            << "SELECT DISTINCT KODU,ADI FROM STOK WHERE ( (TUR = ?) ) ORDER BY ADI  LIMIT 10"
            << "SELECT DISTINCT KODU,ADI FROM STOK WHERE ( (TUR = ?) ) ORDER BY ADI  LIMIT 10";

        DDSetProperties top = table(QStringLiteral("LOG"));
        // "0" is a valid limit. Without ORDER BY only one blank comes before LIMIT.
        top.eTop = QStringLiteral("0");
        QTest::newRow("limit 0 without order") << top << "SELECT  * FROM \"LOG\" LIMIT 0"
                                               << "SELECT  * FROM \"log\" LIMIT 0";

        // A table expression containing blanks is inserted unquoted, as given.
        const QString join =
            QStringLiteral("ADISYON A JOIN ADSSATIR S ON S.FISCOUNTER=A.FISCOUNTER");
        QTest::newRow("table expression as it stands")
            << table(join) << "SELECT  * FROM " + join << "SELECT  * FROM " + join;
    }
    void texts()
    {
        QFETCH(DDSetProperties, props);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgresql);
        QCOMPARE(DDSetStatement::build(props, SqlDialect::sqlite()).sql, sqlite);
        QCOMPARE(DDSetStatement::build(props, SqlDialect::postgresql()).sql, postgresql);
    }

    // Four conditions carry four placeholders, but the user filter is switched off. Its G1 is
    // dropped, leaving three '?' and the parameters 01, 12, 3 in statement order: main filter,
    // then branch.
    void parametersFollowTheConditionsThatAreUsed()
    {
        DDSetProperties p = table(QStringLiteral("ADISYON"));
        p.eFilter = QStringLiteral("DEPKODU = ? AND MASANO = ?");
        p.eFilterParams = {QStringLiteral("01"), QStringLiteral("12")};
        p.eFilterUser = QStringLiteral("GARSON = ?");
        p.eFilterUserParams = {QStringLiteral("G1")};
        p.eFilterSube = QStringLiteral("SUBEID = ?");
        p.eFilterSubeParams = {3};
        p.eFilterOptions = foNotUseUserFilter;
        const DDSetQuery q = DDSetStatement::build(p, SqlDialect::sqlite());
        QCOMPARE(q.sql.count(QLatin1Char('?')), 3);
        QCOMPARE(q.params, (QVariantList{QStringLiteral("01"), QStringLiteral("12"), 3}));
    }

    // Each of these rows must make build throw DbError: a name with ';' or a quote, an empty name,
    // a limit that is not a number, and a negative limit.
    void refusesWhatCannotBeAName_data()
    {
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QString>("top");
        QTest::newRow("statement in a short name") << "STOK;DROP"
                                                   << "";
        QTest::newRow("quote in a short name") << "ST\"OK"
                                               << "";
        QTest::newRow("empty name") << ""
                                    << "";
        QTest::newRow("limit not a number") << "STOK"
                                            << "10; DELETE FROM STOK";
        QTest::newRow("negative limit") << "STOK"
                                        << "-1";
    }
    void refusesWhatCannotBeAName()
    {
        QFETCH(QString, tableName);
        QFETCH(QString, top);
        DDSetProperties p = table(tableName);
        p.eTop = top;
        QVERIFY_THROWS_EXCEPTION(DbError, DDSetStatement::build(p, SqlDialect::sqlite()));
    }

    // The table name is read from the FROM clause of commandText, with quotes removed and a line
    // break accepted before it. Once eTableName is set, that name is returned instead.
    void tableNameFind()
    {
        TNorvaneDB db(QStringLiteral("unused"));
        TDDSet ds(db);
        ds.commandText = QStringLiteral("select A.* from \"USER\" A where A.KODU = ?");
        QCOMPARE(ds.TableNameFind(), QStringLiteral("USER"));
        ds.commandText = QStringLiteral("SELECT * FROM\nSTOK");
        QCOMPARE(ds.TableNameFind(), QStringLiteral("STOK"));
        ds.eTableName = QStringLiteral("STOKGRUP");
        QCOMPARE(ds.TableNameFind(), QStringLiteral("STOKGRUP"));
    }
};

QTEST_GUILESS_MAIN(TestDDSetStatement)
#include "tst_ddsetstatement.moc"
