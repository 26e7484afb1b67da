// kavro-test: db
// "Adisyon Listesi" on its three sources, before and after the Z report
// moved the day's checks into the archive: which checks each source shows,
// a filter on the archive, and the lines with their names and sums.
#include "data/norvanedb.h"
#include "data/programdatestore.h"
#include "data/systemdatamodule.h"
#include "forms/checkarchivelist.h"
#include "support/testsystem.h"
#include "terminal/zreport.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

const QDate kToday(2024, 5, 15);

struct Fixture
{
    TestSystem t;
    TNorvaneDB& db = t.sys().DB();

    Fixture()
    {
        exec(QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU,DEPOY,DEPOI) VALUES "
                            "('01','RESTORAN','B',1,'11','12'),('02','BAR','B',1,'21','22')"));
        exec(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI) VALUES "
                            "(1,'101','Kebap'),(2,'201','Ayran')"));
        check(1, QStringLiteral("01"), QStringLiteral("Z1"));
        check(2, QStringLiteral("01"), QStringLiteral("Z")); // closed, table number lost
        check(3, QStringLiteral("02"), QStringLiteral("7")); // open
        check(4, QStringLiteral("02"), QStringLiteral("Z12"));
        t.sys().programDates().SetProgramDate(kToday.addDays(-1));
        t.ui().clearEvents();
    }

    void exec(const QString& sql, const QVariantList& p = {}) { db.execute(sql, p); }

    // 2 × 10 of product 1, 1 × 5 of product 2 and a comment line.
    void check(qint64 fis, const QString& dep, const QString& table)
    {
        exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TARIH,TOPLAM) "
                            "VALUES (?,?,?,'SATIS',?,25)"),
             {fis, dep, table, kToday.addDays(-1).toString(Qt::ISODate)});
        exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR,"
                            "ACIKLAMA) VALUES (?,1,2,10,20,''),(?,2,1,5,5,''),(?,-1,0,0,0,"
                            "'Acısız')"),
             {fis, fis, fis});
    }

    static QList<qint64> shown(CheckArchiveList& list)
    {
        QList<qint64> out;
        TDDSet& d = list.form().list();
        const int i = d.fieldIndex(QStringLiteral("FISCOUNTER"));
        for (int r = 0; r < d.RecordCount(); ++r)
            out << d.rowValue(r, i).toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    }
};

using Source = CheckArchiveList::Source;

} // namespace

class TestCheckArchiveList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sourcesBeforeAndAfterTheZReport()
    {
        Fixture f;
        CheckArchiveList list(f.t.sys());
        QVERIFY(list.open());
        // Every closed check is left out, not only one numbered "Z".
        QCOMPARE(Fixture::shown(list), (QList<qint64>{3}));
        QVERIFY(list.setSource(Source::OpenAndDay));
        QCOMPARE(Fixture::shown(list), (QList<qint64>{1, 2, 3, 4}));
        QVERIFY(!list.form().actions().add);
        QVERIFY(!list.form().actions().remove);

        ZReport report(f.t.sys(), f.t.ui());
        report.setClock([] { return QDateTime(kToday, QTime(23, 30)); });
        f.t.ui().queueAnswer(QStringLiteral("582"));
        f.t.ui().queueAnswer(QStringLiteral("ok"));
        QCOMPARE(report.Run({QStringLiteral("01"), false}, QStringLiteral("X")),
                 ZReport::Outcome::Completed);

        QVERIFY(list.setSource(Source::OpenAndDay));
        QCOMPARE(Fixture::shown(list), (QList<qint64>{3, 4}));
        QVERIFY(list.setSource(Source::DayAndArchive));
        QCOMPARE(Fixture::shown(list), (QList<qint64>{1, 2, 3, 4}));

        // A filter typed on the list reaches the archived checks too.
        QVERIFY(list.form().setFilterRow({{QStringLiteral("MASANO"), QStringLiteral("Z1")}}));
        QCOMPARE(Fixture::shown(list), (QList<qint64>{1, 4}));
        QVERIFY(list.form().setFilterRow({{QStringLiteral("MASANO"), QStringLiteral("=Z1")}}));
        QCOMPARE(Fixture::shown(list), (QList<qint64>{1}));

        // The archived check's lines with their product names, comment
        // left out, and the sum of the lines.
        list.form().list().First();
        const QList<CheckArchiveList::Line> lines = list.lines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].productName, QStringLiteral("Kebap"));
        QCOMPARE(lines[0].listAmount.toString(2), QStringLiteral("20.00"));
        QCOMPARE(lines[1].productName, QStringLiteral("Ayran"));
        QCOMPARE(CheckArchiveList::total(lines).toString(2), QStringLiteral("25.00"));
        QCOMPARE(CheckArchiveList::totalText(CheckArchiveList::total(lines)),
                 QStringLiteral("Toplam : 25,00"));

        // On the day's source the archived check has no lines any more.
        QVERIFY(list.form().setFilterRow({}));
        QVERIFY(list.setSource(Source::OpenAndDay));
        QCOMPARE(Fixture::shown(list), (QList<qint64>{3, 4}));
    }
};

QTEST_GUILESS_MAIN(TestCheckArchiveList)
#include "tst_checkarchivelist.moc"
