/*
 * A frameless dialog base that sizes itself to the terminal window. The constructor derives a
 * scale from the terminal area against TerminalWidth and TerminalHeight, then stacks a heading, a
 * body, a keyboard slot and footer button rows. Subclasses fill the body with addText, addKeypad
 * and addPageTabs and the footer with addButton, and button() finds any of these by caption.
 * Before the first show, setVisible passes the fonts down, enlarges the touch targets and hooks
 * every line edit, then fitToTerminal sets the geometry. Later layout requests and keyboard
 * toggles fit it again.
 */
#include "ui/touch/touchdialog.h"

#include "ui/touch/numerickeypad.h"
#include "ui/touch/turkishkeyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace kavro {

namespace {

// A field bound to a keypad does not bring the keyboard up.
const char* const kKeypadField = "kavroKeypadField";

// The colours of the terminal, so that a dialog looks the same whether it
// opens over the terminal or before it exists.
QString dialogStyleSheet(int touchSize)
{
    // %1 becomes the scaled touch size, so the scroll bar's width and its handle's least height
    // follow the terminal's scale.
    return QStringLiteral(
               "QLabel#touchHeading { background: #334E68; color: #FFFFFF; font-weight: 700;"
               "  padding: 4px 8px; }"
               "QPushButton { background: #FFFFFF; color: #1F2933; border: 1px solid #9AA5B1;"
               "  border-radius: 4px; padding: 4px 6px; font-weight: 600; }"
               "QPushButton:pressed { background: #CBD2D9; }"
               "QPushButton:checked { background: #F0B429; color: #1F2933; border-color: #CB6E17; }"
               "QPushButton:disabled { color: #9AA5B1; background: #F5F7FA; border-color: #CBD2D9; "
               "}"
               "QPushButton[role=\"primary\"] { background: #2F8132; color: #FFFFFF; border: none; "
               "}"
               "QPushButton[role=\"primary\"]:pressed { background: #207227; }"
               "QPushButton[role=\"primary\"]:disabled { background: #A3C9A8; color: #F0F4F8; }"
               "QPushButton[role=\"danger\"] { background: #BA2525; color: #FFFFFF; border: none; }"
               "QPushButton[role=\"danger\"]:disabled { background: #E3A5A5; color: #F0F4F8; }"
               "QLineEdit { background: #FFFFFF; border: 1px solid #9AA5B1; border-radius: 4px;"
               "  padding: 2px 6px; }"
               "QLineEdit:focus { border: 2px solid #F0B429; }"
               "QListView { background: #FFFFFF; border: 1px solid #9AA5B1;"
               "  selection-background-color: #F0B429; selection-color: #1F2933; }"
               "QScrollBar:vertical { width: %1px; background: #E4E7EB; margin: 0; }"
               "QScrollBar::handle:vertical { min-height: %1px; background: #9AA5B1;"
               "  border-radius: 4px; margin: 3px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(touchSize);
}

// List rows at least a fingertip high, whatever the font.
class TouchRowDelegate : public QStyledItemDelegate
{
public:
    // height is the least row height in pixels, already scaled by the caller.
    TouchRowDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_height(height)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Only raises the height: a row that its font makes taller keeps its own height.
        size.setHeight(qMax(size.height(), m_height));
        return size;
    }

private:
    int m_height;
};

} // namespace

TouchDialog::TouchDialog(const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    const QRect area = terminalArea();
    // The smaller of the two ratios, never below 1. An area 1.5 times the terminal's width and 2
    // times its height gives 1.5. An area smaller than the terminal gives 1, so nothing shrinks
    // below its set size.
    m_scale =
        qMax(1.0, qMin(qreal(area.width()) / TerminalWidth, qreal(area.height()) / TerminalHeight));
    setObjectName(QStringLiteral("touchDialog"));
    setFont(touchFont(FontPointSize));
    // Set after m_scale is known, because the style sheet uses the scaled touch size.
    setStyleSheet(dialogStyleSheet(scaled(TouchSize)));

    m_frame = new QVBoxLayout(this);
    m_frame->setContentsMargins(Margin, Margin, Margin, Margin);
    m_frame->setSpacing(scaled(6));
    // The dialog keeps to the terminal even when its content would want
    // more: the widgets give way, the window never leaves the screen.
    m_frame->setSizeConstraint(QLayout::SetNoConstraint);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("touchHeading"));
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setFont(touchFont(PromptPointSize, true));
    m_frame->addWidget(m_heading);

    m_bodyWidget = new QWidget(this);
    m_body = new QVBoxLayout(m_bodyWidget);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(scaled(6));
    m_frame->addWidget(m_bodyWidget, 1);

    // The keyboard slot sits between the body and the footer, so the on-screen keyboard appears
    // above the buttons.
    m_keyboardSlot = new QVBoxLayout;
    m_keyboardSlot->setContentsMargins(0, 0, 0, 0);
    m_frame->addLayout(m_keyboardSlot);

    m_footer = new QVBoxLayout;
    m_footer->setSpacing(scaled(4));
    m_frame->addLayout(m_footer);

    setWindowTitle(caption);
    m_heading->setText(caption);
    // An empty caption hides the heading. Until setHeading is called, changeEvent keeps the
    // heading in step with later window titles.
    m_heading->setVisible(!caption.isEmpty());
}

TouchDialog::~TouchDialog() = default;

int TouchDialog::scaled(int pixels) const
{
    return qRound(pixels * m_scale);
}

QFont TouchDialog::touchFont(int pointSize, bool bold) const
{
    QFont f = font();
    f.setPointSizeF(pointSize * m_scale);
    f.setBold(bold);
    return f;
}

void TouchDialog::setHeading(const QString& text)
{
    // From here on, changes to the window title no longer overwrite this text.
    m_ownHeading = true;
    m_heading->setText(text);
    m_heading->setVisible(!text.isEmpty());
}

void TouchDialog::setHeadingShown(bool shown)
{
    m_heading->setVisible(shown);
}

void TouchDialog::setScrollingBody(bool scrolling)
{
    // Already in the requested state, so repeated calls never nest scroll areas or delete the
    // body.
    if (scrolling == (m_scroll != nullptr))
        return;
    if (scrolling) {
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The body is swapped at the same index and with the same stretch, so the keyboard slot
        // and the footer stay below it.
        const int at = m_frame->indexOf(m_bodyWidget);
        m_frame->removeWidget(m_bodyWidget);
        m_scroll->setWidget(m_bodyWidget);
        m_frame->insertWidget(at, m_scroll, 1);
        // The field being typed into is never under the keyboard.
        connect(qApp, &QApplication::focusChanged, m_scroll, [this](QWidget*, QWidget* now) {
            if (now && m_bodyWidget->isAncestorOf(now))
                m_scroll->ensureWidgetVisible(now);
        });
    } else {
        const int at = m_frame->indexOf(m_scroll);
        m_frame->removeWidget(m_scroll);
        // takeWidget detaches the body before the scroll area is deleted, so the body survives;
        // insertWidget puts it back under the dialog.
        m_scroll->takeWidget();
        m_frame->insertWidget(at, m_bodyWidget, 1);
        delete m_scroll;
        m_scroll = nullptr;
    }
}

QLabel* TouchDialog::addText(const QString& text, int pointSize)
{
    auto* label = new QLabel(text, m_bodyWidget);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(touchFont(pointSize));
    m_body->addWidget(label);
    return label;
}

QPushButton* TouchDialog::addButton(const QString& caption, Role role, Look look)
{
    // Buttons join the current row. A row is made on first use or after newButtonRow, and is
    // appended below the existing rows.
    if (!m_buttonRow) {
        m_buttonRow = new QHBoxLayout;
        m_buttonRow->setSpacing(scaled(4));
        m_footer->addLayout(m_buttonRow);
    }
    auto* b = new QPushButton(caption, this);
    b->setMinimumSize(scaled(TouchSize), scaled(ButtonHeight));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setFont(touchFont(PromptPointSize, true));
    // Enter in a field must not press a button on the way.
    b->setAutoDefault(false);
    // The role property selects the primary and danger rules of the style sheet.
    if (look == Look::Primary)
        b->setProperty("role", QStringLiteral("primary"));
    else if (look == Look::Danger)
        b->setProperty("role", QStringLiteral("danger"));
    // Accept and Reject close the dialog; for any other role the caller connects clicked itself.
    if (role == Role::Accept)
        connect(b, &QPushButton::clicked, this, &QDialog::accept);
    else if (role == Role::Reject)
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    m_buttonRow->addWidget(b);
    // Captions are keys of a map, so a second button with the same caption replaces the first in
    // button().
    registerButton(caption, b);
    return b;
}

void TouchDialog::newButtonRow()
{
    // Only forgets the current row; the next addButton or Toggled keyboard starts a new one.
    m_buttonRow = nullptr;
}

QAbstractButton* TouchDialog::button(const QString& caption) const
{
    return m_buttons.value(caption);
}

void TouchDialog::registerButton(const QString& caption, QAbstractButton* button)
{
    m_buttons.insert(caption, button);
}

QList<QAbstractButton*> TouchDialog::addPageTabs(const QStringList& captions,
                                                 const std::function<void(int)>& show)
{
    auto* row = new QHBoxLayout;
    QList<QAbstractButton*> tabs;
    // Each tab calls show with its own index. The tabs are checkable but not grouped, so which one
    // stays checked is left to the caller.
    for (int i = 0; i < captions.size(); ++i) {
        auto* tab = new QPushButton(captions[i], this);
        tab->setCheckable(true);
        tab->setAutoDefault(false);
        tab->setMinimumHeight(scaled(TouchSize));
        registerButton(captions[i], tab);
        connect(tab, &QAbstractButton::clicked, this, [show, i] { show(i); });
        row->addWidget(tab);
        tabs << tab;
    }
    m_body->addLayout(row);
    return tabs;
}

NumericKeypad* TouchDialog::addKeypad(QLineEdit* field, const QString& confirmCaption)
{
    auto* keypad = new NumericKeypad(m_bodyWidget);
    // The keypad's own display is hidden because it types straight into field.
    keypad->setDisplayShown(false);
    keypad->bindTo(field);
    keypad->setConfirmCaption(confirmCaption);
    keypad->setFont(touchFont(20, true));
    // eventFilter reads this property and does not bring the keyboard up for this field.
    field->setProperty(kKeypadField, true);
    m_body->addWidget(keypad, 1);
    // The keypad's OK key is registered under the confirm caption, so button(confirmCaption) finds
    // it.
    registerButton(confirmCaption, keypad->key(QStringLiteral("OK")));
    return keypad;
}

TurkishKeyboard* TouchDialog::addKeyboard(KeyboardMode mode)
{
    // One keyboard per dialog: a second call returns the first keyboard and ignores mode.
    if (m_keyboard)
        return m_keyboard;
    m_keyboard = new TurkishKeyboard(this);
    m_keyboard->setFont(touchFont(FontPointSize, true));
    m_keyboardSlot->addWidget(m_keyboard);
    // In Toggled mode the keyboard starts hidden behind a checkable footer button; in any other
    // mode it is shown at once with no button.
    if (mode == KeyboardMode::Toggled) {
        m_keyboard->setVisible(false);
        // First in the footer, where the thumb finds it.
        m_keyboardButton = new QPushButton(QStringLiteral("Klavye"), this);
        m_keyboardButton->setCheckable(true);
        m_keyboardButton->setAutoDefault(false);
        // Tapping it leaves the focus in the field being typed into.
        m_keyboardButton->setFocusPolicy(Qt::NoFocus);
        m_keyboardButton->setMinimumSize(scaled(TouchSize), scaled(ButtonHeight));
        m_keyboardButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_keyboardButton->setFont(touchFont(PromptPointSize, true));
        // Makes sure the footer has a first row, so itemAt(0) below is a layout.
        if (!m_buttonRow) {
            m_buttonRow = new QHBoxLayout;
            m_buttonRow->setSpacing(scaled(4));
            m_footer->addLayout(m_buttonRow);
        }
        // The footer's first item is the first button row ever made, so the keyboard button goes
        // leftmost in the top row even when later rows exist. The cast holds because the footer
        // only ever receives QHBoxLayouts.
        auto* firstRow = static_cast<QHBoxLayout*>(m_footer->itemAt(0)->layout());
        firstRow->insertWidget(0, m_keyboardButton);
        registerButton(m_keyboardButton->text(), m_keyboardButton);
        // toggled passes the new state in, and setKeyboardShown sets the button again only when it
        // differs, so the two never loop.
        connect(m_keyboardButton, &QPushButton::toggled, this, &TouchDialog::setKeyboardShown);
    }
    return m_keyboard;
}

void TouchDialog::setKeyboardShown(bool shown)
{
    if (!m_keyboard)
        return;
    // Keeps the toggle button in step when the keyboard is shown from code or by eventFilter.
    if (m_keyboardButton && m_keyboardButton->isChecked() != shown)
        m_keyboardButton->setChecked(shown);
    m_keyboard->setVisible(shown);
    // Fitted again only while shown, because setVisible fits before the first show.
    if (isVisible())
        fitToTerminal();
}

void TouchDialog::makeRowsTouchSized(QAbstractItemView* view, qreal scale)
{
    // The scale is passed in rather than taken from a dialog, so a view outside a TouchDialog can
    // use 1.
    const int height = qRound(TouchSize * scale);
    view->setItemDelegate(new TouchRowDelegate(height, view));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalScrollBar()->setSingleStep(height / 2);
    view->setTextElideMode(Qt::ElideRight);
}

QRect TouchDialog::terminalArea() const
{
    // With a parent, the area is the geometry of the parent's top-level window.
    if (const QWidget* owner = parentWidget())
        return owner->window()->geometry();
    // Before the terminal's window exists: its place in the middle of the
    // screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without any screen, a fixed rectangle stands in as the available area.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect area(0, 0, TerminalWidth, TerminalHeight);
    area.moveCenter(available.center());
    // Centred on the available area and clipped to it, so a screen smaller than the terminal gives
    // a smaller area.
    return area.intersected(available);
}

void TouchDialog::fitToTerminal()
{
    // activate and setGeometry can lead back here through event(), and the flag turns such a
    // nested call into a no-op.
    if (m_fitting)
        return;
    m_fitting = true;
    const QRect area = terminalArea();
    // The scaled terminal width, but never wider than the area.
    const int width = qMin(area.width(), scaled(TerminalWidth));
    m_frame->activate();
    // A layout with height-for-width, such as word-wrapped labels, is asked for its height at that
    // width; otherwise its size hint is used.
    int height = m_frame->hasHeightForWidth() ? m_frame->totalHeightForWidth(width)
                                              : m_frame->totalSizeHint().height();
    // A dialog that asked for a least height (a form over the whole
    // terminal) keeps it, and is centred at that height.
    height = qMin(std::max({height, minimumHeight(), scaled(TouchSize)}), area.height());
    // Example: content 300 high, minimumHeight 500 and touch size 44 give 500, which an area 600
    // high leaves at 500 before centring.
    QRect frame(0, 0, width, height);
    frame.moveCenter(area.center());
    setGeometry(frame);
    m_fitting = false;
}

void TouchDialog::setVisible(bool visible)
{
    // Only on the change from hidden to shown; hiding goes straight to QDialog.
    if (visible && !isVisible()) {
        // Polishing applies the style sheet first, so the sizes that fitToTerminal reads include
        // its padding.
        ensurePolished();
        prepareTargets();
        fitToTerminal();
    }
    QDialog::setVisible(visible);
}

void TouchDialog::prepareTargets()
{
    // Whatever a dialog put into its frame, a finger can hit it.
    const int least = scaled(TouchSize);
    // findChildren searches recursively, so widgets in the body, scroll area, keypad and keyboard
    // are all reached.
    for (QWidget* w : findChildren<QWidget*>()) {
        // A style sheet stops the fonts from passing down to the widgets
        // inside: each takes the one of the nearest owner that set one, so
        // the whole dialog reads at the size of the terminal.
        if (!w->testAttribute(Qt::WA_SetFont)) {
            const QWidget* owner = w->parentWidget();
            // Climbs to the nearest ancestor that set its own font, stopping at the dialog.
            while (owner && owner != this && !owner->testAttribute(Qt::WA_SetFont))
                owner = owner->parentWidget();
            w->setFont(owner ? owner->font() : font());
        }
        // The editor inside a combo or spin box grows with its owner.
        if (qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (qobject_cast<QAbstractButton*>(w)) {
            // Larger minimums are kept; only smaller ones are raised to the touch size.
            w->setMinimumSize(qMax(w->minimumWidth(), least), qMax(w->minimumHeight(), least));
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                   qobject_cast<QAbstractSpinBox*>(w)) {
            w->setMinimumHeight(qMax(w->minimumHeight(), least));
        }
    }
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        // Removing the filter first keeps a second show from installing it twice.
        field->removeEventFilter(this);
        field->installEventFilter(this);
    }
}

bool TouchDialog::event(QEvent* event)
{
    // The base class handles the event first, so the layout has applied the request before the
    // dialog is fitted.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible())
        fitToTerminal();
    return handled;
}

bool TouchDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return QDialog::eventFilter(watched, event);
    // This holds only in Toggled mode, where m_keyboardButton exists, and only for editable fields
    // that are not bound to a keypad.
    if (event->type() == QEvent::MouseButtonPress && m_keyboard && m_keyboardButton &&
        !field->isReadOnly() && !field->property(kKeypadField).toBool()) {
        // A tapped field brings the keyboard up, as on a telephone.
        setKeyboardShown(true);
    } else if (event->type() == QEvent::FocusIn) {
        // The screen keys type onto the end of the text shown. A field that
        // gets the focus from Tab or on opening would otherwise have all its
        // text selected, and the first key tapped would replace it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason) {
            // Sent again as a plain FocusIn, so the field gets the focus without selecting all its
            // text; returning true swallows the original event.
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(watched, &plain);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TouchDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The heading follows the window title only until setHeading takes it over.
    if (event->type() == QEvent::WindowTitleChange && m_heading && !m_ownHeading) {
        m_heading->setText(windowTitle());
        m_heading->setVisible(!windowTitle().isEmpty());
    }
}

void TouchDialog::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // Without a title bar the frame says where the dialog ends.
    QPainter painter(this);
    // Without a title bar the dialog paints its own background. The rect is inset by 1 so that the
    // 2-pixel pen stays inside the widget.
    painter.fillRect(rect(), QColor(0xF5, 0xF7, 0xFA));
    painter.setPen(QPen(QColor(0x33, 0x4E, 0x68), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace kavro
