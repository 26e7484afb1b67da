/*
 * Implements the terminal's shared look: a Qt style sheet whose sizes grow with a factor, a prompt
 * label, amount and quantity text handed to TurkishNumber, tile colours chosen by role, and the
 * Scale worked out from a window size. scaleFor turns a window into a Scale whose factor is the
 * figure that styleSheet and scaled take, so type, paddings and targets can all grow from one
 * number.
 */
#include "ui/terminal/terminalstyle.h"

#include "data/turkishnumber.h"
#include "ui/touch/touchtile.h"

#include <QFontMetrics>
#include <QLabel>

#include <cmath>

namespace kavro {

QString TerminalStyle::styleSheet(double scale)
{
    // Buttons are flat faces with a clear pressed and disabled state. The
    // menu bar and its menus are as high as any other target.
    const auto px = [scale](int pixels) { return QString::number(qRound(pixels * scale)); };
    // The placeholders are filled by the arg call at the end. %1 is the total label's 18 pt, %2
    // the vertical padding of menu bar and menu items, %3 their left padding and %4 the right
    // padding of menu items. At scale 1.5 they come to 27 pt, 23 px (qRound of 22.5), 21 px and 42
    // px.
    return QStringLiteral(
               "QWidget#terminalRoot { background: #ECEFF4; }"
               "QPushButton { background: #FFFFFF; color: #1F2933; border: 1px solid #9AA5B1;"
               "  border-radius: 4px; padding: 4px 6px; font-weight: 600; }"
               "QPushButton:pressed { background: #CBD2D9; }"
               "QPushButton:disabled { color: #9AA5B1; background: #F5F7FA;"
               "  border-color: #CBD2D9; }"
               "QPushButton[role=\"primary\"] { background: #2F8132; color: #FFFFFF;"
               "  border: none; }"
               "QPushButton[role=\"primary\"]:disabled { background: #A3C9A8; color: #F0F4F8; }"
               "QPushButton[role=\"danger\"] { background: #BA2525; color: #FFFFFF;"
               "  border: none; }"
               "QPushButton[role=\"danger\"]:disabled { background: #E3A5A5; color: #F0F4F8; }"
               "QLabel[role=\"total\"] { font-size: %1pt; font-weight: 700; color: #102A43; }"
               "QLabel[role=\"caption\"] { color: #486581; }"
               "QGroupBox { font-weight: 700; color: #334E68; }"
               "QTableView { background: #FFFFFF; gridline-color: #D9E2EC;"
               "  selection-background-color: #BCCCDC; selection-color: #102A43; }"
               "QMenuBar { background: #243B53; color: #FFFFFF; }"
               "QMenuBar::item { padding: %2px %3px; background: transparent; }"
               "QMenuBar::item:selected { background: #F0B429; color: #1F2933; }"
               "QMenu { background: #FFFFFF; border: 1px solid #9AA5B1; }"
               "QMenu::item { padding: %2px %4px %2px %3px; color: #102A43; }"
               "QMenu::item:selected { background: #BCCCDC; }"
               "QMenu::separator { height: 1px; background: #D9E2EC; }")
        .arg(QString::number(qRound(18 * scale)), px(15), px(14), px(28));
}

QLabel* TerminalStyle::promptLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Plain text keeps characters such as '<' in the prompt from being read as rich-text markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // The point size is the fixed PromptPointSize and does not follow any Scale.
    font.setPointSize(PromptPointSize);
    label->setFont(font);
    return label;
}

QString TerminalStyle::money(Decimal amount, int decimals)
{
    return TurkishNumber::format(amount, decimals);
}

QString TerminalStyle::quantity(Decimal amount)
{
    return TurkishNumber::quantity(amount);
}

void TerminalStyle::apply(TouchTile* tile, Role role)
{
    // Only Tab sets checked colours and only Heading makes the tile flat. The other roles leave
    // checked colours and flatness as the tile already had them.
    switch (role) {
    case Role::Plain:
        tile->setColors(Qt::white, QColor(0x1F, 0x29, 0x33));
        break;
    case Role::Primary:
        tile->setColors(QColor(0x2F, 0x81, 0x32), Qt::white);
        break;
    case Role::Danger:
        tile->setColors(QColor(0xBA, 0x25, 0x25), Qt::white);
        break;
    case Role::Tab:
        tile->setColors(QColor(0x33, 0x4E, 0x68), Qt::white);
        tile->setCheckedColors(QColor(0xF0, 0xB4, 0x29), QColor(0x1F, 0x29, 0x33));
        break;
    case Role::Heading:
        tile->setColors(QColor(0xDC, 0xEE, 0xFB), ink());
        tile->setFlat(true);
        break;
    }
}

TerminalStyle::Scale TerminalStyle::scaleFor(const QSize& window)
{
    Scale s;
    const double across = double(window.width()) / WindowWidth;
    const double down = double(window.height()) / WindowHeight;
    // The factor is the tighter of the two directions, clamped to 1 to 3, so a window smaller than
    // 470 × 604 still gets 1.0. Example: 940 × 906 gives across 2 and down 1.5, so factor 1.5,
    // wider 1.333 and taller 1.
    s.factor = qBound(1.0, std::min(across, down), 3.0);
    s.wider = qMax(1.0, across / s.factor);
    s.taller = qMax(1.0, down / s.factor);
    // A few pixels either way are not a larger screen.
    const auto step = [](double v) { return std::round(v * 20) / 20; };
    s.factor = step(s.factor);
    s.wider = step(s.wider);
    s.taller = step(s.taller);
    return s;
}

QFont TerminalStyle::scaled(const QFont& base, double factor, bool bold)
{
    QFont font = base;
    // A font sized in pixels reports a point size of -1, so its pixel size is scaled instead.
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(base.pixelSize() * factor));
    font.setBold(bold);
    return font;
}

int TerminalStyle::touchHeight(const QFont& font)
{
    // The height fits two text lines plus 8 px and is never below 44. A line spacing of 20 gives
    // 48.
    return qMax(TouchSize, QFontMetrics(font).lineSpacing() * 2 + 8);
}

} // namespace kavro
