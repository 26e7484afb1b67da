// kavro-test: db gui
// The payment dialog worked by a finger over the real payment desk: a room
// charged, a split between cash and card, the payer found by the search and
// a hand-picked discount, each ending in what the database holds.
#include "bill/discountrules.h"
#include "bill/paymentposting.h"
#include "support/touchscreen.h"
#include "tables/doorcardreader.h"
#include "terminal/paymentfixture.h"
#include "ui/terminal/grouppagewidget.h"
#include "ui/terminal/productpagewidget.h"
#include "ui/terminal/roomsearchdialog.h"
#include "ui/terminal/tablepagewidget.h"
#include "ui/terminal/tfindsec.h"
#include "ui/terminal/tfodano.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/touchtile.h"
#include "ui/touch/turkishkeyboard.h"
#include "ui/windowfixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

using namespace kavro;
using namespace kavro::test;

namespace {

struct PaymentScreen
{
    PaymentFixture f;
    QWidget screen;
    std::unique_ptr<TFOdaNo> dialog;

    // The check of `codes` on table 1, "Çek &Kapat", the dialog over the
    // terminal.
    void open(const QStringList& codes)
    {
        f.order(QStringLiteral("1"), codes);
        screen.setGeometry(100, 50, 470, 604);
        screen.show();
        QVERIFY(f.terminal->StartPayment());
        dialog = std::make_unique<TFOdaNo>(f.sys(), *f.terminal, &screen);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        KAVRO_VERIFY_TOUCHABLE(dialog.get(), screen.geometry());
        // Everything fits as laid out: nothing is squeezed under another.
        QVERIFY2(dialog->sizeHint().height() <= TouchDialog::TerminalHeight,
                 qPrintable(QString::number(dialog->sizeHint().height())));
    }

    void keys(const QStringList& captions)
    {
        for (const QString& k : captions) {
            QPushButton* key = dialog->keypad()->key(k);
            QVERIFY2(key && key->isVisible(), qPrintable(k));
            // A finger comes after the dialog has laid itself out.
            QCoreApplication::sendPostedEvents();
            touchTap(key);
        }
    }
    void tap(const QString& caption)
    {
        QAbstractButton* b = dialog->button(caption);
        QVERIFY2(b && b->isEnabled(), qPrintable(caption));
        QCoreApplication::sendPostedEvents();
        touchTap(b);
    }
    bool postable() const { return dialog->button(TFOdaNo::postCaption())->isEnabled(); }
    // The rights the search and the hand-picked discount ask for.
    void allow(const QStringList& actions)
    {
        for (const QString& a : actions)
            f.allowed.insert(a);
    }
};

// Runs `step` on the touch dialog of type T once it is up (it runs modally
// from the touch about to be made), and closes it should the step leave it
// open.
template <typename T>
void whenShown(const std::function<void(T*)>& step, bool* met)
{
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, step, met] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d && ++*tries < 500)
            return;
        poll->stop();
        poll->deleteLater();
        if (!d)
            return;
        *met = QTest::qWaitForWindowExposed(d);
        step(d);
        if (d->isVisible())
            d->reject();
    });
    poll->start(10);
}

} // namespace

class TestPaymentDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Room 101 typed on the keypad and read; a slip on the card field stops
    // the posting until the payer is read again; "&Odaya İşle" closes the
    // check and charges the room.
    void roomChargeByTouches()
    {
        PaymentScreen s;
        s.open({QStringLiteral("301"), QStringLiteral("203")});
        TFOdaNo& d = *s.dialog;
        QVERIFY(!s.postable());
        QVERIFY(d.roomField()->hasFocus());
        s.keys({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
        QCOMPARE(d.roomField()->text(), QStringLiteral("101"));
        s.tap(TFOdaNo::readCaption());
        QVERIFY(s.postable());
        QCOMPARE(d.messageLine()->text(), QStringLiteral("Oda Bulundu"));
        QVERIFY2(d.summary()->text().contains(QStringLiteral("OdaNo 101")),
                 qPrintable(d.summary()->text()));
        QVERIFY(d.summary()->text().contains(QStringLiteral("Açık 70,00")));
        s.tap(TFOdaNo::pageCaption(TFOdaNo::Page::Details));
        QCOMPARE(d.detail(QStringLiteral("Kart Sahibi")), QStringLiteral("Ali Kaya"));
        QCOMPARE(d.detail(QStringLiteral("Limiti")), QStringLiteral("1.000,00"));
        QVERIFY(!d.keypad()->isVisible());
        KAVRO_VERIFY_TOUCHABLE(&d, s.screen.geometry());

        // A key on the card field: the payer shown may no longer be the one
        // meant, so neither posting button works until "Oda Oku".
        s.tap(TFOdaNo::pageCaption(TFOdaNo::Page::Payer));
        touchTap(d.cardField());
        QVERIFY(d.cardField()->hasFocus());
        s.keys({QStringLiteral("5")});
        QVERIFY(!s.postable());
        s.keys({QStringLiteral("Sil")});
        s.tap(TFOdaNo::readCaption());
        QVERIFY(s.postable());

        QSignalSpy accepted(&d, &QDialog::accepted);
        s.tap(TFOdaNo::postCaption());
        QCOMPARE(accepted.count(), 1);
        QVERIFY(!s.f.bill().hasCheck());
        const SqlResult check = s.f.db().query(
            QStringLiteral("SELECT MASANO,TUR,MODANO,MUSTERIADI,OACIK FROM ADISYON"));
        QCOMPARE(check.value(0, 0).toString(), QStringLiteral("Z1"));
        QCOMPARE(check.value(0, 1).toString(), QStringLiteral("SATIS"));
        QCOMPARE(check.value(0, 2).toString(), QStringLiteral("101"));
        QCOMPARE(check.value(0, 3).toString(), QStringLiteral("Ali Kaya"));
        QCOMPARE(money(check.value(0, 4)), QStringLiteral("70.00"));
        QCOMPARE(s.f.folio(PaymentFixture::kRoomStay),
                 QStringList({QStringLiteral("ICK:01:20.00"), QStringLiteral("YIY:01:50.00")}));
    }

    // On the terminal window: "Çek &Kapat" on the check page opens the
    // dialog over it; a guest of the demo outlet found by room; the check
    // closed and the menu page in front.
    void checkPageOpensThePaymentDialog()
    {
        WindowFixture w;
        w.typeOnKeypad(w.codes.value(QStringLiteral("03")));
        w.click(w.window->loginForm()->button(QStringLiteral("Login")));
        QVERIFY(!w.window->loginInFront());
        w.tapTile(w.window->tablePage()->grid(), QStringLiteral("104"));
        w.tapTile(w.window->groupPage()->grid(), QStringLiteral("10"));
        w.tapTile(w.window->productPage()->grid(), QStringLiteral("1001"));
        w.click(w.window->tab(TFMain::Page::Check));
        const qint64 fis = w.terminal->bill().fisCounter();
        bool met = false;
        whenShown<TFOdaNo>(
            [&w](TFOdaNo* d) {
                KAVRO_VERIFY_TOUCHABLE(d, w.window->geometry());
                for (const QString& k :
                     {QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("1")})
                    touchTap(d->keypad()->key(k));
                touchTap(d->button(TFOdaNo::readCaption()));
                QCOMPARE(d->detail(QStringLiteral("Kart Sahibi")), QStringLiteral("Kemal Erdem"));
                QCoreApplication::sendPostedEvents();
                touchTap(d->button(TFOdaNo::postCaption()));
            },
            &met);
        w.click(w.checkButton(QStringLiteral("Çek &Kapat")));
        QVERIFY(met);
        QVERIFY(!w.terminal->bill().hasCheck());
        QCOMPARE(w.terminal->page(), TerminalController::Page::Menu);
        const SqlResult check = w.sys().DB().query(
            QStringLiteral("SELECT MASANO,MODANO FROM ADISYON WHERE FISCOUNTER=?"), {fis});
        QCOMPARE(check.value(0, 0).toString(), QStringLiteral("Z104"));
        QCOMPARE(check.value(0, 1).toString(), QStringLiteral("501"));
    }

    // A room that is not there empties the field and says so.
    void anUnknownRoomIsNamed()
    {
        PaymentScreen s;
        s.open({QStringLiteral("301")});
        s.keys({QStringLiteral("7"), QStringLiteral("7")});
        s.tap(TFOdaNo::readCaption());
        QCOMPARE(s.dialog->messageLine()->text(), QStringLiteral("77 Nolu Oda Yok !"));
        QVERIFY(s.dialog->roomField()->text().isEmpty());
        QVERIFY(!s.postable());
    }

    // The cash room typed with the keypad's "T"; the whole on the card with
    // one touch, then divided by hand: 72 cash, 48 on the Amex. A split
    // above the total is refused and leaves the amounts as they were.
    void splitCashAndCardByTouches()
    {
        PaymentScreen s;
        s.open({QStringLiteral("301"), QStringLiteral("203"), QStringLiteral("203"),
                QStringLiteral("102")});
        TFOdaNo& d = *s.dialog;
        s.keys({QStringLiteral("T"), QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9"),
                QStringLiteral("9")});
        s.tap(TFOdaNo::readCaption());
        QCOMPARE(s.f.desk().payer().kind, PaymentPayer::Kind::CashRoom);

        s.tap(TFOdaNo::pageCaption(TFOdaNo::Page::Tender));
        KAVRO_VERIFY_TOUCHABLE(&d, s.screen.geometry());
        QVERIFY(d.cashField()->hasFocus());
        QVERIFY(!d.keypad()->key(QStringLiteral("T"))->isVisible());
        s.tap(TFOdaNo::allCardCaption());
        QCOMPARE(d.cardAmountField()->text(), QStringLiteral("120,00"));
        QCOMPARE(d.openAmount()->text(), QStringLiteral("Açık 0,00"));

        s.keys(
            {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("OK")});
        QVERIFY(s.f.notices().contains(QStringLiteral("red: ") + PaymentPosting::sumText()));
        QVERIFY(d.cashField()->text().isEmpty());
        QCOMPARE(s.f.desk().card().toString(2), QStringLiteral("120.00"));

        touchTap(d.cardAmountField());
        s.keys({QStringLiteral("Sil"), QStringLiteral("4"), QStringLiteral("8")});
        touchTap(d.cashField());
        s.keys({QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("OK")});
        QCOMPARE(s.f.desk().cash().toString(2), QStringLiteral("72.00"));
        QCOMPARE(s.f.desk().card().toString(2), QStringLiteral("48.00"));
        QCOMPARE(d.openAmount()->text(), QStringLiteral("Açık 0,00"));

        s.f.ui().queueAnswer(QStringLiteral("Amex"));
        s.tap(TFOdaNo::cardKindCaption());
        QCOMPARE(s.f.desk().cardKind(), QStringLiteral("92"));
        QCOMPARE(d.button(TFOdaNo::cardKindCaption())->text(), QStringLiteral("Kart Türü: Amex"));

        s.tap(TFOdaNo::postCaption());
        QVERIFY(!s.f.bill().hasCheck());
        QCOMPARE(s.f.folio(PaymentFixture::kCashStay),
                 QStringList({QStringLiteral("ICK:01:24.00"), QStringLiteral("YIY:01:48.00"),
                              QStringLiteral(":090:-72.00"), QStringLiteral("ICK:01:16.00"),
                              QStringLiteral("YIY:01:32.00"), QStringLiteral(":92:-48.00")}));
        QCOMPARE(s.f.db().scalar(QStringLiteral("SELECT KKTURU FROM ADISYON")).toString(),
                 QStringLiteral("92"));
    }

    // The staff member found by the search on the page "Personel/Üye": the
    // row tapped and taken, the dialog reads the account's card.
    void payerFoundBySearch()
    {
        PaymentScreen s;
        s.f.exec(QStringLiteral("UPDATE CARI SET TIP='CARI'"));
        s.allow({QStringLiteral("HESAP ALIRKEN ODA SOR"), QStringLiteral("ODA SOR VE SECEREK AL")});
        s.open({QStringLiteral("301")});
        bool met = false;
        whenShown<RoomSearchDialog>(
            [](RoomSearchDialog* search) {
                // It opens on every guest in house.
                QCOMPARE(search->results()->count(), 2);
                touchTap(search->pageButton(TFodaSor2::Page::Account));
                QCOMPARE(search->results()->count(), 1);
                QVERIFY(!search->button(RoomSearchDialog::chooseCaption())->isEnabled());
                touchRow(search->results(), 0);
                touchTap(search->button(RoomSearchDialog::chooseCaption()));
            },
            &met);
        s.tap(TFOdaNo::searchCaption());
        QVERIFY(met);
        QCOMPARE(s.f.desk().payer().kind, PaymentPayer::Kind::Account);
        QCOMPARE(s.f.desk().payer().name, QStringLiteral("Emre Yıldız"));
        // The card number is in its field, not in sight.
        QCOMPARE(s.dialog->cardField()->text(), QStringLiteral("5555"));
        QCOMPARE(s.dialog->cardField()->echoMode(), QLineEdit::Password);
        QVERIFY(s.postable());
    }

    // "Oda Sorgula" of the operations menu: the same search with nothing to
    // hand a row to.
    void enquiryWithoutPayment()
    {
        PaymentScreen s;
        s.f.exec(QStringLiteral("UPDATE CARI SET TIP='CARI'"));
        TFodaSor2 search(s.f.db());
        RoomSearchDialog dialog(s.f.sys(), search);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.results()->count(), 2);
        QVERIFY(!dialog.button(RoomSearchDialog::chooseCaption())->isVisible());
        touchTap(dialog.pageButton(TFodaSor2::Page::Account));
        QCOMPARE(dialog.results()->count(), 1);
        touchRow(dialog.results(), 0);
        QVERIFY(dialog.isVisible());
        KAVRO_VERIFY_TOUCHABLE(&dialog, dialog.geometry());
    }

    // A staff card laid on the door-card reader: the desk reads it, the
    // dialog shows the account and the number, masked. The same card again
    // is not read twice.
    void cardOnTheReader()
    {
        PaymentScreen s;
        s.f.setConfig(QStringLiteral("Haefele Okuyucu"), QStringLiteral("Aktif"),
                      QStringLiteral("1"));
        s.open({QStringLiteral("301")});
        // Kind, the key of ten digits, card data, the check character, CR.
        QByteArray frame = "K0000005555ABCDEFGHIJKL";
        char check = 0;
        for (const char c : frame)
            check = char(check ^ c);
        frame += check;
        frame += '\r';
        QSignalSpy read(&s.f.desk().reader(), &DoorCardReader::cardRead);
        QVERIFY(s.f.desk().ReaderInput(frame.left(10)) == false);
        QVERIFY(s.f.desk().ReaderInput(frame.mid(10)));
        QCOMPARE(read.count(), 1);
        QCOMPARE(s.f.desk().payer().name, QStringLiteral("Emre Yıldız"));
        QCOMPARE(s.dialog->cardField()->text(), QStringLiteral("5555"));
        QVERIFY(s.dialog->summary()->text().contains(QStringLiteral("Emre Yıldız")));
        QVERIFY(s.postable());
        const int asked = s.f.asked.count(QStringLiteral("ODA BUL"));
        QVERIFY(s.f.desk().ReaderInput(frame));
        QCOMPARE(s.f.asked.count(QStringLiteral("ODA BUL")), asked);
    }

    // A hand-picked rule with a reason typed on the screen keyboard: too
    // short first, then long enough; the payer read again gets the rate.
    void discountChosenByHand()
    {
        PaymentScreen s;
        s.allow({QStringLiteral("INDIRIM SEC")});
        s.f.exec(QStringLiteral("INSERT INTO INDTANIM (INDID,INDADI,INDORAN,ONCELIGI,URUNGRUBU,"
                                "DEPART,POSIND) VALUES (4,'MÜDÜR',20,0,'YIY','99',1)"));
        s.open({QStringLiteral("301"), QStringLiteral("203")});
        s.keys({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
        s.tap(TFOdaNo::readCaption());
        QCOMPARE(s.f.desk().total().toString(2), QStringLiteral("70.00"));
        bool met = false;
        whenShown<TFIndSec>(
            [&s](TFIndSec* form) {
                KAVRO_VERIFY_TOUCHABLE(form, s.screen.geometry());
                touchTap(form->grid()->tileAt(0));
                QCOMPARE(form->selected(), 0);
                for (const QString& k : {QStringLiteral("ç"), QStringLiteral("o")})
                    touchTap(form->keyboard()->key(k));
                touchTap(form->button(TFIndSec::chooseCaption()));
                QVERIFY(form->isVisible());
                for (const QString& k : {QStringLiteral("k"), QStringLiteral("ı"),
                                         QStringLiteral("ş"), QStringLiteral("ı")})
                    touchTap(form->keyboard()->key(k));
                QCOMPARE(form->reasonField()->text(), QStringLiteral("ÇOKIŞI"));
                touchTap(form->button(TFIndSec::chooseCaption()));
                QVERIFY(!form->isVisible());
            },
            &met);
        s.tap(TFOdaNo::discountCaption());
        QVERIFY(met);
        const QStringList told = s.f.notices();
        QVERIFY(told.contains(QStringLiteral("maroon: ") + DiscountRules::reasonTooShortText()));
        QVERIFY(told.contains(QStringLiteral("maroon: MÜDÜR") + DiscountRules::chosenSuffix()));
        // 20 % off the kebab: 40 + 20.
        QCOMPARE(s.f.desk().total().toString(2), QStringLiteral("60.00"));
        QCOMPARE(s.dialog->netLine()->text(), QStringLiteral("Net 60,00"));
        QVERIFY(s.postable());
    }

    // "&Vazgeç" leaves the check open on its table with the payer written.
    void vazgecLeavesTheCheckOpen()
    {
        PaymentScreen s;
        s.open({QStringLiteral("301")});
        s.keys({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
        s.tap(TFOdaNo::readCaption());
        s.tap(TFOdaNo::cancelCaption());
        QVERIFY(!s.dialog->isVisible());
        QVERIFY(!s.f.desk().isOpen());
        QVERIFY(s.f.bill().hasCheck());
        QCOMPARE(s.f.db().scalar(QStringLiteral("SELECT MASANO FROM ADISYON")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(s.f.db().scalar(QStringLiteral("SELECT MODANO FROM ADISYON")).toString(),
                 QStringLiteral("101"));
    }

    // The settings that show or hide the dialog's controls.
    void settingsShowTheControls_data()
    {
        QTest::addColumn<QString>("roomKey");
        QTest::addColumn<QString>("cardKey");
        QTest::addColumn<QString>("exitKey");
        QTest::newRow("defaults") << "1"
                                  << "1"
                                  << "0";
        QTest::newRow("card only, with print and exit") << "0"
                                                        << "1"
                                                        << "1";
        QTest::newRow("room only") << "1"
                                   << "0"
                                   << "0";
    }
    void settingsShowTheControls()
    {
        QFETCH(QString, roomKey);
        QFETCH(QString, cardKey);
        QFETCH(QString, exitKey);
        PaymentScreen s;
        s.f.setConfig(QStringLiteral("Odeme"), QStringLiteral("Oda No Kullan"), roomKey);
        s.f.setConfig(QStringLiteral("Odeme"), QStringLiteral("Tanımlama Butonu Kullan"), cardKey);
        s.f.setConfig(QStringLiteral("Gorunum"), QStringLiteral("Odeme Alda Yazdir Cik Aktif"),
                      exitKey);
        s.open({QStringLiteral("301")});
        TFOdaNo& d = *s.dialog;
        QCOMPARE(d.roomField()->isVisible(), roomKey == u"1");
        QCOMPARE(d.personField()->isVisible(), roomKey == u"1");
        QCOMPARE(d.cardField()->isVisible(), cardKey == u"1");
        QCOMPARE(d.button(TFOdaNo::postAndExitCaption())->isVisible(), exitKey == u"1");
        // The keypad types into the first field shown.
        QCOMPARE(d.keypad()->target(), roomKey == u"1" ? d.roomField() : d.cardField());
    }
};

QTEST_MAIN(TestPaymentDialog)
#include "tst_paymentdialog.moc"
