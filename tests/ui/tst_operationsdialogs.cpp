// kavro-test: gui
// The operations menu, the check list and the reprint by card on the touch
// screen, by touches: what is enabled, that a disabled tile does nothing,
// and that every target can be hit at the terminal's 470 × 604.
#include "support/touchscreen.h"
#include "tables/tfodanosorgu.h"
#include "terminal/checkreprint.h"
#include "terminal/paymentfixture.h"
#include "ui/terminal/roomenquirydialog.h"
#include "ui/terminal/tfadsyazdir.h"
#include "ui/terminal/tfaliste.h"
#include "ui/terminal/tfiptal.h"
#include "ui/terminal/tfopsiyonlar.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/touchtile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Adds to PaymentFixture the rights the dialogs check, and a 470 × 604 screen widget that they are
// parented to and measured against.
struct ScreenFixture : PaymentFixture
{
    QWidget screen;

    ScreenFixture()
    {
        // Each right goes into `allowed`, so the dialogs find it granted.
        for (const char* right :
             {"OPSIYONLARA GIRIS", "CEK CAGIR", "KAPALI CEK CAGIR", "KUR GOR", "BASTAN YAZDIR"})
            allowed.insert(QString::fromLatin1(right));
        // The screen starts at 100,50; the touchable checks compare dialog targets with this
        // geometry.
        screen.setGeometry(100, 50, 470, 604);
        screen.show();
    }

    // A touch as the screen runs it, here without the window behind.
    static void direct(const std::function<void()>& touch) { touch(); }
};

} // namespace

class TestOperationsDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theMenuByTouch()
    {
        ScreenFixture f;
        // Orders product 301 on table 1 and leaves it unprinted.
        f.order(QStringLiteral("1"), {QStringLiteral("301")});
        QVERIFY(f.terminal->OpenOptions());
        QStringList opened;
        TFOpsiyonlar::Windows windows;
        // Only "Çek Çağır" has a window, so tiles like "X Raporu" stay disabled.
        windows.has = [](const QString& caption) { return caption == u"Çek Çağır"; };
        // Records each caption opened, in place of opening it.
        windows.open = [&opened](const QString& caption) { opened << caption; };
        TFOpsiyonlar menu(*f.terminal, windows, &ScreenFixture::direct, &f.screen);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // Every target must lie inside the screen geometry.
        KAVRO_VERIFY_TOUCHABLE(&menu, f.screen.geometry());
        QCOMPARE(menu.headingLabel()->text(), QStringLiteral("O p s i y o n l a r"));
        QCOMPARE(menu.tile(QStringLiteral("Çek Transfer"))->note(),
                 QStringLiteral("Ara Hesap Alınmadan Aktif Olmaz"));

        // An unprinted line: the list waits for the interim check; a
        // button whose window does not exist yet waits for it.
        QVERIFY(!menu.tile(QStringLiteral("Çek Çağır"))->isEnabled());
        QVERIFY(!menu.tile(QStringLiteral("X Raporu"))->isEnabled());
        QVERIFY(menu.tile(QStringLiteral("Kur Gör"))->isEnabled());
        touchTap(menu.tile(QStringLiteral("Çek Çağır")));
        touchTap(menu.tile(QStringLiteral("X Raporu")));
        QCOMPARE(opened, QStringList());
        // No rights question for CEK CAGIR means the disabled tile ran nothing.
        QCOMPARE(f.asked.count(QStringLiteral("CEK CAGIR")), 0);

        // After the interim check the next touch shows the list enabled.
        f.printLines();
        touchTap(menu.tile(QStringLiteral("Kur Gör")));
        // The "Kur Gör" touch shows one notice and leaves the menu open.
        QCOMPARE(f.notices().size(), 1);
        QVERIFY(menu.isVisible());
        QVERIFY(menu.tile(QStringLiteral("Çek Çağır"))->isEnabled());
        touchTap(menu.tile(QStringLiteral("Çek Çağır")));
        QCOMPARE(opened, QStringList{QStringLiteral("Çek Çağır")});
        QVERIFY(menu.isVisible());

        // Counts finished signals, so closing by the button shows exactly once.
        QSignalSpy closed(&menu, &QDialog::finished);
        touchTap(menu.button(QStringLiteral("&Geri Dön")));
        QCOMPARE(closed.count(), 1);
        // The terminal's operations menu state follows the dialog's close.
        QVERIFY(!f.terminal->operationsMenu().isShown());
    }

    void theListByTouch()
    {
        ScreenFixture f;
        // Forty closed checks: counters 1001 to 1040, tables Z1 to Z40, totals 10.5 × i.
        for (int i = 1; i <= 40; ++i)
            f.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TOPLAM,MODANO) "
                                  "VALUES (?,'01',?,?,'T9999')"),
                   {1000 + i, QStringLiteral("Z%1").arg(i), 10.5 * i});
        QVERIFY(f.terminal->StartOption(QStringLiteral("Kapalı Çek")));
        TFAListe list(*f.terminal, &ScreenFixture::direct, &f.screen);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        KAVRO_VERIFY_TOUCHABLE(&list, f.screen.geometry());
        QCOMPARE(list.headingLabel()->text(), QStringLiteral("Kapalı Adisyon Listesi"));
        // The newest check comes first; its note starts with the total 420 = 10.5 × 40.
        QCOMPARE(list.tile(0)->text(), QStringLiteral("Z40\n1040"));
        QCOMPARE(list.tile(0)->note(), QStringLiteral("420 T9999"));
        // "Önceki" is disabled on the first page.
        QVERIFY(!list.button(QStringLiteral("Önceki"))->isEnabled());

        touchTap(list.button(QStringLiteral("Sonraki")));
        // The second page starts at Z16, so the first page held 24 checks, Z40 to Z17, and 40 − 24
        // leaves 16.
        QCOMPARE(list.tile(0)->text(), QStringLiteral("Z16\n1016"));
        QVERIFY(!list.tile(20)->isEnabled()); // 16 checks on the last page

        // The number typed on the keypad moves the list to it.
        for (const QString& key : {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("3")})
            touchTap(list.keypad()->key(key));
        // The keypad writes into the search field; 103 puts Z39/1039 on the first tile.
        QCOMPARE(list.searchField()->text(), QStringLiteral("103"));
        QCOMPARE(list.tile(0)->text(), QStringLiteral("Z39\n1039"));
        // Two Down presses check tile 2, which is Z37/1037.
        QTest::keyClick(list.searchField(), Qt::Key_Down);
        QTest::keyClick(list.searchField(), Qt::Key_Down);
        QVERIFY(list.tile(2)->isChecked());
        touchTap(list.tile(3));
        // Tapping 3 and then 2 leaves only tile 2 checked.
        touchTap(list.tile(2));
        QVERIFY(list.tile(2)->isChecked());
        QVERIFY(!list.tile(3)->isChecked());
        QSignalSpy chosen(&list, &QDialog::accepted);
        touchTap(list.button(QStringLiteral("&Seç")));
        QCOMPARE(chosen.count(), 1);
        // The accepted choice loads check 1037, the one on tile 2.
        QCOMPARE(f.bill().fisCounter(), 1037);
    }

    void theReprintByTouch()
    {
        ScreenFixture f;
        // Check 701 is a sale tied to the fixture's room stay through MKNO.
        f.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,FISNO,TUR,MKNO) "
                              "VALUES (701,'01','Z1',9,'SATIS',?)"),
               {double(PaymentFixture::kRoomStay)});
        TFAdsYazdir dialog(f.sys(), *f.terminal, &ScreenFixture::direct, &f.screen);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        KAVRO_VERIFY_TOUCHABLE(&dialog, f.screen.geometry());
        QSignalSpy done(&dialog, &QDialog::accepted);
        // The keys 9 then 00 type a card number that matches no stay.
        for (const QString& key : {QStringLiteral("9"), QStringLiteral("00")})
            touchTap(dialog.keypad()->key(key));
        touchTap(dialog.keypad()->key(QStringLiteral("OK")));
        // A wrong card stays to be corrected.
        QCOMPARE(done.count(), 0);
        QCOMPARE(f.notices().last(), QStringLiteral("red: ") + CheckReprint::wrongCardText());
        // "Sil" clears the typed number before the card field is set directly.
        touchTap(dialog.keypad()->key(QStringLiteral("Sil")));
        dialog.cardField()->setText(QStringLiteral("1010101"));
        touchTap(dialog.keypad()->key(QStringLiteral("OK")));
        // The right card accepts the dialog once.
        QCOMPARE(done.count(), 1);
    }

    void theEnquiryByTouch()
    {
        ScreenFixture f;
        RoomEnquiryDialog dialog(f.sys(), f.terminal->enquiry(), &ScreenFixture::direct, &f.screen);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        KAVRO_VERIFY_TOUCHABLE(&dialog, f.screen.geometry());
        // Tapping the room field focuses it, so the keypad types there.
        touchTap(dialog.roomField());
        for (const QString& key : {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")})
            touchTap(dialog.keypad()->key(key));
        touchTap(dialog.keypad()->key(QStringLiteral("OK")));
        QVERIFY(dialog.detailsLabel()->text().contains(QStringLiteral("OdaNo : 101")));

        // The card typed into its own field finds the same stay.
        touchTap(dialog.button(QStringLiteral("Yeniden")));
        QVERIFY(!dialog.detailsLabel()->text().contains(QStringLiteral("101")));
        dialog.cardField()->setFocus();
        QTest::keyClicks(dialog.cardField(), QStringLiteral("1010102"));
        // Return in the card field starts the search just as OK does.
        QTest::keyClick(dialog.cardField(), Qt::Key_Return);
        QVERIFY(dialog.detailsLabel()->text().contains(QStringLiteral("OdaNo : 101")));
        QVERIFY(dialog.detailsLabel()->text().contains(QStringLiteral("Kişi : 2")));
    }

    void theReasonTiles()
    {
        ScreenFixture f;
        TFIptal reasons({QStringLiteral("Misafir Itirazı"), QStringLiteral("Yanlış Masa"),
                         QStringLiteral("Yanlış Ürün")},
                        &f.screen);
        reasons.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reasons));
        KAVRO_VERIFY_TOUCHABLE(&reasons, f.screen.geometry());
        QCOMPARE(reasons.headingLabel()->text(), QStringLiteral("İptal Sebebi"));
        // Three reasons still get a fixed 2 × 5 grid.
        QCOMPARE(reasons.grid()->columns(), 2);
        QCOMPARE(reasons.grid()->rows(), 5);
        // Tile 1 is the second reason.
        touchTap(reasons.grid()->tileAt(1));
        QSignalSpy chosen(&reasons, &QDialog::accepted);
        touchTap(reasons.button(QStringLiteral("&Seç")));
        QCOMPARE(chosen.count(), 1);
        // The selected index matches the tapped tile.
        QCOMPARE(reasons.selected(), 1);
    }
};

QTEST_MAIN(TestOperationsDialogs)
#include "tst_operationsdialogs.moc"
