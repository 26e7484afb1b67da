// kavro-test: db
// The one-time schema operations used outside the upgrade steps, SQL script
// files in GO batches, and the creation of new databases.
#include "data/databasecreator.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/schemaupkeep.h"
#include "data/sqldialect.h"
#include "data/sqlscript.h"
#include "support/testsystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Creates the parent folder first so that a path such as DB/test.sql can be written into a fresh
// test folder; if the open fails, QVERIFY records the failure and returns from this helper only,
// so the calling test goes on.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Counts the recorded UI events whose kind matches exactly, adding the bool result of each
// comparison; the tests use it for the "message" and "status" kinds.
int count(const QList<ScriptedInteraction::Event>& events, const QString& kind)
{
    int n = 0;
    for (const auto& e : events)
        n += e.kind == kind;
    return n;
}

// Connects to the server's "postgres" database rather than to the one being dropped. IF EXISTS
// keeps the cleanup from failing when creation never happened. WITH (FORCE) ends any sessions
// still open on it.
void dropServerDatabase(const QString& name)
{
    const ConnectionTarget t =
        ConnectionSettings::serverTarget(TestSystem::serverParams(), QStringLiteral("postgres"));
    TNorvaneDB admin(QStringLiteral("cleanup"));
    // The target is captured by value, so the lambda holds its own copy after this function's
    // local goes away.
    admin.setBeforeConnect([t] { return t; });
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

} // namespace

// The first two groups are data-driven checks of the pure script splitters and need no database.
// The later tests each build their own TestSystem, so no state carries from one test to the next.
class TestSchemaUpkeep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A line ends a batch only when, apart from surrounding blanks and in any letter case, it
    // holds exactly GO. A line that only begins with GO, such as GOREVI or GOTO, stays text. So
    // does GO followed by more, such as "GO;".
    void batchesEndAtGoLines_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("batches");
        QTest::newRow("column named GOREVI stays in its batch")
            << "CREATE TABLE P (\nGOREVI nvarchar(50),\nADI nvarchar(50))\nGO\n"
            << QStringList{"CREATE TABLE P (\nGOREVI nvarchar(50),\nADI nvarchar(50))"};
        QTest::newRow("last batch without GO runs too")
            << "INSERT INTO P VALUES (1)\nGO\nINSERT INTO P VALUES (2)"
            << QStringList{"INSERT INTO P VALUES (1)", "INSERT INTO P VALUES (2)"};
        QTest::newRow("case, blanks and CRLF around GO") << "A\r\n  go \r\nB\r\n\tGo\r\nC\r\n"
                                                         << QStringList{"A", "B", "C"};
        // Of the four lines only the final bare GO is a separator, so the first three lines
        // together make one batch.
        QTest::newRow("GO with more on the line is text")
            << "SELECT 1 AS GO\nGOTO\nGO;\nGO" << QStringList{"SELECT 1 AS GO\nGOTO\nGO;"};
        // Batches made only of blank lines are dropped, so four GO lines and a trailing X give the
        // single batch X.
        QTest::newRow("empty batches are left out") << "GO\n\nGO\n  \nGO\nX\n" << QStringList{"X"};
    }
    // The test trims each batch, so the expected lists do not depend on whether the splitter keeps
    // the newline or CR that surrounded a GO line.
    void batchesEndAtGoLines()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, batches);
        QStringList got;
        for (const SqlScript::Batch& b : SqlScript::batches(script))
            got << b.text.trimmed();
        QCOMPARE(got, batches);
    }

    // A semicolon splits statements only outside single-quoted strings, double-quoted identifiers,
    // comments and $$ bodies. In 'it''s;' the doubled quote does not close the string. In the
    // comments row the leading line comment stays with SELECT 1, while a piece holding only a
    // block comment, or a trailing comment alone, gives no statement.
    void statementsSplitOutsideQuotes_data()
    {
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("two") << "INSERT INTO P VALUES (1); INSERT INTO P VALUES (2);"
                             << QStringList{"INSERT INTO P VALUES (1)", "INSERT INTO P VALUES (2)"};
        QTest::newRow("quoted semicolon")
            << "INSERT INTO P VALUES ('a;b'); INSERT INTO \"P;Q\" VALUES ('it''s;')"
            << QStringList{"INSERT INTO P VALUES ('a;b')", "INSERT INTO \"P;Q\" VALUES ('it''s;')"};
        QTest::newRow("comments") << "-- a; b\nSELECT 1; /* c; d */ ;\n-- only a comment"
                                  << QStringList{"-- a; b\nSELECT 1"};
        QTest::newRow("dollar body")
            << "CREATE FUNCTION F() RETURNS INT AS $$ SELECT 1; $$ LANGUAGE SQL; SELECT 2"
            << QStringList{"CREATE FUNCTION F() RETURNS INT AS $$ SELECT 1; $$ LANGUAGE SQL",
                           "SELECT 2"};
    }
    void statementsSplitOutsideQuotes()
    {
        QFETCH(QString, batch);
        QFETCH(QStringList, statements);
        // The result is compared untrimmed, so the splitter itself must strip blanks around each
        // statement, such as the space after "(1);".
        QCOMPARE(SqlScript::statements(batch), statements);
    }

    void scriptFileRunsEveryBatch()
    {
        TestSystem ts;
        TFSDM& sys = ts.sys();
        const QString path = sys.folder().path(QStringLiteral("DB/test.sql"));
        // The script has three batches: the table with a GOREVI line starting at column 0, an
        // insert into a table the script never creates, and, after a lower-case "go", two inserts
        // split by a semicolon.
        writeFile(path, "CREATE TABLE KAVRO_T_PERSONEL (\n"
                        "  KODU varchar(10),\n"
                        "GOREVI varchar(50),\n"
                        "  ADI varchar(50))\n"
                        "GO\n"
                        "INSERT INTO KAVRO_T_YOK VALUES (1)\n"
                        "go\n"
                        "INSERT INTO KAVRO_T_PERSONEL (KODU,GOREVI) VALUES ('1','GARSON');\n"
                        "INSERT INTO KAVRO_T_PERSONEL (KODU,GOREVI) VALUES ('2','KASIYER')\n");
        // The upkeep object is built before the events are cleared, so anything its construction
        // shows is not counted below.
        SchemaUpkeep upkeep(sys.DB(), sys.config(), sys.messages());
        ts.ui().clearEvents();
        // With the existing file and one failing batch the call returns 1. The later batches still
        // run: both inserted rows land, and exactly one message names the failed table.
        QCOMPARE(upkeep.RunScriptFile(path, sys.DB(), true), 1);
        QVERIFY(sys.DB()
                    .columnNames(QStringLiteral("KAVRO_T_PERSONEL"))
                    .contains(QStringLiteral("GOREVI")));
        QCOMPARE(sys.DB().scalar(QStringLiteral("SELECT COUNT(*) FROM KAVRO_T_PERSONEL")).toInt(),
                 2);
        QCOMPARE(count(ts.ui().events(), QStringLiteral("message")), 1);
        QVERIFY(ts.ui().shownTexts().join(QString()).contains(QStringLiteral("KAVRO_T_YOK")));

        ts.ui().clearEvents();
        // A missing file returns -1, and with false as the last argument nothing is shown.
        QCOMPARE(
            upkeep.RunScriptFile(sys.folder().path(QStringLiteral("DB/none.sql")), sys.DB(), false),
            -1);
        QCOMPARE(count(ts.ui().events(), QStringLiteral("message")), 0);
    }

    void markersOnlyForWhatExists()
    {
        TestSystem ts;
        TFSDM& sys = ts.sys();
        ConfigStore& config = sys.config();
        SchemaUpkeep upkeep(sys.DB(), config, sys.messages());
        const QString section = SchemaUpkeep::columnSection();
        const QString key =
            SchemaUpkeep::columnMarker(QStringLiteral("KAVRO_T_YOK"), QStringLiteral("ADI"));

        // Quietly: the status line hears of it, the marker stays "0".
        ts.ui().clearEvents();
        // EnsureColumn on a table that does not exist returns false. With the technical-messages
        // setting off it shows no message and only status events.
        QVERIFY(!upkeep.EnsureColumn(QStringLiteral("KAVRO_T_YOK"),
                                     col::text(QStringLiteral("ADI"), 20)));
        // Reading with default "0" and testing for not "1" accepts both an absent key and any
        // other value. Either way the column is not recorded as done.
        QVERIFY(config.ReadConfig(section, key, QStringLiteral("0")) != QLatin1String("1"));
        QCOMPARE(count(ts.ui().events(), QStringLiteral("message")), 0);
        QVERIFY(count(ts.ui().events(), QStringLiteral("status")) > 0);

        // With the technical-messages switch of this computer on, it is
        // reported as an error.
        config.WriteComputerConfig(QStringLiteral("Database Islemleri"),
                                   QStringLiteral("Teknik Hata Mesajlarini Uyar"),
                                   QStringLiteral("1"));
        ts.ui().clearEvents();
        // The same failing call now shows exactly one message, because the computer-level setting
        // written just above is on.
        QVERIFY(!upkeep.EnsureColumn(QStringLiteral("KAVRO_T_YOK"),
                                     col::text(QStringLiteral("ADI"), 20)));
        QCOMPARE(count(ts.ui().events(), QStringLiteral("message")), 1);

        // Once the table is there, the column is added and recorded.
        sys.DB().execute(QStringLiteral("CREATE TABLE KAVRO_T_YOK (KODU VARCHAR(5))"));
        QVERIFY(upkeep.EnsureColumn(QStringLiteral("KAVRO_T_YOK"),
                                    col::text(QStringLiteral("ADI"), 20)));
        QVERIFY(
            sys.DB().columnNames(QStringLiteral("KAVRO_T_YOK")).contains(QStringLiteral("ADI")));
        // The column marker is set to "1" only after the column really exists in the table.
        QCOMPARE(config.ReadConfig(section, key, QStringLiteral("0")), QStringLiteral("1"));
    }

    void newViewVersionReplacesTheOld()
    {
        TestSystem ts;
        TFSDM& sys = ts.sys();
        SchemaUpkeep upkeep(sys.DB(), sys.config(), sys.messages());
        const QString name = QStringLiteral("KAVRO_T_V");
        // Version "2" replaces the view of version "1"; reading column B, which only the newer
        // text has, proves the replacement.
        QVERIFY(
            upkeep.EnsureView(QStringLiteral("1"), name, QStringLiteral(" SELECT 1 AS A "), true));
        QVERIFY(upkeep.EnsureView(QStringLiteral("2"), name,
                                  QStringLiteral(" SELECT 1 AS A, 2 AS B "), true));
        QCOMPARE(sys.DB().scalar(QStringLiteral("SELECT B FROM KAVRO_T_V")).toInt(), 2);
        // The same version again changes nothing.
        const int before = upkeep.builder().changes();
        QVERIFY(upkeep.EnsureView(QStringLiteral("2"), name,
                                  QStringLiteral(" SELECT 1 AS A, 2 AS B "), true));
        // An unchanged builder change count shows that repeating a recorded version issues no
        // schema statements.
        QCOMPARE(upkeep.builder().changes(), before);
        // A broken text is reported and leaves its version unrecorded.
        ts.ui().clearEvents();
        // The broken text fails and shows one message, and its version marker is not "1". The old
        // view still answers B=2, so the failure did not drop the view of version 2.
        QVERIFY(!upkeep.EnsureView(QStringLiteral("3"), name,
                                   QStringLiteral(" SELECT 1 AS A, FROM "), true, true));
        QVERIFY(sys.config().ReadConfig(SchemaUpkeep::viewSection(),
                                        SchemaUpkeep::viewMarker(name, QStringLiteral("3")),
                                        QStringLiteral("0")) != QLatin1String("1"));
        QCOMPARE(count(ts.ui().events(), QStringLiteral("message")), 1);
        // ... and the view of the version before is still there.
        QCOMPARE(sys.DB().scalar(QStringLiteral("SELECT B FROM KAVRO_T_V")).toInt(), 2);
    }

    // Refused names: a blank, a semicolon, a quote, a leading digit, a non-ASCII letter and a path
    // separator.
    void createDatabaseRefusesNamesThatAreNotPlain_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("blank inside") << "YENI SIRKET";
        QTest::newRow("statement") << "X;DROP TABLE CONFIG";
        QTest::newRow("quote") << "A'B";
        QTest::newRow("digit first") << "1SIRKET";
        QTest::newRow("Turkish letter") << "ŞİRKET";
        QTest::newRow("path") << "../x";
    }
    void createDatabaseRefusesNamesThatAreNotPlain()
    {
        QFETCH(QString, name);
        TestSystem ts;
        ts.ui().clearEvents();
        // Each name is refused with exactly one message. The check below confirms that no embedded
        // database file with that name was left in the DB folder.
        QVERIFY(!DatabaseCreator(ts.sys()).CreateDatabase(name));
        QCOMPARE(count(ts.ui().events(), QStringLiteral("message")), 1);
        QVERIFY(!QFileInfo::exists(ts.sys().folder().path(QStringLiteral("DB"), false) +
                                   QLatin1Char('/') + name + QStringLiteral(".SQLITE")));
    }

    void createDatabase()
    {
        TestSystem ts;
        TFSDM& sys = ts.sys();
        // The site script marks every database it ran on.
        writeFile(sys.folder().path(QStringLiteral("DB/dbscript.sql")),
                  "CREATE TABLE KAVRO_T_SCRIPT (AD VARCHAR(30))\nGO\n"
                  "INSERT INTO KAVRO_T_SCRIPT VALUES ('OTELADI')\n");
        DatabaseCreator creator(sys);

        // An empty name is asked for; no answer, no database.
        ts.ui().queueAnswer(QStringLiteral("cancel"));
        // With no name the creator asks for one; the queued "cancel" answers that prompt, and the
        // call returns false.
        QVERIFY(!creator.CreateDatabase());

        // The working database exists: success, and the script stays away.
        const QString existing =
            TestSystem::onPostgres() ? ts.databaseName() : QStringLiteral("KAVRO");
        // An existing database counts as success, and the site script is not run on it, so
        // KAVRO_T_SCRIPT stays absent.
        QVERIFY(creator.CreateDatabase(existing));
        QVERIFY(!sys.DB().tableExists(QStringLiteral("KAVRO_T_SCRIPT")));

        // A new one is made, gets the script with its own name, and is not
        // made the default.
        const QString fresh =
            QStringLiteral("kavro_t_yeni_%1").arg(QCoreApplication::applicationPid());
        // This "no" answers the question asked during creation. The final check shows the stored
        // connection still naming the working database.
        ts.ui().queueAnswer(QStringLiteral("no"));
        ts.ui().clearEvents();
        // Results are only collected here and checked after the cleanup. A failing QVERIFY returns
        // from the test, and checking first would leave the new database behind on the server.
        const bool created = creator.CreateDatabase(fresh);
        TNorvaneDB other(QStringLiteral("other"));
        ConnectionTarget target;
        if (TestSystem::onPostgres()) {
            target = ConnectionSettings::serverTarget(TestSystem::serverParams(), fresh);
        } else {
            target.driver = QStringLiteral("QSQLITE");
            target.databaseName = sys.folder().path(DatabaseCreator::embeddedFile(fresh));
        }
        other.setBeforeConnect([target] { return target; });
        QString written;
        try {
            written = other.scalar(QStringLiteral("SELECT AD FROM KAVRO_T_SCRIPT")).toString();
        } catch (const DbError& e) {
            written = e.message();
        }
        other.close();
        if (TestSystem::onPostgres())
            dropServerDatabase(fresh);
        QVERIFY(created);
        // The script's literal 'OTELADI' comes back as the new database's name, so the creator
        // replaces it before running the script.
        QCOMPARE(written, fresh);
        QVERIFY(ts.ui().shownTexts().contains(DatabaseCreator::createdText(fresh)));
        // On the embedded engine the stored value is the relative path "DB\KAVRO.SQLITE", with a
        // backslash, not an absolute path.
        QCOMPARE(sys.connection().ReadConnectionParams().databaseName,
                 TestSystem::onPostgres() ? ts.databaseName() : QStringLiteral("DB\\KAVRO.SQLITE"));
    }
};

QTEST_GUILESS_MAIN(TestSchemaUpkeep)
#include "tst_schemaupkeep.moc"
