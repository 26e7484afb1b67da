/*
 * Raises a dialog's font to at least ReadablePointSize and the minimum height of its buttons, line
 * edits, combo boxes and spin boxes to MinimumTouchHeight, never lowering a value that is already
 * larger.
 */
#include "ui/startup/touchsizing.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace kavro::ui {

void makeTouchFriendly(QWidget* dialog)
{
    QFont font = dialog->font();
    if (font.pointSize() < ReadablePointSize)
        font.setPointSize(ReadablePointSize);
    dialog->setFont(font);
    // findChildren searches the whole widget tree, but it only finds widgets that exist when this
    // is called; controls added later keep their own sizes.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        // The editor inside a spin box or combo box grows with its owner.
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        // Only controls a finger touches are made taller; labels and containers keep their
        // heights.
        const bool touched = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
        if (touched && w->minimumHeight() < MinimumTouchHeight)
            w->setMinimumHeight(MinimumTouchHeight);
    }
}

} // namespace kavro::ui
