/*
 * Paints a label from cached static-text lines. Setters and font or size changes only mark the
 * layout stale; the next paint event rebuilds it by splitting the text at newlines, eliding each
 * kept line to the usable width and preparing it for reuse. The height comes from the line count
 * and the font, never from the text, so a new text costs a repaint but no new layout of the
 * parent. With a background colour the painted area shrinks to a badge around the widest line,
 * placed by the same alignment as the text.
 */
#include "ui/touch/cachedlabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace kavro {

namespace {
// Applied only when a valid background is set; both the elision width in layOut and the badge
// width in paintEvent use it.
constexpr int kMargin = 3; // left and right, inside a coloured background
}

CachedLabel::CachedLabel(QWidget* parent)
    : QWidget(parent)
{
    // Fixed vertically because sizeHint's height depends only on the font and the line count.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

CachedLabel::CachedLabel(const QString& text, QWidget* parent)
    : CachedLabel(parent)
{
    setText(text);
}

void CachedLabel::setText(const QString& text)
{
    // An unchanged text keeps the prepared lines and skips the repaint.
    if (text == m_text)
        return;
    m_text = text;
    m_laidOut = false;
    update();
}

void CachedLabel::setLineCount(int lines)
{
    // Values below one become one, so the label always keeps the height of at least one line.
    m_lineCount = qMax(1, lines);
    m_laidOut = false;
    // The height hint changes with the line count, so the parent layout must ask again; setText
    // never needs this.
    updateGeometry();
    update();
}

void CachedLabel::setAlignment(Qt::Alignment alignment)
{
    // Alignment only moves lines at paint time, so the prepared lines stay valid.
    m_alignment = alignment;
    update();
}

void CachedLabel::setColors(const QColor& foreground, const QColor& background)
{
    m_foreground = foreground;
    m_background = background;
    update();
}

QSize CachedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Eight average characters wide, with two extra pixels under the lines: a line spacing of 20
    // with two lines gives a height of 42.
    return {metrics.averageCharWidth() * 8, metrics.lineSpacing() * m_lineCount + 2};
}

QSize CachedLabel::minimumSizeHint() const
{
    // The width may shrink to nothing, since lines are elided instead, but the height never drops
    // below the hint.
    return {0, sizeHint().height()};
}

void CachedLabel::changeEvent(QEvent* event)
{
    // A new font changes both the line spacing and where lines are elided, so the lines and the
    // size hint are both stale.
    if (event->type() == QEvent::FontChange) {
        m_laidOut = false;
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void CachedLabel::resizeEvent(QResizeEvent* event)
{
    // The width decides where lines are elided.
    m_laidOut = false;
    QWidget::resizeEvent(event);
}

void CachedLabel::layOut()
{
    const QFontMetrics metrics(font());
    // The side margins are subtracted only when a background is drawn; a very narrow widget gives
    // zero, not a negative width.
    const int width = qMax(0, this->width() - (m_background.isValid() ? 2 * kMargin : 0));
    m_lineHeight = metrics.lineSpacing();
    m_lines.clear();
    const QStringList parts = m_text.split(QLatin1Char('\n'));
    // Text lines beyond the line count are dropped; an empty text still yields one empty line.
    for (int i = 0; i < parts.size() && i < m_lineCount; ++i) {
        QStaticText line(metrics.elidedText(parts[i], Qt::ElideRight, width));
        line.setTextFormat(Qt::PlainText);
        line.setPerformanceHint(QStaticText::AggressiveCaching);
        line.prepare(QTransform(), font());
        m_lines << line;
    }
    m_laidOut = true;
}

void CachedLabel::paintEvent(QPaintEvent*)
{
    if (!m_laidOut)
        layOut();
    // An empty text paints nothing, not even the badge.
    if (m_lines.isEmpty() || m_text.isEmpty())
        return;
    QPainter painter(this);
    QRect box = rect();
    if (m_background.isValid()) {
        // The background hugs the text: a badge rather than a bar.
        int widest = 0;
        for (const QStaticText& line : std::as_const(m_lines))
            widest = qMax(widest, qRound(line.size().width()));
        // Widest line plus both margins, capped at the widget width: a widest line of 50 gives a
        // badge 56 wide.
        const int w = qMin(box.width(), widest + 2 * kMargin);
        QRect badge(box.left(), box.top(), w, box.height());
        if (m_alignment & Qt::AlignRight)
            badge.moveRight(box.right());
        else if (m_alignment & Qt::AlignHCenter)
            badge.moveCenter(box.center());
        painter.fillRect(badge, m_background);
        // The lines are then placed inside the badge, between its margins.
        box = badge.adjusted(kMargin, 0, -kMargin, 0);
    }
    // An invalid foreground falls back to the palette's window text.
    painter.setPen(m_foreground.isValid() ? m_foreground : palette().color(QPalette::WindowText));
    painter.setFont(font());
    const int height = int(m_lines.size()) * m_lineHeight;
    // Centres the block of lines vertically: one line of spacing 20 in a 22-high box starts one
    // pixel below the top.
    int y = box.top() + (box.height() - height) / 2;
    for (const QStaticText& line : std::as_const(m_lines)) {
        const int w = qRound(line.size().width());
        int x = box.left();
        // rect().right() is the last pixel inside the box, hence the +1.
        if (m_alignment & Qt::AlignRight)
            x = box.right() + 1 - w;
        else if (m_alignment & Qt::AlignHCenter)
            x = box.left() + (box.width() - w) / 2;
        painter.drawStaticText(x, y, line);
        y += m_lineHeight;
    }
}

} // namespace kavro
