/*
 * Adds a checkable "Klavye" button and a hidden Turkish keyboard below it to the given box layout,
 * ties the button's checked state to the keyboard's visibility, and returns both widgets.
 */
#include "ui/startup/onscreenkeyboard.h"

#include "ui/touch/turkishkeyboard.h"

#include <QBoxLayout>
#include <QPushButton>

namespace kavro::ui {

OnScreenKeyboard addOnScreenKeyboard(QBoxLayout* layout)
{
    OnScreenKeyboard added;
    added.button = new QPushButton(QStringLiteral("Klavye"));
    added.button->setCheckable(true);
    added.button->setAutoDefault(false);
    // Tapping it must leave the focus in the field being typed into.
    added.button->setFocusPolicy(Qt::NoFocus);
    added.keyboard = new TurkishKeyboard;
    added.keyboard->setVisible(false);
    // The widgets are created without a parent; adding them to the layout gives them the layout's
    // widget as parent.
    layout->addWidget(added.button, 0, Qt::AlignLeft);
    layout->addWidget(added.keyboard);
    // The lambda captures the keyboard pointer itself, because the returned struct is a copy that
    // does not outlive this call.
    TurkishKeyboard* keyboard = added.keyboard;
    QObject::connect(added.button, &QPushButton::toggled, keyboard,
                     [keyboard](bool on) { keyboard->setVisible(on); });
    return added;
}

} // namespace kavro::ui
