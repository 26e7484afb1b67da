/*
 * Draws a touch button by hand: the caption is wrapped into centred lines, an optional note sits
 * in a smaller type beneath them, and the finished tile is kept as a pixmap. Layout runs lazily at
 * paint time: setNote, a font change and a resize clear m_laidOut, and paintEvent also compares
 * the caption with the one last laid out. layOut fills the static texts and heights that paintTile
 * reads. paintEvent works out face, edge and ink from the set colours, the palette and the
 * checked, pressed and enabled states, and paints the picture again only when those or the size or
 * pixel ratio differ from its last Look.
 */
#include "ui/touch/touchtile.h"

#include "ui/touch/plainstatictext.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace kavro {

namespace {

// The inset on every side, used both for the wrapping box in layOut and for the painting box in
// paintTile; the two must match or lines laid out for one width are centred in another.
constexpr int kPadding = 4;

// A disabled tile is plainly grey whatever its colours, so that a paging
// button that leads nowhere does not look like one that does.
const QColor kDisabledFace(0xEE, 0xF0, 0xF3);
const QColor kDisabledEdge(0xCB, 0xD2, 0xD9);
const QColor kDisabledInk(0xA0, 0xAA, 0xB4);

} // namespace

TouchTile::TouchTile(QWidget* parent)
    : QAbstractButton(parent)
{
    setMinimumSize(MinimumSize, MinimumSize);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A tile never takes the focus away from the field being typed into.
    setFocusPolicy(Qt::NoFocus);
    // A flat tile, and the one-pixel rim outside the edge, leave pixels unpainted, so the parent
    // must show through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TouchTile::TouchTile(const QString& caption, QWidget* parent)
    : TouchTile(parent)
{
    setText(caption);
}

void TouchTile::setColors(const QColor& background, const QColor& foreground)
{
    // Returns without a repaint when nothing changed; setCheckedColors and setFlat always repaint.
    if (background == m_background && foreground == m_foreground)
        return;
    m_background = background;
    m_foreground = foreground;
    update();
}

void TouchTile::setCheckedColors(const QColor& background, const QColor& foreground)
{
    m_checkedBackground = background;
    m_checkedForeground = foreground;
    update();
}

void TouchTile::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

void TouchTile::setNote(const QString& note)
{
    if (note == m_note)
        return;
    m_note = note;
    // The note takes a line of its own from the caption's box, so the caption has to be wrapped
    // again.
    m_laidOut = false;
    update();
}

QSize TouchTile::sizeHint() const
{
    // With MinimumSize 44 the preferred size is 88 by 66.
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
    // A literal "&&" is first turned into one control character so that removing the mnemonic "&"
    // spares it: "Save && &Quit" becomes "Save & Quit".
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (plain.trimmed().isEmpty() || box.width() <= 0)
        return {};

    const QFontMetrics metrics(font);
    // At least one line even when the box is lower than a line; for example a 40-pixel box with
    // 18-pixel spacing allows 2.
    const int maxLines = qMax(1, box.height() / metrics.lineSpacing());

    // A line break in the caption starts a new line (a table's number above
    // its waiter); within a part the text wraps at word boundaries.
    QStringList lines;
    const QStringList parts = plain.split(QLatin1Char('\n'));
    for (const QString& rawPart : parts) {
        // simplified collapses whitespace runs and trims, so an empty part such as the one between
        // "\n\n" adds no blank line.
        const QString part = rawPart.simplified();
        if (part.isEmpty())
            continue;
        QTextLayout layout(part, font);
        QTextOption option;
        // Breaks at spaces, but a single word wider than the box is broken inside the word instead
        // of running past the edge.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            // trimmed drops the space left at the end of a line broken at a word boundary.
            lines << part.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    // Example with room for 2 lines: "Izgara", "Köfte", "Porsiyon" become "Izgara" and "Köfte
    // Porsiyon" elided to the box width.
    if (lines.size() > maxLines) {
        // The last line that fits takes the whole rest of the text, elided.
        const QString rest = lines.mid(maxLines - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, maxLines - 1);
        lines << metrics.elidedText(rest, Qt::ElideRight, box.width());
    }
    return lines;
}

void TouchTile::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_laidOut = false;
    QAbstractButton::changeEvent(event);
}

void TouchTile::resizeEvent(QResizeEvent* event)
{
    m_laidOut = false;
    QAbstractButton::resizeEvent(event);
}

void TouchTile::layOut()
{
    QRect box = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    m_noteFont = font();
    m_noteFont.setBold(false);
    if (m_noteFont.pointSizeF() > 0)
        m_noteFont.setPointSizeF(qMax(7.0, m_noteFont.pointSizeF() * 0.72));
    m_noteText = QStaticText();
    m_noteHeight = 0;
    if (!m_note.isEmpty()) {
        const QFontMetrics small(m_noteFont);
        const QString note = small.elidedText(m_note, Qt::ElideRight, box.width());
        m_noteText = PlainStaticText::make(note, m_noteFont);
        m_noteHeight = small.lineSpacing();
        // The caption is centred in what is left above the note.
        box.setBottom(box.bottom() - m_noteHeight);
    }
    m_lineHeight = QFontMetrics(font()).lineSpacing();
    m_lines.clear();
    for (const QString& line : wrappedLines(text(), font(), box.size()))
        m_lines << PlainStaticText::make(line, font());
    // setText does not clear m_laidOut, so paintEvent compares this copy with text() to notice a
    // new caption.
    m_laidOutText = text();
    m_laidOut = true;
    // Look holds no text, so the picture must be dropped here or a changed caption or note would
    // keep showing the old picture.
    m_picture = QPixmap();
}

void TouchTile::paintEvent(QPaintEvent*)
{
    if (!m_laidOut || m_laidOutText != text())
        layOut();

    QColor face = m_background.isValid() ? m_background : palette().color(QPalette::Button);
    QColor ink = m_foreground.isValid() ? m_foreground : palette().color(QPalette::ButtonText);
    if (isChecked() && m_checkedBackground.isValid()) {
        face = m_checkedBackground;
        ink = m_checkedForeground.isValid() ? m_checkedForeground : ink;
    } else if (isChecked()) {
        // A checked tile without checked colours looks pressed; a checked tile that is also down
        // is darkened twice.
        face = face.darker(130);
    }
    if (isDown())
        face = face.darker(130);
    QColor edge = face.darker(150);
    // The disabled colours override the checked and pressed looks too.
    if (!isEnabled()) {
        face = kDisabledFace;
        edge = kDisabledEdge;
        ink = kDisabledInk;
    }
    // A flat tile paints its face only while held down.
    const bool drawFace = !m_flat || isDown();

    // The tile as last painted is kept as a picture: a page of tiles is
    // painted again at every touch, and a tile seldom looks different.
    const qreal ratio = devicePixelRatioF();
    const Look look{face.rgba(), edge.rgba(), ink.rgba(), drawFace, size(), ratio};
    if (m_picture.isNull() || !(look == m_pictureLook)) {
        // The pixmap has device pixels: an 88 by 66 tile at ratio 2 gets 176 by 132, and setting
        // the ratio lets the painter keep working in logical units.
        m_picture = QPixmap((QSizeF(size()) * ratio).toSize());
        m_picture.setDevicePixelRatio(ratio);
        // Transparent so that a flat tile's caption is drawn over the parent.
        m_picture.fill(Qt::transparent);
        QPainter painter(&m_picture);
        paintTile(painter, face, edge, ink, drawFace);
        m_pictureLook = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void TouchTile::paintTile(QPainter& painter, const QColor& face, const QColor& edge,
                          const QColor& ink, bool drawFace) const
{
    if (drawFace) {
        // A plain face within a one-pixel edge.
        const QRect frame = rect().adjusted(1, 1, -1, -1);
        // Filling the edge colour and then the face one pixel further in leaves a one-pixel edge
        // inside a one-pixel transparent rim.
        painter.fillRect(frame, edge);
        painter.fillRect(frame.adjusted(1, 1, -1, -1), face);
    }

    const QRect inner = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const int noteHeight = m_noteHeight;
    const int lineHeight = m_lineHeight;
    const int height = int(m_lines.size()) * lineHeight;
    // Example: inner height 58, note 14 and two lines of 18 start the caption at top + (58 - 14 -
    // 36) / 2 = top + 4.
    int y = inner.top() + (inner.height() - noteHeight - height) / 2;
    painter.setPen(ink);
    painter.setFont(font());
    for (const QStaticText& line : std::as_const(m_lines)) {
        const int x = inner.left() + (inner.width() - qRound(line.size().width())) / 2;
        painter.drawStaticText(x, y, line);
        y += lineHeight;
    }
    if (noteHeight > 0) {
        painter.setFont(m_noteFont);
        const int x = inner.left() + (inner.width() - qRound(m_noteText.size().width())) / 2;
        // Puts the note in the last noteHeight pixels of the inner box.
        painter.drawStaticText(x, inner.bottom() - noteHeight + 1, m_noteText);
    }
}

} // namespace kavro
