// kavro-test: db
// The end of the day: the day's checks archived, booked out of stock and
// deleted in one unit of work, for one department or all of them, and the
// day closed only when no check is left anywhere.
#include "data/configstore.h"
#include "data/errorlog.h"
#include "data/norvanedb.h"
#include "data/programdatestore.h"
#include "data/statementobserver.h"
#include "data/systemdatamodule.h"
#include "support/testsystem.h"
#include "terminal/zreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

const QDate kToday(2024, 5, 15);

struct ZFixture
{
    TestSystem system;
    // Declared after system, so the system exists before the report is built from its data module
    // and its scripted interaction.
    ZReport report{system.sys(), system.ui()};

    ZFixture()
    {
        // A fixed clock keeps the report's file names predictable: the XML blocker in
        // failingXmlRollsEverythingBack is named from 23:30:05 on this date.
        report.setClock([] { return QDateTime(kToday, QTime(23, 30, 5)); });
        // Each department names two warehouses: department 01 books from 11 and 12, department 02
        // from 21 and 22.
        exec(QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU,DEPOY,DEPOI) VALUES "
                            "('01','RESTORAN','B',1,'11','12'),('02','BAR','B',1,'21','22')"));
        // Product 1 leaves the first warehouse, product 2 (unmarked) the second.
        exec(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,POSTURU) VALUES "
                            "(1,'101','Kebap','1'),(2,'201','Ayran',NULL)"));
        // Department 01 gets a sale, a wastage and an open check, and 02 one sale. A run for 01
        // alone therefore always leaves the bar's check behind, so the day cannot close.
        check(1, QStringLiteral("01"), QStringLiteral("Z1"), QStringLiteral("SATIS"));
        check(2, QStringLiteral("01"), QStringLiteral("Z2"), QStringLiteral("ZAYII"));
        check(3, QStringLiteral("01"), QStringLiteral("3"), QStringLiteral("SATIS")); // open
        check(4, QStringLiteral("02"), QStringLiteral("Z1"), QStringLiteral("SATIS"));
        // The program date starts on the checks' day, so a closed day shows as the date moving on
        // to kToday.
        sys().programDates().SetProgramDate(kToday.addDays(-1));
    }

    TFSDM& sys() { return system.sys(); }
    TNorvaneDB& db() { return sys().DB(); }
    void exec(const QString& sql, const QVariantList& p = {}) { db().execute(sql, p); }
    // Takes the first column of the first row as a number, which suits the COUNT(*) queries the
    // tests use.
    qint64 count(const QString& sql, const QVariantList& p = {})
    {
        return db().scalar(sql, p).toLongLong();
    }

    // Two lines: 2 × 10 of product 1, 1 × 5 of product 2 with a tenth off.
    void check(qint64 fis, const QString& dep, const QString& table, const QString& kind)
    {
        // Every check totals 24.5: 20 for product 1 plus 5 less its tenth off, 4.5, for product 2.
        exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TARIH,TOPLAM) "
                            "VALUES (?,?,?,?,?,24.5)"),
             {fis, dep, table, kind, kToday.addDays(-1).toString(Qt::ISODate)});
        // Both lines carry the same check number, so each check adds two ADSSATIR rows and the
        // four fixture checks make eight.
        exec(
            QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR,INDORAN) "
                           "VALUES (?,1,2,10,20,0),(?,2,1,5,5,0.1)"),
            {fis, fis});
    }

    // The answers are queued in the order the report asks: the password, the notice, and for all
    // departments a further confirmation. The run is for department 01, and the X report text
    // given here ends up in the XRAP row.
    ZReport::Outcome run(const QStringList& answers, bool all = false)
    {
        for (const QString& a : answers)
            system.ui().queueAnswer(a);
        return report.Run({QStringLiteral("01"), all}, QStringLiteral("X RAPORU METNI"));
    }

    // Nothing of department 01's day has moved.
    void untouched()
    {
        // The state before any run: four checks with eight lines, nothing archived, no X report
        // row and no stock slip.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ADISYON")), 4);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR")), 8);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM XRAP")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DEPOFIS")), 0);
    }

    QString reportFileText()
    {
        QFile f(report.reportFile());
        // Gives an empty string when the report named no file or the file cannot be opened.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QString errorLogText()
    {
        QFile f(sys().errorLog().filePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    bool shown(const QString& start)
    {
        // Matches on the start of the text, so a message with details appended after it still
        // counts as shown.
        for (const QString& t : system.ui().shownTexts())
            if (t.startsWith(start))
                return true;
        return false;
    }
};

} // namespace

class TestZReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneDepartmentLeavesAnotherUntouched()
    {
        ZFixture f;
        // "582" passes the password prompt and "ok" accepts the notice. A wrong password or a
        // cancelled notice stops the run before it writes anything.
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Completed);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='01'")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='02'")), 1);
        // Only the bar's two lines remain. All three of 01's checks, open check 3 included, move
        // to the archive with their six lines.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR")), 2);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV WHERE DEPKODU='01'")), 3);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV")), 3);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FSSTRARV")), 6);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM XRAP WHERE DEPT='01' AND "
                                        "XRAP='X RAPORU METNI'")),
                 1);

        // Sales and wastage (either spelling) each get a slip per warehouse,
        // with distinct numbers and the discounted price.
        QStringList slips;
        // Renders each slip as kind, warehouse, amount and department, in slip number order.
        f.db().forEachRow(QStringLiteral("SELECT ISLEM,CDEPOID,TTUTAR,SDEPART FROM DEPOFIS "
                                         "ORDER BY DEPOFISID"),
                          {}, [&slips](const QVariantList& r) {
                              slips << QStringLiteral("%1 %2 %3 %4")
                                           .arg(r[0].toString(), r[1].toString())
                                           .arg(r[2].toDouble())
                                           .arg(r[3].toString());
                          });
        // Warehouse 11's sales slip is 20 from each of checks 1 and 3, making 40. Warehouse 12
        // gets the discounted 4.5 twice, making 9. Wastage check 2 gives 20 and 4.5 under ZAYI.
        QCOMPARE(slips,
                 (QStringList{QStringLiteral("SATIS 11 40 01"), QStringLiteral("SATIS 12 9 01"),
                              QStringLiteral("ZAYI 11 20 01"), QStringLiteral("ZAYI 12 4.5 01")}));
        // Four rows with four distinct numbers: no two slips share a number. Six slip lines match
        // the six archived check lines, one each.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(DISTINCT DEPOFISID) FROM DEPOFIS")), 4);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DEPOFISISL")), 6);

        // The day stays open while the bar has a check.
        QCOMPARE(f.sys().programDate(), kToday.addDays(-1));
        // No not-completed mark in the report file means the run went to its end.
        QVERIFY(!f.reportFileText().contains(ZReport::notCompletedMark()));
        // A one-department report file is named starting with the department code.
        QVERIFY(QFileInfo(f.report.reportFile()).fileName().startsWith(QStringLiteral("01")));
        QFile xml(f.report.lineXmlFile());
        QVERIFY(xml.open(QIODevice::ReadOnly));
        // The lines export holds one ROW per archived line, six here.
        QCOMPARE(xml.readAll().count("<ROW>"), 6);

        // A second run on the emptied department finds nothing to book.
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Completed);
        // The slip count is still four, so the empty department produced no new slip.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DEPOFIS")), 4);
    }

    void allDepartmentsCloseTheDay()
    {
        ZFixture f;
        // With integration set to 1, the test expects the counter of 03 under "Fis Noları", set
        // here to 57, to be back at "0" once the day closes.
        f.sys().config().WriteConfig(QStringLiteral("Entegrasyon"),
                                     QStringLiteral("Otel/Restoran/Uye (0/1/2)"),
                                     QStringLiteral("1"));
        f.sys().config().WriteConfig(QStringLiteral("Fis Noları"), QStringLiteral("03"),
                                     QStringLiteral("57"));
        // The third answer, "yes", confirms the run for every department.
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok"), QStringLiteral("yes")}, true),
                 ZReport::Outcome::Completed);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV")), 4);
        // The bar's single sale check books its own two slips, one per warehouse of department 02.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DEPOFIS WHERE SDEPART='02'")), 2);
        // No check is left anywhere, so the day closes and the program date moves to the clock's
        // date.
        QCOMPARE(f.sys().programDate(), kToday);
        QCOMPARE(
            f.sys().config().ReadConfig(QStringLiteral("Fis Noları"), QStringLiteral("03"), {}),
            QStringLiteral("0"));
        QVERIFY(f.shown(QStringLiteral("Gün Kapatıldı ; Program Tarihi :15.05.2024")));
        // A run for every department names its report file starting with GX rather than a
        // department code.
        QVERIFY(QFileInfo(f.report.reportFile()).fileName().startsWith(QStringLiteral("GX")));
    }

    // Refusals before anything starts change nothing.
    void declinedBeforeStart_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("all");
        // "583" is not the accepted password, so the run ends at the first prompt.
        QTest::newRow("wrong password") << QStringList{QStringLiteral("583")} << false;
        QTest::newRow("notice cancelled")
            << QStringList{QStringLiteral("582"), QStringLiteral("cancel")} << false;
        QTest::newRow("all departments declined")
            << QStringList{QStringLiteral("582"), QStringLiteral("ok"), QStringLiteral("no")}
            << true;
    }
    void declinedBeforeStart()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, all);
        ZFixture f;
        // Every refusal ends with NotStarted and no report file named at all.
        QCOMPARE(f.run(answers, all), ZReport::Outcome::NotStarted);
        f.untouched();
        QVERIFY(f.report.reportFile().isEmpty());
    }

    void failingArchiveRollsEverythingBack()
    {
        ZFixture f;
        f.exec(QStringLiteral("DROP VIEW TUMADSSTR"));
        // Without the archive lines table the archive step fails inside the unit of work, so every
        // earlier write must be undone with it.
        f.exec(QStringLiteral("DROP TABLE FSSTRARV"));
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Failed);
        f.untouched();
        QVERIFY(f.shown(ZReport::failedText()));
        // A report file is still written, and it begins with the not-completed mark.
        QVERIFY(f.reportFileText().startsWith(ZReport::notCompletedMark()));
        // The checks export is either unnamed or not on disk.
        QVERIFY(!QFile::exists(f.report.checkXmlFile()) || f.report.checkXmlFile().isEmpty());
    }

    // The export fails halfway (the lines' file cannot be written): the open
    // checks the run deleted, the archive and everything else come back, the
    // half-written file goes, and the .ZRP file keeps its mark.
    void failingXmlRollsEverythingBack()
    {
        ZFixture f;
        // With this setting open checks are deleted at Z time. The rollback must therefore also
        // bring back check 3, which the run removed without archiving.
        f.sys().config().WriteConfig(QStringLiteral("X Raporu"),
                                     QStringLiteral("Z Raporu Alınırken Açık Adisyonları Sil"),
                                     QStringLiteral("1"));
        const QDir xml(f.sys().folder().ensureFolder(QStringLiteral("XML")));
        // Named as the lines export would be under the pinned clock (department 01, date 15052024,
        // time 233005) plus .part. A directory of that name stops the file from being written.
        const QString blocker = QStringLiteral("ADSSATIR0115052024233005.XML.part");
        QVERIFY(xml.mkpath(blocker));
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Failed);
        f.untouched();
        // Even with the archive step passed, its lines are gone again after the failure.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FSSTRARV")), 0);
        // The failure text is followed by a carriage return and the reason.
        QVERIFY(f.shown(ZReport::failedText() + QStringLiteral("\rXML dosyası yazılamadı")));
        QVERIFY(f.reportFileText().startsWith(ZReport::notCompletedMark()));
        // No file is left behind; the blocker is a directory, so QDir::Files does not list it.
        QCOMPARE(xml.entryList(QDir::Files), QStringList());
        QCOMPARE(f.sys().programDate(), kToday.addDays(-1));

        // Nothing of the failed run stands in the way of the next one.
        QVERIFY(QDir(xml.filePath(blocker)).removeRecursively());
        // With the blocker gone, the same day goes through.
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Completed);
        // Two checks are archived, because open check 3 is deleted under the setting.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV")), 2);
        // Two files are written: the lines export and the checks export.
        QCOMPARE(xml.entryList(QDir::Files).size(), 2);
    }

    // A slip number the counter hands out that a slip already carries, of
    // today, of an earlier day or of the last run, is passed over: the new
    // slips take fresh numbers and no line joins an old slip.
    void slipNumbersAreNeverReused_data()
    {
        QTest::addColumn<QString>("takenBy");
        QTest::newRow("slip of today") << QStringLiteral("today");
        QTest::newRow("slip of an earlier day") << QStringLiteral("earlier");
        QTest::newRow("slips of the last run") << QStringLiteral("last run");
    }
    void slipNumbersAreNeverReused()
    {
        QFETCH(QString, takenBy);
        ZFixture f;
        // Replaces the DEPOFIS counter row, so the next slip the run takes starts from next; with
        // 10, a first run numbers its slips from 10.
        const auto counterAt = [&f](qint64 next) {
            f.exec(QStringLiteral("DELETE FROM SAYACLAR WHERE TABLENAME='DEPOFIS'"));
            f.exec(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('DEPOFIS',?)"),
                   {next});
        };
        // Collects the slip numbers matching a WHERE clause, in ascending order.
        const auto ids = [&f](const QString& where) {
            QList<qint64> out;
            f.db().forEachRow(
                QStringLiteral("SELECT DEPOFISID FROM DEPOFIS WHERE %1 ORDER BY DEPOFISID")
                    .arg(where),
                {}, [&out](const QVariantList& r) { out << r[0].toLongLong(); });
            return out;
        };
        counterAt(10);
        if (takenBy == QLatin1String("last run")) {
            QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}),
                     ZReport::Outcome::Completed);
            // The first run's four slips take 10 to 13.
            QCOMPARE(ids(QStringLiteral("1=1")), (QList<qint64>{10, 11, 12, 13}));
            // A counter restored from an older backup starts over.
            counterAt(10);
            // The counter is back at 10 while 10 to 13 are in use. Sale check 5 of 01 needs two
            // new slips.
            f.check(5, QStringLiteral("01"), QStringLiteral("Z5"), QStringLiteral("SATIS"));
        } else {
            // Forty days back, so the clash is with a slip outside the day being closed.
            const QDate on = takenBy == QLatin1String("today") ? kToday : kToday.addDays(-40);
            // Manual slips 10 and 11 hold the first two numbers the counter will hand out.
            f.exec(QStringLiteral("INSERT INTO DEPOFIS (DEPOFISID,TARIH,ISLEM) VALUES "
                                  "(10,?,'ELLE'),(11,?,'ELLE')"),
                   {on.toString(Qt::ISODate), on.toString(Qt::ISODate)});
        }
        const QList<qint64> before = ids(QStringLiteral("1=1"));
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Completed);
        const QList<qint64> all = ids(QStringLiteral("1=1"));
        QList<qint64> fresh;
        for (qint64 id : all) {
            // A number present twice among the rows the run added fails here.
            QVERIFY2(!fresh.contains(id), "a slip number was handed out twice");
            if (!before.contains(id))
                fresh << id;
        }
        QVERIFY(!fresh.isEmpty());
        // New numbers come after every number already on a slip.
        QVERIFY(fresh.first() > before.last());
        if (takenBy != QLatin1String("last run")) {
            // With 10 and 11 taken, the four slips take 12 to 15. No slip line under 12 means no
            // line was added to the manual slips.
            QCOMPARE(fresh, (QList<qint64>{12, 13, 14, 15}));
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DEPOFISISL WHERE DEPOFISID<12")),
                     0);
        } else {
            // With 10 to 13 taken, check 5's two slips get 14 and 15. The eight lines are six from
            // the first run plus two new ones.
            QCOMPARE(fresh, (QList<qint64>{14, 15}));
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DEPOFISISL")), 8);
        }
    }

    void failingStockStep_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("completes");
        // The answer to the question asked once the stock step fails: "yes" cancels the whole run,
        // "no" goes on without slips.
        QTest::newRow("cancel the run") << QStringLiteral("yes") << false;
        QTest::newRow("go on without slips") << QStringLiteral("no") << true;
    }
    void failingStockStep()
    {
        QFETCH(QString, answer);
        QFETCH(bool, completes);
        ZFixture f;
        // Without the slip lines table, writing slip lines fails after slip headers may already be
        // in place.
        f.exec(QStringLiteral("DROP TABLE DEPOFISISL"));
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok"), answer}),
                 completes ? ZReport::Outcome::Completed : ZReport::Outcome::Failed);
        // In both cases no slip header survives.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DEPOFIS")), 0);
        if (completes) {
            // Going on leaves only the bar's check; 01's three checks are archived and one X
            // report is written.
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON")), 1);
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV")), 3);
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM XRAP")), 1);
            // The failing SQL is logged, labelled differently from the cancelled case below.
            QVERIFY(f.errorLogText().contains(QStringLiteral("Z Raporu Hatali SQL :")));
            QVERIFY(!f.reportFileText().contains(ZReport::notCompletedMark()));
        } else {
            f.untouched();
            QVERIFY(f.errorLogText().contains(QStringLiteral("Z Raporu Iptal Hatali SQL :")));
            QVERIFY(f.shown(ZReport::failedText()));
            QVERIFY(f.reportFileText().startsWith(ZReport::notCompletedMark()));
        }
    }

    void archiveOffStillDeletesAndExports()
    {
        ZFixture f;
        f.sys().config().WriteConfig(QStringLiteral("Z Raporu"),
                                     QStringLiteral("Adisyonları Arsive Kaydet"),
                                     QStringLiteral("0"));
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Completed);
        // With archiving off, 01's checks are still deleted.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON")), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV")), 0);
        QFile xml(f.report.checkXmlFile());
        QVERIFY(xml.open(QIODevice::ReadOnly));
        // The checks export still holds one ROW for each of 01's three checks.
        QCOMPARE(xml.readAll().count("<ROW>"), 3);
    }

    // The designed report reads the XRAP row the run has just written; a
    // missing layout is created for the outlet to design.
    void designedReportAfterTheCommit()
    {
        ZFixture f;
        f.sys().config().WriteConfig(QStringLiteral("X Raporu"),
                                     QStringLiteral("01Nolu Departmanda X Raporunu Grafik Yazdir"),
                                     QStringLiteral("1"));
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Completed);
        // On failure, the report's own error text is printed.
        QVERIFY2(f.report.designedReport().ok(), qPrintable(f.report.designedReport().error));
        QVERIFY(!f.report.designedReport().layoutPath.isEmpty());
    }

    // Another terminal rings up on a check of the day while the run is
    // between its archive and its deletion: the run fails whole rather than
    // delete what it did not archive.
    void checkChangedDuringTheRun()
    {
        // With the embedded database this scenario cannot arise, so the test runs only on
        // Postgres.
        if (!TestSystem::onPostgres())
            QSKIP("one writer holds the embedded file for the whole run");
        ZFixture f;
        ScriptedInteraction otherUi;
        // A second terminal, KASA2, with its own scripted UI and its own connection.
        const auto other = f.system.another(otherUi, QStringLiteral("KASA2"));
        // Just before the first statement that deletes ADSSATIR rows, the other terminal adds a
        // line of 10 to check 1. It also raises that check's total from 24.5 to 34.5.
        struct Meddler : StatementObserver
        {
            TNorvaneDB* other = nullptr;
            bool done = false;
            void beforeStatement(TNorvaneDB&, const QString& sql) override
            {
                // done limits the meddling to one time, so the second run below is left alone.
                if (done || !sql.startsWith(QLatin1String("DELETE FROM ADSSATIR")))
                    return;
                done = true;
                other->execute(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,"
                                              "BIRIMFIYAT,TUTAR) VALUES (1,1,1,10,10)"));
                other->execute(QStringLiteral("UPDATE ADISYON SET TOPLAM=34.5 WHERE FISCOUNTER=1"));
            }
            void afterStatement(TNorvaneDB&, const QString&, qint64, bool) override {}
        } meddler;
        meddler.other = &other->DB();
        f.db().setObserver(&meddler);
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Failed);
        // The observer is detached before the second run and the counts.
        f.db().setObserver(nullptr);
        QVERIFY(meddler.done);
        QVERIFY(f.shown(ZReport::failedText()));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON")), 4);
        // Nine lines: the fixture's eight plus the other terminal's, kept because the run rolled
        // back.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR")), 9);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV")), 0);
        // Once the terminal has finished, the run goes through.
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Completed);
        // Seven archived lines: check 1's three plus two each for checks 2 and 3.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FSSTRARV")), 7);
    }

    void openChecksDeletedWhenAsked()
    {
        ZFixture f;
        f.sys().config().WriteConfig(QStringLiteral("X Raporu"),
                                     QStringLiteral("Z Raporu Alınırken Açık Adisyonları Sil"),
                                     QStringLiteral("1"));
        QCOMPARE(f.run({QStringLiteral("582"), QStringLiteral("ok")}), ZReport::Outcome::Completed);
        // Open check 3 is deleted without being archived, leaving the two closed checks in the
        // archive.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV")), 2);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV WHERE FISCOUNTER=3")), 0);
    }
};

QTEST_GUILESS_MAIN(TestZReport)
#include "tst_zreport.moc"
