// kavro-test: db
// A secret bound to a failing statement, or a connection password, never
// reaches a message, the error log, the trace, the audit table or a file.
#include "data/norvanedb.h"
#include "data/schemabuilder.h"
#include "data/secretvalue.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

class TestSecrets : public QObject
{
    Q_OBJECT

private:
    static void expectNowhere(TestSystem& t, const QString& secret)
    {
        for (const QString& text : t.ui().shownTexts())
            QVERIFY2(!text.contains(secret), qPrintable(text));
        for (const auto& e : t.ui().events())
            QVERIFY2(!e.text.contains(secret), qPrintable(e.text));
        QCOMPARE(t.sys()
                     .DB()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ICERIK1 LIKE ? "
                                            "OR DEGISIKLIK LIKE ?"),
                             {QLatin1Char('%') + secret + QLatin1Char('%'),
                              QLatin1Char('%') + secret + QLatin1Char('%')})
                     .toInt(),
                 0);
        QCOMPARE(t.filesContaining(secret), QStringList());
    }

private Q_SLOTS:
    void failingStatementWithASecret()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        sys.trace().setEnabled(true);
        sys.options().slowLogOn = true;
        sys.options().slowLogThresholdSeconds = -1; // every statement counts as slow
        SchemaBuilder(sys.DB()).EnsureTable(
            {QStringLiteral("GIZLI_TEST"),
             {col::text(QStringLiteral("SIFRESI"), 60)},
             {},
             {{QStringLiteral("IX_GIZLI_TEST"), {QStringLiteral("SIFRESI")}, true, {}}}});
        const QString secretText = QStringLiteral("Gizli-Parola-4711");
        const QString insert = QStringLiteral("INSERT INTO GIZLI_TEST (SIFRESI) VALUES (?)");
        QVERIFY(sys.sql().RunSql(insert, {secret(secretText)}));
        // The engine's message about the duplicate may quote the value.
        QVERIFY(!sys.sql().RunSql(insert, {secret(secretText)}));
        // Engines that check the cast quote the value back in the error.
        sys.sql().RunSql(QStringLiteral("SELECT CAST(? AS INTEGER) FROM GIZLI_TEST WHERE 1=?"),
                         {secret(secretText), 1});
        QVERIFY(!t.ui().shownTexts().isEmpty());
        expectNowhere(t, secretText);
    }

    void connectionPasswordStaysInItsOwnFile()
    {
        TestSystem t;
        if (!TestSystem::onPostgres())
            return; // the embedded file has no password
        TFSDM& sys = t.sys();
        const QString password = TestSystem::serverParams().password;
        // A database that does not exist: the connection fails with the
        // password in hand.
        sys.ini().WriteIniValue(QStringLiteral("Database"), QStringLiteral("SQL Server Params"),
                                QStringLiteral("Database Name"), QStringLiteral("kavro_yok_boyle"));
        sys.DB().close();
        t.ui().clearEvents();
        QVERIFY(!sys.sql().RunSql(QStringLiteral("SELECT 1")));
        QVERIFY(!t.ui().shownTexts().isEmpty());
        sys.ini().WriteIniValue(QStringLiteral("Database"), QStringLiteral("SQL Server Params"),
                                QStringLiteral("Database Name"), t.databaseName());
        sys.ShowSessionStatus();
        expectNowhere(t, password);
    }
};

QTEST_GUILESS_MAIN(TestSecrets)
#include "tst_secrets.moc"
