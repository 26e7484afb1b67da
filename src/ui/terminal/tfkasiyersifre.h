#pragma once

#include "ui/touch/textentrydialog.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace kavro {

// "Kasiyer Şifre": another waiter's code for an operation the waiter's
// group may not do. The operation is named under the text; a code that does
// not open it is said so in red, and the form waits for another. The code
// is typed on the keypad or passed by a card (which types it and Enter); it
// is never shown and never kept after the form. "&Devam" on an empty field
// does nothing.
class TFKasiyerSifre : public TextEntryDialog
{
    Q_OBJECT

public:
    TFKasiyerSifre(const QString& text, const QString& action, QWidget* parent = nullptr);

    QString secret() const { return text(); }
    QLineEdit* secretField() const { return field(); }
    QLabel* actionLabel() const { return subjectLabel(); }

    static QString caption() { return QStringLiteral("Kasiyer Şifre"); }
    static QString proceedCaption() { return QStringLiteral("&Devam"); }
};

} // namespace kavro
