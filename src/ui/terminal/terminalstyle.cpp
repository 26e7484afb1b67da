#include "ui/terminal/terminalstyle.h"

#include "data/turkishnumber.h"

#include <QLabel>
#include <QLocale>

namespace kavro {

QString TerminalStyle::styleSheet()
{
    // Buttons are flat faces with a clear pressed and disabled state; the
    // page tabs are checkable buttons of the same family.
    return QStringLiteral(
        "QWidget#terminalRoot { background: #ECEFF4; }"
        "QPushButton { background: #FFFFFF; color: #1F2933; border: 1px solid #9AA5B1;"
        "  border-radius: 4px; padding: 4px 6px; font-weight: 600; }"
        "QPushButton:pressed { background: #CBD2D9; }"
        "QPushButton:disabled { color: #9AA5B1; background: #F5F7FA; border-color: #CBD2D9; }"
        "QPushButton[role=\"tab\"] { background: #334E68; color: #FFFFFF; border: none;"
        "  border-radius: 0; }"
        "QPushButton[role=\"tab\"]:checked { background: #F0B429; color: #1F2933; }"
        "QPushButton[role=\"primary\"] { background: #2F8132; color: #FFFFFF; border: none; }"
        "QPushButton[role=\"primary\"]:disabled { background: #A3C9A8; color: #F0F4F8; }"
        "QPushButton[role=\"danger\"] { background: #BA2525; color: #FFFFFF; border: none; }"
        "QPushButton[role=\"danger\"]:disabled { background: #E3A5A5; color: #F0F4F8; }"
        "QLabel[role=\"total\"] { font-size: 18pt; font-weight: 700; color: #102A43; }"
        "QLabel[role=\"caption\"] { color: #486581; }"
        "QLabel[role=\"happyHour\"] { color: #FFFFFF; background: #D64545; padding: 2px 6px;"
        "  font-weight: 700; }"
        "QPushButton[role=\"heading\"] { background: transparent; border: none; color: #102A43;"
        "  font-size: 13pt; font-weight: 700; text-align: left; padding: 0; }"
        "QGroupBox { font-weight: 700; color: #334E68; }"
        "QTableView { background: #FFFFFF; gridline-color: #D9E2EC;"
        "  selection-background-color: #BCCCDC; selection-color: #102A43; }");
}

QLabel* TerminalStyle::promptLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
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

} // namespace kavro
