#pragma once

#include "data/decimal.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace kavro {

class TouchTile;

// The look of the touch terminal in one place: sizes a finger can hit, the
// colours of the buttons, the way amounts are written, and how all of it
// grows when the terminal fills a larger screen.
class TerminalStyle
{
public:
    static constexpr int WindowWidth = 470;
    static constexpr int WindowHeight = 604;
    static constexpr int TabWidth = 84;
    static constexpr int TouchSize = 44; // the smallest target for a finger
    static constexpr int TabHeight = TouchSize;

    // The style sheet of the terminal window and its dialogs, for a screen
    // `scale` times the terminal's own size. The pages a touch redraws paint
    // themselves and take nothing from it.
    static QString styleSheet(double scale = 1.0);
    // The text a dialog asks with: plain, wrapped, large enough to read at
    // arm's length.
    static QLabel* promptLabel(const QString& text, QWidget* parent);
    static constexpr int PromptPointSize = 14;
    // An amount as the screen shows it: Turkish separators, the currency's
    // decimals ("1.234,50").
    static QString money(Decimal amount, int decimals);
    // A quantity without needless decimals ("2", "0,5").
    static QString quantity(Decimal amount);

    // What a button is for, which gives its colours.
    enum class Role { Plain, Primary, Danger, Tab, Heading };
    static void apply(TouchTile* tile, Role role);
    static QColor ink() { return {0x10, 0x2A, 0x43}; }
    static QColor captionInk() { return {0x48, 0x65, 0x81}; }
    static QColor background() { return {0xEC, 0xEF, 0xF4}; }

    // How much larger than the terminal's 470 × 604 a window is: fonts and
    // targets grow by `factor` (the smaller of the two directions); grids
    // take as many more columns and rows as the extra room holds.
    struct Scale
    {
        double factor = 1.0;
        double wider = 1.0;  // width gained beyond what `factor` fills
        double taller = 1.0; // height gained beyond what `factor` fills
        int columns(int base) const { return qMax(base, qRound(base * wider)); }
        int rows(int base) const { return qMax(base, qRound(base * taller)); }
        bool operator==(const Scale&) const = default;
    };
    static Scale scaleFor(const QSize& window);
    // A font `factor` times as large as `base` (and bold when asked).
    static QFont scaled(const QFont& base, double factor, bool bold = false);
    // A button high enough for a finger and for its text in `font`.
    static int touchHeight(const QFont& font);
};

} // namespace kavro
