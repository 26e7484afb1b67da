// kavro-test: gui
// The X report's two windows by touch: the time window dialog (the keypad
// types into the edit touched last, "Sil", a bad time becomes the day's end)
// and the report window (the run on opening, the buttons a wrong password
// greys, the Z report's caption), every target reachable at 470 × 604.
#include "data/scriptedinteraction.h"
#include "support/touchscreen.h"
#include "terminal/terminalfixture.h"
#include "terminal/xreportdesk.h"
#include "ui/terminal/xreporttimedialog.h"
#include "ui/terminal/xreportwindow.h"
#include "ui/touch/numerickeypad.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Starts and logs in the terminal, then inserts one open check (counter 1, department 01, table
// Z1, total 25 in cash, two people) dated on the fixture clock's day at 12:00, with one line of 1
// × 25. The shown 470 × 604 parent is the area every touch target must fit inside.
struct WindowFixture : TerminalFixture
{
    QWidget screen;

    WindowFixture()
    {
        // A failed QVERIFY records the failure and returns from the constructor, so the rows and
        // the screen are then skipped.
        QVERIFY(start());
        QVERIFY(login());
        exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,KSAATI,TUR,"
                            "TOPLAM,ONAKIT,KISI,FISLI) VALUES (1,'01','Z1',?,?,'SATIS',25,25,2,1)"),
             {clock.date(), QDateTime(clock.date(), QTime(12, 0))});
        exec(
            QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR,INDORAN) "
                           "VALUES (1,1,1,25,25,0)"));
        screen.setGeometry(100, 50, 470, 604);
        screen.show();
    }

    XReportDesk& desk() { return terminal->xReport(); }
    // Runs a touch at once; it is given to XReportWindow as the way its actions are run.
    static void direct(const std::function<void()>& touch) { touch(); }

    // Taps one keypad key per character, so the ':' in a time needs its own key.
    void type(NumericKeypad* keys, const QString& keysInOrder)
    {
        for (const QChar k : keysInOrder)
            touchTap(keys->key(QString(k)));
    }
};

} // namespace

class TestXReportWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeWindowDialog()
    {
        WindowFixture f;
        f.desk().Start(false);
        XReportTimeDialog dialog(f.desk(), &f.screen);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        KAVRO_VERIFY_TOUCHABLE(&dialog, f.screen.geometry());
        QCOMPARE(dialog.headingLabel()->text(),
                 QStringLiteral("X Raporu Saat Aralığını Giriniz..."));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("department"))->text(),
                 QStringLiteral("RESTORAN"));
        QCOMPARE(dialog.fromEdit()->text(), QStringLiteral("00:00"));
        QCOMPARE(dialog.toEdit()->text(), QStringLiteral("23:59"));

        NumericKeypad* keys = dialog.keypad();
        // The start edit is the keypad's first target; "Sil" clears it, so the typed keys give
        // "08:30" rather than extending "00:00".
        touchTap(keys->key(QStringLiteral("Sil")));
        f.type(keys, QStringLiteral("08:30"));
        QCOMPARE(dialog.fromEdit()->text(), QStringLiteral("08:30"));
        // A tap on the end time moves the keys there.
        touchTap(dialog.toEdit());
        // QTRY waits for the target change, which may need events to be processed after the tap.
        QTRY_COMPARE(keys->target(), dialog.toEdit());
        touchTap(keys->key(QStringLiteral("Sil")));
        QVERIFY(dialog.toEdit()->text().isEmpty());
        // The keys now go only to the end edit, so typing there leaves the start time as it was.
        f.type(keys, QStringLiteral("25:61"));
        QCOMPARE(dialog.fromEdit()->text(), QStringLiteral("08:30"));

        QSignalSpy done(&dialog, &QDialog::accepted);
        // Confirming accepts the dialog once and rewrites both edits with seconds; the end "25:61"
        // is not a valid time and becomes 23:59. The desk keeps 08:30 to 23:59.
        touchTap(dialog.button(QStringLiteral("&Raporu Hazırla")));
        QCOMPARE(done.count(), 1);
        QCOMPARE(dialog.fromEdit()->text(), QStringLiteral("08:30:00"));
        QCOMPARE(dialog.toEdit()->text(), QStringLiteral("23:59:00"));
        QCOMPARE(f.desk().from(), QTime(8, 30));
        QCOMPARE(f.desk().to(), QTime(23, 59));

        // The next dialog starts from what was confirmed; a start that is
        // not a time is the day's start.
        XReportTimeDialog next(f.desk(), &f.screen);
        // A new dialog on the same desk starts from the confirmed start, and prepare turns a start
        // that is not a time into 00:00:00.
        QCOMPARE(next.fromEdit()->text(), QStringLiteral("08:30:00"));
        next.fromEdit()->setText(QStringLiteral("ab"));
        next.prepare();
        QCOMPARE(next.fromEdit()->text(), QStringLiteral("00:00:00"));
    }

    void reportWindow()
    {
        WindowFixture f;
        f.desk().Start(false);
        // The empty answer is taken by the password prompt of the run made on opening; the QTRY
        // below waits for that run to fill the view with the desk's text.
        f.ui().queueAnswer(QString()); // the password of the opening run
        XReportWindow window(f.desk(), &WindowFixture::direct, &f.screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!window.view()->toPlainText().isEmpty());
        KAVRO_VERIFY_TOUCHABLE(&window, f.screen.geometry());
        QCOMPARE(window.headingLabel()->text(), QStringLiteral("X Raporu"));
        QCOMPARE(window.view()->toPlainText(), f.desk().text());
        QVERIFY(window.view()->isReadOnly());
        QVERIFY(QFontInfo(window.view()->font()).fixedPitch());
        // "&Z Raporu" and "Z Raporu" are separate buttons. The lambda lists those of the four that
        // are enabled, keeping this order, so a match with four means all are enabled.
        const QStringList four = {QStringLiteral("&Yazdır"), QStringLiteral("&Z Raporu"),
                                  QStringLiteral("&Dosyala"), QStringLiteral("Z Raporu")};
        const auto enabled = [&] {
            QStringList out;
            for (const QString& b : four)
                if (window.button(b)->isEnabled())
                    out << b;
            return out;
        };
        QCOMPARE(enabled(), four);
        QVERIFY(window.action(QStringLiteral("Eski Z Raporu")));
        QCOMPARE(window.viewMenu()->actions().size(), 1);

        // With "9" as the answer to the X report's password prompt, all four buttons and the "Z
        // Raporu Al" action are disabled, and "Yetkiniz Yok" is the last text shown.
        f.ui().queueAnswer(QStringLiteral("9"));
        touchTap(window.button(QStringLiteral("&X Raporu")));
        QCOMPARE(enabled(), QStringList());
        QVERIFY(!window.action(QStringLiteral("Z Raporu Al"))->isEnabled());
        QCOMPARE(f.ui().shownTexts().last(), QStringLiteral("Yetkiniz Yok"));

        // An empty answer makes the X report run again and enables the four buttons again.
        f.ui().queueAnswer(QString());
        touchTap(window.button(QStringLiteral("&X Raporu")));
        QCOMPARE(enabled(), four);
        // The Z report takes two queued answers in this order. Afterwards the heading reads "Z
        // Raporu", the four buttons are disabled, and the fixture's check is gone from ADISYON.
        f.ui().queueAnswer(QStringLiteral("582"));
        f.ui().queueAnswer(QStringLiteral("ok"));
        touchTap(window.button(QStringLiteral("Z Raporu")));
        QCOMPARE(window.headingLabel()->text(), QStringLiteral("Z Raporu"));
        QCOMPARE(enabled(), QStringList());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(), 0);

        // Kapat closes the window through reject, seen once by the spy.
        QSignalSpy closed(&window, &QDialog::rejected);
        touchTap(window.button(QStringLiteral("&Kapat")));
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(TestXReportWindows)
#include "tst_xreportwindows.moc"
