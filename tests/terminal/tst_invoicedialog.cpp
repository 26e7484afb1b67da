// kavro-test: gui
// The invoice dialog over its core: a customer picked from the list is read
// into the check, typed details come back in upper case, and the card is
// written back.
#include "terminalfixture.h"
#include "ui/terminal/invoicedialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

class TestInvoiceDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pickReadTypeAndWriteBack()
    {
        TerminalFixture f;
        f.exec(QStringLiteral("INSERT INTO MUSTERI (KODU,UNVAN,ADRES1,ADRES2,VD,VDNO) VALUES "
                              "('M1','ACAR LTD.','LİMAN CAD. 5','İZMİR','KONAK','111')"));
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        InvoiceDialog dialog(f.terminal->invoice());
        QCOMPARE(dialog.customerList()->count(), 1);
        dialog.customerList()->setCurrentRow(0);
        QCOMPARE(dialog.customerField()->text(), QStringLiteral("M1"));
        dialog.readFromCard();
        QCOMPARE(f.bill().check().text(QStringLiteral("FUNVANI")), QStringLiteral("ACAR LTD."));
        QCOMPARE(dialog.typedFields().customerCode, QStringLiteral("M1"));

        // Typed in small letters, kept in Turkish capitals; the card follows.
        const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
        for (QLineEdit* e : edits) {
            if (e->text() == QStringLiteral("İZMİR"))
                e->setText(QStringLiteral("çiğli, izmir"));
        }
        QCOMPARE(dialog.typedFields().address2, QStringLiteral("ÇİĞLİ, İZMİR"));
        dialog.updateCard();
        QCOMPARE(
            f.db().scalar(QStringLiteral("SELECT ADRES2 FROM MUSTERI WHERE KODU='M1'")).toString(),
            QStringLiteral("ÇİĞLİ, İZMİR"));
        QCOMPARE(f.bill().check().text(QStringLiteral("FADRESI2")), QStringLiteral("ÇİĞLİ, İZMİR"));
    }
};

QTEST_MAIN(TestInvoiceDialog)
#include "tst_invoicedialog.moc"
