// kavro-test: gui
// The terminal window worked by a finger: a finger held on a line opens its
// menu, the quantity keypad and the product search on the product page,
// "Menü" with a check open, every target large enough at the terminal's
// size and the window grown to a larger screen.

#include "terminal/productsearch.h"
#include "ui/terminal/checklinesmodel.h"
#include "ui/terminal/grouppagewidget.h"
#include "ui/terminal/productpagewidget.h"
#include "ui/terminal/tablepagewidget.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/turkishkeyboard.h"
#include "ui/windowfixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointingDevice>
#include <QPushButton>
#include <QScreen>

using namespace kavro;
using namespace kavro::test;

namespace {

// Drives the terminal's main window with touch events and checks how it answers a finger: holding
// on check lines, the quantity keypad, keyboard search, the page tabs, the size of every target
// and growth on a larger screen. Each test builds its own TouchWindow fixture and reaches pages,
// the terminal and the queued-answer UI through it. Every touch() adds to the file-wide `touches`,
// so the tests that count touches set it to 0 just before the steps they measure. faultsOf,
// lineFaults and menuFaults gather readable fault strings instead of failing, so a test compares
// the whole list with an empty one and reports every fault at once.
QPointingDevice* touchScreen()
{
    // Created on the first call and then reused, so every press, move and release in the process
    // comes from the same touch device.
    static QPointingDevice* device =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// Counted only by touch(), including the one-argument form that calls it; the raw
// QTest::touchEvent sequences in the hold test leave it unchanged.
int touches = 0; // fingers put down since the count was last set to 0

// A finger put down on `widget` at `at`, and lifted again after `holdMs`.
void touch(QWidget* widget, const QPoint& at, int holdMs = 0)
{
    ++touches;
    // A finger comes after the screen has laid itself out.
    QCoreApplication::sendPostedEvents();
    // Touch point 0 in widget-local coordinates; with holdMs at 0 the release follows the press at
    // once.
    QTest::touchEvent(widget, touchScreen()).press(0, at, widget);
    if (holdMs > 0)
        QTest::qWait(holdMs);
    QTest::touchEvent(widget, touchScreen()).release(0, at, widget);
}

void touch(QWidget* widget)
{
    // A missing, hidden or disabled widget fails here with its object name rather than taking a
    // touch that nothing would receive.
    QVERIFY(widget);
    QVERIFY2(widget->isVisible() && widget->isEnabled(), qPrintable(widget->objectName()));
    // The finger lands on the widget's centre.
    touch(widget, widget->rect().center());
}

struct TouchWindow : WindowFixture
{
    TFMain& w() { return *window; }

    void loginAs(const QString& waiter)
    {
        // Each character of the waiter's code from the fixture's `codes` is touched on the login
        // keypad; an unknown waiter gives an empty code, so only Login is touched and the check
        // below fails.
        for (const QChar digit : codes.value(waiter))
            touch(window->loginForm()->key(QString(digit)));
        touch(window->loginForm()->button(QStringLiteral("Login")));
        // Login succeeded only if the login form has left the front.
        QVERIFY(!window->loginInFront());
    }

    void touchTile(TileGrid* grid, const QString& id)
    {
        TouchTile* tile = grid->tileFor(id);
        // A missing tile fails with its id instead of dereferencing null.
        QVERIFY2(tile, qPrintable(id));
        touch(tile);
    }

    // Table 104 with a soup and a kebab, the soup already printed.
    void tableWithLines()
    {
        // Logs in only when needed, so a test that has already logged in can still call this.
        if (window->loginInFront())
            loginAs(QStringLiteral("03"));
        touchTile(w().tablePage()->grid(), QStringLiteral("104"));
        touchTile(w().groupPage()->grid(), QStringLiteral("10"));
        touchTile(w().productPage()->grid(), QStringLiteral("1001"));
        touch(w().tab(TFMain::Page::Check));
        // "Ara Hesap" comes before the second product, so only the soup is printed and the kebab
        // stays new: row 0 Printed, row 1 New.
        touch(w().checkPage()->button(QStringLiteral("Ara Hesap")));
        // The table is opened again from the table page to add the kebab to the same check.
        touchTile(w().tablePage()->grid(), QStringLiteral("104"));
        touchTile(w().groupPage()->grid(), QStringLiteral("13"));
        touchTile(w().productPage()->grid(), QStringLiteral("1303"));
        touch(w().tab(TFMain::Page::Check));
        QCOMPARE(w().checkPage()->lineGrid()->model()->rowCount(), 2);
    }

    QString quantityOfLine(int row)
    {
        // Two decimals, so 3 reads "3.00" and a half "0.50", the forms the quantity data rows
        // compare against.
        return terminal->bill().lines().at(row).quantity.toString(2);
    }
};

// What a finger cannot hit or cannot see: targets below 44 × 44 and widgets
// reaching outside the window, each named with where it is.
QStringList faultsOf(QWidget* root, TFMain* window)
{
    QStringList faults;
    // The window's own rectangle, origin 0,0, so every widget is mapped into window coordinates
    // before it is compared.
    const QRect inside = window->rect();
    const auto name = [](QWidget* w) {
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        // A fault names the class and any button text, e.g. "QPushButton Ara Hesap".
        return QString::fromLatin1(w->metaObject()->className()) + u' ' + text.simplified();
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // The root itself is checked as well as its descendants.
    widgets.prepend(root);
    for (QWidget* w : std::as_const(widgets)) {
        // The pages behind the one in front stay shown, covered.
        if (!w->isVisible() || w->isWindow() || !window->isInFront(w))
            continue;
        // A widget at 10,20 inside a panel at 400,0 is found at 410,20.
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        // contains() asks for the whole rectangle, so a widget that reaches one pixel past the
        // edge counts as outside.
        if (!inside.contains(at))
            faults << name(w) + QStringLiteral(" lies outside: ") + QString::number(at.x()) + u',' +
                          QString::number(at.y()) + u' ' + QString::number(at.width()) + u'x' +
                          QString::number(at.height());
        // Only buttons and line edits are measured for size; every other visible widget is checked
        // for position only.
        const bool target = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w);
        if (!target || !w->isEnabled())
            continue;
        // The on-screen keyboard needs twelve keys to a row: its keys are a
        // finger high and as wide as the row allows.
        const bool key = qobject_cast<TurkishKeyboard*>(w->parentWidget()) ||
                         (w->parentWidget() &&
                          qobject_cast<TurkishKeyboard*>(w->parentWidget()->parentWidget()));
        // A keyboard key is a button whose parent or grandparent is the TurkishKeyboard; it may be
        // as narrow as 34 but must still be TouchSize high.
        const int minWidth = key ? 34 : TerminalStyle::TouchSize;
        if (w->width() < minWidth || w->height() < TerminalStyle::TouchSize)
            faults << name(w) + QStringLiteral(" is ") + QString::number(w->width()) + u'x' +
                          QString::number(w->height());
    }
    return faults;
}

QStringList lineFaults(CheckLinesView* lines)
{
    QStringList faults;
    // An empty view gives no faults; only the height of each row is measured, not its width.
    for (int row = 0; row < lines->model()->rowCount(); ++row) {
        if (lines->rowRect(row).height() < TerminalStyle::TouchSize)
            faults
                << QStringLiteral("line %1 is %2 high").arg(row).arg(lines->rowRect(row).height());
    }
    return faults;
}

QStringList menuFaults(QMenu* menu, QWidget* window)
{
    QStringList faults;
    // The window's rectangle in global coordinates, because a popup menu's geometry is global.
    const QRect screen(window->mapToGlobal(QPoint(0, 0)), window->size());
    // A hidden menu skips the position check, but its items are still measured through
    // actionGeometry.
    if (menu->isVisible() && !screen.contains(menu->geometry()))
        faults << menu->title() + QStringLiteral(" opens outside the window");
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QRect at = menu->actionGeometry(action);
        if (at.height() < TerminalStyle::TouchSize)
            faults << action->text() + QStringLiteral(" is ") + QString::number(at.height()) +
                          QStringLiteral(" high");
    }
    return faults;
}

} // namespace

class TestTouchWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFingerHeldOnALineOpensItsMenu()
    {
        TouchWindow f;
        f.tableWithLines();
        CheckPageWidget* page = f.w().checkPage();
        CheckLinesView* lines = page->lineGrid();
        QMenu* menu = page->lineMenu();

        // A short touch selects, opens nothing.
        touch(lines, lines->rowRect(0).center());
        QCOMPARE(lines->selectedRow(), 0);
        QVERIFY(!menu->isVisible());
        // A finger that travels scrolls: no menu either, however long.
        QTest::touchEvent(lines, touchScreen()).press(0, lines->rowRect(1).center(), lines);
        QTest::touchEvent(lines, touchScreen())
            .move(0, lines->rowRect(1).center() + QPoint(0, 30), lines);
        QTest::qWait(CheckLinesView::HoldMilliseconds + 150);
        QTest::touchEvent(lines, touchScreen())
            .release(0, lines->rowRect(1).center() + QPoint(0, 30), lines);
        QVERIFY(!menu->isVisible());

        // Held: the line is selected while the finger stays, and its menu
        // opens when the finger lifts, inside the window, with an item a
        // finger can hit.
        QTest::touchEvent(lines, touchScreen()).press(0, lines->rowRect(1).center(), lines);
        // QTRY_COMPARE waits for the hold timer to select row 1 while the finger is still down,
        // and the terminal's selection must follow.
        QTRY_COMPARE(lines->selectedRow(), 1);
        QCOMPARE(f.terminal->lines().selected(), 1);
        QTest::touchEvent(lines, touchScreen()).release(0, lines->rowRect(1).center(), lines);
        QVERIFY(menu->isVisible());
        // After 50 ms the menu must still be open, so the release that opened it has not also
        // closed it.
        QTest::qWait(50);
        QVERIFY(menu->isVisible());
        QCOMPARE(menuFaults(menu, f.window.get()), QStringList());
        // value(0) gives null on an empty menu, which the next check catches.
        QAction* give = menu->actions().value(0);
        QVERIFY(give);
        QCOMPARE(give->text(), QStringLiteral("İkram Et"));

        // "İkram Et" asks a question, so the answer is queued first; zero pending answers
        // afterwards shows the question was asked and answered.
        f.ui().queueAnswer(QStringLiteral("yes"));
        touch(menu, menu->actionGeometry(give).center());
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(f.ui().pendingAnswers(), 0);
        // The kebab on row 1 is now free, and the printed soup is unchanged.
        QVERIFY(f.terminal->bill().lines().at(1).amount().isZero());
        QVERIFY(f.terminal->bill().lines().at(0).printed);
    }

    void linesShowWhetherTheyAreNewSentOrPrinted()
    {
        TouchWindow f;
        f.tableWithLines();
        const QAbstractItemModel* model = f.w().checkPage()->lineGrid()->model();
        const auto state = [model](int row) {
            // The row's state comes from StateRole and is compared with the model's enum values.
            return model->index(row, 0).data(CheckLinesModel::StateRole).toInt();
        };
        QCOMPARE(state(0), int(CheckLinesModel::Printed));
        QCOMPARE(state(1), int(CheckLinesModel::New));
        // Each state has its own ink, and the meaning of the marks is shown.
        const auto ink = [model](int row) {
            return model->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
        };
        // Printed and new lines must differ in their foreground colour.
        QVERIFY(ink(0) != ink(1));
        for (const char* word : {"Yeni", "Gönderildi", "Yazıldı"})
            QVERIFY2(CheckLinesView::legendText().contains(QString::fromUtf8(word)), word);
    }

    void quantityTypedBeforeAProduct_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("shown");    // on the quantity key once typed
        QTest::addColumn<QString>("quantity"); // of the product touched next
        QTest::newRow("three, confirmed") << QStringList{"3"} << true << "3 ×"
                                          << "3.00";
        // Typed and not confirmed: the product's touch takes it.
        QTest::newRow("a half, then the product") << QStringList{"0", ",", "5"} << false << "Adet"
                                                  << "0.50";
        // Four digits would make 1000; the whole entry is expected to be dropped, so the button
        // keeps "Adet" and the product still takes 1.00.
        QTest::newRow("beyond 999 is refused") << QStringList{"1", "0", "0", "0"} << true << "Adet"
                                               << "1.00";
        // OK with nothing typed sets no quantity: the button shows "Adet" and the product comes as
        // 1.00.
        QTest::newRow("nothing typed") << QStringList{} << true << "Adet"
                                       << "1.00";
    }
    void quantityTypedBeforeAProduct()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, confirmed);
        QFETCH(QString, shown);
        QFETCH(QString, quantity);
        TouchWindow f;
        f.loginAs(QStringLiteral("03"));
        f.touchTile(f.w().tablePage()->grid(), QStringLiteral("105"));
        f.touchTile(f.w().groupPage()->grid(), QStringLiteral("20"));
        ProductPageWidget* page = f.w().productPage();
        touch(page->quantityButton());
        NumericKeypad* keypad = page->quantityKeypad();
        QVERIFY(keypad && keypad->isVisible());
        // Checked with the keypad open, where it must not cover or shrink any target.
        QCOMPARE(faultsOf(page, f.window.get()), QStringList());
        for (const QString& key : keys)
            touch(keypad->key(key));
        if (confirmed) {
            touch(keypad->key(QStringLiteral("OK")));
            QVERIFY(!keypad->isVisible());
        }
        // Without OK the button keeps "Adet" whatever the row's `shown` says; the typed digits
        // still reach the product.
        QCOMPARE(page->quantityButton()->text(), confirmed ? shown : QStringLiteral("Adet"));
        f.touchTile(page->grid(), QStringLiteral("2002"));
        // The table was empty, so the touched product makes the only line.
        QCOMPARE(f.terminal->bill().lineCount(), 1);
        QCOMPARE(f.quantityOfLine(0), quantity);
        // One product only: the next touch adds one again.
        QVERIFY(!keypad->isVisible());
        QCOMPARE(page->quantityButton()->text(), QStringLiteral("Adet"));
        f.touchTile(page->grid(), QStringLiteral("2001"));
        // The last line holds the second product, back at one.
        QCOMPARE(f.quantityOfLine(f.terminal->bill().lineCount() - 1), QStringLiteral("1.00"));
    }

    void searchTypedOnTheKeyboardFindsProducts()
    {
        TouchWindow f;
        f.loginAs(QStringLiteral("03"));
        f.touchTile(f.w().tablePage()->grid(), QStringLiteral("106"));
        f.touchTile(f.w().groupPage()->grid(), QStringLiteral("10"));
        ProductPageWidget* page = f.w().productPage();
        QLineEdit* field = page->searchField();
        touch(field);
        TurkishKeyboard* keyboard = page->keyboard();
        QVERIFY(keyboard && keyboard->isVisible());
        QCOMPARE(faultsOf(page, f.window.get()), QStringList());
        // "ka" finds by the start of any word ("Türk Kahvesi"), the dotless
        // and dotted i told apart ("ıs" would not find "İskender").
        touch(keyboard->key(QStringLiteral("k")));
        touch(keyboard->key(QStringLiteral("a")));
        QCOMPARE(field->text(), QStringLiteral("ka"));
        // The terminal's search follows the field as it is typed.
        QCOMPARE(f.terminal->search().text(), QStringLiteral("ka"));
        QVERIFY(f.terminal->search().find(QStringLiteral("2002"))); // Türk Kahvesi
        // Search results come from outside the open group (group 10) and replace its products.
        QVERIFY(page->grid()->tileFor(QStringLiteral("1308")));     // Karışık Izgara
        QVERIFY(!page->grid()->tileFor(QStringLiteral("1001")));    // the group's soup
        f.touchTile(page->grid(), QStringLiteral("1308"));
        // The touched result is the product that the search finds for the same id.
        QCOMPARE(f.terminal->bill().lines().at(0).stokId,
                 f.terminal->search().find(QStringLiteral("1308"))->stokId);

        // "×" takes the search back: the group's products again.
        touch(page->clearSearchButton());
        QCOMPARE(field->text(), QString());
        // Clearing also hides the keyboard.
        QVERIFY(!keyboard->isVisible());
        QVERIFY(page->grid()->tileFor(QStringLiteral("1001")));

        // A group chosen ends a search.
        touch(field);
        touch(keyboard->key(QStringLiteral("k")));
        QVERIFY(page->grid()->tileFor(QStringLiteral("1308")));
        // A search is open on the product page when the Menu tab and group 15 are touched; the
        // product page returns with an empty field and no results.
        touch(f.w().tab(TFMain::Page::Menu));
        f.touchTile(f.w().groupPage()->grid(), QStringLiteral("15"));
        QCOMPARE(f.w().currentPage(), page);
        QCOMPARE(field->text(), QString());
        QVERIFY(!page->grid()->tileFor(QStringLiteral("1308")));
    }

    void menuWithACheckOpenShowsItsGroups()
    {
        TouchWindow f;
        f.tableWithLines();
        touch(f.w().tab(TFMain::Page::Tables));
        // With a check open, the Tables tab still goes to the table page and Menu to the groups.
        QCOMPARE(f.w().currentPage(), f.w().tablePage());
        touch(f.w().tab(TFMain::Page::Menu));
        QCOMPARE(f.w().currentPage(), f.w().groupPage());
        // The table and what its check comes to, without turning to it.
        const QString total = f.w().checkPage()->totalText();
        // The same table and total stay in the strip on the group page and the product page.
        QVERIFY(f.w().stripText().endsWith(QStringLiteral("Masa 104  ·  ") + total));
        f.touchTile(f.w().groupPage()->grid(), QStringLiteral("20"));
        QVERIFY(f.w().stripText().endsWith(QStringLiteral("Masa 104  ·  ") + total));
        touch(f.w().tab(TFMain::Page::Check));
        // On the check page the strip leaves them out.
        QVERIFY(!f.w().stripText().contains(QStringLiteral("Masa 104")));
    }

    void theTablePageShowsTheOwnCheckTotalsAndMinutes()
    {
        TouchWindow f;
        f.loginAs(QStringLiteral("03"));
        TileGrid* grid = f.w().tablePage()->grid();
        // The waiter's own check comes first, before the tables.
        TouchTile* own = grid->tileFor(QStringLiteral("03"));
        QVERIFY(own);
        QVERIFY(own->text().contains(QStringLiteral("Kendi")));
        // The own check shows no total or minutes.
        QCOMPARE(own->note(), QString());
        f.touchTile(grid, QStringLiteral("107"));
        f.touchTile(f.w().groupPage()->grid(), QStringLiteral("13"));
        f.touchTile(f.w().productPage()->grid(), QStringLiteral("1303"));
        touch(f.w().tab(TFMain::Page::Tables));
        const QString total = f.w().checkPage()->totalText();
        // Just after the product is added, the tile shows the check's total and 0 minutes.
        QCOMPARE(grid->tileFor(QStringLiteral("107"))->note(), total + QStringLiteral(" · 0 dk"));
        // The minutes follow the terminal's clock while nobody touches.
        const QDateTime later = f.state.now().addSecs(65 * 60);
        // The clock is fixed 65 minutes ahead; refreshMinutes reads it again, and 65 minutes shows
        // as "1 sa 05 dk".
        f.state.clock = [later] { return later; };
        f.w().refreshMinutes();
        QCOMPARE(grid->tileFor(QStringLiteral("107"))->note(),
                 total + QStringLiteral(" · 1 sa 05 dk"));
    }

    void commonTasksTakeFewTouches()
    {
        // From the table page: a table, and three items from three groups.
        TouchWindow f;
        f.loginAs(QStringLiteral("03"));
        // Set after login so only the ordering touches are counted.
        touches = 0;
        f.touchTile(f.w().tablePage()->grid(), QStringLiteral("101"));
        for (const char* item : {"10|1001", "13|1303", "20|2002"}) {
            const QStringList groupAndProduct = QString::fromLatin1(item).split(u'|');
            // The Menu tab is touched only when the window is not already on the groups.
            if (f.w().currentPage() != f.w().groupPage())
                touch(f.w().tab(TFMain::Page::Menu));
            f.touchTile(f.w().groupPage()->grid(), groupAndProduct[0]);
            f.touchTile(f.w().productPage()->grid(), groupAndProduct[1]);
        }
        QCOMPARE(f.terminal->bill().lineCount(), 3);
        // 1 table + 3 groups + 3 products = 7, so 9 means the Menu tab was needed twice: the table
        // opens straight onto the groups, and after each product the window leaves them.
        QCOMPARE(touches, 9);

        // The bill of a table printed, from the table page.
        touch(f.w().tab(TFMain::Page::Tables));
        // The Tables tab touch above is not counted; the table, the Check tab and "Ara Hesap" make
        // the 3.
        touches = 0;
        f.touchTile(f.w().tablePage()->grid(), QStringLiteral("101"));
        touch(f.w().tab(TFMain::Page::Check));
        touch(f.w().checkPage()->button(QStringLiteral("Ara Hesap")));
        // The printout is judged by the word "Gönderildi" among the texts the UI showed.
        QVERIFY(f.ui().shownTexts().join(u' ').contains(QStringLiteral("Gönderildi")));
        QCOMPARE(touches, 3);
    }

    void everyTargetAFingerCanHitAtTheTerminalSize()
    {
        TouchWindow f;
        TFMain* window = f.window.get();
        // Every check below is made at the terminal's own window size.
        QCOMPARE(window->size(), QSize(TerminalStyle::WindowWidth, TerminalStyle::WindowHeight));
        QStringList faults;
        // Each fault is prefixed with the page it was found on.
        const auto walk = [&](const QString& where) {
            for (const QString& fault : faultsOf(window, window))
                faults << where + QStringLiteral(": ") + fault;
        };
        walk(QStringLiteral("login"));
        f.loginAs(QStringLiteral("03"));
        walk(QStringLiteral("tables"));
        // Already logged in, so this only builds the check.
        f.tableWithLines();
        walk(QStringLiteral("check"));
        // Check lines are measured on their own, since they are not buttons.
        for (const QString& fault : lineFaults(window->checkPage()->lineGrid()))
            faults << QStringLiteral("check: ") + fault;
        touch(window->tab(TFMain::Page::Menu));
        walk(QStringLiteral("groups"));
        f.touchTile(window->groupPage()->grid(), QStringLiteral("20"));
        walk(QStringLiteral("products"));
        // The keypad and then the keyboard are opened in turn, and each page is walked while it is
        // open.
        touch(window->productPage()->quantityButton());
        walk(QStringLiteral("quantity keypad"));
        touch(window->productPage()->searchField());
        walk(QStringLiteral("search keyboard"));
        QCOMPARE(faults, QStringList());
    }

    void theMenuBarAndItsMenusAreFingerSized()
    {
        TouchWindow f;
        TFMain* window = f.window.get();
        // Ahmet's rights word shows the menu.
        f.typeOnKeypad(f.codes.value(QStringLiteral("01")));
        f.click(window->loginForm()->button(QStringLiteral("Login")));
        // Queued before "Depart Seç", which asks for a department and takes this answer.
        f.ui().queueAnswer(QStringLiteral("Lobi Restoran"));
        f.click(window->loginForm()->button(QStringLiteral("Depart Seç")));
        f.click(window->loginForm()->button(QStringLiteral("&Tamam")));
        QMenuBar* bar = window->menuBar();
        QVERIFY(bar->isVisible());
        QStringList faults = faultsOf(window, window);
        for (QAction* action : bar->actions()) {
            const QRect at = bar->actionGeometry(action);
            // A bar item must be TouchSize in both width and height.
            if (at.height() < TerminalStyle::TouchSize || at.width() < TerminalStyle::TouchSize)
                faults << action->text() + QStringLiteral(" on the bar is ") +
                              QString::number(at.width()) + u'x' + QString::number(at.height());
            if (QMenu* menu = action->menu()) {
                // Opened under its bar item in global coordinates, so menuFaults can check where
                // it opens and measure its items.
                menu->popup(bar->mapToGlobal(at.bottomLeft()));
                faults << menuFaults(menu, window);
                // Closed before the next item so that only one menu is open at a time.
                menu->close();
            }
        }
        QCOMPARE(faults, QStringList());
    }

    void aLargerScreenGrowsTypeTargetsAndColumns_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }
    void aLargerScreenGrowsTypeTargetsAndColumns()
    {
        QFETCH(QSize, size);
        TouchWindow f;
        TFMain* window = f.window.get();
        f.tableWithLines();
        // Six values in a fixed order, matching `what` below: tab height, three font pixel sizes
        // and two grids' column counts.
        const auto measure = [window] {
            return QList<int>{
                window->tab(TFMain::Page::Check)->height(),
                QFontInfo(window->tab(TFMain::Page::Check)->font()).pixelSize(),
                QFontInfo(window->checkPage()->button(QStringLiteral("Ara Hesap"))->font())
                    .pixelSize(),
                QFontInfo(window->checkPage()->lineGrid()->font()).pixelSize(),
                window->tablePage()->grid()->columns(),
                window->productPage()->grid()->columns(),
            };
        };
        const QList<int> small = measure();
        window->resize(size);
        // Lets the window lay out and restyle at the new size before measuring again.
        QCoreApplication::processEvents();
        const QList<int> large = measure();
        const QStringList what{"tab height", "tab type",      "button type",
                               "line type",  "table columns", "product columns"};
        QStringList notGrown;
        for (int i = 0; i < small.size(); ++i) {
            // Each value must grow strictly: table columns 4 -> 4 would be reported as "table
            // columns: 4 -> 4".
            if (large[i] <= small[i])
                notGrown << what[i] + QStringLiteral(": ") + QString::number(small[i]) +
                                QStringLiteral(" -> ") + QString::number(large[i]);
        }
        // Joined so that a failure lists every value that did not grow.
        QCOMPARE(notGrown.join(QStringLiteral("; ")), QString());
        // The grown window must still keep every target within reach and inside.
        QCOMPARE(faultsOf(window, window), QStringList());
    }

    void fullScreenFillsTheScreenWithoutAWindowManager()
    {
        TouchWindow f;
        f.window->showOnFullScreen();
        QCoreApplication::processEvents();
        // Full screen means the window's geometry equals its screen's exactly.
        QCOMPARE(f.window->geometry(), f.window->screen()->geometry());
    }
};

QTEST_MAIN(TestTouchWindow)
#include "tst_touchwindow.moc"
