#pragma once

#include "data/decimal.h"

#include <QString>

class QLabel;
class QWidget;

namespace kavro {

// The look of the touch terminal in one place: sizes a finger can hit, the
// colours of the buttons and the way amounts are written.
class TerminalStyle
{
public:
    static constexpr int WindowWidth = 470;
    static constexpr int WindowHeight = 604;
    static constexpr int TabWidth = 84;
    static constexpr int TabHeight = 34;
    static constexpr int TouchSize = 44; // the smallest target for a finger

    // The style sheet of the terminal window and its dialogs.
    static QString styleSheet();
    // The text a dialog asks with: plain, wrapped, large enough to read at
    // arm's length.
    static QLabel* promptLabel(const QString& text, QWidget* parent);
    static constexpr int PromptPointSize = 14;
    // An amount as the screen shows it: Turkish separators, the currency's
    // decimals ("1.234,50").
    static QString money(Decimal amount, int decimals);
    // A quantity without needless decimals ("2", "0,5").
    static QString quantity(Decimal amount);
};

} // namespace kavro
