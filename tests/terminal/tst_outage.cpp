// kavro-test: postgresql
// The database server goes away under a working terminal and comes back: the
// terminal does not fall over, tells the waiter in words what happened (not
// with a counter or rights message), loses no line and goes on where it was.
// The test runs a server of its own, so that stopping it touches no other
// test.
#include "data/dberror.h"
#include "terminalfixture.h"

#include <QProcess>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

const QString kLost = QStringLiteral("Veritabanı bağlantısı koptu");

// A throw-away PostgreSQL server of this test alone, started, halted and
// resumed through the script test.sh uses.
class OwnServer
{
public:
    OwnServer()
    {
        const QString out = script({QStringLiteral("start")});
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString assignment = line.section(QLatin1Char(' '), 1);
            const QString key = assignment.section(QLatin1Char('='), 0, 0);
            const QString value = assignment.section(QLatin1Char('='), 1);
            if (key == u"KAVRO_TEST_PGDIR")
                m_dir = value;
            // The fixture's systems reach the test server through these.
            m_saved.insert(key, qgetenv(qPrintable(key)));
            qputenv(qPrintable(key), value.toUtf8());
        }
    }
    ~OwnServer()
    {
        script({QStringLiteral("stop"), m_dir});
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
            qputenv(qPrintable(it.key()), it.value());
    }
    bool running() const { return !m_dir.isEmpty(); }
    void halt() { script({QStringLiteral("halt"), m_dir}); }
    void resume() { script({QStringLiteral("resume"), m_dir}); }

private:
    static QString script(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(KAVRO_SOURCE_DIR "/scripts/pg-test-server"), args);
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString m_dir;
    QHash<QString, QByteArray> m_saved;
};

bool anyContains(const QStringList& texts, const QString& part)
{
    for (const QString& t : texts)
        if (t.contains(part))
            return true;
    return false;
}

} // namespace

class TestOutage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aConnectionThatCannotComeBackStillKnowsItsEngine()
    {
        OwnServer server;
        QVERIFY(server.running());
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        QCOMPARE(db.scalar(QStringLiteral("SELECT 1")).toInt(), 1);

        server.halt();
        // A read is retried once on a new connection, which cannot be made:
        // twice in a row, so that the second one starts from a connection
        // already given up.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG"));
                QFAIL("the server is down");
            } catch (const DbError& e) {
                QVERIFY(e.connectionLost());
                QVERIFY2(e.message().startsWith(kLost), qPrintable(e.message()));
            }
        }
        QCOMPARE(db.dialect().engine, SqlDialect::Engine::PostgreSql);
        QVERIFY_THROWS_EXCEPTION(DbError, db.execute(QStringLiteral("DELETE FROM LOG")));

        server.resume();
        QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt() > 0);
    }

    void theTerminalGoesOnWhenTheServerIsBack()
    {
        OwnServer server;
        QVERIFY(server.running());
        TerminalFixture f;
        // The real rights of the waiter's group, as the touch screen asks
        // them: "ARA HESAP" allowed, a return not.
        f.terminal->setActionRightCheck(
            [&f](const QString& action) { return f.terminal->CheckActionRight(action); });
        f.exec(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES "
                              "(1,'ARA HESAP',1)"));
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.tap(QStringLiteral("101"), 2));
        QVERIFY(f.tap(QStringLiteral("102")));
        const qint64 fis = f.bill().fisCounter();
        const QStringList before = f.lineRows(fis);
        QCOMPARE(before, (QStringList{QStringLiteral("1 2 10.00"), QStringLiteral("2 1 30.00")}));
        f.ui().clearEvents();

        server.halt();
        // A product tap, a line operation, one that needs a right and a new
        // check (which needs a number from the counters): each is refused
        // in words.
        f.tap(QStringLiteral("101"));
        f.ops().select(0);
        QVERIFY(!f.ops().Increase());
        QVERIFY(!f.ops().DeleteOrReturn());
        // The screen shows what the database holds, not the refused taps.
        QCOMPARE(f.bill().lineCount(), 2);
        QCOMPARE(f.bill().lines().at(0).quantity.toShortString(), QStringLiteral("2"));
        f.terminal->ReleaseCheck();
        QVERIFY(!f.terminal->TapTable(QStringLiteral("2")));
        const QStringList told = f.notices();
        QVERIFY2(anyContains(told, kLost), qPrintable(told.join(QLatin1Char('\n'))));
        for (const QString& text : told) {
            QVERIFY2(!text.contains(QLatin1String("Sayac")) &&
                         !text.contains(QLatin1String("Fis No")),
                     qPrintable(text));
            QVERIFY2(!text.contains(QLatin1String("Yetki")), qPrintable(text));
        }
        // Nobody was asked for a supervisor's code on a dead connection.
        QCOMPARE(f.questions(), QStringList());

        server.resume();
        // Every line is there as it was, nothing of the refused taps.
        QCOMPARE(f.lineRows(fis), before);
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QCOMPARE(f.bill().fisCounter(), fis);
        QCOMPARE(f.bill().lineCount(), 2);
        QVERIFY(f.tap(QStringLiteral("101")));
        QCOMPARE(f.lineRows(fis),
                 (QStringList{QStringLiteral("1 3 10.00"), QStringLiteral("2 1 30.00")}));
        f.terminal->ReleaseCheck();
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        QVERIFY(f.bill().fisCounter() != fis);
    }
};

QTEST_GUILESS_MAIN(TestOutage)
#include "tst_outage.moc"
