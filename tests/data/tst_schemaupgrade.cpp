// kavro-test: db
// The numbered schema upgrade: a second run changes nothing, a database of
// an older shape is brought up to date with its rows, the archive keeps the
// column order of the day's tables, and the database itself refuses a
// second open check on a table.
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/schema/schematables.h"
#include "data/schemastep.h"
#include "data/schemaupgrader.h"
#include "data/schemaupkeep.h"
#include "data/sqldialect.h"
#include "data/statementobserver.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Counts the statements that change the schema.
class DdlCounter : public StatementObserver
{
public:
    QStringList ddl;
    void beforeStatement(TNorvaneDB&, const QString& sql) override
    {
        const QString word = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (word == u"CREATE" || word == u"ALTER" || word == u"DROP")
            ddl << sql;
    }
    void afterStatement(TNorvaneDB&, const QString&, qint64, bool) override {}
};

// Installs a counter on a connection for the lifetime of the object.
struct Watch
{
    TNorvaneDB& db;
    DdlCounter counter;
    explicit Watch(TNorvaneDB& d)
        : db(d)
    {
        db.setObserver(&counter);
    }
    ~Watch() { db.setObserver(nullptr); }
};

QStringList catalogue(TNorvaneDB& db)
{
    QStringList out;
    QStringList tables = db.tableNames();
    tables.sort();
    for (const QString& t : tables)
        out << t + QLatin1Char(':') + db.columnNames(t).join(QLatin1Char(','));
    QStringList views = db.viewNames();
    views.sort();
    out << QStringLiteral("views:") + views.join(QLatin1Char(','));
    return out;
}

QStringList upper(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << n.toUpper();
    return out;
}

QStringList definedColumns(const TableDef& t)
{
    QStringList out;
    for (const ColumnDef& c : t.columns)
        out << c.name;
    return out;
}

QString marker(TFSDM& sys, const QString& section, const QString& key)
{
    return sys.DB()
        .scalar(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?"),
                {section, key})
        .toString();
}

} // namespace

class TestSchemaUpgrade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondRunChangesNothing()
    {
        TestSystem ts;
        TNorvaneDB& db = ts.sys().DB();
        SchemaUpgrader upgrader(db, SchemaUpgrader::Target::Working);
        QCOMPARE(upgrader.currentVersion(), upgrader.latestVersion());
        const QStringList before = catalogue(db);

        Watch watch(db);
        QVERIFY(upgrader.upgrade().isEmpty());
        // Every step body looks before it acts: run again on an up-to-date
        // database, none of them sends a schema statement.
        for (const SchemaStep& step : upgrader.steps())
            upgrader.reapply(step);
        QVERIFY2(watch.counter.ddl.isEmpty(),
                 qPrintable(watch.counter.ddl.join(QLatin1Char('\n'))));
        QCOMPARE(catalogue(db), before);

        // The one-time operations of the suite are recorded as done.
        for (const auto& [section, key] : QList<std::pair<QString, QString>>{
                 {QStringLiteral("Guncelleme"), QStringLiteral("LOGLISTESI 2 Olusturuldu")},
                 {QStringLiteral("Guncelleme"), QStringLiteral("ERISIM Tablosu 1Yaratildi")},
                 {QStringLiteral("Guncelleme"), QStringLiteral("User Tablosu 4Guncellendi")},
                 {QStringLiteral("Guncelleme"), QStringLiteral("Formlar Tablosu Yenilendi")},
                 {QStringLiteral("Guncelleme YeniTablolar"), QStringLiteral("FORMLAR Olusturuldu")},
                 {QStringLiteral("Guncelleme YeniTablolar"), QStringLiteral("TDMENU Olusturuldu")},
                 {QStringLiteral("Guncelleme YeniAlanlar"),
                  QStringLiteral("OTEL OTELADI Eklendi")}})
            QCOMPARE(marker(ts.sys(), section, key), QStringLiteral("1"));
    }

    void olderDatabaseIsBroughtUpToDate()
    {
        TestSystem ts(TestSystem::Options{false});
        TNorvaneDB& db = ts.sys().DB();
        const SqlDialect& d = db.dialect();
        SchemaUpgrader upgrader(db, SchemaUpgrader::Target::Working);
        QCOMPARE(upgrader.upgradeTo(1).size(), 1);
        QCOMPARE(upgrader.currentVersion(), 1);

        // What an older programme of the suite left: a USER table without
        // its row id and with empty module columns, a check table and its
        // archive of an older shape, and a line archive whose columns stand
        // in another order.
        const QString user = d.id(QStringLiteral("USER"));
        db.execute(QStringLiteral("CREATE TABLE %1 (KODU VARCHAR(20), ADI VARCHAR(50), "
                                  "YETKISI SMALLINT, ONBURO SMALLINT, PERSONEL SMALLINT)")
                       .arg(user));
        db.execute(QStringLiteral("INSERT INTO %1 (KODU,ADI,YETKISI,ONBURO,PERSONEL) VALUES "
                                  "('S','Supervisor',7,NULL,0),('A','Ali',3,NULL,NULL)")
                       .arg(user));
        db.execute(QStringLiteral("CREATE TABLE ADISYON (FISCOUNTER INTEGER NOT NULL PRIMARY KEY, "
                                  "DEPKODU VARCHAR(15), MASANO VARCHAR(10), TARIH DATE, TOPLAM %1)")
                       .arg(d.floatType));
        db.execute(QStringLiteral("INSERT INTO ADISYON VALUES (5,'01','12','2024-05-01',42.5)"));
        db.execute(QStringLiteral("CREATE TABLE FISARSIV AS SELECT * FROM ADISYON WHERE 1=0"));
        db.execute(QStringLiteral("INSERT INTO FISARSIV VALUES (3,'01','Z7','2024-04-30',10)"));
        db.execute(QStringLiteral("CREATE TABLE FSSTRARV (FISCOUNTER INTEGER, STOKID INTEGER, "
                                  "ADET %1, COUNTER INTEGER)")
                       .arg(d.floatType));
        db.execute(QStringLiteral("INSERT INTO FSSTRARV VALUES (3,17,2,900)"));
        db.execute(QStringLiteral("CREATE VIEW TUMADSSTR AS SELECT * FROM FSSTRARV"));
        db.execute(
            QStringLiteral("CREATE TABLE OTEL (OTEL VARCHAR(50) NOT NULL, ODASAYI INTEGER)"));

        const QStringList applied = upgrader.upgrade();
        QCOMPARE(applied.size(), upgrader.latestVersion() - 1);
        QCOMPARE(upgrader.currentVersion(), upgrader.latestVersion());

        // USER: numbered rows, the modules opened where they were empty, and
        // new rows numbered after the old ones.
        const SqlResult users = db.query(
            QStringLiteral("SELECT KODU,USERID,ONBURO,PERSONEL,KRM,MUHASEBE FROM %1 ORDER BY KODU")
                .arg(user));
        QCOMPARE(users.size(), 2);
        QVERIFY(users.value(0, 1).toInt() > 0 && users.value(1, 1).toInt() > 0);
        QVERIFY(users.value(0, 1).toInt() != users.value(1, 1).toInt());
        QCOMPARE(users.value(0, 2).toInt(), 1); // A
        QCOMPARE(users.value(0, 3).toInt(), 1);
        QCOMPARE(users.value(1, 3).toInt(), 0); // S kept its explicit 0
        QCOMPARE(users.value(1, 4).toInt(), 1);
        QCOMPARE(users.value(1, 5).toInt(), 1);
        db.execute(QStringLiteral("INSERT INTO %1 (KODU) VALUES ('B')").arg(user));
        const int newId =
            db.scalar(QStringLiteral("SELECT USERID FROM %1 WHERE KODU='B'").arg(user)).toInt();
        QVERIFY(newId > qMax(users.value(0, 1).toInt(), users.value(1, 1).toInt()));

        // The check tables gained their missing columns; the archives stand
        // in the same column order as the day's tables and kept their rows.
        const QStringList checkColumns = db.columnNames(QStringLiteral("ADISYON"));
        for (const QString& c : definedColumns(schema::checkTable()))
            QVERIFY2(checkColumns.contains(c), qPrintable(c));
        QCOMPARE(db.columnNames(QStringLiteral("FISARSIV")), checkColumns);
        QCOMPARE(db.columnNames(QStringLiteral("FSSTRARV")),
                 db.columnNames(QStringLiteral("ADSSATIR")));
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT MASANO FROM FISARSIV WHERE FISCOUNTER=3")).toString(),
            QStringLiteral("Z7"));
        const SqlResult line =
            db.query(QStringLiteral("SELECT COUNTER,STOKID,ADET FROM FSSTRARV WHERE FISCOUNTER=3"));
        QCOMPARE(line.size(), 1);
        QCOMPARE(line.value(0, 0).toInt(), 900);
        QCOMPARE(line.value(0, 1).toInt(), 17);
        QCOMPARE(line.value(0, 2).toDouble(), 2.0);

        // The end-of-day copy works on the upgraded tables, and the view of
        // all checks sees both.
        db.execute(QStringLiteral("INSERT INTO FISARSIV SELECT * FROM ADISYON"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TUMADS")).toInt(), 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(COUNTER) FROM TUMADSSTR")).toInt(), 900);
        QVERIFY(db.columnNames(QStringLiteral("OTEL")).contains(QStringLiteral("OTELADI")));
        QCOMPARE(marker(ts.sys(), QStringLiteral("Guncelleme"),
                        QStringLiteral("User Tablosu 4Guncellendi")),
                 QStringLiteral("1"));

        // And nothing is left to do.
        Watch watch(db);
        QVERIFY(upgrader.upgrade().isEmpty());
        for (const SchemaStep& step : upgrader.steps())
            upgrader.reapply(step);
        QVERIFY2(watch.counter.ddl.isEmpty(),
                 qPrintable(watch.counter.ddl.join(QLatin1Char('\n'))));
    }

    void archivesFollowTheDayTables()
    {
        TestSystem ts;
        TNorvaneDB& db = ts.sys().DB();
        QCOMPARE(db.columnNames(QStringLiteral("ADISYON")),
                 upper(definedColumns(schema::checkTable())));
        QCOMPARE(db.columnNames(QStringLiteral("FISARSIV")),
                 db.columnNames(QStringLiteral("ADISYON")));
        QCOMPARE(db.columnNames(QStringLiteral("FSSTRARV")),
                 db.columnNames(QStringLiteral("ADSSATIR")));

        db.execute(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TOPLAM) "
                                  "VALUES (1,'01','Z4',20)"));
        db.execute(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT) "
                                  "VALUES (1,5,2,10)"));
        db.execute(QStringLiteral("INSERT INTO FISARSIV SELECT * FROM ADISYON"));
        db.execute(QStringLiteral("INSERT INTO FSSTRARV SELECT * FROM ADSSATIR"));
        // The archive keeps the line's own number: it is no identity there.
        db.execute(QStringLiteral("INSERT INTO FSSTRARV SELECT * FROM ADSSATIR"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT COUNTER) FROM FSSTRARV")).toInt(),
                 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TUMADS")).toInt(), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(ADET*BIRIMFIYAT) FROM TUMADSSTR")).toDouble(),
                 60.0);
        // A line written by a plain INSERT counts as new, unprinted and
        // without discount.
        const SqlResult flags =
            db.query(QStringLiteral("SELECT YAZ,SIP,H,HHOUR,INDORAN FROM ADSSATIR"));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(flags.value(0, i).toDouble(), 0.0);
    }

    void oneOpenCheckPerTable()
    {
        TestSystem ts;
        TNorvaneDB& db = ts.sys().DB();
        const QString insert =
            QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO) VALUES (?,?,?)");
        auto refused = [&](int id, const QString& dep, const QString& table) {
            try {
                db.execute(insert, {id, dep, table});
            } catch (const DbError& e) {
                return e.isUniqueViolation();
            }
            return false;
        };
        db.execute(insert, {1, QStringLiteral("01"), QStringLiteral("5")});
        QVERIFY(refused(2, QStringLiteral("01"), QStringLiteral("5")));
        // Another department, an extra check on the table, closed checks.
        QVERIFY(!refused(3, QStringLiteral("02"), QStringLiteral("5")));
        QVERIFY(!refused(4, QStringLiteral("01"), QStringLiteral("5/1")));
        QVERIFY(!refused(5, QStringLiteral("01"), QStringLiteral("Z5")));
        QVERIFY(!refused(6, QStringLiteral("01"), QStringLiteral("Z5")));
        // Once the open check is closed, the table takes a new one.
        db.execute(QStringLiteral("UPDATE ADISYON SET MASANO='Z5' WHERE FISCOUNTER=1"));
        QVERIFY(!refused(7, QStringLiteral("01"), QStringLiteral("5")));
        // Moving an open check onto an occupied table is refused as well.
        try {
            db.execute(QStringLiteral("UPDATE ADISYON SET MASANO='5' WHERE FISCOUNTER=4"));
            QFAIL("a second open check on table 5 was accepted");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='01' "
                                          "AND MASANO='5'"))
                     .toInt(),
                 1);
    }

    void theOpenCheckIndexTakesTheStatementsCondition()
    {
        // A database whose open-check index still has the first condition,
        // which no statement repeats: the upgrade puts the one they use in
        // its place, and the rule of one open check per table stays.
        TestSystem ts;
        TNorvaneDB& db = ts.sys().DB();
        const auto indexes = [&db] {
            const QString sql = db.dialect().engine == SqlDialect::Engine::Sqlite
                                    ? QStringLiteral("SELECT UPPER(name) FROM sqlite_master "
                                                     "WHERE type='index' AND tbl_name='ADISYON'")
                                    : QStringLiteral("SELECT UPPER(indexname) FROM pg_indexes "
                                                     "WHERE tablename='adisyon'");
            QStringList names;
            for (const QVariantList& row : db.query(sql).rows())
                names << row.value(0).toString();
            return names;
        };
        const QString current = schema::openCheckIndex().name;
        const QString former = schema::formerOpenCheckIndexName();
        QVERIFY(indexes().contains(current));
        db.execute(QStringLiteral("DROP INDEX %1").arg(current));
        db.execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON ADISYON (DEPKODU,MASANO) "
                                  "WHERE MASANO NOT LIKE 'Z%'")
                       .arg(former));

        SchemaUpgrader upgrader(db, SchemaUpgrader::Target::Working);
        for (const SchemaStep& step : upgrader.steps())
            upgrader.reapply(step);
        QVERIFY(indexes().contains(current));
        QVERIFY(!indexes().contains(former));
        db.execute(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO) "
                                  "VALUES (1,'01','5')"));
        try {
            db.execute(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO) "
                                      "VALUES (2,'01','5')"));
            QFAIL("a second open check on table 5 was accepted");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
        }
    }

    void waiterRightsAndCodesAreUnique()
    {
        TestSystem ts(TestSystem::Options{false});
        TNorvaneDB& db = ts.sys().DB();
        SchemaUpgrader upgrader(db, SchemaUpgrader::Target::Working);
        upgrader.upgradeTo(6);
        // Twins left by two terminals asking a new action at once.
        const QString right = QStringLiteral(
            "INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (?,?,?)");
        db.execute(right, {1, QStringLiteral("CEK BOL"), 0});
        db.execute(right, {1, QStringLiteral("CEK BOL"), 1});
        db.execute(right, {1, QStringLiteral("CEK BOL"), 0});
        db.execute(right, {2, QStringLiteral("CEK BOL"), 0});
        db.execute(right, {2, QStringLiteral("CEK BOL"), 0});
        upgrader.upgrade();
        const SqlResult rows = db.query(
            QStringLiteral("SELECT GGRUPID,YETKIVAR FROM GARSONGRUPYETKI ORDER BY GGRUPID"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.value(0, 1).toInt(), 1); // the permissive twin stays
        auto refused = [&](const QString& sql, const QVariantList& params) {
            try {
                db.execute(sql, params);
            } catch (const DbError& e) {
                return e.isUniqueViolation();
            }
            return false;
        };
        QVERIFY(refused(right, {1, QStringLiteral("CEK BOL"), 0}));
        const QString waiter = QStringLiteral("INSERT INTO GARSON (GKODU,GSIFRE) VALUES (?,?)");
        QVERIFY(!refused(waiter, {QStringLiteral("01"), QStringLiteral("hmac256$aa")}));
        QVERIFY(refused(waiter, {QStringLiteral("02"), QStringLiteral("hmac256$aa")}));
        // Waiters without a code do not collide.
        QVERIFY(!refused(waiter, {QStringLiteral("03"), QString()}));
        QVERIFY(!refused(waiter, {QStringLiteral("04"), QString()}));
    }

    void staysAndAccountsReadThroughTheirViews()
    {
        TestSystem ts;
        TNorvaneDB& db = ts.sys().DB();
        db.execute(QStringLiteral("INSERT INTO RES (KNO,DURUM,ODANO,HLIMITI) VALUES "
                                  "(100,'I','101',500),(101,'O','102',0),(102,'R','103',0)"));
        const SqlResult inHouse = db.query(QStringLiteral("SELECT KNO,ODANO,HLIMITI FROM CIN"));
        QCOMPARE(inHouse.size(), 1);
        QCOMPARE(inHouse.value(0, 0).toInt(), 100);
        QCOMPARE(inHouse.value(0, 2).toDouble(), 500.0);

        // A staff check posted to account 5 (no counter account) and a
        // payment of account 5 into cash account 9.
        db.execute(QStringLiteral("INSERT INTO CARIISL (CARIID,CARIID2,BORC,ALACAK) VALUES "
                                  "(5,-3,40,0),(5,9,0,100)"));
        auto balance = [&](int account) {
            return db
                .scalar(QStringLiteral("SELECT SUM(BORC)-SUM(ALACAK) FROM CARIISLEM "
                                       "WHERE CARIID=?"),
                        {account})
                .toDouble();
        };
        QCOMPARE(balance(5), -60.0);
        QCOMPARE(balance(9), 100.0);
    }
};

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
