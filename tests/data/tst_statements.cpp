// kavro-test: db
// The statement helpers: what counts as a SELECT, how failures are reported
// by the two error switches, and the error log they write.
#include "data/dberror.h"
#include "data/errorlog.h"
#include "data/inifile.h"
#include "data/norvanedb.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

// Tests of SqlRunner's statement helpers against a TestSystem database. The error-reporting tests
// drive two "Error Handling" config keys and then count UI message events and error-log entries.
class TestStatements : public QObject
{
    Q_OBJECT

private:
    // Loads the error log as an INI file and adds up the keys of every section. The total is the
    // entry count that the switch tests compare against.
    static int logEntries(TFSDM& sys)
    {
        const IniFile ini = IniFile::load(sys.errorLog().filePath());
        int n = 0;
        for (const QString& section : ini.sections())
            n += ini.keys(section).size();
        return n;
    }
    // Counts only events whose kind is "message". Status events and questions are left out, so the
    // quiet helpers' status reports never change this total.
    static int messages(ScriptedInteraction& ui)
    {
        int n = 0;
        for (const auto& e : ui.events())
            n += e.kind == QLatin1String("message");
        return n;
    }

private Q_SLOTS:
    // Leading blanks and a line break still count as a SELECT. A WITH query and a lower-case
    // "select" do not, so detection is case-sensitive and looks only at the first word after
    // leading whitespace.
    void selectDetection_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("select");
        QTest::newRow("plain") << "SELECT 1" << true;
        QTest::newRow("two blanks") << "  SELECT 1" << true;
        QTest::newRow("line break") << "\nSELECT 1" << true;
        QTest::newRow("update") << "UPDATE X SET A=1" << false;
        QTest::newRow("exec") << "EXEC SP" << false;
        QTest::newRow("with") << "WITH A AS (SELECT 1) SELECT * FROM A" << false;
        QTest::newRow("lower case") << "select 1" << false;
    }
    // Each row's text goes straight to the static looksLikeSelect; no database is involved.
    void selectDetection()
    {
        QFETCH(QString, sql);
        QFETCH(bool, select);
        QCOMPARE(SqlRunner::looksLikeSelect(sql), select);
    }

    // The first switch controls what is shown and the second what is logged. The counts are for
    // the failed SELECT alone. For example, with both on it gives 2 messages and 2 log entries.
    void failuresFollowTheSwitches_data()
    {
        QTest::addColumn<QString>("show");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("logged");
        QTest::newRow("both on") << "1"
                                 << "1" << 2 << 2;
        QTest::newRow("log only") << "0"
                                  << "1" << 0 << 2;
        QTest::newRow("both off") << "0"
                                  << "0" << 0 << 0;
    }
    // Writes both switch values into a fresh TestSystem config before any statement runs, so the
    // first failure already follows them.
    void failuresFollowTheSwitches()
    {
        QFETCH(QString, show);
        QFETCH(QString, keep);
        QFETCH(int, shown);
        QFETCH(int, logged);
        TestSystem t;
        ConfigStore& c = t.sys().config();
        c.WriteConfig(QStringLiteral("Error Handling"), QStringLiteral("Error Mesajlarini Goster"),
                      show);
        c.WriteConfig(QStringLiteral("Error Handling"), QStringLiteral("Error Mesajlarini Kaydet"),
                      keep);
        // Clears the events so that message counts cover only the failures below, not anything
        // shown while the TestSystem was set up.
        t.ui().clearEvents();

        // A failed SELECT is reported twice: with the prefix, then bare.
        QVERIFY(!t.sys().sql().RunSql(QStringLiteral("SELECT * FROM YOK_BOYLE_TABLO")));
        // Message counts come from the scripted UI; log counts are re-read from the log file each
        // time.
        QCOMPARE(messages(t.ui()), shown);
        QCOMPARE(logEntries(t.sys()), logged);
        // When messages are shown, the first one carries the prefix and the second is the bare
        // error.
        if (shown)
            QVERIFY(t.ui().events().first().text.startsWith(QLatin1String("Query Calismadi : ")));

        // Another statement once, with its text.
        QVERIFY(!t.sys().sql().RunSql(QStringLiteral("UPDATE YOK_BOYLE_TABLO SET A=1")));
        // A failed non-SELECT statement adds half as many log entries as the failed SELECT did.
        // With logged = 2 the log grows to 2 + 1 = 3 entries; with logged = 0 it stays at 0.
        QCOMPARE(logEntries(t.sys()), logged + logged / 2);
    }

    // RunSqlQuiet reports a failed SELECT with no event at all and a failed DELETE with one status
    // event. RunSqlStrict throws DbError instead of returning false.
    void quietAndStrictMembers()
    {
        TestSystem t;
        SqlRunner& sql = t.sys().sql();
        t.ui().clearEvents();
        QVERIFY(!sql.RunSqlQuiet(QStringLiteral("SELECT * FROM YOK")));
        QVERIFY(t.ui().events().isEmpty());
        QVERIFY(!sql.RunSqlQuiet(QStringLiteral("DELETE FROM YOK")));
        QCOMPARE(t.ui().events().size(), 1);
        QCOMPARE(t.ui().events().first().kind, QStringLiteral("status"));

        QVERIFY_THROWS_EXCEPTION(DbError, sql.RunSqlStrict(QStringLiteral("DELETE FROM YOK")));
        // A working statement through RunSqlStrict returns true and throws nothing.
        QVERIFY(sql.RunSqlStrict(QStringLiteral("SELECT COUNT(*) FROM CONFIG")));
        // With no matching row, LookupText returns an empty QString rather than failing.
        QCOMPARE(sql.LookupText(QStringLiteral("SELECT KEYNAME FROM CONFIG WHERE KEYNAME=?"),
                                {QStringLiteral("yok")}),
                 QString());
        // MAX over no rows is NULL in SQL; LookupNumber turns that into 0.0.
        QCOMPARE(sql.LookupNumber(QStringLiteral("SELECT MAX(CONFIGID) FROM CONFIG WHERE 1=0")),
                 0.0);
        SqlResult rows;
        // OpenHasRows fills the given SqlResult and returns true when the query gives at least one
        // row.
        QVERIFY(sql.OpenHasRows(QStringLiteral("SELECT * FROM CONFIG"), {}, &rows));
        QVERIFY(rows.size() > 0);
    }

    // A text holding a quote, a semicolon and a comment marker is used as both key and default
    // value.
    void boundValuesAreNeverSql()
    {
        TestSystem t;
        const QString evil = QStringLiteral("x'); DROP TABLE CONFIG; --");
        // ReadConfig with a default stores that default when the key is missing, as the second
        // read with an empty default returns it.
        t.sys().config().ReadConfig(QStringLiteral("Sistem"), evil, evil);
        QCOMPARE(t.sys().config().ReadConfig(QStringLiteral("Sistem"), evil, QString()), evil);
        // CONFIG still existing shows that the key and value reached the database as bound values,
        // not as SQL text.
        QVERIFY(t.sys().DB().tableExists(QStringLiteral("CONFIG")));
    }
};

QTEST_GUILESS_MAIN(TestStatements)
#include "tst_statements.moc"
