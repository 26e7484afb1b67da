#pragma once
// A finger on the offscreen touch screen, for the widget tests: taps are
// touch events of a touch-screen device (the toolkit turns an unhandled
// touch into the press a widget expects), and a walk over a window that
// names every target a finger could miss.

#include "ui/touch/touchdialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kavro::test {

inline QPointingDevice* touchScreen()
{
    static QPointingDevice* device =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// A finger down and up again at `at` (the middle when not given) of a
// widget on the screen.
inline void touchTap(QWidget* target, QPoint at = QPoint(-1, -1))
{
    QVERIFY2(target, "nothing to tap");
    QVERIFY2(target->isVisible(), qPrintable(target->objectName() + QStringLiteral(" is hidden")));
    QWidget* window = target->window();
    if (at == QPoint(-1, -1))
        at = target->rect().center();
    const QPoint point = target->mapTo(window, at);
    QTest::touchEvent(window, touchScreen()).press(0, point, window);
    QTest::touchEvent(window, touchScreen()).release(0, point, window);
}

// The row of a list view, tapped where it shows.
inline void touchRow(QAbstractItemView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    touchTap(view->viewport(), view->visualRect(index).center());
}

// What a finger would fail to hit in a window: visible targets smaller than
// 44 × 44 (list rows lower than 44), and widgets that lie outside the
// window's own rectangle. Empty when everything can be touched.
inline QStringList untouchable(QWidget* window, const QRect& screen)
{
    constexpr int least = TouchDialog::TouchSize;
    QStringList found;
    const auto name = [](const QWidget* w) {
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
               (b ? b->text() : w->objectName());
    };
    if (!screen.contains(window->geometry()))
        found << QStringLiteral("window outside the screen");
    const auto scrolled = [window](const QWidget* w) {
        // What a scroll area holds may lie beyond its view: a finger scrolls
        // it in.
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
                area && area->viewport() == p)
                return true;
        }
        return false;
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(widgets)) {
        if (!w->isVisible() || w->isWindow())
            continue;
        const QRect where(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!scrolled(w) && !window->rect().contains(where))
            found << name(w) + QStringLiteral(" outside the window");
        const bool target = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                            qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                            qobject_cast<QAbstractSlider*>(w);
        // The editor inside a combo or spin box is its owner's.
        const bool inner = qobject_cast<QComboBox*>(w->parentWidget()) ||
                           qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        if (target && !inner && (w->width() < least || w->height() < least))
            found << name(w) + QStringLiteral(" %1×%2").arg(w->width()).arg(w->height());
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QRect r = view->visualRect(view->model()->index(row, 0));
                if (r.isValid() && r.height() < least)
                    found << name(w) + QStringLiteral(" row %1 %2 high").arg(row).arg(r.height());
            }
        }
    }
    return found;
}

// Fails the test with what a finger could not hit.
#define KAVRO_VERIFY_TOUCHABLE(window, screen)                                                     \
    do {                                                                                           \
        const QStringList missed = kavro::test::untouchable(window, screen);                       \
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral("; "))));                 \
    } while (false)

// The person in front of the screen: every touch dialog that opens is
// handed to the next step once its event loop runs. A dialog nobody
// expected is closed and counted, so a test sees it instead of hanging.
struct Person
{
    using Step = std::function<void(QDialog*)>;
    QList<Step> steps;
    QStringList seen;    // captions of the dialogs, in order
    QList<QRect> placed; // where each dialog was put on the screen
    int unexpected = 0;

    template <typename Interaction>
    void attach(Interaction& touch)
    {
        touch.setDialogHook([this](QDialog* dialog) { meet(dialog); });
    }

    void meet(QDialog* dialog)
    {
        seen << dialog->windowTitle();
        placed << dialog->geometry();
        Step step;
        if (steps.isEmpty()) {
            ++unexpected;
            step = [](QDialog* d) { d->reject(); };
        } else {
            step = steps.takeFirst();
        }
        QTimer::singleShot(0, dialog, [this, dialog, step] {
            if (!QTest::qWaitForWindowExposed(dialog))
                qWarning("the dialog did not show");
            step(dialog);
            // A step that failed halfway must not leave the test waiting.
            if (dialog->isVisible()) {
                ++unexpected;
                dialog->reject();
            }
        });
    }
};

} // namespace kavro::test
