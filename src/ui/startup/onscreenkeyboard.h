#pragma once

class QBoxLayout;
class QPushButton;

namespace kavro {
class TurkishKeyboard;
}

namespace kavro::ui {

// A terminal may have no keyboard at all: a "Klavye" button under the
// fields shows (and hides again) the Turkish on-screen keyboard, which types
// into the field last tapped. The keyboard starts hidden.
struct OnScreenKeyboard
{
    QPushButton* button = nullptr;
    TurkishKeyboard* keyboard = nullptr;
};

OnScreenKeyboard addOnScreenKeyboard(QBoxLayout* layout);

} // namespace kavro::ui
