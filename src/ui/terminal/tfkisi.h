#pragma once

#include "ui/touch/textentrydialog.h"

namespace kavro {

// "Yeni Kişi Sayısı   ": the new covers of the current check on the keypad.
class TFKisi : public TextEntryDialog
{
    Q_OBJECT

public:
    explicit TFKisi(QWidget* parent = nullptr);
    static QString caption() { return QStringLiteral("Yeni Kişi Sayısı   "); }
};

} // namespace kavro
