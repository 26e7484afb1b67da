/*
 * Paints the check's lines itself from cached QStaticText rows and turns touches, the mouse and
 * the wheel into selection, menu requests and scrolling. Model signals keep m_rows in step: a
 * reset rebuilds every row, while inserts, removals and changes rebuild only the rows they name.
 * The three number columns only widen, the product column takes what is left, and paintEvent
 * elides names lazily through fitProduct when that width changes. press, move, release and the
 * hold timer form one small state machine shared by touch and the left button; a tap on the
 * selected line's price cell can open a QLineEdit whose text reaches the model's setData on
 * Return.
 */
#include "ui/terminal/checklinesview.h"

#include "ui/terminal/checklinesmodel.h"
#include "ui/terminal/terminalstyle.h"
#include "ui/touch/plainstatictext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>

namespace kavro {

namespace {

constexpr int kBar = 4;        // the coloured edge that tells the state at a glance
constexpr int kGap = 6;        // between the columns
constexpr int kMarkWidth = 16; // the mark before the product's name
constexpr int kSlop = 10;      // a finger that moves less still taps

// One entry per line state: the glyph drawn before the name, its word in the legend, and the
// colour of both the bar and the glyph.
struct Mark
{
    QString glyph;
    QString meaning;
    QColor colour;
};

// The marks of the line states, in the order of the legend.
const Mark& markOf(int state)
{
    // Indexed by LineState: New, Sent, Printed, then Comment, which has no glyph or word and only
    // gives the bar its colour.
    static const Mark marks[] = {
        {QStringLiteral("●"), QStringLiteral("Yeni"), QColor(0x2F, 0x81, 0x32)},
        {QStringLiteral("▶"), QStringLiteral("Gönderildi"), QColor(0x18, 0x62, 0xA5)},
        {QStringLiteral("✓"), QStringLiteral("Yazıldı"), QColor(0x9A, 0xA5, 0xB1)},
        {QString(), QString(), QColor(0xCB, 0xD2, 0xD9)},
    };
    // Out-of-range states are clamped instead of read past the table: a state of 7 gets the
    // Comment entry, and -1 gets the New one.
    return marks[qBound(0, state, 3)];
}

// Fill of the selected row, painted under its bar and texts.
const QColor kSelection(0xBC, 0xCC, 0xDC);
const QColor kRule(0xD9, 0xE2, 0xEC);
const QColor kHeaderInk(0x48, 0x65, 0x81);
const QColor kHeaderFace(0xF0, 0xF4, 0xF8);

// Rounded up to whole pixels, so a text 30.2 px wide counts as 31 when columns are sized and
// numbers are right-aligned.
int widthOf(const QStaticText& text)
{
    return qCeil(text.size().width());
}

} // namespace

// measure runs here, so row and header heights follow the widget's font before any model is set.
CheckLinesView::CheckLinesView(QWidget* parent)
    : QWidget(parent)
    , m_hold(new QTimer(this))
{
    // Touch arrives in event() as TouchBegin, TouchUpdate and TouchEnd, not only as mouse events
    // made from it.
    setAttribute(Qt::WA_AcceptTouchEvents);
    // paintEvent fills every exposed pixel with white first, so Qt need not clear the background
    // beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The list itself never takes keyboard focus; only the price editor, while it is open, does.
    setFocusPolicy(Qt::NoFocus);
    // One-shot: a press that stays still for HoldMilliseconds calls held() once; move and release
    // stop the timer.
    m_hold->setSingleShot(true);
    m_hold->setInterval(HoldMilliseconds);
    connect(m_hold, &QTimer::timeout, this, &CheckLinesView::held);
    measure();
}

// Builds the same glyph-and-word pairs that the header paints, for New, Sent and Printed only,
// separated by three spaces.
QString CheckLinesView::legendText()
{
    QStringList parts;
    for (int state : {CheckLinesModel::New, CheckLinesModel::Sent, CheckLinesModel::Printed})
        parts << markOf(state).glyph + QLatin1Char(' ') + markOf(state).meaning;
    return parts.join(QStringLiteral("   "));
}

void CheckLinesView::setModel(CheckLinesModel* model)
{
    // Signals from the previous model are cut first, so its changes no longer reach m_rows.
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &CheckLinesView::reset);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { rowsInserted(first, last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) { rowsRemoved(first, last); });
        // dataChanged passes only its row span; the columns are ignored and each whole row is
        // rebuilt.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    rowsChanged(from.row(), to.row());
                });
    }
    // Rebuilds the rows from the new model, or empties them when the model is null.
    reset();
}

// --- the rows' texts ----------------------------------------------------------------------

void CheckLinesView::measure()
{
    // Sizes that follow the font: the row a finger hits, the header.
    const QFontMetrics metrics(font());
    m_noteFont = font();
    // Note text is 85% of the base size, never below 7 pt: a 10 pt font gives 8.5 pt, and an 8 pt
    // font gives 7 pt instead of 6.8.
    m_noteFont.setPointSizeF(qMax(7.0, font().pointSizeF() * 0.85));
    m_noteFont.setItalic(true);
    m_italicFont = font();
    m_italicFont.setItalic(true);
    m_lineHeight = metrics.lineSpacing();
    m_noteHeight = QFontMetrics(m_noteFont).lineSpacing();
    // Room for a name line and a note line plus 8 px; rows never fall below the touch size, and
    // every row gets the same height whether or not it has a note.
    const int twoLines = m_lineHeight + m_noteHeight + 8;
    m_rowHeight = qMax(TerminalStyle::TouchSize, twoLines);
    QFont small = font();
    small.setPointSizeF(qMax(7.0, font().pointSizeF() * 0.85));
    m_headerHeight = QFontMetrics(small).lineSpacing() + 6;
    // Index 0 stays blank: the space above the product column carries the legend instead of a
    // title.
    const char* titles[] = {"", "Adet", "Fiyat", "Tutar"};
    for (int c = 0; c < 4; ++c)
        m_titles[c] = PlainStaticText::make(QString::fromUtf8(titles[c]), small);
    int legend = 0;
    // m_marks and m_legend are filled in the order New, Sent, Printed, matching the state values 0
    // to 2 that paintEvent uses to index them.
    for (int state : {CheckLinesModel::New, CheckLinesModel::Sent, CheckLinesModel::Printed}) {
        const Mark& m = markOf(state);
        m_marks[legend] = PlainStaticText::make(m.glyph, font());
        m_legend[legend++] = PlainStaticText::make(m.glyph + QLatin1Char(' ') + m.meaning, small);
    }
}

// The only place the number columns can shrink: they restart at their titles' widths and are
// widened again by every row.
void CheckLinesView::reset()
{
    // An open editor would point at a row index that may no longer exist.
    closeEditor(false);
    m_rows.clear();
    for (int c = 0; c < 4; ++c)
        m_widths[c] = widthOf(m_titles[c]);
    const int count = m_model ? m_model->rowCount() : 0;
    m_rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        m_rows << rowOf(r);
        widenColumns(m_rows.last());
    }
    // A selection past the new end is dropped; one within it is kept, even if it now names another
    // line.
    if (m_selected >= count)
        m_selected = -1;
    // With 10 rows of 44 px and 300 px below the header, the scroll is clamped to 440-300=140.
    m_scroll = qBound(0, m_scroll, qMax(0, contentHeight() - (height() - headerHeight())));
    update();
}

void CheckLinesView::rowsInserted(int first, int last)
{
    // The model has already inserted these lines, so index r names the new line; m_rows is
    // inserted at the same places to stay aligned with it.
    for (int r = first; r <= last; ++r) {
        m_rows.insert(r, rowOf(r));
        widenColumns(m_rows[r]);
    }
    update();
}

void CheckLinesView::rowsRemoved(int first, int last)
{
    // An editor on or below the removed range is closed, since its row index would move or vanish.
    if (m_editorRow >= first)
        closeEditor(false);
    m_rows.remove(first, last - first + 1);
    // A selection below the removed rows moves up by their count, and one inside them is cleared:
    // removing rows 2 to 3 with row 5 selected leaves row 3 selected.
    if (m_selected > last)
        m_selected -= last - first + 1;
    else if (m_selected >= first)
        m_selected = -1;
    m_scroll = qBound(0, m_scroll, qMax(0, contentHeight() - (height() - headerHeight())));
    update();
}

void CheckLinesView::rowsChanged(int first, int last)
{
    // Only rows already in m_rows are rebuilt, and each repaint is limited to that row's
    // rectangle.
    for (int r = qMax(0, first); r <= last && r < m_rows.size(); ++r) {
        Row row = rowOf(r);
        const Row& old = m_rows[r];
        // A new quantity or price leaves the name as it was laid out.
        if (row.productFull == old.productFull && row.noteFull == old.noteFull &&
            row.italic == old.italic) {
            // Carrying over productWidth lets fitProduct skip eliding again at the next paint.
            row.product = old.product;
            row.note = old.note;
            row.productWidth = old.productWidth;
        }
        m_rows[r] = row;
        widenColumns(m_rows[r]);
        update(rowRect(r));
    }
}

// Reads one model row through its roles. State, colour, italic, name and note come from the
// Product column; the three numbers come from their own columns' display text, in the italic font
// when the row is italic. The name and note are left unlaid (productWidth -1) for fitProduct.
CheckLinesView::Row CheckLinesView::rowOf(int r)
{
    Row row;
    const auto cell = [this, r](int column, int role) {
        return m_model->index(r, column).data(role);
    };
    row.state = cell(CheckLinesModel::Product, CheckLinesModel::StateRole).toInt();
    row.ink = cell(CheckLinesModel::Product, Qt::ForegroundRole).value<QColor>();
    row.italic = cell(CheckLinesModel::Product, Qt::FontRole).value<QFont>().italic();
    row.productFull = cell(CheckLinesModel::Product, CheckLinesModel::NameRole).toString();
    row.noteFull = cell(CheckLinesModel::Product, CheckLinesModel::NoteRole).toString().trimmed();
    const QFont& numbers = row.italic ? m_italicFont : font();
    row.quantity =
        PlainStaticText::make(cell(CheckLinesModel::Quantity, Qt::DisplayRole).toString(), numbers);
    row.price =
        PlainStaticText::make(cell(CheckLinesModel::Price, Qt::DisplayRole).toString(), numbers);
    row.amount =
        PlainStaticText::make(cell(CheckLinesModel::Amount, Qt::DisplayRole).toString(), numbers);
    return row;
}

void CheckLinesView::widenColumns(const Row& row)
{
    // A number wider than its column widens it; columns do not shrink until
    // the next check, so that the others do not move under the finger.
    const QStaticText* numbers[] = {nullptr, &row.quantity, &row.price, &row.amount};
    // Column 0 is skipped, because the product column is whatever width the others leave.
    for (int c = 1; c < 4; ++c) {
        const int w = widthOf(*numbers[c]);
        if (w > m_widths[c]) {
            m_widths[c] = w;
            // The product column narrows: every name is elided anew.
            for (Row& other : m_rows)
                other.productWidth = -1;
            update();
        }
    }
}

// Elides the name and the note to the given width, each in its own font. It returns at once when
// the row was already fitted to that width, which keeps repaints cheap.
void CheckLinesView::fitProduct(Row& row, int width)
{
    if (row.productWidth == width)
        return;
    const QFont& font = row.italic ? m_italicFont : this->font();
    row.product = PlainStaticText::make(
        QFontMetrics(font).elidedText(row.productFull, Qt::ElideRight, width), font);
    // A row without a note gets an empty text, which paintEvent reads as a one-line row.
    row.note = row.noteFull.isEmpty()
                   ? QStaticText()
                   : PlainStaticText::make(
                         QFontMetrics(m_noteFont).elidedText(row.noteFull, Qt::ElideRight, width),
                         m_noteFont);
    row.productWidth = width;
}

// --- geometry -----------------------------------------------------------------------------

int CheckLinesView::columnWidth(int column) const
{
    if (column != CheckLinesModel::Product)
        return m_widths[column];
    // The product column takes what the bar, the mark, the number columns and four gaps leave. In
    // a 400 px view with numbers of 30, 50 and 60 px, that is 400-4-16-(140+24)=216, and never
    // below 0.
    const int numbers = m_widths[1] + m_widths[2] + m_widths[3] + 4 * kGap;
    return qMax(0, width() - kBar - kMarkWidth - numbers);
}

int CheckLinesView::columnX(int column) const
{
    // Columns start after the bar and the mark; in the example above, columnX(1) is 20+216+6=242.
    int x = kBar + kMarkWidth;
    for (int c = 0; c < column; ++c)
        x += columnWidth(c) + kGap;
    return x;
}

int CheckLinesView::contentHeight() const
{
    return int(m_rows.size()) * m_rowHeight;
}

QRect CheckLinesView::rowRect(int row) const
{
    // Rows are laid out downward from the header and shifted up by the scroll, so a row scrolled
    // away gets a top above the header or below the view.
    return {0, headerHeight() + row * m_rowHeight - m_scroll, width(), m_rowHeight};
}

QRect CheckLinesView::cellRect(int row, int column) const
{
    const QRect r = rowRect(row);
    // The product cell reaches the left edge; a number cell takes half a gap on each side, so a
    // tap between two columns still hits one.
    if (column == CheckLinesModel::Product)
        return {0, r.top(), columnX(1) - kGap / 2, r.height()};
    return {columnX(column) - kGap / 2, r.top(), columnWidth(column) + kGap, r.height()};
}

int CheckLinesView::rowAt(const QPoint& position) const
{
    // With a 20 px header, a scroll of 30 and 44 px rows, a tap at y=100 gives 110 and so row 2;
    // taps on the header or past the last row give -1.
    const int y = position.y() - headerHeight() + m_scroll;
    if (position.y() < headerHeight() || y < 0)
        return -1;
    const int row = y / m_rowHeight;
    return row < m_rows.size() ? row : -1;
}

void CheckLinesView::scrollBy(int pixels)
{
    // most is the scroll that puts the last row at the bottom, and 0 when all rows fit.
    const int most = qMax(0, contentHeight() - (height() - headerHeight()));
    const int to = qBound(0, m_scroll + pixels, most);
    if (to == m_scroll)
        return;
    m_scroll = to;
    // The editor sits at fixed coordinates, so it is closed instead of being left over the wrong
    // row.
    if (m_editor)
        closeEditor(false);
    update();
}

void CheckLinesView::scrollToRow(int row)
{
    if (row < 0)
        return;
    // Scrolls as little as needed: up until the row's top shows, or down until its bottom shows; a
    // row already in view leaves the list still.
    const int visible = height() - headerHeight();
    const int top = row * m_rowHeight;
    if (top < m_scroll)
        scrollBy(top - m_scroll);
    else if (top + m_rowHeight > m_scroll + visible)
        scrollBy(top + m_rowHeight - m_scroll - visible);
}

void CheckLinesView::setSelectedRow(int row)
{
    // Rows past the end count as none; only the old and the new row are repainted.
    if (row >= m_rows.size())
        row = -1;
    if (row != m_selected) {
        if (m_selected >= 0)
            update(rowRect(m_selected));
        m_selected = row;
        if (row >= 0)
            update(rowRect(row));
    }
    scrollToRow(row);
}

void CheckLinesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A taller view can show more rows, so the scroll is clamped again; the editor is closed
    // because its geometry came from the old size.
    m_scroll = qBound(0, m_scroll, qMax(0, contentHeight() - (height() - headerHeight())));
    closeEditor(false);
}

void CheckLinesView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // measure must come first: reset uses the new title widths and row height, and rowOf lays
        // out numbers in the new fonts.
        measure();
        reset();
    }
    QWidget::changeEvent(event);
}

// --- painting -----------------------------------------------------------------------------

void CheckLinesView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);

    const int productWidth = columnWidth(CheckLinesModel::Product);
    // The first row whose box can meet the exposed area; the loop below stops at the first row
    // under it, so a one-row repaint draws only the rows touching it.
    const int first = qMax(0, (area.top() - headerHeight() + m_scroll) / m_rowHeight);
    const int lineHeight = m_lineHeight;
    const int noteHeight = m_noteHeight;
    // Rows are clipped below the header, so a row half scrolled under it never paints over the
    // legend.
    painter.setClipRect(QRect(0, headerHeight(), width(), height() - headerHeight()));
    for (int r = first; r < m_rows.size(); ++r) {
        const QRect box = rowRect(r);
        if (box.top() > area.bottom())
            break;
        Row& row = m_rows[r];
        // Names are elided here, at paint time, and only when the product width has changed since
        // this row was last fitted.
        fitProduct(row, productWidth);
        if (r == m_selected)
            painter.fillRect(box, kSelection);
        const Mark& mark = markOf(row.state);
        painter.fillRect(QRect(box.left(), box.top() + 1, kBar, box.height() - 2), mark.colour);
        painter.setPen(kRule);
        painter.drawLine(box.left(), box.bottom(), box.right(), box.bottom());

        const bool twoLines = !row.note.text().isEmpty();
        const int textHeight = lineHeight + (twoLines ? noteHeight : 0);
        // Text is centred vertically as one line, or as the name line plus the note line.
        const int y = box.top() + (box.height() - textHeight) / 2;
        painter.setFont(row.italic ? m_italicFont : font());
        // The Comment state has no glyph, so only states 0 to 2 draw a mark, centred in the mark's
        // width.
        if (row.state >= 0 && row.state < 3) {
            const QStaticText& glyph = m_marks[row.state];
            painter.setPen(mark.colour);
            // Marks use the plain font; the row's own font is restored afterwards for the name and
            // numbers.
            painter.setFont(font());
            painter.drawStaticText(kBar + (kMarkWidth - widthOf(glyph)) / 2, y, glyph);
            painter.setFont(row.italic ? m_italicFont : font());
        }
        painter.setPen(row.ink);
        painter.drawStaticText(columnX(0), y, row.product);
        for (int c = 1; c < 4; ++c) {
            const QStaticText& text = c == 1 ? row.quantity : c == 2 ? row.price : row.amount;
            // Numbers are right-aligned within their column.
            painter.drawStaticText(columnX(c) + columnWidth(c) - widthOf(text), y, text);
        }
        if (twoLines) {
            painter.setFont(m_noteFont);
            painter.drawStaticText(columnX(0) + 6, y + lineHeight, row.note);
        }
    }
    painter.setClipping(false);

    // The header: the legend over the names, the titles over the numbers.
    if (area.top() < headerHeight()) {
        const QRect header(0, 0, width(), headerHeight());
        painter.fillRect(header, kHeaderFace);
        const int y = (headerHeight() - qCeil(m_legend[0].size().height())) / 2;
        int x = kBar + 2;
        for (int i = 0; i < 3; ++i) {
            // Each legend entry takes its state's colour; Printed's grey is darkened with factor
            // 140 to stand out on the header face.
            painter.setPen(i == 0
                               ? markOf(CheckLinesModel::New).colour
                               : markOf(i == 1 ? CheckLinesModel::Sent : CheckLinesModel::Printed)
                                     .colour.darker(i == 2 ? 140 : 100));
            // An entry that would run into the number titles is left out, and so is every entry
            // after it.
            if (x + widthOf(m_legend[i]) > columnX(1) - kGap)
                break;
            painter.drawStaticText(x, y, m_legend[i]);
            x += widthOf(m_legend[i]) + 2 * kGap;
        }
        painter.setPen(kHeaderInk);
        for (int c = 1; c < 4; ++c)
            painter.drawStaticText(columnX(c) + columnWidth(c) - widthOf(m_titles[c]), y,
                                   m_titles[c]);
    }

    // Where the list stands when it is longer than the view.
    const int visible = height() - headerHeight();
    if (contentHeight() > visible && visible > 0) {
        // The thumb is proportional but at least 16 px: with 200 px visible and 800 px of rows it
        // is 50 px, and at a scroll of 300 out of 600 its top is header+150*300/600, header+75.
        const int length = qMax(16, visible * visible / contentHeight());
        const int top =
            headerHeight() + (visible - length) * m_scroll / qMax(1, contentHeight() - visible);
        painter.fillRect(QRect(width() - 4, top, 3, length), QColor(0x9A, 0xA5, 0xB1));
    }
}

// --- fingers and buttons --------------------------------------------------------------------

void CheckLinesView::press(const QPoint& position)
{
    // Every gesture starts here: the point and the row are recorded, and the hold timer is armed
    // only over a row.
    m_pressed = true;
    m_pressAt = m_lastAt = position;
    m_pressRow = rowAt(position);
    m_dragging = false;
    m_held = false;
    if (m_pressRow >= 0)
        m_hold->start();
}

void CheckLinesView::move(const QPoint& position)
{
    if (!m_pressed)
        return;
    // Movement is measured as a Manhattan distance from the press point, so 6 px across plus 5 px
    // down already counts as a drag.
    if (!m_dragging && (position - m_pressAt).manhattanLength() > kSlop) {
        // A finger that travels scrolls; it neither taps nor holds.
        m_dragging = true;
        m_hold->stop();
    }
    if (m_dragging)
        scrollBy(m_lastAt.y() - position.y());
    m_lastAt = position;
}

void CheckLinesView::release(const QPoint& position)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_hold->stop();
    if (m_held) {
        // The menu opens when the finger lifts: a menu opened under the
        // finger would take the lift for a touch beside it and close.
        Q_EMIT rowHeld(m_pressRow, mapToGlobal(m_pressAt));
        return;
    }
    if (m_dragging)
        return;
    const int row = rowAt(position);
    // A tap counts only when the finger lifts on the same row it pressed.
    if (row < 0 || row != m_pressRow)
        return;
    const bool priceCell = cellRect(row, CheckLinesModel::Price).contains(position);
    // The editor opens only on the price cell of a line that is already selected and is not a
    // comment, while prices are editable; any other tap selects the line through rowTapped.
    if (m_pricesEditable && priceCell && row == m_selected &&
        m_rows[row].state != CheckLinesModel::Comment)
        openEditor(row);
    else
        Q_EMIT rowTapped(row);
}

void CheckLinesView::held()
{
    // The timer can still fire after a drag has begun or for a press off the rows; such presses
    // are not holds.
    if (!m_pressed || m_dragging || m_pressRow < 0)
        return;
    // Held long enough: the line is selected at once, so that the finger
    // sees which line its menu will be for.
    m_held = true;
    Q_EMIT rowTapped(m_pressRow);
}

bool CheckLinesView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* touch = static_cast<QTouchEvent*>(event);
        // Only the first touch point is followed; a touch event with no points is swallowed.
        if (touch->points().isEmpty())
            return true;
        const QPoint at = touch->points().first().position().toPoint();
        if (event->type() == QEvent::TouchBegin)
            press(at);
        else if (event->type() == QEvent::TouchUpdate)
            move(at);
        else
            release(at);
        event->accept();
        return true;
    }
    case QEvent::TouchCancel:
        // A cancelled touch drops the gesture without a tap or a menu; m_dragging is left as it
        // is, but the next press resets it.
        m_pressed = false;
        m_held = false;
        m_hold->stop();
        return true;
    default:
        return QWidget::event(event);
    }
}

void CheckLinesView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The right button asks for the menu at once, without selecting the line through a hold.
    if (event->button() == Qt::RightButton) {
        const int row = rowAt(at);
        if (row >= 0)
            Q_EMIT rowHeld(row, event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton)
        press(at);
}

void CheckLinesView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves count only while the left button is down, so hovering never scrolls.
    if (event->buttons() & Qt::LeftButton)
        move(event->position().toPoint());
}

void CheckLinesView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        release(event->position().toPoint());
}

void CheckLinesView::wheelEvent(QWheelEvent* event)
{
    // One notch (120 units) scrolls one row; a positive delta, wheeling away from the user, moves
    // the list up.
    scrollBy(-event->angleDelta().y() * m_rowHeight / 120);
    event->accept();
}

// --- typing a price -----------------------------------------------------------------------

void CheckLinesView::setPricesEditable(bool editable)
{
    m_pricesEditable = editable;
    // Turning editing off closes an open editor without committing it.
    if (!editable)
        closeEditor(false);
}

QLineEdit* CheckLinesView::priceEditor() const
{
    return m_editor;
}

void CheckLinesView::openEditor(int row)
{
    // Any earlier editor is closed unsaved first.
    closeEditor(false);
    auto* editor = new QLineEdit(this);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The editor starts from the displayed price, fully selected, so typing replaces it.
    editor->setText(m_model->index(row, CheckLinesModel::Price).data().toString());
    editor->selectAll();
    const QRect cell = cellRect(row, CheckLinesModel::Price);
    // Wide enough for a price being typed, even in a narrow column.
    const int w = qMax(cell.width(),
                       QFontMetrics(font()).horizontalAdvance(QStringLiteral("99.999,99")) + 12);
    // The editor is right-aligned to the cell and widened leftward when needed, but never starts
    // left of the view's edge.
    editor->setGeometry(qMax(0, cell.right() - w), cell.top() + 2, w, cell.height() - 4);
    m_editor = editor;
    m_editorRow = row;
    // Return commits, and losing focus discards. The editingFinished that follows Return finds
    // m_editor already cleared, so it does nothing.
    connect(editor, &QLineEdit::returnPressed, this, [this] { closeEditor(true); });
    connect(editor, &QLineEdit::editingFinished, this, [this] { closeEditor(false); });
    editor->show();
    editor->setFocus();
}

void CheckLinesView::closeEditor(bool commit)
{
    if (!m_editor)
        return;
    QLineEdit* editor = m_editor;
    const int row = m_editorRow;
    // m_editor is cleared before setData, so a model reset that setData triggers, which calls
    // closeEditor again, finds nothing to close.
    m_editor = nullptr;
    m_editorRow = -1;
    if (commit && m_model && row >= 0 && row < m_rows.size())
        m_model->setData(m_model->index(row, CheckLinesModel::Price), editor->text(), Qt::EditRole);
    editor->hide();
    // deleteLater is used rather than delete, because this can run inside one of the editor's own
    // signals.
    editor->deleteLater();
}

} // namespace kavro
