/*
 * Takes the new number of covers on the keypad, at most three characters, and does not accept an
 * empty entry. The caption's trailing spaces are trimmed for the prompt text.
 */
#include "ui/terminal/tfkisi.h"

#include <QLineEdit>

namespace kavro {

TFKisi::TFKisi(QWidget* parent)
    : TextEntryDialog(caption(), caption().trimmed(), Keys::Keypad, false, parent)
{
    field()->setObjectName(QStringLiteral("covers"));
    field()->setMaxLength(3);
    setEmptyAccepted(false);
}

} // namespace kavro
