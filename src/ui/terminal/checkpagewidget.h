#pragma once

#include <QMap>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace kavro {

class CheckLinesModel;
class TFDM;
struct TerminalState;

// The "Adisyon" page: who and what the check is, its lines, the total and
// the buttons that work on the selected line and on the check. The page only
// shows; what a button does is wired by the main window.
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
    QPushButton* button(const QString& caption) const { return m_buttons.value(caption); }
    QPushButton* accountLabel() const { return m_account; }
    QTableView* lineGrid() const { return m_grid; }
    QString totalText() const;
    bool happyHourShown() const;

Q_SIGNALS:
    void lineTapped(int index);
    void complimentaryChosen(); // "İkram Et" of the grid's menu
    void accountLabelTapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const QString& caption, const QString& role = {});
    void fitAll();
    void fitRows(int first, int last, bool heights);
    void showLineMenu(const QPoint& position);

    QPushButton* m_account;
    QLabel* m_kind;
    QLabel* m_customer;
    QLabel* m_waiter;
    QLabel* m_opened;
    QLabel* m_table;
    QLabel* m_happyHour;
    QTableView* m_grid;
    CheckLinesModel* m_model;
    QLabel* m_total;
    QMap<QString, QPushButton*> m_buttons;
    QMap<QString, bool> m_available;
    QTimer* m_hold; // a finger held on a line opens its menu
    QPoint m_holdPoint;
};

} // namespace kavro
