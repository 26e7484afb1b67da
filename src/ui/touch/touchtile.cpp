#include "ui/touch/touchtile.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace kavro {

namespace {
constexpr int kPadding = 4;
}

TouchTile::TouchTile(QWidget* parent)
    : QAbstractButton(parent)
{
    setMinimumSize(MinimumSize, MinimumSize);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A tile never takes the focus away from the field being typed into.
    setFocusPolicy(Qt::NoFocus);
}

void TouchTile::setColors(const QColor& background, const QColor& foreground)
{
    m_background = background;
    m_foreground = foreground;
    update();
}

QSize TouchTile::sizeHint() const
{
    return {MinimumSize * 2, MinimumSize * 3 / 2};
}

QSize TouchTile::minimumSizeHint() const
{
    return {MinimumSize, MinimumSize};
}

QStringList TouchTile::wrappedLines(const QString& text, const QFont& font, const QSize& box)
{
    // "&" marks a mnemonic, "&&" stands for a literal ampersand.
    QString plain = text;
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (plain.trimmed().isEmpty() || box.width() <= 0)
        return {};

    const QFontMetrics metrics(font);
    const int maxLines = qMax(1, box.height() / metrics.lineSpacing());

    // A line break in the caption starts a new line (a table's number above
    // its waiter); within a part the text wraps at word boundaries.
    QStringList lines;
    const QStringList parts = plain.split(QLatin1Char('\n'));
    for (const QString& rawPart : parts) {
        const QString part = rawPart.simplified();
        if (part.isEmpty())
            continue;
        QTextLayout layout(part, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            lines << part.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    if (lines.size() > maxLines) {
        // The last line that fits takes the whole rest of the text, elided.
        const QString rest = lines.mid(maxLines - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, maxLines - 1);
        lines << metrics.elidedText(rest, Qt::ElideRight, box.width());
    }
    return lines;
}

void TouchTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QColor face = m_background.isValid() ? m_background : palette().color(QPalette::Button);
    QColor ink = m_foreground.isValid() ? m_foreground : palette().color(QPalette::ButtonText);
    if (isDown() || isChecked())
        face = face.darker(130);
    if (!isEnabled()) {
        face = face.lighter(120);
        ink.setAlpha(110);
    }

    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(face.darker(150), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(frame, 4, 4);

    const QRect textBox = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QString key = QStringLiteral("%1x%2|%3|%4")
                            .arg(textBox.width())
                            .arg(textBox.height())
                            .arg(font().key(), text());
    if (key != m_linesFor) {
        m_lines = wrappedLines(text(), font(), textBox.size());
        m_linesFor = key;
    }
    const QStringList& lines = m_lines;
    const QFontMetrics metrics(font());
    const int height = int(lines.size()) * metrics.lineSpacing();
    int y = textBox.top() + (textBox.height() - height) / 2;
    painter.setPen(ink);
    for (const QString& line : lines) {
        painter.drawText(QRect(textBox.left(), y, textBox.width(), metrics.lineSpacing()),
                         Qt::AlignCenter, line);
        y += metrics.lineSpacing();
    }
}

} // namespace kavro
