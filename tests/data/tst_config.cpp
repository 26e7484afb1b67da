// kavro-test: db
// The configuration store: defaults written once, the cache, per-terminal
// keys, and failures that neither lose a key nor pin a default.
#include "data/norvanedb.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

class TestConfig : public QObject
{
    Q_OBJECT

private:
    static int rows(TFSDM& sys, const QString& section, const QString& key)
    {
        return sys.DB()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?"),
                    {section, key})
            .toInt();
    }
    static void setStored(TFSDM& sys, const QString& section, const QString& key,
                          const QString& value)
    {
        sys.DB().execute(
            QStringLiteral("UPDATE CONFIG SET VALUESTR=? WHERE SECTIONSTR=? AND KEYNAME=?"),
            {value, section, key});
    }

private Q_SLOTS:
    void defaultIsWrittenOnceAndCached()
    {
        TestSystem t;
        ConfigStore& c = t.sys().config();
        const QString s = QStringLiteral("Raporlar"),
                      k = QStringLiteral("Yeni Anahtar (0:Yok 1:Var)");
        QCOMPARE(c.ReadConfig(s, k, QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(rows(t.sys(), s, k), 1);
        QCOMPARE(c.ReadConfig(s, k, QStringLiteral("other default")), QStringLiteral("0"));
        QCOMPARE(rows(t.sys(), s, k), 1);

        // Another terminal changes the value: the cache keeps ours until it
        // is switched off or cleared.
        setStored(t.sys(), s, k, QStringLiteral("1"));
        QCOMPARE(c.ReadConfig(s, k, QStringLiteral("0")), QStringLiteral("0"));
        c.setCacheEnabled(false);
        QCOMPARE(c.ReadConfig(s, k, QStringLiteral("0")), QStringLiteral("1"));
    }

    void emptyStoredValueIsNotTheDefault()
    {
        TestSystem t;
        ConfigStore& c = t.sys().config();
        c.ReadConfig(QStringLiteral("Sistem"), QStringLiteral("Bos"), QStringLiteral("x"));
        setStored(t.sys(), QStringLiteral("Sistem"), QStringLiteral("Bos"), QString());
        c.cache().clear();
        QCOMPARE(c.ReadConfig(QStringLiteral("Sistem"), QStringLiteral("Bos"), QStringLiteral("x")),
                 QString());
    }

    void writeIsSeenAtOnceAndKeepsOneRow()
    {
        TestSystem t;
        ConfigStore& c = t.sys().config();
        const QString s = QStringLiteral("TL"), k = QStringLiteral("TL Std Kusurat");
        QCOMPARE(c.ReadConfig(s, k, QStringLiteral("2")), QStringLiteral("2"));
        // A duplicate left by two terminals reading a new key at once.
        t.sys().DB().execute(
            QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) "
                           "VALUES ('Kavro',?,?,'2')"),
            {s, k});
        QVERIFY(c.WriteConfig(s, k, QStringLiteral("3")));
        QCOMPARE(c.ReadConfig(s, k, QStringLiteral("2")), QStringLiteral("3"));
        QCOMPARE(rows(t.sys(), s, k), 1);
    }

    void perComputerKeysLiveInTheComputersSection()
    {
        TestSystem t; // terminal KASA1
        const QString key = QStringLiteral(
            "Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)");
        QCOMPARE(t.sys().config().ReadComputerConfig(QStringLiteral("Printer"), key,
                                                     QStringLiteral("0")),
                 QStringLiteral("0"));
        QCOMPARE(rows(t.sys(), QStringLiteral("KASA1-Printer"), key), 1);
        QVERIFY(t.sys().config().WriteComputerConfig(QStringLiteral("Printer"), key,
                                                     QStringLiteral("9")));
        QCOMPARE(t.sys().config().ReadComputerConfig(QStringLiteral("Printer"), key,
                                                     QStringLiteral("0")),
                 QStringLiteral("9"));
    }

    void failedReadDoesNotPinTheDefault()
    {
        TestSystem t;
        ConfigStore& c = t.sys().config();
        const QString s = QStringLiteral("Sistem"), k = QStringLiteral("Erisimleri izle");
        c.ReadConfig(s, k, QStringLiteral("1"));
        setStored(t.sys(), s, k, QStringLiteral("0"));
        c.cache().clear();

        t.sys().DB().execute(QStringLiteral("ALTER TABLE CONFIG RENAME TO CONFIG_KAPALI"));
        t.ui().clearEvents();
        QCOMPARE(c.ReadConfig(s, k, QStringLiteral("1")), QStringLiteral("1"));
        QCOMPARE(t.ui().events().size(), 1); // the failure was shown
        t.sys().DB().execute(QStringLiteral("ALTER TABLE CONFIG_KAPALI RENAME TO CONFIG"));

        QCOMPARE(c.ReadConfig(s, k, QStringLiteral("1")), QStringLiteral("0"));
    }

    void failedWriteKeepsTheOldValue()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        ConfigStore& c = t.sys().config();
        const QString s = QStringLiteral("Sistem"), k = QStringLiteral("Sistem Şifresi Korunur");
        c.ReadConfig(s, k, QStringLiteral("eski"));
        // Make the insert half of the write fail.
        if (TestSystem::onPostgres()) {
            db.execute(QStringLiteral(
                "CREATE FUNCTION boom() RETURNS trigger AS $$ BEGIN "
                "IF NEW.VALUESTR = 'yeni' THEN RAISE EXCEPTION 'boom'; END IF; RETURN NEW; END $$ "
                "LANGUAGE plpgsql"));
            db.execute(QStringLiteral("CREATE TRIGGER boom BEFORE INSERT ON CONFIG FOR EACH ROW "
                                      "EXECUTE FUNCTION boom()"));
        } else {
            db.execute(QStringLiteral(
                "CREATE TRIGGER boom BEFORE INSERT ON CONFIG "
                "WHEN NEW.VALUESTR = 'yeni' BEGIN SELECT RAISE(ABORT, 'boom'); END"));
        }
        t.ui().clearEvents();
        QVERIFY(!c.WriteConfig(s, k, QStringLiteral("yeni")));
        QVERIFY(!t.ui().events().isEmpty());
        QCOMPARE(rows(t.sys(), s, k), 1);
        QCOMPARE(c.ReadConfig(s, k, QStringLiteral("varsayılan")), QStringLiteral("eski"));
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
