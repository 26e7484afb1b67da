#pragma once

#include "ui/terminal/terminalstyle.h"

#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace kavro {

class CheckSummaryPanel;
class NumericKeypad;
class ProductMenu;
class ProductSearch;
class TFDM;
class TileGrid;
class TileListModel;
class TouchTile;
class TurkishKeyboard;

// The "Ürün" page: the products of the chosen group, one tile each (the price
// is not on the tile), and the check summary below. Above the tiles a search
// field finds a product by the start of any word of its name (typed on the
// on-screen keyboard, which the field brings up), and the quantity key
// ("Adet") brings up a keypad: a number typed there is the quantity of the
// next product touched ("3 ×").
class ProductPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProductPageWidget(QWidget* parent = nullptr);

    void setLayoutOptions(int columns, int rows, int fontSize);
    // A larger screen: more columns, larger type.
    void setScale(const TerminalStyle::Scale& scale);
    // A new group starts on its first page; while a search is typed its
    // products show instead.
    void showProducts(const ProductMenu& menu, const ProductSearch& search);
    // What the quantity key shows: "Adet", or the quantity waiting ("3 ×").
    void showQuantity(const QString& label);
    void showCheck(const TFDM& bill, int selected, int decimals);

    // A number typed on the keypad and not yet confirmed: the quantity of
    // the product touched now ("" when there is none).
    QString pendingQuantity() const;
    // The keypad and the keyboard go away (a product was touched).
    void closeEntry();

    TileGrid* grid() const { return m_grid; }
    CheckSummaryPanel* summary() const { return m_summary; }
    QLineEdit* searchField() const { return m_search; }
    QAbstractButton* clearSearchButton() const;
    QAbstractButton* quantityButton() const;
    // Made the first time they are wanted (nullptr before).
    NumericKeypad* quantityKeypad() const { return m_keypad; }
    TurkishKeyboard* keyboard() const { return m_keyboard; }

Q_SIGNALS:
    void productTapped(const QString& code);
    void searchTyped(const QString& text);
    // The keypad's "Tamam": "" takes the quantity back.
    void quantityTyped(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Entry { None, Keypad, Keyboard };
    void showEntry(Entry entry);
    void makeKeypad();
    void makeKeyboard();
    void applyGrid();
    void fitFonts();

    TileGrid* m_grid;
    TileListModel* m_model;
    CheckSummaryPanel* m_summary;
    QLineEdit* m_search;
    TouchTile* m_clear;
    TouchTile* m_quantity;
    NumericKeypad* m_keypad = nullptr;
    TurkishKeyboard* m_keyboard = nullptr;
    Entry m_entry = Entry::None;
    QString m_shownGroup;
    QString m_shownSearch;
    int m_columns = 3;
    int m_rows = 6;
    int m_fontSize = 9;
    TerminalStyle::Scale m_scale;
};

} // namespace kavro
