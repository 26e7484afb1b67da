#pragma once

#include "ui/touch/touchdialog.h"

#include <QList>

#include <functional>

class QLabel;
class QLineEdit;

namespace kavro {

class NumericKeypad;
class TerminalController;
class TouchTile;

// The check list "Açık Adisyon Listesi" / "Kapalı Adisyon Listesi" as a
// touch dialog over the controller's list: six by six tiles (table, check
// number, total and room), the search field on its keypad ("0" to "9", "Z",
// "Sil"), the boxes "&F", "Kapalılar Dahil" and "Sadece Kapalılar", and
// "Önceki", "Sonraki", "&Seç", "Kapa&t". A tapped tile is the chosen check.
class TFAListe : public TouchDialog
{
    Q_OBJECT

public:
    using Runner = std::function<void(const std::function<void()>&)>;

    TFAListe(TerminalController& terminal, Runner run, QWidget* parent = nullptr);

    // Shows the controller's list as it is now.
    void refresh();
    TouchTile* tile(int index) const { return m_tiles.value(index); }
    QLineEdit* searchField() const { return m_search; }
    NumericKeypad* keypad() const { return m_keys; }
    TouchTile* box(const QString& caption) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();
    void boxToggled();

    TerminalController& m_terminal;
    Runner m_run;
    QLabel* m_caption = nullptr;
    QLineEdit* m_search = nullptr;
    NumericKeypad* m_keys = nullptr;
    QList<TouchTile*> m_tiles;
    QList<TouchTile*> m_boxes;
};

} // namespace kavro
