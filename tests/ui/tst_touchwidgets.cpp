// kavro-test: gui
#include "support/touchscreen.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/textentrydialog.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/touchdatepicker.h"
#include "ui/touch/touchdialog.h"
#include "ui/touch/touchtile.h"
#include "ui/touch/turkishkeyboard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

using namespace kavro;
using kavro::test::touchTap;

namespace {

// Rows are captioned "Ürün i" and carry 100 + i under TileGrid::IdRole, so row 4 reports id 104 in
// the click test.
QStandardItemModel* makeModel(int count, QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    for (int i = 0; i < count; ++i) {
        auto* item = new QStandardItem(QStringLiteral("Ürün %1").arg(i));
        item->setData(100 + i, TileGrid::IdRole);
        model->appendRow(item);
    }
    return model;
}

// What a person sees: the captions of the visible cells, in reading order.
QStringList visibleCaptions(const TileGrid& grid)
{
    // Hidden cells are skipped, so the list shows exactly what is on screen, paging tiles
    // included.
    QStringList captions;
    for (int cell = 0; cell < grid.cellCount(); ++cell)
        if (!grid.tileAt(cell)->isHidden())
            captions << grid.tileAt(cell)->text();
    return captions;
}

// Returns -1 when no visible cell has the caption, which the tests use to show that the paging
// tiles are absent.
int cellOfCaption(const TileGrid& grid, const QString& caption)
{
    for (int cell = 0; cell < grid.cellCount(); ++cell)
        if (!grid.tileAt(cell)->isHidden() && grid.tileAt(cell)->text() == caption)
            return cell;
    return -1;
}

// Goes through press() rather than clicks, so the keypad needs no window on screen.
void pressKeys(NumericKeypad& keypad, const QStringList& keys)
{
    for (const QString& key : keys)
        keypad.press(key);
}

// Where each shown key sits: its row and column in the keypad's grid.
QMap<QString, QPoint> keyPlaces(NumericKeypad& keypad)
{
    // The keypad's layout is taken to be a QGridLayout. Hidden keys are left out, so keys not
    // offered are missing from the map. Each point is (column, row), so x is the column.
    auto* grid = qobject_cast<QGridLayout*>(keypad.layout());
    QMap<QString, QPoint> places;
    for (const char* key :
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "00", ",", "<", "Sil", "OK"}) {
        QPushButton* button = keypad.key(key);
        if (button->isHidden())
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rows, &columns);
        places.insert(QString::fromLatin1(key), QPoint(column, row));
    }
    return places;
}

} // namespace

class TestTouchWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tileGridPages_data();
    void tileGridPages();
    void tileGridClicksReportTheModelRowOnEveryPage();
    void tileGridFollowsModelChanges();
    void tileGridTilesStayTouchSized();
    void tileCaptionsWrapAndElide_data();
    void tileCaptionsWrapAndElide();

    void keypadKeys_data();
    void keypadKeys();
    void keypadIsTheSameEverywhere_data();
    void keypadIsTheSameEverywhere();
    void keypadBoundToLineEdit();
    void keypadFontReachesTheKeysUnderAStyleSheet();
    void keypadOwnDisplayMasksCodes();

    void turkishUpperCase_data();
    void turkishUpperCase();
    void keyboardTypesTurkishLetters();
    void keyboardTypesIntoTheFocusedLineEdit();

    void datePickerSpeaksTurkish();
    void datePickerTurnsMonthsAndPicks_data();
    void datePickerTurnsMonthsAndPicks();

    void dialogFitsTheTerminal_data();
    void dialogFitsTheTerminal();
    void keyboardComesAndGoesOnTheScreen();
    void passwordEntryByTouch_data();
    void passwordEntryByTouch();
};

// With 3×2 cells and paging, the last two cells become "<<" and ">>", leaving four items per page.
// For 7 items the pages hold 4 and 3, so there are 2 pages. For 9 items they hold 4, 4 and 1, so
// there are 3 pages, and page 5 is clamped to page 2, showing "Ürün 8". An empty model still
// counts as one page. Exactly 6 items need no paging.
void TestTouchWidgets::tileGridPages_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QStringList>("captions");

    // A 3x2 grid: six cells, four items per page once paging is needed.
    QTest::newRow("empty") << 0 << 0 << 1 << QStringList{};
    QTest::newRow("exactly full, no paging")
        << 6 << 0 << 1 << QStringList{"Ürün 0", "Ürün 1", "Ürün 2", "Ürün 3", "Ürün 4", "Ürün 5"};
    QTest::newRow("one too many, first page")
        << 7 << 0 << 2 << QStringList{"Ürün 0", "Ürün 1", "Ürün 2", "Ürün 3", "<<", ">>"};
    QTest::newRow("one too many, last page")
        << 7 << 1 << 2 << QStringList{"Ürün 4", "Ürün 5", "Ürün 6", "<<", ">>"};
    QTest::newRow("page beyond the end is clamped")
        << 9 << 5 << 3 << QStringList{"Ürün 8", "<<", ">>"};
}

// "<<" is disabled on the first page and ">>" on the last. A paging tile maps to no model row, so
// rowAt() gives -1 for it.
void TestTouchWidgets::tileGridPages()
{
    QFETCH(int, items);
    QFETCH(int, page);
    QFETCH(int, pageCount);
    QFETCH(QStringList, captions);

    TileGrid grid;
    grid.setGridSize(3, 2);
    grid.setModel(makeModel(items, &grid));
    grid.setPage(page);

    QCOMPARE(grid.pageCount(), pageCount);
    QCOMPARE(visibleCaptions(grid), captions);
    const int previous = cellOfCaption(grid, "<<");
    const int next = cellOfCaption(grid, ">>");
    if (pageCount > 1) {
        // The paging tiles are the last two cells of the page.
        QCOMPARE(previous, 4);
        QCOMPARE(next, 5);
        QCOMPARE(grid.tileAt(previous)->isEnabled(), grid.page() > 0);
        QCOMPARE(grid.tileAt(next)->isEnabled(), grid.page() < pageCount - 1);
        QCOMPARE(grid.rowAt(previous), -1);
    } else {
        QCOMPARE(previous, -1);
        QCOMPARE(next, -1);
    }
}

// A 2×2 grid with paging leaves two items per page, so 5 items make pages of 2, 2 and 1. Cell 1 on
// page 0 is row 1. ">>" goes to page 1, then to page 2, and the third click hits a disabled tile,
// leaving two page changes. Cell 0 on page 2 is row 4, id 104. The paging clicks add nothing to
// the row or id spies.
void TestTouchWidgets::tileGridClicksReportTheModelRowOnEveryPage()
{
    TileGrid grid;
    grid.setGridSize(2, 2);
    grid.setModel(makeModel(5, &grid));
    grid.show();
    QSignalSpy rows(&grid, &TileGrid::tileClicked);
    QSignalSpy ids(&grid, &TileGrid::idClicked);
    QSignalSpy pages(&grid, &TileGrid::pageChanged);

    QTest::mouseClick(grid.tileAt(1), Qt::LeftButton);
    QTest::mouseClick(grid.tileAt(cellOfCaption(grid, ">>")), Qt::LeftButton);
    QCOMPARE(grid.page(), 1);
    QCOMPARE(pages.size(), 1);
    QTest::mouseClick(grid.tileAt(cellOfCaption(grid, ">>")), Qt::LeftButton);
    QTest::mouseClick(grid.tileAt(cellOfCaption(grid, ">>")), Qt::LeftButton);
    QCOMPARE(grid.page(), 2);
    QCOMPARE(visibleCaptions(grid), (QStringList{"Ürün 4", "<<", ">>"}));
    QTest::mouseClick(grid.tileAt(0), Qt::LeftButton);
    // The disabled ">>" on the last page does nothing.
    QCOMPARE(pages.size(), 2);

    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).at(0).toInt(), 1);
    QCOMPARE(rows.at(1).at(0).toInt(), 4);
    QCOMPARE(ids.at(1).at(0).toInt(), 104);
}

// Three rows fit one 2×2 page. Adding two rows makes five, so there are 3 pages with "Çay" alone
// on page 2. Edits to row 4 reach tile 0 on that page at once. Removing four rows leaves one, so
// the page falls back to 0. After the model is deleted, the grid holds no model and shows no
// tiles.
void TestTouchWidgets::tileGridFollowsModelChanges()
{
    TileGrid grid;
    grid.setGridSize(2, 2);
    auto* model = makeModel(3, &grid);
    grid.setModel(model);
    QCOMPARE(grid.pageCount(), 1);

    model->appendRow(new QStandardItem("Ayran"));
    model->appendRow(new QStandardItem("Çay"));
    QCOMPARE(grid.pageCount(), 3);
    grid.setPage(2);
    QCOMPARE(visibleCaptions(grid), (QStringList{"Çay", "<<", ">>"}));

    // Changed data shows at once, colours included, as brush or colour.
    model->item(4)->setText("Türk Kahvesi");
    model->item(4)->setData(QBrush(Qt::darkRed), Qt::BackgroundRole);
    model->item(4)->setData(QColor(Qt::white), Qt::ForegroundRole);
    model->item(4)->setToolTip("Orta şekerli");
    TouchTile* tile = grid.tileAt(0);
    QCOMPARE(tile->text(), QString("Türk Kahvesi"));
    QCOMPARE(tile->background(), QColor(Qt::darkRed));
    QCOMPARE(tile->foreground(), QColor(Qt::white));
    QCOMPARE(tile->toolTip(), QString("Orta şekerli"));

    // Removing rows under the current page moves back to the last page left.
    model->removeRows(1, 4);
    QCOMPARE(grid.page(), 0);
    QCOMPARE(visibleCaptions(grid), QStringList{"Ürün 0"});

    model->clear();
    QCOMPARE(visibleCaptions(grid), QStringList{});

    model->appendRow(new QStandardItem("Su"));
    delete model;
    QCOMPARE(visibleCaptions(grid), QStringList{});
    QCOMPARE(grid.model(), nullptr);
}

// 5×4 cells squeezed into 60×60 pixels must still give tiles of at least 44 pixels each way, with
// the chosen point size.
void TestTouchWidgets::tileGridTilesStayTouchSized()
{
    TileGrid grid;
    grid.setGridSize(5, 4);
    grid.setModel(makeModel(30, &grid));
    grid.setTileFontSize(17);
    grid.resize(60, 60);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        const TouchTile* tile = grid.tileAt(cell);
        QVERIFY2(tile->width() >= 44 && tile->height() >= 44, qPrintable(QString::number(cell)));
        QCOMPARE(tile->font().pointSize(), 17);
    }
    QVERIFY(!grid.grab().isNull()); // paints every kind of tile

    // The font size outlives a new grid shape.
    grid.setGridSize(2, 2);
    QCOMPARE(grid.tileAt(3)->font().pointSize(), 17);
}

// The box is as wide as "Izgara köfte" and lineCapacity lines high. "&&" shows a single ampersand,
// and "\n" starts a new line with its leading space dropped. An empty expected list means only the
// shape of the result is checked.
void TestTouchWidgets::tileCaptionsWrapAndElide_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("lineCapacity");
    QTest::addColumn<QStringList>("expected"); // empty: only check the shape

    QTest::newRow("short fits on one line") << "Çay" << 3 << QStringList{"Çay"};
    QTest::newRow("literal ampersand") << "Su && Çay" << 3 << QStringList{"Su & Çay"};
    QTest::newRow("long wraps and is elided")
        << "Izgara köfte patates kızartması ve közlenmiş biber ile" << 2 << QStringList{};
    QTest::newRow("one line box elides") << "Karışık pizza büyük boy" << 1 << QStringList{};
    QTest::newRow("line break starts a line") << "103\n 07" << 3 << QStringList{"103", "07"};
}

// For long captions: exactly lineCapacity lines, none wider than the box, the last ending in
// U+2026, and a first line made of whole words that the caption follows with a space.
void TestTouchWidgets::tileCaptionsWrapAndElide()
{
    QFETCH(QString, caption);
    QFETCH(int, lineCapacity);
    QFETCH(QStringList, expected);

    const QFont font;
    const QFontMetrics metrics(font);
    const QSize box(metrics.horizontalAdvance("Izgara köfte"),
                    metrics.lineSpacing() * lineCapacity);
    const QStringList lines = TouchTile::wrappedLines(caption, font, box);

    if (!expected.isEmpty()) {
        QCOMPARE(lines, expected);
        return;
    }
    QCOMPARE(lines.size(), lineCapacity);
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= box.width(), qPrintable(line));
    QVERIFY2(lines.last().endsWith(QChar(0x2026)), qPrintable(lines.last()));
    if (lines.size() > 1) {
        // Wrapped at word boundaries: the first line holds whole words.
        QVERIFY(caption.startsWith(lines.first()));
        QVERIFY(caption.at(lines.first().size()).isSpace());
    }
}

// "<" removes the last character and does nothing on empty text. "Sil" and "C" clear everything,
// and "00" adds two zeros. A comma is ignored when not offered, becomes "0," at the start, and is
// ignored a second time. Once the comma is deleted, a new one is taken again.
void TestTouchWidgets::keypadKeys_data()
{
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");

    QTest::newRow("digits") << false << QStringList{"1", "2", "0", "9"} << "1209";
    QTest::newRow("delete the last") << false << QStringList{"1", "2", "<"} << "1";
    QTest::newRow("delete on empty") << false << QStringList{"<", "<", "5"} << "5";
    QTest::newRow("clear") << false << QStringList{"1", "2", "Sil", "3"} << "3";
    QTest::newRow("clear by its older name") << false << QStringList{"1", "C", "3"} << "3";
    QTest::newRow("double zero") << false << QStringList{"1", "00", "5"} << "1005";
    QTest::newRow("comma when not offered") << false << QStringList{"1", ",", "5"} << "15";
    QTest::newRow("comma") << true << QStringList{"1", ",", "5"} << "1,5";
    QTest::newRow("leading comma") << true << QStringList{",", "5"} << "0,5";
    QTest::newRow("second comma") << true << QStringList{"1", ",", "2", ",", "3"} << "1,23";
    QTest::newRow("comma again after delete")
        << true << QStringList{"1", ",", "<", ",", "2"} << "1,2";
}

void TestTouchWidgets::keypadKeys()
{
    QFETCH(bool, decimalComma);
    QFETCH(QStringList, keys);
    QFETCH(QString, expected);

    NumericKeypad keypad;
    keypad.setDecimalComma(decimalComma);
    pressKeys(keypad, keys);
    QCOMPARE(keypad.text(), expected);
}

void TestTouchWidgets::keypadIsTheSameEverywhere_data()
{
    QTest::addColumn<bool>("doubleZero");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<bool>("display");
    QTest::newRow("codes and the login: 00, no comma") << true << false << false;
    QTest::newRow("amounts: 00 and a comma") << true << true << false;
    QTest::newRow("covers: digits only") << false << false << false;
    QTest::newRow("with its own display") << true << false << true;
}

// top moves every row down one when the keypad shows its own display. Each take() removes a key,
// so an empty map at the end means no key beyond these is shown.
void TestTouchWidgets::keypadIsTheSameEverywhere()
{
    QFETCH(bool, doubleZero);
    QFETCH(bool, comma);
    QFETCH(bool, display);
    NumericKeypad keypad;
    keypad.setDoubleZero(doubleZero);
    keypad.setDecimalComma(comma);
    keypad.setDisplayShown(display);
    QMap<QString, QPoint> places = keyPlaces(keypad);
    const int top = display ? 1 : 0;
    // The digits as on a telephone, the editing keys and the confirm key on
    // the right, wherever the keypad is.
    for (int digit = 1; digit <= 9; ++digit)
        QCOMPARE(places.take(QString::number(digit)),
                 QPoint((digit - 1) % 3, top + (digit - 1) / 3));
    QCOMPARE(places.take("<"), QPoint(3, top));
    QCOMPARE(places.take("Sil"), QPoint(3, top + 1));
    QCOMPARE(places.take("OK"), QPoint(3, top + 2));
    // The bottom row: "0" takes the places of the keys not offered.
    QCOMPARE(places.take("0"), QPoint(doubleZero ? 1 : 0, top + 3));
    if (doubleZero)
        QCOMPARE(places.take("00"), QPoint(0, top + 3));
    if (comma)
        QCOMPARE(places.take(","), QPoint(2, top + 3));
    QVERIFY2(places.isEmpty(), qPrintable(places.keys().join(' ')));
}

// The terminal's window carries a style sheet, which stops fonts from
// passing down: the digits must still read at the keypad's size, and a word
// key given its own font keeps it when the keypad's changes.
void TestTouchWidgets::keypadFontReachesTheKeysUnderAStyleSheet()
{
    // The window's style sheet stops the keypad font from reaching its buttons by inheritance. The
    // keypad must set it on each key. "Sil" keeps its own 16 points when the keypad goes from 22
    // to 30.
    QWidget window;
    window.setStyleSheet(QStringLiteral("QPushButton { border: 1px solid gray; }"));
    auto* keypad = new NumericKeypad(&window);
    QFont big = keypad->font();
    big.setPointSize(22);
    QFont word = big;
    word.setPointSize(16);
    keypad->setFont(big);
    keypad->setKeyFont(QStringLiteral("Sil"), word);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char* k : {"1", "5", "00", "0"})
        QCOMPARE(keypad->key(k)->font().pointSize(), 22);
    QCOMPARE(keypad->key(QStringLiteral("Sil"))->font().pointSize(), 16);
    big.setPointSize(30);
    keypad->setFont(big);
    QCOMPARE(keypad->key(QStringLiteral("9"))->font().pointSize(), 30);
    QCOMPARE(keypad->key(QStringLiteral("Sil"))->font().pointSize(), 16);
}

// The edit's max length of 4 holds, so the fifth key is dropped and text stays "7123". The OK key
// takes the confirm caption and emits the text. Keys never take focus, so taps leave focus on the
// edit. Once the edit is deleted, presses go to the keypad's own display, which target() then
// returns and shows.
void TestTouchWidgets::keypadBoundToLineEdit()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit;
    edit->setMaxLength(4);
    auto* keypad = new NumericKeypad;
    layout->addWidget(edit);
    layout->addWidget(keypad);
    keypad->bindTo(edit);
    keypad->setConfirmCaption("&Tamam");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy changed(keypad, &NumericKeypad::textChanged);
    QSignalSpy confirmed(keypad, &NumericKeypad::confirmed);
    for (const QString key : {"7", "1", "2", "3", "4"})
        QTest::mouseClick(keypad->key(key), Qt::LeftButton);
    QCOMPARE(edit->text(), QString("7123")); // the edit's limit holds
    QCOMPARE(changed.last().at(0).toString(), QString("7123"));

    QCOMPARE(keypad->key("OK")->text(), QString("&Tamam"));
    QTest::mouseClick(keypad->key("OK"), Qt::LeftButton);
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(confirmed.at(0).at(0).toString(), QString("7123"));

    const QStringList keys{"0", "1", "2", "3",  "4",   "5", "6",
                           "7", "8", "9", "00", "Sil", "<", "OK"};
    for (const QString& key : keys) {
        QPushButton* button = keypad->key(key);
        QVERIFY2(button->width() >= 44 && button->height() >= 44, qPrintable(key));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    // Without the bound edit the keypad falls back to its own display.
    delete edit;
    keypad->press("5");
    QCOMPARE(keypad->text(), QString("5"));
    QVERIFY(keypad->target()->isVisible());
}

// The keypad's own display uses password echo. The confirmed signal still carries the plain digits
// "4815".
void TestTouchWidgets::keypadOwnDisplayMasksCodes()
{
    NumericKeypad keypad;
    keypad.setMasked(true);
    QSignalSpy confirmed(&keypad, &NumericKeypad::confirmed);
    pressKeys(keypad, {"4", "8", "1", "5", "OK"});

    QCOMPARE(keypad.target()->echoMode(), QLineEdit::Password);
    QVERIFY(!keypad.target()->displayText().contains("4815"));
    QCOMPARE(confirmed.at(0).at(0).toString(), QString("4815"));
}

// "i" must become "İ" and "ı" must become "I", whatever the current locale; digits and punctuation
// stay as they are.
void TestTouchWidgets::turkishUpperCase_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");

    QTest::newRow("dotted i") << "i"
                              << "İ";
    QTest::newRow("dotless ı") << "ı"
                               << "I";
    QTest::newRow("letters") << "çğöşü"
                             << "ÇĞÖŞÜ";
    QTest::newRow("words") << "istanbul ılık 3."
                           << "İSTANBUL ILIK 3.";
}

void TestTouchWidgets::turkishUpperCase()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QCOMPARE(TurkishKeyboard::toTurkishUpper(lower), upper);
}

// "Space", "<", "Space" after "ışık" leaves "ışık ". Shift makes the keys show "İ" and "I", and
// stays on through "i", "ı" and "ç", giving "İIÇ". It turns off only when Shift is pressed again,
// so the last "i" is lowercase. The whole keyboard must fit 470 pixels less two margins even with
// padding from a style sheet.
void TestTouchWidgets::keyboardTypesTurkishLetters()
{
    TurkishKeyboard keyboard;
    QLineEdit edit;
    keyboard.setTarget(&edit);
    QSignalSpy confirmed(&keyboard, &TurkishKeyboard::confirmed);

    for (const QString key : {"ç", "ğ", "ı", "i", "ö", "ş", "ü", "q"})
        QVERIFY2(keyboard.key(key), qPrintable(key));
    // Every key a fingertip wide and high, and the whole within a dialog on
    // the terminal's 470 pixels.
    keyboard.setStyleSheet(QStringLiteral("QPushButton { padding: 4px 6px; }"));
    QVERIFY2(keyboard.minimumSizeHint().width() <= 470 - 2 * TouchDialog::Margin,
             qPrintable(QString::number(keyboard.minimumSizeHint().width())));
    for (QPushButton* key : keyboard.findChildren<QPushButton*>())
        QVERIFY2(key->minimumWidth() >= 44 && key->minimumHeight() >= 44, qPrintable(key->text()));

    for (const QString key : {"ı", "ş", "ı", "k", "Space", "<", "Space"})
        keyboard.press(key);
    QTest::mouseClick(keyboard.key("Shift"), Qt::LeftButton);
    QVERIFY(keyboard.isShift());
    QCOMPARE(keyboard.key("i")->text(), QString("İ"));
    QCOMPARE(keyboard.key("ı")->text(), QString("I"));
    for (const QString key : {"i", "ı", "ç"})
        QTest::mouseClick(keyboard.key(key), Qt::LeftButton);
    keyboard.press("Shift");
    keyboard.press("i");
    QCOMPARE(keyboard.key("i")->text(), QString("i"));
    QCOMPARE(edit.text(), QString("ışık İIÇi"));

    keyboard.press("OK");
    QCOMPARE(confirmed.at(0).at(0).toString(), QString("ışık İIÇi"));
}

// The key click takes no focus from the second edit. After its focus is cleared, presses still go
// to the edit that last had focus, and the first edit stays empty.
void TestTouchWidgets::keyboardTypesIntoTheFocusedLineEdit()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    auto* keyboard = new TurkishKeyboard;
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(keyboard);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    second->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), second);
    QTest::mouseClick(keyboard->key("a"), Qt::LeftButton);
    // The key took no focus, and the edit last tapped still gets the text
    // after the focus has gone elsewhere.
    second->clearFocus();
    keyboard->press("l");
    QCOMPARE(second->text(), QString("al"));
    QCOMPARE(first->text(), QString());
}

// The month title and the weekday heads must appear as labels, Monday first. Day 14 is checked as
// the set date, and a day number past the month gives no button.
void TestTouchWidgets::datePickerSpeaksTurkish()
{
    TouchDatePicker picker;
    picker.setDate(QDate(2026, 3, 14));
    picker.resize(TouchDialog::TerminalWidth - 2 * TouchDialog::Margin, 400);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(picker.monthTitle(), QStringLiteral("Mart 2026"));
    QStringList heads;
    for (QLabel* label : picker.findChildren<QLabel*>())
        heads << label->text();
    QVERIFY2(heads.contains(QStringLiteral("Mart 2026")), qPrintable(heads.join(',')));
    for (const char* day : {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"})
        QVERIFY2(heads.contains(QString::fromUtf8(day)), qPrintable(heads.join(',')));
    // 1 March 2026 is a Sunday: the last column of the first week.
    QCOMPARE(picker.dayButtons().indexOf(picker.dayButton(1)), 6);
    QVERIFY(picker.dayButton(14)->isChecked());
    QVERIFY(!picker.dayButton(32));
    KAVRO_VERIFY_TOUCHABLE(&picker, picker.geometry());
}

// "<" and ">" turn one month, "«" and "»" one year. From January 2026, ">" gives February 2026,
// "«" gives February 2025 and three "»" give February 2028, whose 29th exists. "<" alone gives
// December 2025.
void TestTouchWidgets::datePickerTurnsMonthsAndPicks_data()
{
    QTest::addColumn<QStringList>("arrows");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("picked");
    QTest::newRow("a day of the month shown") << QStringList{} << 20 << QDate(2026, 1, 20);
    QTest::newRow("back over the new year") << QStringList{"<"} << 31 << QDate(2025, 12, 31);
    QTest::newRow("a leap day, a month on")
        << QStringList{">", "«", "»", "»", "»"} << 29 << QDate(2028, 2, 29);
}

void TestTouchWidgets::datePickerTurnsMonthsAndPicks()
{
    QFETCH(QStringList, arrows);
    QFETCH(int, day);
    QFETCH(QDate, picked);
    TouchDatePicker picker;
    picker.setDate(QDate(2026, 1, 31));
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy changed(&picker, &TouchDatePicker::dateChanged);
    for (const QString& arrow : arrows)
        touchTap(picker.navigationButton(arrow));
    // Turning pages alone picks nothing.
    QCOMPARE(picker.date(), QDate(2026, 1, 31));
    QCOMPARE(changed.size(), 0);
    touchTap(picker.dayButton(day));
    QCOMPARE(picker.date(), picked);
    QCOMPARE(changed.size(), 1);
    QVERIFY(picker.dayButton(day)->isChecked());
}

// The scale is the screen height over 604. For 1024×768 that is about 1.27, so the width is
// round(470 × 1.27) = 598. For 1920×1080 it is about 1.79, giving 840.
void TestTouchWidgets::dialogFitsTheTerminal_data()
{
    QTest::addColumn<QRect>("terminal");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("the terminal's own window") << QRect(100, 50, 470, 604) << 1.0;
    QTest::newRow("full screen 1024 × 768") << QRect(0, 0, 1024, 768) << 768.0 / 604;
    QTest::newRow("full screen 1920 × 1080") << QRect(0, 0, 1920, 1080) << 1080.0 / 604;
}

void TestTouchWidgets::dialogFitsTheTerminal()
{
    QFETCH(QRect, terminal);
    QFETCH(qreal, scale);
    QWidget screen;
    screen.setGeometry(terminal);
    TouchDialog dialog(QStringLiteral("Masa Seç"), &screen);
    dialog.addText(QStringLiteral("Masa numarasını giriniz"));
    auto* field = new QLineEdit(&dialog);
    dialog.body()->addWidget(field);
    dialog.addKeypad(field, QStringLiteral("&Tamam"));
    dialog.addButton(QStringLiteral("&Vazgeç"), TouchDialog::Role::Reject);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The dialog reads its scale from the parent widget standing for the screen, so it depends on
    // the geometry set just above.
    QCOMPARE(dialog.scale(), scale);
    // No title bar; the caption heads the dialog.
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.headingLabel()->text(), QStringLiteral("Masa Seç"));
    QVERIFY(dialog.headingLabel()->isVisible());
    // Centred on the terminal, as wide as it (up to the terminal's shape
    // grown with the screen), and never beyond it.
    QVERIFY(terminal.contains(dialog.geometry()));
    QVERIFY((dialog.geometry().center() - terminal.center()).manhattanLength() <= 2);
    QCOMPARE(dialog.width(), qMin(terminal.width(), qRound(470 * scale)));
    KAVRO_VERIFY_TOUCHABLE(&dialog, terminal);
    // Fonts and buttons grow with the screen.
    QCOMPARE(dialog.font().pointSizeF(), TouchDialog::FontPointSize * scale);
    QVERIFY(dialog.button("&Vazgeç")->height() >= qRound(TouchDialog::ButtonHeight * scale));
    // The keypad's OK key is the dialog's accept button under the given caption, not a separate
    // button.
    QVERIFY(dialog.button("&Tamam") == dialog.findChild<NumericKeypad*>()->key("OK"));
}

void TestTouchWidgets::keyboardComesAndGoesOnTheScreen()
{
    QWidget screen;
    screen.setGeometry(100, 50, 470, 604);
    TouchDialog dialog(QStringLiteral("Not"), &screen);
    auto* note = new QLineEdit(&dialog);
    auto* list = new QListWidget(&dialog);
    for (int i = 0; i < 20; ++i)
        list->addItem(QStringLiteral("Seçenek %1").arg(i));
    // Rows of the list are made touch-sized, and the list takes the stretch so the keyboard's
    // height is taken from it.
    dialog.makeRowsTouchSized(list);
    dialog.body()->addWidget(note);
    dialog.body()->addWidget(list, 1);
    dialog.addKeyboard(TouchDialog::KeyboardMode::Toggled);
    dialog.addButton(QStringLiteral("&Tamam"), TouchDialog::Role::Accept);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // In Toggled mode the keyboard starts hidden, and the dialog's first geometry is kept to check
    // that it shrinks back.
    QVERIFY(dialog.keyboard()->isHidden());
    const QRect before = dialog.geometry();

    // A tap on the field brings the keyboard up; the dialog grows on the
    // terminal, never past it.
    touchTap(note);
    QTRY_VERIFY(dialog.keyboard()->isVisible());
    QVERIFY(dialog.keyboardButton()->isChecked());
    QTRY_VERIFY(dialog.height() > before.height());
    QVERIFY(screen.geometry().contains(dialog.geometry()));
    KAVRO_VERIFY_TOUCHABLE(&dialog, screen.geometry());
    touchTap(dialog.keyboard()->key("k"));
    QCOMPARE(note->text(), QStringLiteral("k"));

    // "Klavye" hides it again and the dialog shrinks back.
    touchTap(dialog.keyboardButton());
    QVERIFY(dialog.keyboard()->isHidden());
    QTRY_COMPARE(dialog.geometry(), before);
}

void TestTouchWidgets::passwordEntryByTouch_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("typed");
    QTest::newRow("digits on the keypad") << QStringList{"4", "00", "7", "&Tamam"} << "4007";
    QTest::newRow("letters after ABC, back to 123")
        << QStringList{"ABC", "g", "i", "z", "123", "9", "&Tamam"} << "giz9";
    QTest::newRow("nothing typed") << QStringList{"&Tamam"} << "";
}

void TestTouchWidgets::passwordEntryByTouch()
{
    QFETCH(QStringList, taps);
    QFETCH(QString, typed);
    QWidget screen;
    screen.setGeometry(100, 50, 470, 604);
    // The true argument masks the field, as the echo-mode check below confirms. The dialog starts
    // on the keypad, and "ABC" and "123" switch between the keypad and the keyboard.
    TextEntryDialog dialog(QStringLiteral("Sistem Şifresini Giriniz"), QString(),
                           TextEntryDialog::Keys::KeypadAndKeyboard, true, &screen);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.field()->echoMode(), QLineEdit::Password);
    // Named buttons such as "&Tamam" come from the dialog. "ABC" and "123" are the switch button,
    // and anything else is a key on whichever of the keyboard or keypad is visible. The touch-size
    // check runs after every tap, since switching changes the layout.
    for (const QString& tap : taps) {
        QAbstractButton* button = dialog.button(tap);
        if (tap == u"ABC" || tap == u"123")
            button = dialog.switchButton();
        else if (!button)
            button = dialog.keyboard()->isVisible() ? dialog.keyboard()->key(tap)
                                                    : dialog.keypad()->key(tap);
        touchTap(button);
        KAVRO_VERIFY_TOUCHABLE(&dialog, screen.geometry());
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.text(), typed);
    // The masked field never shows the typed text. Empty input is exempt because every string
    // contains it.
    QVERIFY(!dialog.field()->displayText().contains(typed) || typed.isEmpty());
}

// QTEST_MAIN makes the QApplication the widget tests need and runs every private slot above.
QTEST_MAIN(TestTouchWidgets)
#include "tst_touchwidgets.moc"
