// kavro-test: db
// The X report window without its widgets: the time window the terminal
// keeps, the password and the buttons it opens, filing, printing, the filed
// Z reports (and no file from outside their folder), and the Z report with
// its progress in the caption.
#include "data/configstore.h"
#include "data/passwordhasher.h"
#include "data/programfolder.h"
#include "data/scriptedinteraction.h"
#include "data/systemdatamodule.h"
#include "printing/outputrouter.h"
#include "printing/tfcikti.h"
#include "terminal/xreportdesk.h"
#include "terminalfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

using Button = XReportDesk::Button;
const QList<Button> kButtons = {Button::Print, Button::ZReport, Button::File,
                                Button::ZReportSecond};

struct DeskFixture : TerminalFixture
{
    QStringList captions;
    QList<std::pair<QString, QString>> printed; // text, job title
    bool printerWorks = true;

    DeskFixture()
    {
        QVERIFY(start());
        QVERIFY(login());
        // 01: a cash sale at 07:00 and a card sale at 09:00, both with a
        // receipt, a staff check and a cash sale without a receipt; 02: a
        // sale of its own.
        closed(1, QStringLiteral("01"), QStringLiteral("SATIS"), QTime(7, 0), 10, 0, 1);
        closed(2, QStringLiteral("01"), QStringLiteral("SATIS"), QTime(9, 0), 0, 20, 1);
        closed(3, QStringLiteral("01"), QStringLiteral("PERSONEL"), QTime(10, 0), 0, 5, 0);
        closed(4, QStringLiteral("01"), QStringLiteral("SATIS"), QTime(12, 0), 30, 0, 0);
        closed(5, QStringLiteral("02"), QStringLiteral("SATIS"), QTime(11, 0), 400, 0, 1);
        desk().setCaptionChanged([this](const QString& c) { captions << c; });
        desk().setPrinter([this](const QString& text, const QString& title, QString* error) {
            if (!printerWorks) {
                *error = QStringLiteral("Sayfa yazıcısı yok");
                return false;
            }
            printed << std::pair{text, title};
            return true;
        });
    }

    XReportDesk& desk() { return terminal->xReport(); }

    void closed(int fis, const QString& dept, const QString& kind, const QTime& at, double cash,
                double card, int receipted)
    {
        const double total = cash + card;
        exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,KSAATI,TUR,"
                            "TOPLAM,ONAKIT,OKK,KISI,FISLI,MUSTERIKODU,MUSTERIADI) "
                            "VALUES (?,?,?,?,?,?,?,?,?,1,?,'P1','Personel')"),
             {fis, dept, QStringLiteral("Z%1").arg(fis), clock.date(), QDateTime(clock.date(), at),
              kind, total, cash, total - cash, receipted});
        exec(
            QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR,INDORAN) "
                           "VALUES (?,1,1,?,?,0)"),
            {fis, total, total});
    }

    // The X report run with `password` typed.
    bool run(const QString& password = QString())
    {
        ui().queueAnswer(password);
        return desk().Run();
    }
    bool anyButton()
    {
        for (Button b : kButtons)
            if (desk().enabled(b))
                return true;
        return false;
    }
    bool allButtons()
    {
        for (Button b : kButtons)
            if (!desk().enabled(b))
                return false;
        return true;
    }
    bool has(const QString& line) { return desk().text().split(QLatin1Char('\n')).contains(line); }
    // A line of the report with its runs of blanks made one.
    QString line(const QString& start)
    {
        for (const QString& l : desk().text().split(QLatin1Char('\n')))
            if (l.startsWith(start))
                return l.simplified();
        return {};
    }
    QString zrap() { return sys().folder().ensureFolder(QStringLiteral("ZRAP")); }
};

const QString kStaffList = QStringLiteral("PERSONEL  ODENMEZ IKRAM TOPLAMI");

} // namespace

class TestXReportDesk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Prefilled the first time; afterwards what was confirmed last, also in
    // the next window; a bad edit is the day's end. Every department only
    // while its window is open.
    void timeWindowAndScopeStayWithTheTerminal()
    {
        DeskFixture f;
        XReportDesk& d = f.desk();
        QCOMPARE(d.fromText(), QStringLiteral("00:00"));
        QCOMPARE(d.toText(), QStringLiteral("23:59"));
        d.Start(false);
        d.SetWindow(QStringLiteral("08:00"), QStringLiteral("99:99"));
        QCOMPARE(d.toText(), QStringLiteral("23:59:00"));
        d.Close();

        d.Start(false);
        QCOMPARE(d.fromText(), QStringLiteral("08:00:00"));
        QVERIFY(f.run());
        // The 07:00 sale is outside: the card sale alone was collected.
        QCOMPARE(f.line(QStringLiteral("K KARTI")), QStringLiteral("K KARTI : 20,00 100"));
        QVERIFY(!f.desk().text().contains(QStringLiteral("10,00")));
        d.Close();

        f.state.mainMenuVisible = true;
        QVERIFY(f.terminal->ChooseMenuItem(QStringLiteral("Genel X Raporu")));
        QVERIFY(d.isOpen() && d.allDepartments());
        QCOMPARE(d.scopeName(), QStringLiteral("Genel X Raporu"));
        d.SetWindow(QStringLiteral("00:00"), QStringLiteral("23:59"));
        QVERIFY(f.run());
        QVERIFY(f.has(QStringLiteral("Genel X Raporu")));
        QVERIFY(f.desk().text().contains(QStringLiteral("400,00")));
        d.Close();
        QVERIFY(f.terminal->ChooseMenuItem(QStringLiteral("XRaporu")));
        QVERIFY(!d.allDepartments());
        QCOMPARE(d.scopeName(), QStringLiteral("RESTORAN"));
    }

    // The receipted-only password, the full one, a wrong entry and a
    // cancelled dialog; a refusal greys the four buttons again.
    void passwordsDecideTheReportAndTheButtons_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("outcome"); // 0 refused, 1 receipted only, 2 full
        QTest::newRow("receipted") << QStringLiteral("11") << 1;
        QTest::newRow("full") << QStringLiteral("22") << 2;
        QTest::newRow("wrong") << QStringLiteral("33") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("cancel") << QStringLiteral("cancel") << 0;
    }
    void passwordsDecideTheReportAndTheButtons()
    {
        QFETCH(QString, typed);
        QFETCH(int, outcome);
        DeskFixture f;
        f.setConfig(QStringLiteral("QPOS"), QStringLiteral("X Raporu Sadece Fişli"),
                    PasswordHasher::hash(QStringLiteral("11")));
        f.setConfig(QStringLiteral("QPOS"), QStringLiteral("X Raporu"),
                    PasswordHasher::hash(QStringLiteral("22")));
        f.desk().Start(false);
        QVERIFY(f.run(QStringLiteral("22")));
        QVERIFY(f.allButtons());

        QCOMPARE(f.run(typed), outcome != 0);
        QCOMPARE(f.allButtons(), outcome != 0);
        QCOMPARE(f.anyButton(), outcome != 0);
        const QStringList shown = f.ui().shownTexts();
        QCOMPARE(shown.last() == u"Yetkiniz Yok", outcome == 0 && typed != u"cancel");
        QCOMPARE(shown.count(QStringLiteral("X Raporu Şifresini Giriniz")), 2);
        if (outcome == 1) {
            // Only the check with a receipt; no staff list.
            QVERIFY(f.desk().receiptedOnly());
            QCOMPARE(f.line(QStringLiteral("NAKIT")), QStringLiteral("NAKIT : 10,00 33"));
            QVERIFY(!f.has(kStaffList));
        } else if (outcome == 2) {
            QCOMPARE(f.line(QStringLiteral("NAKIT")), QStringLiteral("NAKIT : 40,00 67"));
            QVERIFY(f.has(kStaffList));
        }
        // Nothing to file or print while refused.
        if (outcome == 0) {
            QVERIFY(f.desk().File().isEmpty());
            QVERIFY(!f.desk().Print());
            QVERIFY(f.printed.isEmpty());
        }
    }

    void noCheckInTheWindow()
    {
        DeskFixture f;
        f.desk().Start(false);
        f.desk().SetWindow(QStringLiteral("20:00"), QStringLiteral("21:00"));
        QVERIFY(!f.run());
        QCOMPARE(f.ui().shownTexts().last(), QStringLiteral("X Raporu Almak İçin Adisyon Yok"));
        QVERIFY(f.desk().text().isEmpty());
    }

    void filingAndPrinting()
    {
        DeskFixture f;
        f.desk().Start(false);
        QVERIFY(f.run());
        const QString path = f.desk().File();
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(f.zrap()).absoluteFilePath());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("0115052024180000.ZRP"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 f.desk().text().replace(QLatin1Char('\n'), QStringLiteral("\r\n")) +
                     QStringLiteral("\r\n"));
        QCOMPARE(f.ui().shownTexts().last(),
                 QStringLiteral("Rapor Kaydedildi : 0115052024180000.ZRP"));

        QVERIFY(f.desk().Print());
        QVERIFY(f.desk().PrintJob());
        QCOMPARE(f.printed.size(), 2);
        QCOMPARE(f.printed[0], std::pair(f.desk().text(), QString()));
        QCOMPARE(f.printed[1], std::pair(f.desk().text(), QStringLiteral("X RAPORU")));
        f.printerWorks = false;
        QVERIFY(!f.desk().Print());
        QCOMPARE(f.ui().shownTexts().last(), QStringLiteral("Sayfa yazıcısı yok"));
    }

    // "Eski Z Raporu": the password, then a file of ZRAP, newest first; a
    // path that leads out of ZRAP is refused however it is written.
    void filedReports_data()
    {
        QTest::addColumn<QString>("password"); // typed; the stored one is "77"
        QTest::addColumn<QString>("path");     // "" chooses from the list
        QTest::addColumn<bool>("loaded");
        QTest::newRow("listed") << QStringLiteral("77") << QString() << true;
        QTest::newRow("wrong password") << QStringLiteral("78") << QString() << false;
        QTest::newRow("inside") << QStringLiteral("77") << QStringLiteral("0110052024.ZRP") << true;
        QTest::newRow("climbs out")
            << QStringLiteral("77") << QStringLiteral("../outside.ZRP") << false;
        QTest::newRow("absolute") << QStringLiteral("77") << QStringLiteral("@/outside.ZRP")
                                  << false;
        QTest::newRow("link out") << QStringLiteral("77") << QStringLiteral("link.ZRP") << false;
        QTest::newRow("not a report")
            << QStringLiteral("77") << QStringLiteral("notes.txt") << false;
    }
    void filedReports()
    {
        QFETCH(QString, password);
        QFETCH(QString, path);
        QFETCH(bool, loaded);
        DeskFixture f;
        f.setConfig(QStringLiteral("Sistem"), QStringLiteral("Eski Z Raporları Şifresi"),
                    PasswordHasher::hash(QStringLiteral("77")));
        const QDir zrap(f.zrap());
        QTemporaryDir outside;
        const auto write = [](const QString& file, const QByteArray& bytes) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        };
        write(zrap.filePath(QStringLiteral("0110052024.ZRP")), "ESKİ RAPOR\r\nSATIR 2\r\n");
        write(zrap.filePath(QStringLiteral("notes.txt")), "not");
        write(QDir(f.sys().folder().root()).filePath(QStringLiteral("outside.ZRP")), "DIŞARI");
        write(QDir(outside.path()).filePath(QStringLiteral("outside.ZRP")), "DIŞARI");
        QVERIFY(QFile::link(QDir(outside.path()).filePath(QStringLiteral("outside.ZRP")),
                            zrap.filePath(QStringLiteral("link.ZRP"))));
        path.replace(QLatin1Char('@'), outside.path());

        f.desk().Start(false);
        QVERIFY(f.run());
        const QString report = f.desk().text();
        if (path.isEmpty()) {
            // The link is the newest file; the old report is chosen by name.
            QCOMPARE(f.desk().filedReports(),
                     (QStringList{QStringLiteral("link.ZRP"), QStringLiteral("0110052024.ZRP")}));
            f.ui().queueAnswer(password);
            f.ui().queueAnswer(QStringLiteral("0110052024.ZRP"));
            QCOMPARE(f.desk().OpenFiledReport(), loaded);
            // A wrong password: nothing happens, not even the list.
            QCOMPARE(f.ui().pendingAnswers(), loaded ? 0 : 1);
        } else {
            QVERIFY(!f.desk().LoadFiledReport(path)); // no password given yet
            f.ui().queueAnswer(password);
            QVERIFY(f.desk().UnlockFiledReports());
            QCOMPARE(f.desk().LoadFiledReport(path), loaded);
            if (!loaded)
                QCOMPARE(f.ui().shownTexts().last(), XReportDesk::outsideText());
            QVERIFY(!f.desk().LoadFiledReport(path)); // one password, one file
        }
        QCOMPARE(f.desk().text(), loaded ? QStringLiteral("ESKİ RAPOR\nSATIR 2") : report);
        // A filed report is neither filed again nor closed into a Z report.
        QCOMPARE(f.allButtons(), !loaded);
    }

    // "&Z Raporu" with the report in the view: the progress of the stock
    // step, then "Z Raporu"; the day is gone and a second Z needs a new X.
    void zReportFromTheWindow()
    {
        DeskFixture f;
        f.desk().Start(false);
        QCOMPARE(f.desk().RunZ(), ZReport::Outcome::NotStarted); // no password yet
        QVERIFY(f.ui().shownTexts().isEmpty());
        QVERIFY(f.run());
        f.ui().queueAnswer(QStringLiteral("581"));
        QCOMPARE(f.desk().RunZ(), ZReport::Outcome::NotStarted);
        QCOMPARE(f.desk().caption(), QStringLiteral("X Raporu"));

        f.ui().queueAnswer(QStringLiteral("582"));
        f.ui().queueAnswer(QStringLiteral("ok"));
        QCOMPARE(f.desk().RunZ(), ZReport::Outcome::Completed);
        QCOMPARE(f.captions, (QStringList{QStringLiteral("X Raporu"),
                                          QStringLiteral("SATIS   Fişleri İşleniyor"),
                                          QStringLiteral("PERSONEL   Fişleri İşleniyor"),
                                          QStringLiteral("Z Raporu")}));
        QCOMPARE(f.desk().caption(), QStringLiteral("Z Raporu"));
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='01'"))
                     .toInt(),
                 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(), 1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT XRAP FROM XRAP WHERE DEPT='01'")).toString(),
                 f.desk().text());
        QVERIFY(!f.anyButton());
        QCOMPARE(f.desk().RunZ(), ZReport::Outcome::NotStarted);
    }

    // "X Raporu Ac" and the menu's "Eski X Raporları" (no password there):
    // the report output window.
    void outputWindow()
    {
        DeskFixture f;
        QList<std::pair<QString, QStringList>> shown;
        OutputRouter::setWindowPresenter([&shown](TFCikti& w) {
            shown << std::pair{w.caption(), w.lines()};
        });
        f.desk().Start(false);
        QVERIFY(f.run());
        f.desk().ShowInOutputWindow();
        const QString filed = f.desk().File();
        f.state.mainMenuVisible = true;
        f.ui().queueAnswer(QFileInfo(filed).fileName());
        QVERIFY(!f.terminal->ChooseMenuItem(QStringLiteral("Eski X Raporları")));
        OutputRouter::setWindowPresenter({});
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].first, QStringLiteral("X RAPORU"));
        QCOMPARE(shown[0].second, f.desk().text().split(QLatin1Char('\n')));
        QCOMPARE(shown[1], std::pair(QFileInfo(filed).fileName(), shown[0].second));
    }

    // The operations menu's "X Raporu" asks the waiter's right first.
    void theMenuButtonAsksTheRight()
    {
        DeskFixture f;
        QVERIFY(!f.desk().StartFromOptions());
        QVERIFY(!f.desk().isOpen());
        f.allowed << XReportDesk::right();
        QVERIFY(f.desk().StartFromOptions());
        QVERIFY(f.desk().isOpen() && !f.desk().allDepartments());
        QCOMPARE(f.asked,
                 (QStringList{QStringLiteral("X RAPORU AL"), QStringLiteral("X RAPORU AL")}));
    }
};

QTEST_GUILESS_MAIN(TestXReportDesk)
#include "tst_xreportdesk.moc"
