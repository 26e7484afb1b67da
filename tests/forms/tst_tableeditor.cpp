// kavro-test: db
// The general table editor: its right, the refused system tables, names
// that only come from the connection's list, secret columns never read,
// the tabs of this schema, the row limit on the server and the log rows of
// its changes.
#include "data/ddset.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/useraccounts.h"
#include "data/userlogin.h"
#include "data/userrefusal.h"
#include "forms/tableeditor.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

const QString kPassword = QStringLiteral("Bilgi-Islem-1");

// Each test builds its own Office on a fresh test system with two users: BT at level 7 and STAJ at
// level 1. It adds one department, five tables and one waiter whose GSIFRE column holds a value
// the editor must never read.
struct Office
{
    TestSystem t;
    TNorvaneDB& db = t.sys().DB();

    Office()
    {
        UserAccounts users(db);
        users.addUser({QStringLiteral("BT"), QStringLiteral("Bilgi İşlem"), QString(), 7});
        users.setPassword(QStringLiteral("BT"), kPassword);
        users.addUser({QStringLiteral("STAJ"), QStringLiteral("Stajyer"), QString(), 1});
        users.setPassword(QStringLiteral("STAJ"), kPassword);
        db.execute(QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU) VALUES "
                                  "('01','Restoran','B',1)"));
        // The five MASALAR rows are more than the limit of 3 set in rowLimitOnTheServer, so a
        // working limit shows in the row count.
        for (int i = 1; i <= 5; ++i)
            db.execute(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01',?)"),
                       {QString::number(i)});
        // GSIFRE is checked after the edit to prove that posting GADI left it as written here.
        db.execute(QStringLiteral("INSERT INTO GARSON (GKODU,GADI,GSIFRE) VALUES "
                                  "('41','Ayşe','gizli-ozet')"));
    }
    // Both users share kPassword, so only the code varies; a refused login records a failure, and
    // QVERIFY returns only from logIn.
    void logIn(const QString& code)
    {
        QVERIFY(UserLogin(t.sys()).Login(code, kPassword, QString(), false).loggedIn);
    }
};

} // namespace

class TestTableEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The names are system tables in mixed case and with padding, a table the connection does not
    // list, and two names that carry SQL text after a real table name.
    void refusals_data()
    {
        QTest::addColumn<QString>("table");
        for (const char* name :
             {"USER", "userd", "LOG", "SAYACLAR", "CONFIG", "ERISIM", "GARSONGRUPYETKI", " Log "})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("unknown") << QStringLiteral("URUN");
        QTest::newRow("statement") << QStringLiteral("MASALAR; DROP TABLE STOK");
        QTest::newRow("expression") << QStringLiteral("MASALAR WHERE 1=1 OR 1");
    }
    void refusals()
    {
        QFETCH(QString, table);
        Office o;
        o.logIn(QStringLiteral("BT"));
        TableEditor editor(o.t.sys());
        // Every row must be refused.
        QVERIFY_THROWS_EXCEPTION(UserRefusal, editor.openTable(table));
        // The refusal opens no dataset.
        QVERIFY(!editor.dataset());
        // STOK still exists, so nothing in the statement row reached the database.
        QVERIFY(o.db.tableExists(QStringLiteral("STOK")));
        // The name, trimmed and upper-cased, is not offered in tableNames either.
        QVERIFY(!editor.tableNames().contains(table.trimmed().toUpper()));
    }

    void needsARight()
    {
        Office o;
        TableEditor editor(o.t.sys());
        // Nobody logged in, then a user below the level that may change data.
        QVERIFY_THROWS_EXCEPTION(UserRefusal, editor.openTable(QStringLiteral("MASALAR")));
        o.logIn(QStringLiteral("STAJ"));
        QVERIFY_THROWS_EXCEPTION(UserRefusal, editor.openTable(QStringLiteral("MASALAR")));
        o.logIn(QStringLiteral("BT"));
        // A lower-case name is accepted and stored upper-cased as the current table.
        editor.openTable(QStringLiteral("masalar"));
        QCOMPARE(editor.currentTable(), QStringLiteral("MASALAR"));
    }

    void tabsOfThisSchema()
    {
        Office o;
        TableEditor editor(o.t.sys());
        // The tabs are compared in this order, with nobody logged in.
        QCOMPARE(editor.tabsShown(), (QStringList{"MASALAR", "GARSON", "DEPART", "MUSTERI"}));
    }

    void secretsNeverRead()
    {
        Office o;
        o.logIn(QStringLiteral("BT"));
        TableEditor editor(o.t.sys());
        editor.openTable(QStringLiteral("GARSON"));
        // The dataset of GARSON is opened without the secret column, so it cannot be changed
        // through the grid.
        TDDSet& d = *editor.dataset();
        QVERIFY(!d.hasField(QStringLiteral("GSIFRE")));
        QVERIFY(!editor.columns().contains(QStringLiteral("GSIFRE")));
        QVERIFY(d.Edit());
        d.setValue(QStringLiteral("GADI"), QStringLiteral("Ayşe Yılmaz"));
        d.Post();
        // The code is kept, the change is in the log.
        QCOMPARE(
            o.db.scalar(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='41'")).toString(),
            QStringLiteral("gizli-ozet"));
        const SqlDialect& dialect = o.db.dialect();
        // Exactly one log row names GARSON, the one made by posting GADI.
        QCOMPARE(o.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2='GARSON'")
                                 .arg(dialect.id(QStringLiteral("LOG")),
                                      dialect.id(QStringLiteral("TABLE"))))
                     .toInt(),
                 1);
    }

    void rowLimitOnTheServer()
    {
        Office o;
        o.logIn(QStringLiteral("BT"));
        TableEditor editor(o.t.sys());
        // The limit is set before openTable; of the five rows only 3 come back, and the 3 in
        // commandText shows the limit is in the SQL sent to the server.
        editor.setRowLimit(3);
        editor.openTable(QStringLiteral("MASALAR"));
        QCOMPARE(editor.dataset()->RecordCount(), 3);
        QVERIFY(editor.dataset()->commandText.contains(QStringLiteral("3")));
    }
};

QTEST_GUILESS_MAIN(TestTableEditor)
#include "tst_tableeditor.moc"
