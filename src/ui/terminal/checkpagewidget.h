#pragma once

#include "ui/terminal/terminalstyle.h"

#include <QMap>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QMenu;

namespace kavro {

class CachedLabel;
class CheckLinesModel;
class CheckLinesView;
class TFDM;
class TouchTile;
struct TerminalState;

// The "Adisyon" page: who and what the check is, its lines, the total and
// the buttons that work on the selected line and on the check. The page only
// shows; what a button does is wired by the main window.
//
// Everything on it paints without the style and keeps its size whatever it
// shows, so that drawing the page after a touch costs the rows that changed.
class CheckPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CheckPageWidget(QWidget* parent = nullptr);

    // `selected`: the line the buttons act on (-1 for none).
    void showCheck(const TFDM& bill, const TerminalState& state, int selected, int decimals);
    // Prices typed into the grid's price cells go to `typed` (nullptr: the
    // grid is read only).
    void setPriceTyping(std::function<void(int row, const QString& text)> typed);
    // Which buttons work at all: those whose window is not there yet stay off.
    void setAvailable(const QString& caption, bool available);

    // The buttons by caption: the line buttons "Sil / İade", "−", "+", "Ek";
    // "Ara Hesap", "Çek &Kapat", "Vazgeç", "Satır Sil", "Adisyon"; and
    // "Opsiyonlar", "Fatura", "Happy Hour", "HH İkram".
    QAbstractButton* button(const QString& caption) const;
    QAbstractButton* accountLabel() const;
    CheckLinesView* lineGrid() const { return m_lines; }
    // The menu of a line: "İkram Et".
    QMenu* lineMenu() const { return m_lineMenu; }
    QString totalText() const;
    QString headerText() const;
    bool happyHourShown() const;

Q_SIGNALS:
    void lineTapped(int index);
    void complimentaryChosen(); // "İkram Et" of the line's menu
    void accountLabelTapped();

protected:
    void changeEvent(QEvent* event) override;

private:
    TouchTile* addButton(const QString& caption, TerminalStyle::Role role);
    void showLineMenu(int row, const QPoint& globalPosition);
    void fitFonts();

    TouchTile* m_account;
    CachedLabel* m_heading;
    CachedLabel* m_happyHour;
    CheckLinesView* m_lines;
    CheckLinesModel* m_model;
    CachedLabel* m_totalCaption;
    CachedLabel* m_total;
    QMenu* m_lineMenu;
    QMap<QString, TouchTile*> m_buttons;
    QMap<QString, bool> m_available;
};

} // namespace kavro
