#pragma once

#include "terminal/lineoperations.h"
#include "ui/touch/touchdialog.h"

#include <QList>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QStandardItemModel;

namespace kavro {

class TerminalController;
class TileGrid;

// "Ek": the extras of the selected line. A tap on an extra puts its name in
// the field, the keyboard types a free note there; "Ekle" (or the keyboard's
// own key) and "Çıkar" put the field on the line (with the extra's price),
// "Sıfırla" takes the notes off, "&Kapat" closes. Every change is made by
// the line operations.
class ExtrasDialog : public TouchDialog
{
    Q_OBJECT

public:
    explicit ExtrasDialog(TerminalController& terminal, QWidget* parent = nullptr);

    // Shows the selected line and its product's extras again.
    void refresh();

    TileGrid* grid() const { return m_grid; }
    QLineEdit* noteField() const { return m_note; }
    // The selected line as the waiter sees it: product, notes and unit price.
    QLabel* lineLabel() const { return m_line; }

    static QString caption() { return QStringLiteral("Ek"); }
    static QString header() { return QStringLiteral("Ek Özellikleri Seçiniz"); }
    // A tile's caption: the name and what it adds to (or takes from) the
    // price, written the Turkish way ("+30,00").
    static QString tileText(const LineExtra& extra);

private:
    void extraTapped(int row);
    void change(bool add);
    void reset();
    void finish();

    TerminalController& m_terminal;
    QList<LineExtra> m_extras;
    QStandardItemModel* m_model = nullptr;
    TileGrid* m_grid = nullptr;
    QLabel* m_line = nullptr;
    QLineEdit* m_note = nullptr;
};

} // namespace kavro
