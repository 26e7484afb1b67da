#pragma once

class QWidget;

namespace kavro::ui {

// Fingers, not a mouse: every button and field of a start-up dialog is at
// least this high, and the text is large enough to read at arm's length.
constexpr int MinimumTouchHeight = 44;
constexpr int ReadablePointSize = 12;

// Applies both to the dialog and every control in it.
void makeTouchFriendly(QWidget* dialog);

} // namespace kavro::ui
