// kavro-test: db
// SQL text helpers and the dialect: what the helpers write must mean the
// same on both engines.
#include "data/norvanedb.h"
#include "data/schemabuilder.h"
#include "data/sqldialect.h"
#include "data/sqltext.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using namespace kavro::sqltext;
using kavro::test::TestSystem;

// Pure text helpers come first; the later tests run what the helpers produce on the configured
// engine.
class TestSqlText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainHelpers()
    {
        // QuoteSql doubles each single quote and wraps the text in quotes; a null string gives the
        // empty literal ''.
        QCOMPARE(QuoteSql(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
        QCOMPARE(QuoteSql(QString()), QStringLiteral("''"));
        QCOMPARE(SqlNumber(12.5), QStringLiteral("12.5"));
        // SqlNumber writes the shortest text that reads back to the same double, so 0.1+0.2 shows
        // its full error rather than 0.3.
        QCOMPARE(SqlNumber(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
        QCOMPARE(SqlNumber(-3), QStringLiteral("-3"));
        // SqlId keeps only the digits and puts a 0 in front. "42" gives "042", "1 OR 1=1" keeps
        // its three 1s as "0111", and an empty text gives "0".
        QCOMPARE(SqlId(QString()), QStringLiteral("0"));
        QCOMPARE(SqlId(QStringLiteral("42")), QStringLiteral("042"));
        QCOMPARE(SqlId(QStringLiteral("1 OR 1=1")), QStringLiteral("0111"));
    }

    void roundTo_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("half to even down") << 2.5 << 0 << 2.0;
        QTest::newRow("half to even up") << 3.5 << 0 << 4.0;
        QTest::newRow("cents") << 1.234 << 2 << 1.23;
        QTest::newRow("negative") << -1.235 << 1 << -1.2;
        // Negative decimals round to tens: -2 works in hundreds, so 1250 is 12.5 hundreds, which
        // rounds to the even 12, giving 1200.
        QTest::newRow("tens") << 1250.0 << -2 << 1200.0;
    }
    void roundTo()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        // QCOMPARE on doubles uses a fuzzy comparison, so 1.23 need not match the rounded result
        // bit for bit.
        QCOMPARE(RoundTo(value, decimals), expected);
    }

    void literalsWorkOnTheEngine()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        const SqlDialect& d = db.dialect();
        // USER is a reserved word, so each statement names that column through d.id, which quotes
        // it for the dialect.
        TableDef table{QStringLiteral("LITERAL_TEST"),
                       {col::identity(QStringLiteral("ID")), col::date(QStringLiteral("TARIH")),
                        col::text(QStringLiteral("SAAT"), 8), col::text(QStringLiteral("USER"), 20),
                        col::real(QStringLiteral("TUTAR"))},
                       {},
                       {}};
        SchemaBuilder(db).EnsureTable(table);
        // Values written as literals read back by bound parameters, and the
        // other way round.
        db.execute(
            QStringLiteral("INSERT INTO LITERAL_TEST (TARIH,SAAT,%1,TUTAR) VALUES (%2,%3,%4,%5)")
                .arg(d.id(QStringLiteral("USER")), SqlDate(d, QDate(2008, 12, 31)),
                     SqlTime(d, QStringLiteral("HH:MM:SS"), QTime(23, 5, 9)),
                     QuoteSql(QStringLiteral("O'Brien")), SqlNumber(49.35)));
        // The row written with literals is found with bound parameters, so both forms must store
        // the same date, time, text and number.
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM LITERAL_TEST WHERE TARIH=? AND SAAT=? "
                                     "AND %1=? AND TUTAR=?")
                          .arg(d.id(QStringLiteral("USER"))),
                      {QDate(2008, 12, 31), QStringLiteral("23:05:09"), QStringLiteral("O'Brien"),
                       49.35})
                .toInt(),
            1);
        db.execute(QStringLiteral("INSERT INTO LITERAL_TEST (TARIH) VALUES (?)"),
                   {QDate(2009, 1, 1)});
        // The second row has only a bound date, and a literal date finds it, the other way round
        // from the check above.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM LITERAL_TEST WHERE TARIH > %1")
                               .arg(SqlDate(d, QDate(2008, 12, 31))))
                     .toInt(),
                 1);
        // Dates read back as dates whatever the engine stores.
        QCOMPARE(db.scalar(QStringLiteral("SELECT MAX(TARIH) FROM LITERAL_TEST")).toDate(),
                 QDate(2009, 1, 1));
        // Column names come back in upper case on both engines.
        QCOMPARE(
            db.query(QStringLiteral("SELECT TARIH, TUTAR AS sonuc FROM LITERAL_TEST")).columns(),
            QStringList({QStringLiteral("TARIH"), QStringLiteral("SONUC")}));
        // A limit, and a case-insensitive comparison.
        QCOMPARE(
            db.query(QStringLiteral("SELECT ID FROM LITERAL_TEST ORDER BY ID") + d.limit(1)).size(),
            1);
        // The lower-case parameter matches the stored O'Brien through ciEquals. The second row's
        // USER is empty, so the count is 1.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM LITERAL_TEST WHERE ") +
                               d.ciEquals(d.id(QStringLiteral("USER")), QStringLiteral("?")),
                           {QStringLiteral("o'brien")})
                     .toInt(),
                 1);
    }

    // One day holds a USD row with all four rates and a EURO row whose KUR3 is 0.
    void rateOf()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        SqlRunner& sql = t.sys().sql();
        const QDate day(2026, 12, 14);
        db.execute(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) "
                                  "VALUES (?,?,?,?,?,?)"),
                   {day, QStringLiteral("USD"), 1.0, 2.0, 35.5, 36.25});
        db.execute(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR3) VALUES (?,?,0)"),
                   {day, QStringLiteral("EURO")});
        QCOMPARE(sql.RateOf(QStringLiteral("USD"), QStringLiteral("KUR4"), day), 36.25);
        // An empty kind gives the KUR3 value 35.5, so KUR3 is the standard kind.
        QCOMPARE(sql.RateOf(QStringLiteral("USD"), QString(), day), 35.5);
        // A kind that is not a rate column falls back to the standard kind;
        // it never reaches the statement.
        QCOMPARE(sql.RateOf(QStringLiteral("USD"), QStringLiteral("KUR1;DROP TABLE DOVIZ"), day),
                 35.5);
        QCOMPARE(sql.RateOf(QStringLiteral("USD"), QStringLiteral("X"), day), 35.5);
        // With no row for the day, a rate of 0 or an empty currency, the result is 1.0.
        QCOMPARE(sql.RateOf(QStringLiteral("USD"), QStringLiteral("KUR3"), day.addDays(1)), 1.0);
        QCOMPARE(sql.RateOf(QStringLiteral("EURO"), QStringLiteral("KUR3"), day), 1.0);
        QCOMPARE(sql.RateOf(QString(), QStringLiteral("KUR3"), day), 1.0);
        // The DOVIZ table still exists after the call whose kind held a DROP statement.
        QVERIFY(db.tableExists(QStringLiteral("DOVIZ")));
    }
};

QTEST_GUILESS_MAIN(TestSqlText)
#include "tst_sqltext.moc"
