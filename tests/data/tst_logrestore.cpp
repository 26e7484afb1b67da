// kavro-test: db
// A deleted row comes back from its LOG row.
#include "data/ddset.h"
#include "data/logrestore.h"
#include "data/norvanedb.h"
#include "data/schemabuilder.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

class TestLogRestore : public QObject
{
    Q_OBJECT

private:
    // Returns the highest LOGID among the LOGLISTESI rows with the given ISLEM, which is the
    // newest log entry of that operation.
    static QVariant lastLogId(TNorvaneDB& db, const QString& operation)
    {
        return db.scalar(QStringLiteral("SELECT MAX(LOGID) FROM LOGLISTESI WHERE ISLEM=?"),
                         {operation});
    }

private Q_SLOTS:
    void deletedRowComesBack()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        // The columns cover text, date, real and smallint values, plus a text column whose SQL
        // default is 'yok', so the restore is checked for each kind of value and for a default.
        SchemaBuilder(db).EnsureTable(
            {QStringLiteral("GERIAL"),
             {col::identity(QStringLiteral("GERIALID")), col::text(QStringLiteral("ADI"), 40),
              col::date(QStringLiteral("TARIH")), col::real(QStringLiteral("TUTAR")),
              col::smallint(QStringLiteral("AKTIF")),
              col::withDefault(col::text(QStringLiteral("NOTU"), 20), QStringLiteral("'yok'"))},
             {},
             {}});
        db.eUserCode = QStringLiteral("S (KASA1)");
        TDDSet set(t.sys());
        set.eTableName = QStringLiteral("GERIAL");
        set.Open();
        QVERIFY(set.Append());
        // The name holds an apostrophe and a colon, characters the log text has to carry; the
        // check further down shows the apostrophe comes back as a space.
        set.setValue(QStringLiteral("ADI"), QStringLiteral("Ayşe'nin: hesabı"));
        set.setValue(QStringLiteral("TARIH"), QDate(2008, 12, 31));
        set.setValue(QStringLiteral("TUTAR"), 1234.5);
        set.setValue(QStringLiteral("AKTIF"), 1);
        // NOTU is posted empty, so after the restore it reads 'yok', the column default, and not
        // an empty string.
        set.setValue(QStringLiteral("NOTU"), QString());
        set.Post();
        // The deletion writes the SIL log entry that lastLogId finds and the restore reads.
        QVERIFY(set.Delete());
        // The table is empty here, so a row found after the restore can only have come from the
        // log.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GERIAL")).toInt(), 0);

        QVERIFY(LogRestore(db, t.sys().messages())
                    .RestoreDeleted(lastLogId(db, QStringLiteral("SIL"))));
        const SqlResult r = db.query(QStringLiteral("SELECT * FROM GERIAL"));
        QCOMPARE(r.size(), 1);
        // The quote was dropped by the log; the rest is as it was.
        QCOMPARE(r.text(0, QStringLiteral("ADI")), QStringLiteral("Ayşe nin: hesabı"));
        QCOMPARE(r.value(0, QStringLiteral("TARIH")).toDate(), QDate(2008, 12, 31));
        QCOMPARE(r.value(0, QStringLiteral("TUTAR")).toDouble(), 1234.5);
        QCOMPARE(r.value(0, QStringLiteral("AKTIF")).toInt(), 1);
        QCOMPARE(r.text(0, QStringLiteral("NOTU")), QStringLiteral("yok")); // empty: the default
        QCOMPARE(t.ui().shownTexts().last(),
                 QStringLiteral("Silinen kayıt tabloya tekrar eklendi."));
    }

    void onlyDeletionsOfOurTables()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        LogRestore restore(db, t.sys().messages());
        // A SETPROGDATE entry for PTARIH is not a deletion, so RestoreDeleted returns false and
        // shows the message checked below.
        t.sys().audit().WriteLog(QStringLiteral("PTARIH"), QStringLiteral("0"),
                                 QStringLiteral("SETPROGDATE"), QStringLiteral("x"));
        QVERIFY(!restore.RestoreDeleted(lastLogId(db, QStringLiteral("SETPROGDATE"))));
        QCOMPARE(t.ui().shownTexts().last(),
                 QStringLiteral("Sadece Silinen LOG kayıtları için kullanılabilir."));

        // TABLE is an SQL keyword, so the column name goes through the dialect's id(). The SIL row
        // carries a statement fragment where a table name belongs; the restore must refuse it, and
        // LOG still existing afterwards shows that none of that text ran.
        db.execute(QStringLiteral("INSERT INTO LOG (ISLEM,%1,ICERIK1) VALUES ('SIL',?,?)")
                       .arg(db.dialect().id(QStringLiteral("TABLE"))),
                   {QStringLiteral("CONFIG(VALUESTR) VALUES ('x'); DROP TABLE LOG; --"),
                    QStringLiteral("VALUESTR    : x")});
        QVERIFY(!restore.RestoreDeleted(lastLogId(db, QStringLiteral("SIL"))));
        QVERIFY(db.tableExists(QStringLiteral("LOG")));
    }
};

QTEST_GUILESS_MAIN(TestLogRestore)
#include "tst_logrestore.moc"
