// kavro-test: db gui
// The master-data windows offscreen, from the manager's side to the
// terminal's: a product added in "Ürün Giriş" (navigator, F11 chooser,
// department price) sells at that price on the terminal after the window
// closes; a waiter added with a keypad code logs in; a table added shows on
// the table page; the navigator refuses and keeps what it must.
#include "bill/checkmodule.h"
#include "data/ddset.h"
#include "data/systemdatamodule.h"
#include "data/useraccounts.h"
#include "data/userlogin.h"
#include "tables/waiterlogin.h"
#include "terminal/terminalfixture.h"
#include "ui/backoffice/backofficeforms.h"
#include "ui/masterdata/floorwaitersform.h"
#include "ui/masterdata/linkedgrid.h"
#include "ui/masterdata/productentryform.h"
#include "ui/masterdata/salesdepartmentsdialog.h"
#include "ui/masterdata/tableeditorform.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Makes the row whose `column` reads `text` current, as a tap on it does.
void chooseRow(LinkedGrid* grid, const char* column, const QString& text)
{
    // Scans the records for the first one whose trimmed `column` text equals `text`, then chooses
    // it.
    TDDSet& d = grid->dataset();
    for (int i = 0; i < d.RecordCount(); ++i) {
        if (d.rowValue(i, d.fieldIndex(QString::fromLatin1(column))).toString().trimmed() == text) {
            // A failure here returns from this helper only. The calling test carries on with the
            // failure already recorded.
            QVERIFY(grid->chooseRow(i));
            return;
        }
    }
    // No matching record marks the test failed.
    QFAIL(qPrintable(QStringLiteral("no row %1").arg(text)));
}

// Item text reads "code:name", and the whole part before the colon is compared. Every item not
// listed is unticked, so an empty list clears all of them.
void tick(SalesDepartmentsDialog& dialog, const QStringList& codes)
{
    for (int i = 0; i < dialog.list()->count(); ++i) {
        QListWidgetItem* item = dialog.list()->item(i);
        const QString code = item->text().section(QLatin1Char(':'), 0, 0);
        item->setCheckState(codes.contains(code) ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace

class TestMasterDataForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void productSellsAtItsDepartmentPrice()
    {
        TerminalFixture f;
        // With this option on, a department price row overrides SFIYAT1 on the terminal.
        f.setConfig(QStringLiteral("Fiyat"), QStringLiteral("Departmanlarda Farklı Fiyat Uygula"),
                    QStringLiteral("1"));
        QVERIFY(f.login(QStringLiteral("01")));
        // The terminal shows group 10 before the form adds a product to it.
        QVERIFY(f.terminal->TapGroup(QStringLiteral("10")));

        ProductEntryForm form(f.sys());
        form.show();
        // Choosing group 10 makes the product grid list, and insert into, that group.
        chooseRow(form.groupsGrid(), "KODU", QStringLiteral("10"));
        LinkedGrid* products = form.productsGrid();
        QVERIFY(products->trigger(LinkedGrid::Action::Insert));
        TDDSet& p = products->dataset();
        // Insert proposes the product code, here 103 in group 10.
        QCOMPARE(p.text(QStringLiteral("KODU")), QStringLiteral("103"));
        p.setValue(QStringLiteral("ADI"), QStringLiteral("Yayla"));
        p.setValue(QStringLiteral("SFIYAT1"), 20);
        QVERIFY(products->trigger(LinkedGrid::Action::Post));

        // F11: the chooser; "02" stays unticked, "11" is not taken for "1".
        QStringList shown;
        // The hook runs in place of a user on the chooser dialog that F11 opens.
        form.setChooserHook([&](SalesDepartmentsDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Satış Departmanlar"));
            for (int i = 0; i < dialog.list()->count(); ++i)
                shown << dialog.list()->item(i)->text();
            tick(dialog, {QStringLiteral("01"), QStringLiteral("11")});
            QTest::mouseClick(dialog.transferButton(), Qt::LeftButton);
        });
        products->view()->setFocus();
        QTest::keyClick(products->view(), Qt::Key_F11);
        QCOMPARE(shown, (QStringList{"01:RESTORAN", "02:BAR", "11:TERAS"}));
        // The ticked departments are stored as one comma-joined code list.
        QCOMPARE(
            f.db().scalar(QStringLiteral("SELECT SDEPART FROM STOK WHERE KODU='103'")).toString(),
            QStringLiteral("01,11"));
        // Giving up changes nothing.
        form.setChooserHook([&](SalesDepartmentsDialog& dialog) {
            // Everything is unticked before cancelling; an unchanged value proves that cancel
            // writes nothing.
            tick(dialog, {});
            QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        });
        QTest::keyClick(products->view(), Qt::Key_F11);
        QCOMPARE(
            f.db().scalar(QStringLiteral("SELECT SDEPART FROM STOK WHERE KODU='103'")).toString(),
            QStringLiteral("01,11"));

        LinkedGrid* prices = form.pricesGrid();
        QVERIFY(prices->trigger(LinkedGrid::Action::Insert));
        prices->dataset().setValue(QStringLiteral("DEPART"), QStringLiteral("01"));
        // 17.5 for department 01 is meant to beat the SFIYAT1 of 20.
        prices->dataset().setValue(QStringLiteral("FIYAT"), 17.5);
        QVERIFY(prices->trigger(LinkedGrid::Action::Post));
        // After the post, the department name is looked up from DEPART.
        QCOMPARE(prices->dataset().text(QStringLiteral("DEPTADI")), QStringLiteral("RESTORAN"));
        form.close();

        // What TFMain does once a window is closed.
        f.terminal->ReloadProductNames();
        const ProductTile* tile = f.terminal->productMenu().findProduct(QStringLiteral("103"));
        QVERIFY(tile);
        QCOMPARE(tile->name, QStringLiteral("Yayla"));
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.tap(QStringLiteral("103")));
        // 17.50 rather than 20.00 shows the department price was applied to the sold line.
        QCOMPARE(f.bill().lines().last().unitPrice.toString(2), QStringLiteral("17.50"));
    }

    void navigatorRefusesAndKeeps()
    {
        TerminalFixture f;
        ProductEntryForm form(f.sys());
        form.show();
        chooseRow(form.groupsGrid(), "KODU", QStringLiteral("10"));
        LinkedGrid* products = form.productsGrid();
        // The record count before the insert, which the refused row must give back.
        const int before = products->dataset().RecordCount();
        // A product without a name: refused, the row stays to be put right,
        // and moving away is refused too.
        QVERIFY(products->trigger(LinkedGrid::Action::Insert));
        // Posting without ADI is refused, and the shown message names that field.
        QVERIFY(!products->trigger(LinkedGrid::Action::Post));
        QVERIFY(f.ui().shownTexts().join(QLatin1Char('\n')).contains(QStringLiteral("ADI")));
        QVERIFY(products->dataset().isEditing());
        // While the row is still being edited, moving to another row is refused.
        QVERIFY(!products->chooseRow(0));
        // Cancel drops the inserted row, so the count returns to `before`.
        QVERIFY(products->trigger(LinkedGrid::Action::Cancel));
        QCOMPARE(products->dataset().RecordCount(), before);
        // The grid never shows a hidden column, and its buttons follow the state.
        QVERIFY(products->button(LinkedGrid::Action::Edit)->isEnabled());
        QVERIFY(!products->button(LinkedGrid::Action::Post)->isEnabled());
        // Delete asks first; "no" keeps the row.
        f.ui().queueAnswer(QStringLiteral("no"));
        // Answered "no", delete reports false and the row count stays the same.
        QVERIFY(!products->trigger(LinkedGrid::Action::Delete));
        QCOMPARE(products->dataset().RecordCount(), before);
    }

    void waiterAddedWithCodeLogsIn()
    {
        TerminalFixture f;
        // Adds a waiter group row before the form opens.
        f.exec(QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI) VALUES ('Garsonlar')"));
        FloorWaitersForm form(f.sys());
        form.show();
        // The waiters grid is on the form's second page.
        form.pages()->setCurrentIndex(1);
        LinkedGrid* waiters = form.waitersGrid();
        QVERIFY(waiters->trigger(LinkedGrid::Action::Insert));
        waiters->dataset().setValue(QStringLiteral("GKODU"), QStringLiteral("12"));
        waiters->dataset().setValue(QStringLiteral("GADI"), QStringLiteral("Zeynep"));
        waiters->dataset().setValue(QStringLiteral("DEPKODU"), QStringLiteral("01"));
        QVERIFY(waiters->trigger(LinkedGrid::Action::Post));
        // No header contains SIFRE, so secret columns stay out of view.
        for (int c = 0; c < waiters->view()->model()->columnCount(); ++c)
            QVERIFY(!waiters->view()
                         ->model()
                         ->headerData(c, Qt::Horizontal)
                         .toString()
                         .contains(QStringLiteral("SIFRE")));
        // Two equal answers for the code button, both typing the same code.
        f.ui().queueAnswer(QStringLiteral("5813"));
        f.ui().queueAnswer(QStringLiteral("5813"));
        QTest::mouseClick(form.codeButton(), Qt::LeftButton);
        form.close();

        TFDM bill(f.sys(), f.state);
        WaiterLogin login(f.sys(), bill, f.state);
        QStringList entered;
        // Records the department each time login enters one.
        login.setEnterDepartment([&] { entered << f.state.departmentCode; });
        login.Show();
        // Logs in with the code set through the form, in department 01.
        login.setSecret(QStringLiteral("5813"));
        login.setDepartmentField(QStringLiteral("01"));
        login.pressEnter();
        QVERIFY(login.loggedIn());
        // The waiter name shows the login matched the added row.
        QCOMPARE(f.state.waiterName, QStringLiteral("Zeynep"));
    }

    void tableAddedShowsOnTheTablePage()
    {
        TerminalFixture f;
        FloorWaitersForm form(f.sys());
        form.show();
        // Choosing department 01 makes the table belong to it.
        chooseRow(form.departmentsGrid(), "KODU", QStringLiteral("01"));
        LinkedGrid* tables = form.tablesGrid();
        QVERIFY(tables->trigger(LinkedGrid::Action::Insert));
        tables->dataset().setValue(QStringLiteral("MASANO"), QStringLiteral("42"));
        tables->dataset().setValue(QStringLiteral("KISIS"), 6);
        QVERIFY(tables->trigger(LinkedGrid::Action::Post));
        form.close();
        // The terminal logs in after the form closed and reads the new table.
        QVERIFY(f.login(QStringLiteral("01")));
        QVERIFY(f.terminal->TapTable(QStringLiteral("42")));
    }

    void tableEditorOpensATabAndHidesSecrets()
    {
        TerminalFixture f;
        // Adds user BT at level 7 with a password; the login below makes BT the session user.
        UserAccounts users(f.db());
        users.addUser({QStringLiteral("BT"), QStringLiteral("Bilgi İşlem"), QString(), 7});
        users.setPassword(QStringLiteral("BT"), QStringLiteral("Bilgi-Islem-1"));
        QVERIFY(UserLogin(f.sys())
                    .Login(QStringLiteral("BT"), QStringLiteral("Bilgi-Islem-1"), QString(), false)
                    .loggedIn);
        const BackOfficeForms forms = BackOfficeForms::builtIn(f.sys());
        // With a null parent nothing else deletes the window, so unique_ptr owns it.
        std::unique_ptr<QWidget> window(forms.create(QStringLiteral("Table Edit"), nullptr));
        auto* editor = qobject_cast<TableEditorForm*>(window.get());
        QVERIFY(editor);
        editor->show();
        // USER is not offered while STOK is.
        QVERIFY(editor->tableNames()->findText(QStringLiteral("USER")) < 0);
        QVERIFY(editor->tableNames()->findText(QStringLiteral("STOK")) >= 0);
        QStringList tabs;
        for (int i = 0; i < editor->tabs()->count(); ++i)
            tabs << editor->tabs()->tabText(i);
        QCOMPARE(tabs, (QStringList{"MASALAR", "GARSON", "DEPART", "MUSTERI"}));
        QVERIFY(editor->openTable(QStringLiteral("GARSON")));
        // GARSON holds two records in the fixture data.
        QCOMPARE(editor->grid()->dataset().RecordCount(), 2);
        QAbstractItemModel* model = editor->grid()->view()->model();
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        QVERIFY(headers.contains(QStringLiteral("GADI")));
        // GSIFRE stays hidden while GADI shows.
        QVERIFY(!headers.contains(QStringLiteral("GSIFRE")));
        // A refused table leaves the grid on the table it showed.
        QVERIFY(!editor->openTable(QStringLiteral("LOG")));
        QCOMPARE(editor->editor().currentTable(), QStringLiteral("GARSON"));
    }

    void openersByCaption()
    {
        TerminalFixture f;
        const BackOfficeForms forms = BackOfficeForms::builtIn(f.sys());
        for (const char* caption : {"Ürün Giriş", "Salon Masa ve Garson Tanımları"}) {
            // The window title equals the caption; with no parent, the test deletes the window
            // itself.
            QWidget* w = forms.create(QString::fromUtf8(caption), nullptr);
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QString::fromUtf8(caption));
            delete w;
        }
        // The table editor needs a user with its right.
        QVERIFY(forms.has(QStringLiteral("Table Edit")));
        QVERIFY(!forms.create(QStringLiteral("Table Edit"), nullptr));
    }
};

QTEST_MAIN(TestMasterDataForms)
#include "tst_masterdataforms.moc"
