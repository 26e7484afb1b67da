// kavro-test: db
// The product menu: the three ways of listing groups (with the pseudo groups
// of the by-department mode), the products of a group and their order, the
// tap on the group already shown, and paging.
#include "terminal/turkishorder.h"
#include "terminalfixture.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Joins each group's code and name as "code=name" (group 10 named Çorbalar gives "10=Çorbalar"),
// so one comparison checks the order of the groups and which code belongs to which name.
QStringList groupNames(TerminalFixture& f)
{
    QStringList out;
    for (const ProductGroup& g : f.terminal->productMenu().groups())
        out << g.code + u'=' + g.name;
    return out;
}

// Keeps only the tile names, in the order the menu gives them, so a comparison checks the order as
// well as which products are shown.
QStringList productNames(const QList<ProductTile>& tiles)
{
    QStringList out;
    for (const ProductTile& t : tiles)
        out << t.name;
    return out;
}

// Taps the group and then reads the product list; TapGroup's result is ignored, so callers that
// need the tap to succeed check it on their own.
QStringList productsOf(TerminalFixture& f, const QString& group)
{
    f.terminal->TapGroup(group);
    return productNames(f.terminal->productMenu().products());
}

// Writes "1" to the Adisyon setting that the tests expect to give ByDepartment grouping; each
// caller here writes it before logging in.
void byDepartment(TerminalFixture& f)
{
    f.setConfig(QStringLiteral("Adisyon"),
                QStringLiteral("Urunler Satildigi Departmanlara Gore Gelsin"), QStringLiteral("1"));
}

} // namespace

// Each slot that needs a terminal builds its own TerminalFixture, so settings and rows written in
// one slot do not reach another.
class TestProductMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesInTurkishOrder()
    {
        QStringList names = {QStringLiteral("İçecekler"), QStringLiteral("Zeytin"),
                             QStringLiteral("çorba"),     QStringLiteral("Cacık"),
                             QStringLiteral("Ihlamur"),   QStringLiteral(" HEPSI"),
                             QStringLiteral("Öz"),        QStringLiteral("Ozan"),
                             QStringLiteral("ızgara"),    QStringLiteral("10 Numara")};
        // TurkishOrder::less serves as the comparator, so it must be a strict weak order for
        // std::sort to give a defined result.
        std::sort(names.begin(), names.end(), TurkishOrder::less);
        QCOMPARE(names, (QStringList{QStringLiteral(" HEPSI"), QStringLiteral("10 Numara"),
                                     QStringLiteral("Cacık"), QStringLiteral("çorba"),
                                     QStringLiteral("Ihlamur"), QStringLiteral("ızgara"),
                                     QStringLiteral("İçecekler"), QStringLiteral("Ozan"),
                                     QStringLiteral("Öz"), QStringLiteral("Zeytin")}));
    }

    void plainGroupsAndProducts()
    {
        TerminalFixture f;
        QVERIFY(f.login());
        // Only groups with sellable products, by name; no pseudo groups.
        QCOMPARE(groupNames(f),
                 (QStringList{QStringLiteral("30=Ana Yemekler"), QStringLiteral("10=Çorbalar"),
                              QStringLiteral("20=İçecekler")}));
        // Plain is the mode these tests get when no grouping setting has been written.
        QCOMPARE(f.terminal->productMenu().groupMode(), ProductMenu::GroupMode::Plain);
        // By default the products of a group are sorted by name: Ezogelin before Mercimek, the
        // reverse of the entry order shown further down.
        QCOMPARE(productsOf(f, QStringLiteral("10")),
                 (QStringList{QStringLiteral("Ezogelin"), QStringLiteral("Mercimek")}));
        // Looks the product up by its code; the fixture's data gives code 101 stock id 1 and price
        // 10.0.
        const ProductTile* tile = f.terminal->productMenu().findProduct(QStringLiteral("101"));
        QVERIFY(tile && tile->stokId == 1 && tile->price == 10.0);
        // Pseudo group -98 is refused in Plain mode, and so is 40, which is not among the listed
        // groups.
        QVERIFY(!f.terminal->TapGroup(QStringLiteral("-98")));
        QVERIFY(!f.terminal->TapGroup(QStringLiteral("40")));

        // Unordered: as the products were entered.
        f.setConfig(QStringLiteral("Menu"), QStringLiteral("Urunler Adına Gore Gelsin"),
                    QStringLiteral("0"));
        // Changing to the Products page reads the products of group 10, the group tapped last,
        // again under the new setting.
        f.terminal->ChangePage(TerminalController::Page::Products);
        QCOMPARE(productNames(f.terminal->productMenu().products()),
                 (QStringList{QStringLiteral("Mercimek"), QStringLiteral("Ezogelin")}));
    }

    // The pseudo groups lead the list; their names begin with a space, which TurkishOrder puts
    // before any letter.
    void byDepartmentWithPseudoGroups()
    {
        TerminalFixture f;
        byDepartment(f);
        // Department "0_" holds a "_", which the last part of this test uses to show that
        // department codes are matched literally.
        f.exec(QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU) VALUES "
                              "('1','SALON','B',1),('0_','GIZLI','B',1)"));
        // Whole codes only: department 1 finds neither "01" nor "11", only
        // the product whose list names 1 itself (blanks aside).
        f.product(6, QStringLiteral("203"), QStringLiteral("Su"), 3, QStringLiteral("20"),
                  QStringLiteral("11, 1"), 1);
        // Only Su lists department 1, so group 20 is the only real group shown.
        QVERIFY(f.login(QStringLiteral("1")));
        QCOMPARE(f.terminal->productMenu().groupMode(), ProductMenu::GroupMode::ByDepartment);
        QCOMPARE(groupNames(f),
                 (QStringList{QStringLiteral("-98= HEPSI"), QStringLiteral("-99= HIZLI LISTE"),
                              QStringLiteral("20=İçecekler")}));
        // Both pseudo groups and group 20 give the same single product here.
        QCOMPARE(productsOf(f, QStringLiteral("-98")), QStringList{QStringLiteral("Su")});
        QCOMPARE(productsOf(f, QStringLiteral("-99")), QStringList{QStringLiteral("Su")});
        QCOMPARE(productsOf(f, QStringLiteral("20")), QStringList{QStringLiteral("Su")});

        // mid(2) drops the two pseudo groups; in department 02 only Ezogelin of group 10 is sold.
        QVERIFY(f.login(QStringLiteral("02")));
        QCOMPARE(groupNames(f).mid(2),
                 (QStringList{QStringLiteral("10=Çorbalar"), QStringLiteral("20=İçecekler")}));
        QCOMPARE(productsOf(f, QStringLiteral("10")), QStringList{QStringLiteral("Ezogelin")});

        // A department code's own "_" is no wildcard.
        QVERIFY(f.login(QStringLiteral("0_")));
        // Only the two pseudo groups remain and HEPSI is empty, so "0_" matched neither "01" nor
        // "02".
        QCOMPARE(groupNames(f).size(), 2);
        QVERIFY(productsOf(f, QStringLiteral("-98")).isEmpty());
    }

    void groupsByPrice()
    {
        TerminalFixture f;
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Urunler Urun Fiyata Göre Gelsin"),
                    QStringLiteral("1"));
        byDepartment(f); // the price modes come first
        QVERIFY(f.login());
        QCOMPARE(f.terminal->productMenu().groupMode(), ProductMenu::GroupMode::Sellable);
        // In Sellable mode the groups come by code (10, 20, 30), not by name, which would put Ana
        // Yemekler first.
        QCOMPARE(groupNames(f),
                 (QStringList{QStringLiteral("10=Çorbalar"), QStringLiteral("20=İçecekler"),
                              QStringLiteral("30=Ana Yemekler")}));

        // Only groups with a price of the department.
        f.setConfig(QStringLiteral("Adisyon"),
                    QStringLiteral("Urunler Sadece Fiyat Tanımlanan Departmanlara Gore Gelsin"),
                    QStringLiteral("1"));
        // Two prices in different departments; the default login then lists only group 30, so a
        // price counts only in its own department.
        f.exec(QStringLiteral("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT) VALUES ('01',5,55),"
                              "('02',1,12)"));
        QVERIFY(f.login());
        QCOMPARE(f.terminal->productMenu().groupMode(), ProductMenu::GroupMode::PricedInDepartment);
        QCOMPARE(groupNames(f), QStringList{QStringLiteral("30=Ana Yemekler")});
    }

    // A second tap on the group already shown goes back to the Menu page, while a tap on another
    // group opens Products.
    void tappingTheGroupAlreadyShownLeavesTheGroupPage()
    {
        TerminalFixture f;
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.terminal->TapGroup(QStringLiteral("10")));
        QCOMPARE(f.terminal->page(), TerminalController::Page::Products);
        // ShowMenuPage leaves group 10 as the current group, so the next tap on 10 is a tap on the
        // group already shown.
        f.terminal->ShowMenuPage();
        QVERIFY(f.terminal->TapGroup(QStringLiteral("10")));
        QCOMPARE(f.terminal->page(), TerminalController::Page::Menu);
        QVERIFY(f.terminal->TapGroup(QStringLiteral("20")));
        QCOMPARE(f.terminal->page(), TerminalController::Page::Products);
        // The "Ürün" tab always brings the products of the group at hand.
        f.terminal->ShowMenuPage();
        // Changing to Products after the Menu page shows group 20, the last group tapped.
        f.terminal->ChangePage(TerminalController::Page::Products);
        QCOMPARE(f.terminal->page(), TerminalController::Page::Products);
        QCOMPARE(productNames(f.terminal->productMenu().products()),
                 (QStringList{QStringLiteral("Ayran"), QStringLiteral("Çay")}));
    }

    void aTapOnAProductThatIsNotShownDoesNothing()
    {
        TerminalFixture f;
        QVERIFY(f.login());
        // Product 101 is in group 10; it is refused before any group is tapped and again while
        // group 20 is shown, and no ADISYON row is written.
        QVERIFY(!f.terminal->TapProduct(QStringLiteral("101")));
        f.terminal->TapGroup(QStringLiteral("20"));
        QVERIFY(!f.terminal->TapProduct(QStringLiteral("101")));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(), 0);
    }

    void paging()
    {
        TerminalFixture f;
        // Products get 1 column × 2 rows and groups get 2 columns × 1 row, so each page holds two
        // items.
        f.setConfig(QStringLiteral("Menu"), QStringLiteral("Menu Kolon Sayıs"),
                    QStringLiteral("1"));
        f.setConfig(QStringLiteral("Menu"), QStringLiteral("Menu Satir Sayıs"),
                    QStringLiteral("2"));
        f.setConfig(QStringLiteral("Menu"), QStringLiteral("Menu Grup Kolon Sayısi"),
                    QStringLiteral("2"));
        f.setConfig(QStringLiteral("Menu"), QStringLiteral("Menu Grup Satir Sayısi"),
                    QStringLiteral("1"));
        byDepartment(f);
        QVERIFY(f.start());
        f.exec(
            QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU) VALUES ('1','S','B',1)"));
        // Department 1 sells everything but the ayran.
        f.exec(QStringLiteral("UPDATE STOK SET SDEPART=SDEPART || ',1' WHERE STOKID<>4"));
        QVERIFY(f.login(QStringLiteral("1")));
        ProductMenu& menu = f.terminal->productMenu();
        // Five groups by name (HEPSI, HIZLI LISTE, Ana Yemekler, Çorbalar, İçecekler) give pages
        // that start at 0, 2 and 4.
        QCOMPARE(menu.visibleGroups().size(), 2);
        // One page forward moves the start from 0 to 2: Ana Yemekler.
        menu.PageGroups(1);
        QCOMPARE(menu.visibleGroups().first().name, QStringLiteral("Ana Yemekler"));
        // Going past the end clamps to the last page, which starts at 4 and holds only İçecekler.
        menu.PageGroups(5);
        QCOMPARE(menu.visibleGroups().size(), 1);
        QCOMPARE(menu.visibleGroups().first().name, QStringLiteral("İçecekler"));

        // HEPSI lists the four products of department 1 by name: Çay, Ezogelin, Kebap, Mercimek.
        f.terminal->TapGroup(QStringLiteral("-98"));
        QCOMPARE(productNames(menu.visibleProducts()),
                 (QStringList{QStringLiteral("Çay"), QStringLiteral("Ezogelin")}));
        menu.PageProducts(1);
        QCOMPARE(productNames(menu.visibleProducts()),
                 (QStringList{QStringLiteral("Kebap"), QStringLiteral("Mercimek")}));
        // With four products the last page starts at 2, so another step forward keeps the offset
        // there, and a large step back clamps it to 0.
        menu.PageProducts(1);
        QCOMPARE(menu.productOffset(), 2);
        menu.PageProducts(-7);
        QCOMPARE(menu.productOffset(), 0);
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestProductMenu)
#include "tst_productmenu.moc"
