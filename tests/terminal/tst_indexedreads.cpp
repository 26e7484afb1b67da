// kavro-test: db
// A waiter's work on a busy day reads through indexes: the start, the login
// with its table and group pages, the "Masa" tab, opening a table's check,
// the operations menu, a product page and the removal of empty checks never
// read the day's checks, their lines, the archive or the products whole. On
// SQLite the plan of every statement they send is asked; on PostgreSQL, with
// sequential scans priced out of every plan that has another way, the
// server's own count of them must not move.
#include "data/norvanedb.h"
#include "data/statementobserver.h"
#include "tables/waitercodes.h"
#include "terminalfixture.h"

#include <QRegularExpression>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// The tables that grow with the days; the rest (departments, tables,
// waiters, groups, settings) stay small enough to be read whole.
const QStringList kLargeTables = {QStringLiteral("ADISYON"),  QStringLiteral("ADSSATIR"),
                                  QStringLiteral("FISARSIV"), QStringLiteral("FSSTRARV"),
                                  QStringLiteral("STOK"),     QStringLiteral("UFIYAT"),
                                  QStringLiteral("PRINTJOB"), QStringLiteral("PRINTJOBSATIR")};

class Recorder : public StatementObserver
{
public:
    QStringList statements;
    void beforeStatement(TNorvaneDB&, const QString& sql) override
    {
        if (!statements.contains(sql))
            statements << sql;
    }
    void afterStatement(TNorvaneDB&, const QString&, qint64, bool) override {}
};

// Placeholders outside quoted text.
int placeholders(const QString& sql)
{
    int n = 0;
    bool quoted = false;
    for (const QChar c : sql) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (c == QLatin1Char('?') && !quoted)
            ++n;
    }
    return n;
}

// Statements that look rows up (an INSERT of plain values does not).
bool readsRows(const QString& sql)
{
    static const QRegularExpression verb(QStringLiteral("\\b(SELECT|UPDATE|DELETE)\\b"));
    return verb.match(sql).hasMatch();
}

// The names (tables and their aliases) under which a statement reads the
// large tables.
QStringList largeNamesIn(const QString& sql)
{
    QStringList names;
    for (const QString& table : kLargeTables) {
        const QRegularExpression use(
            QStringLiteral("\\b%1\\b(?:\\s+(?:AS\\s+)?([A-Z]\\w*))?").arg(table));
        auto it = use.globalMatch(sql);
        while (it.hasNext()) {
            const auto m = it.next();
            names << table;
            if (!m.captured(1).isEmpty())
                names << m.captured(1);
        }
    }
    return names;
}

// SQLite: the plan lines that walk a large table (or a whole index of it
// that holds more than a few chosen rows) from end to end.
QStringList sqliteScans(TNorvaneDB& db, const QStringList& statements)
{
    QSet<QString> partial;
    for (const QVariantList& row :
         db.query(QStringLiteral("SELECT UPPER(name) FROM sqlite_master WHERE type='index' "
                                 "AND sql LIKE '% WHERE %'"))
             .rows())
        partial.insert(row.value(0).toString());
    static const QRegularExpression scan(
        QStringLiteral("^SCAN (\\w+)(?: USING (?:COVERING )?INDEX (\\w+))?"));
    QStringList found;
    for (const QString& sql : statements) {
        if (!readsRows(sql))
            continue;
        const QStringList large = largeNamesIn(sql);
        if (large.isEmpty())
            continue;
        QVariantList nulls;
        for (int i = placeholders(sql); i > 0; --i)
            nulls << QVariant();
        const SqlResult plan = db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, nulls);
        for (int i = 0; i < plan.size(); ++i) {
            const QString detail = plan.value(i, 3).toString();
            const auto m = scan.match(detail);
            if (m.hasMatch() && large.contains(m.captured(1)) &&
                !partial.contains(m.captured(2).toUpper()))
                found << detail + QStringLiteral("  <-  ") + sql;
        }
    }
    return found;
}

// PostgreSQL: sequential scans of the large tables so far, by table.
QMap<QString, qint64> serverScans(TNorvaneDB& db)
{
    // The server counts in each session and shares the counts later; this
    // asks it to share them when the statement ends.
    db.query(QStringLiteral("SELECT pg_stat_force_next_flush()"));
    QMap<QString, qint64> counts;
    for (const QString& table : kLargeTables)
        counts.insert(table, db.scalar(QStringLiteral("SELECT COALESCE(SUM(seq_scan),0) FROM "
                                                      "pg_stat_user_tables WHERE relname=?"),
                                       {table.toLower()})
                                 .toLongLong());
    return counts;
}

} // namespace

class TestIndexedReads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busyMinutesReadThroughIndexes()
    {
        TerminalFixture f;
        TNorvaneDB& db = f.db();
        const bool server = TestSystem::onPostgres();
        // A few rows in the large tables, so that there is something to
        // walk past: closed checks of the day, an archived one, another
        // terminal's open check.
        for (int i = 0; i < 3; ++i)
            f.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,GARSONKODU) "
                                  "VALUES (?,'01',?,'08')"),
                   {500 + i, QStringLiteral("Z%1").arg(i + 1)});
        f.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,GARSONKODU,KISI) "
                              "VALUES (510,'01','2','08',2)"));
        f.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT) "
                              "VALUES (510,1,1,10),(500,2,1,30)"));
        f.exec(QStringLiteral("INSERT INTO FISARSIV (FISCOUNTER,DEPKODU,MASANO) "
                              "VALUES (400,'01','Z1')"));
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Cikarken Bos Adisyonlari Sil"),
                    QStringLiteral("1"));
        WaiterCodes(f.sys()).setCode(QStringLiteral("07"), QStringLiteral("2468"));

        if (server)
            db.query(QStringLiteral("SET enable_seqscan = off"));
        const QMap<QString, qint64> before = server ? serverScans(db) : QMap<QString, qint64>();
        Recorder recorder;
        db.setObserver(&recorder);

        QVERIFY(f.start());
        QVERIFY(f.terminal->Login(QStringLiteral("2468")) ||
                f.terminal->ChooseLoginDepartment(QStringLiteral("01")));
        QCOMPARE(f.terminal->tablePage().tiles().size(), 4);
        f.terminal->ChangePage(TerminalController::Page::Tables);
        QVERIFY(f.terminal->tablePage().find(QStringLiteral("2"))->occupied);
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        QVERIFY(f.terminal->TapTable(QStringLiteral("3")));
        // The operations menu reads the check's unprinted lines.
        f.allowed.insert(QStringLiteral("OPSIYONLARA GIRIS"));
        QVERIFY(f.terminal->OpenOptions());
        f.terminal->CloseOptions();
        QVERIFY(f.terminal->TapGroup(QStringLiteral("10")));
        f.terminal->ChangePage(TerminalController::Page::Products);
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!f.terminal->CloseProgram());

        db.setObserver(nullptr);
        QVERIFY(recorder.statements.size() > 10);
        if (server) {
            const QMap<QString, qint64> after = serverScans(db);
            QStringList scanned;
            for (const QString& table : kLargeTables)
                if (after.value(table) != before.value(table))
                    scanned << QStringLiteral("%1: %2").arg(table).arg(after.value(table) -
                                                                       before.value(table));
            QVERIFY2(scanned.isEmpty(), qPrintable(scanned.join(QStringLiteral(", "))));
        } else {
            const QStringList scans = sqliteScans(db, recorder.statements);
            QVERIFY2(scans.isEmpty(), qPrintable(scans.join(QLatin1Char('\n'))));
        }
    }
};

QTEST_MAIN(TestIndexedReads)
#include "tst_indexedreads.moc"
