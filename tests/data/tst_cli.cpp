// kavro-test: db
// kavro-cli: init and configuration, and bad input that ends with one clear
// line and a non-zero status, never a crash or a hang.
#include "data/norvanedb.h"
#include "support/testsystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;
using kavro::test::runCli;
using kavro::test::TestSystem;

namespace {

QStringList initArgs(const QString& home, const QString& database)
{
    QStringList args{QStringLiteral("--home"), home, QStringLiteral("init")};
    if (TestSystem::onPostgres()) {
        const ConnectionParams p = TestSystem::serverParams();
        args << QStringLiteral("--db")
             << QStringLiteral("postgresql://%1@%2:%3/%4")
                    .arg(p.loginName, p.serverName)
                    .arg(p.port)
                    .arg(database);
    }
    return args;
}

QStringList passwordEnvironment()
{
    return {QStringLiteral("KAVRO_DB_PASSWORD=") + qEnvironmentVariable("KAVRO_TEST_PGPASSWORD")};
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initThenReadAKey()
    {
        TestSystem t; // provides the server database on PostgreSQL
        QTemporaryDir home;
        auto r = runCli(initArgs(home.path(), t.databaseName()), {}, passwordEnvironment());
        QVERIFY2(r.status == 0, qPrintable(r.err));

        const QStringList get{QStringLiteral("--home"),   home.path(),
                              QStringLiteral("config"),   QStringLiteral("get"),
                              QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"),
                              QStringLiteral("300")};
        r = runCli(get);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("300\n"));
        r = runCli({QStringLiteral("--home"), home.path(), QStringLiteral("config"),
                    QStringLiteral("set"), QStringLiteral("Raporlar"),
                    QStringLiteral("Zaman Asimi Suresi"), QStringLiteral("120")});
        QCOMPARE(r.status, 0);
        r = runCli(get);
        QCOMPARE(r.out, QStringLiteral("120\n"));

        ScriptedInteraction ui;
        TFSDM::Setup setup;
        setup.home = home.path();
        setup.interaction = &ui;
        TFSDM sys(setup);
        sys.start();
        QCOMPARE(
            sys.DB()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR='Raporlar' "
                                       "AND KEYNAME='Zaman Asimi Suresi'"))
                .toInt(),
            1);
    }

    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("iniText");
        QTest::addColumn<int>("status");
        const QByteArray none;
        QTest::newRow("no command") << QStringList() << none << 2;
        QTest::newRow("unknown command") << QStringList{QStringLiteral("uç")} << none << 2;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--uç")} << none << 2;
        QTest::newRow("missing argument")
            << QStringList{QStringLiteral("config"), QStringLiteral("get"),
                           QStringLiteral("Raporlar")}
            << none << 2;
        QTest::newRow("nothing configured")
            << QStringList{QStringLiteral("config"), QStringLiteral("get"), QStringLiteral("A"),
                           QStringLiteral("B")}
            << none << 1;
        QTest::newRow("malformed ini")
            << QStringList{QStringLiteral("config"), QStringLiteral("get"), QStringLiteral("A"),
                           QStringLiteral("B")}
            << QByteArray("\x00\xff[[[Database\nSQL Server 2000\n==\x01", 30) << 1;
        QTest::newRow("unreachable server")
            << QStringList{QStringLiteral("init"), QStringLiteral("--db"),
                           QStringLiteral("postgresql://kavro@127.0.0.1:1/kavro")}
            << none << 1;
        QTest::newRow("password in the address")
            << QStringList{QStringLiteral("init"), QStringLiteral("--db"),
                           QStringLiteral("postgresql://kavro:gizli@127.0.0.1/kavro")}
            << none << 2;
        QTest::newRow("bad address") << QStringList{QStringLiteral("init"), QStringLiteral("--db"),
                                                    QStringLiteral("mysql://x")}
                                     << none << 2;
    }
    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, iniText);
        QFETCH(int, status);
        QTemporaryDir home;
        if (!iniText.isEmpty()) {
            QFile f(home.filePath(QStringLiteral("Database.Ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(iniText);
        }
        const auto r = runCli(QStringList{QStringLiteral("--home"), home.path()} + args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.startsWith(QLatin1String("kavro-cli: ")), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QVERIFY(!r.err.contains(QLatin1String("gizli")));
    }

    void wrongServerPassword()
    {
        if (!TestSystem::onPostgres())
            return;
        TestSystem t;
        QTemporaryDir home;
        const auto r = runCli(initArgs(home.path(), t.databaseName()), {},
                              {QStringLiteral("KAVRO_DB_PASSWORD=yanlis-parola")});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QVERIFY(!r.err.contains(QLatin1String("yanlis-parola")));
    }

    void helpAndVersion()
    {
        QCOMPARE(runCli({QStringLiteral("--help")}).status, 0);
        const auto r = runCli({QStringLiteral("--version")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.startsWith(QLatin1String("kavro-cli ")));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
