#pragma once

#include <QDialog>
#include <QMap>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kavro {

class NumericKeypad;
class TurkishKeyboard;

// The frame of every dialog of the touch terminal. It has no title bar: a
// heading carries the caption, the dialog's own widgets go into the body,
// the keyboard (when it has one) sits under the body, and the buttons fill
// the footer, each at least a fingertip high. The dialog is as wide as the
// terminal and as high as its content, centred on the terminal window (or,
// before there is one, where the terminal will be), never beyond it; with
// the terminal full screen it grows, fonts and buttons alike. When its
// content changes (the keyboard shown or hidden) it fits itself again.
//
// Texts are Turkish, and every question or refusal a dialog brings goes
// through the Interaction of the system, as everywhere else.
class TouchDialog : public QDialog
{
    Q_OBJECT

public:
    // The terminal's window: a dialog fits it at scale 1.
    static constexpr int TerminalWidth = 470;
    static constexpr int TerminalHeight = 604;
    static constexpr int TouchSize = 44;     // the smallest target for a finger
    static constexpr int ButtonHeight = 56;  // the buttons of the footer
    static constexpr int FontPointSize = 12; // read at arm's length
    static constexpr int PromptPointSize = 14;
    static constexpr int Margin = 6;

    // What a footer button does when tapped: Accept and Reject close the
    // dialog with that result; Plain only emits clicked().
    enum class Role { Plain, Accept, Reject };
    // How it looks: primary (the answer expected), danger, or plain.
    enum class Look { Plain, Primary, Danger };
    // A keyboard always shown, or one that a "Klavye" button (or a tap on a
    // field) shows and hides.
    enum class KeyboardMode { Shown, Toggled };

    explicit TouchDialog(const QString& caption, QWidget* parent = nullptr);
    ~TouchDialog() override;

    // The heading follows the caption unless set on its own.
    void setHeading(const QString& text);
    void setHeadingShown(bool shown);
    QLabel* headingLabel() const { return m_heading; }

    // Where the dialog's own widgets go.
    QVBoxLayout* body() const { return m_body; }
    // Puts the body into a scroll area: for forms taller than the terminal
    // once the keyboard is up. The field being typed into stays in view.
    void setScrollingBody(bool scrolling);
    QScrollArea* scrollArea() const { return m_scroll; }
    // A wrapped plain text in the body.
    QLabel* addText(const QString& text, int pointSize = PromptPointSize);

    // A button at the end of the footer's last row.
    QPushButton* addButton(const QString& caption, Role role = Role::Plain,
                           Look look = Look::Plain);
    // The buttons added next start a new row of the footer.
    void newButtonRow();
    // A button by its caption, wherever it sits (footer, keypad, keyboard).
    QAbstractButton* button(const QString& caption) const;
    void registerButton(const QString& caption, QAbstractButton* button);
    // A row of page tabs in the body, one per caption, registered by it; a
    // tap calls `show` with the tab's index. The caller checks the tab of
    // the page it shows.
    QList<QAbstractButton*> addPageTabs(const QStringList& captions,
                                        const std::function<void(int)>& show);

    // The keypad in the body, typing into `field`; its confirm key carries
    // `confirmCaption` and is found by it.
    NumericKeypad* addKeypad(QLineEdit* field, const QString& confirmCaption);
    // The Turkish keyboard under the body; it types into the field last
    // tapped.
    TurkishKeyboard* addKeyboard(KeyboardMode mode);
    TurkishKeyboard* keyboard() const { return m_keyboard; }
    // "Klavye" of a toggled keyboard, nullptr otherwise.
    QPushButton* keyboardButton() const { return m_keyboardButton; }
    void setKeyboardShown(bool shown);

    // Rows of a list a finger can hit: at least TouchSize (times `scale`)
    // high; in a touch dialog the scroll bar is as wide.
    static void makeRowsTouchSized(QAbstractItemView* view, qreal scale = 1);

    // 1 on the terminal's own window; more on a larger (full) screen.
    qreal scale() const { return m_scale; }
    int scaled(int pixels) const;
    QFont touchFont(int pointSize, bool bold = false) const;
    // The rectangle the dialog lives in: the terminal window, or the
    // terminal's place on the screen before there is a window.
    QRect terminalArea() const;
    // Sizes the dialog to its content within the area and centres it there.
    void fitToTerminal();

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void prepareTargets();

    qreal m_scale = 1;
    QVBoxLayout* m_frame = nullptr;
    QLabel* m_heading = nullptr;
    bool m_ownHeading = false;
    QWidget* m_bodyWidget = nullptr;
    QVBoxLayout* m_body = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_keyboardSlot = nullptr;
    QVBoxLayout* m_footer = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    TurkishKeyboard* m_keyboard = nullptr;
    QPushButton* m_keyboardButton = nullptr;
    QMap<QString, QPointer<QAbstractButton>> m_buttons;
    bool m_fitting = false;
};

} // namespace kavro
