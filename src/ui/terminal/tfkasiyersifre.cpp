/*
 * Asks on the keypad for a code that allows the named action. The action is set as the subject,
 * "&Devam" is the confirm caption, and an empty entry is not accepted.
 */
#include "ui/terminal/tfkasiyersifre.h"

#include <QLineEdit>

namespace kavro {

TFKasiyerSifre::TFKasiyerSifre(const QString& text, const QString& action, QWidget* parent)
    : TextEntryDialog(caption(), text, Keys::Keypad, true, parent)
{
    field()->setObjectName(QStringLiteral("secret"));
    setSubject(action);
    setConfirmCaption(proceedCaption());
    setEmptyAccepted(false);
}

} // namespace kavro
