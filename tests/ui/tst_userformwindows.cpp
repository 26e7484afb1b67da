// kavro-test: gui
// kavro-test: db
// The windows of the user and check list forms, offscreen: a user made on
// the record page with the password typed twice in masked boxes, the level
// the user form asks for, and the check list's sources with the lines of an
// archived check.
#include "data/norvanedb.h"
#include "data/passwordhasher.h"
#include "data/sessionvalues.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "support/testsystem.h"
#include "ui/backoffice/backofficeforms.h"
#include "ui/userforms/tfadisyonlistesi.h"
#include "ui/userforms/tfuser.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

void logIn(TFSDM& sys, int level)
{
    sys.session().userCode = QStringLiteral("S");
    sys.session().userGroup = QStringLiteral("S");
    sys.session().userLevel = level;
}

// Focuses the line edit, selects its whole text and types over it key by key, so anything already
// in the box is replaced. If the widget is not a QLineEdit, QVERIFY fails the test and returns
// from this helper before any typing.
void type(QWidget* editor, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Collects each column's horizontal header caption, left to right, so a test can check that a
// column caption is absent from a grid.
QStringList headers(const QAbstractItemModel* model)
{
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

} // namespace

class TestUserFormWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each caption must be registered among the built-in back office forms; QVERIFY2 uses the
    // missing caption as its failure message.
    void everyFormHasItsWindow()
    {
        TestSystem t;
        const BackOfficeForms forms = BackOfficeForms::builtIn(t.sys());
        for (const char* caption :
             {"Kullanıcı Tanımları", "Grup Tanımları", "Yetki Tanımlama", "Log Listesi",
              "Happy Hour Fiyat Bilgileri", "Departman Ürün Fiyat Listesi", "Adisyon Listesi"})
            QVERIFY2(forms.has(QString::fromUtf8(caption)), caption);
    }

    // At level 4 the user form refuses to open and shows the level refusal text; at level 7 it
    // opens. The inner block destroys the refused form before the second login and before the real
    // form is built.
    void userMadeOnTheRecordPage()
    {
        TestSystem t;
        logIn(t.sys(), 4);
        {
            TFUser refused(t.sys(), UserForms::Kind::Users);
            QVERIFY(!refused.openChecked());
            QVERIFY(t.ui().shownTexts().contains(UserForms::levelRefusal()));
        }
        logIn(t.sys(), 7);
        TFUser form(t.sys(), UserForms::Kind::Users);
        form.resize(900, 600);
        form.show();
        QVERIFY(form.openChecked());
        // The user list must not show the password column, even though the password is stored in
        // the same table.
        QVERIFY(!headers(form.listGrid()->model()).contains(QStringLiteral("Şifresi")));

        // Add moves the form to the record page, where the editors for KODU and ADI and both
        // password boxes are reached.
        form.button(TFStdForm::Action::Add)->click();
        QCOMPARE(form.model().page(), FormPage::Record);
        type(form.editor(QStringLiteral("KODU")), QStringLiteral("VELI"));
        type(form.editor(QStringLiteral("ADI")), QStringLiteral("Veli Kaya"));
        QCOMPARE(form.passwordBox()->echoMode(), QLineEdit::Password);
        QCOMPARE(form.repeatBox()->echoMode(), QLineEdit::Password);
        type(form.passwordBox(), QStringLiteral("Kapi-7"));
        // The repeat differs from the first entry, so takePassword must fail and empty the
        // password box; the pair is then typed again and must match.
        type(form.repeatBox(), QStringLiteral("Kapi-8"));
        QVERIFY(!form.takePassword());
        QVERIFY(form.passwordBox()->text().isEmpty());
        type(form.passwordBox(), QStringLiteral("Kapi-7"));
        type(form.repeatBox(), QStringLiteral("Kapi-7"));
        QVERIFY(form.takePassword());
        // Saving returns the form to the list page, which shows the record was accepted.
        form.button(TFStdForm::Action::Save)->click();
        QCOMPARE(form.model().page(), FormPage::List);

        // The table name goes through the dialect's id so the query fits the database in use. The
        // stored value must verify against the typed password while holding no part of it as plain
        // text.
        TNorvaneDB& db = t.sys().DB();
        const QString stored = db.scalar(QStringLiteral("SELECT SIFRESI FROM %1 WHERE KODU='VELI'")
                                             .arg(db.dialect().id(QStringLiteral("USER"))))
                                   .toString();
        QVERIFY(PasswordHasher::verify(stored, QStringLiteral("Kapi-7")));
        QVERIFY(!stored.contains(QStringLiteral("Kapi")));

        // Printing a user's data is refused.
        t.ui().clearEvents();
        // Earlier shown texts were cleared, so a refusal found now can only come from this Print
        // click.
        form.button(TFStdForm::Action::Print)->click();
        QVERIFY(t.ui().shownTexts().contains(UserForms::printRefusal()));
    }

    void checkListShowsTheArchive()
    {
        TestSystem t;
        logIn(t.sys(), 7);
        TNorvaneDB& db = t.sys().DB();
        // One stock item, one archived check with counter 5 and total 30, and one archived line
        // for it: 3 pieces at 10, giving 30.
        db.execute(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI) VALUES (1,'101','Kebap')"));
        db.execute(QStringLiteral("INSERT INTO FISARSIV (FISCOUNTER,DEPKODU,MASANO,TARIH,TOPLAM) "
                                  "VALUES (5,'01','Z4','2024-05-14',30)"));
        db.execute(QStringLiteral("INSERT INTO FSSTRARV (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR) "
                                  "VALUES (5,1,3,10,30)"));
        TFAdisyonListesi form(t.sys());
        form.resize(900, 700);
        form.show();
        QVERIFY(form.open());
        // The list starts empty with the default source; choosing source index 2 shows the
        // archive, where the one check appears.
        QCOMPARE(form.listGrid()->model()->rowCount(), 0);
        form.sourceBox()->setCurrentIndex(2);
        QCOMPARE(form.listGrid()->model()->rowCount(), 1);
        // Selecting the check's row fills the lines grid: the item name in column 0, the amount
        // "30.00" in column 3, and the total label with a comma, "30,00".
        form.listGrid()->setCurrentIndex(form.listGrid()->model()->index(0, 0));
        QCOMPARE(form.linesGrid()->rowCount(), 1);
        QCOMPARE(form.linesGrid()->item(0, 0)->text(), QStringLiteral("Kebap"));
        QCOMPARE(form.linesGrid()->item(0, 3)->text(), QStringLiteral("30.00"));
        QCOMPARE(form.totalLabel()->text(), QStringLiteral("Toplam : 30,00"));
        // Add is disabled on this list.
        QVERIFY(!form.button(TFStdForm::Action::Add)->isEnabled());
    }
};

QTEST_MAIN(TestUserFormWindows)
#include "tst_userformwindows.moc"
