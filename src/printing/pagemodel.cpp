/*
 * Draws a page model, made of pages of items placed in millimetres, onto any QPainter, and renders
 * single pages to colour or one-bit images. paint scales each item's millimetre rectangle by k
 * dots per millimetre and draws it according to its kind: a line, a framed box, an aspect-fitted
 * picture, or clipped text with an optional background and frame. render and renderMono size an
 * image from a width in dots and set its resolution so font points land on the same scale. Both
 * then call paint. The text helpers collect the strings of text items in page and item order.
 */
#include "printing/pagemodel.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace kavro {

QFont PageItem::font() const
{
    QFont f(fontFamily);
    // A font size of zero or less falls back to 9 points.
    f.setPointSizeF(fontSize > 0 ? fontSize : 9);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Hinting would make measured and painted widths differ between a
    // screen, a PDF and a 203 dpi thermal head.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QStringList PageModel::texts() const
{
    QStringList out;
    for (const Page& page : pages)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text)
                out << item.text;
    return out;
}

// Names match without regard to case, so an object repeated on several pages yields one string for
// each occurrence.
QStringList PageModel::textsOf(const QString& objectName) const
{
    QStringList out;
    for (const Page& page : pages)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text &&
                item.name.compare(objectName, Qt::CaseInsensitive) == 0)
                out << item.text;
    return out;
}

namespace {

// Scales every coordinate by k. For example, a rectangle at 10 mm, 5 mm with k = 8 starts at 80,
// 40 dots.
QRectF toDots(const QRectF& mm, double k)
{
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

// sides is either "all" in any case, which draws a full rectangle, or a set of the letters l, t, r
// and b, each drawing that edge. For example, "LB" draws the left and bottom edges, and other
// letters draw nothing.
void paintFrame(QPainter& painter, const QRectF& r, const QString& sides)
{
    const bool all = sides.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
    if (all) {
        painter.drawRect(r);
        return;
    }
    const QString s = sides.toLower();
    if (s.contains(QLatin1Char('l')))
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (s.contains(QLatin1Char('t')))
        painter.drawLine(r.topLeft(), r.topRight());
    if (s.contains(QLatin1Char('r')))
        painter.drawLine(r.topRight(), r.bottomRight());
    if (s.contains(QLatin1Char('b')))
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

} // namespace

void PageModel::paint(int pageIndex, QPainter& painter, double k, bool smooth) const
{
    if (pageIndex < 0 || pageIndex >= pages.size())
        return;
    const Page& page = pages[pageIndex];
    // Saving and restoring around the page leaves the caller's pen, brush and render hints as they
    // were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    for (const PageItem& item : page.items) {
        QPen pen(item.color);
        // The pen never thins below one dot: a 0.1 mm line at k = 8 would be 0.8 dots wide, so it
        // is drawn at 1.
        pen.setWidthF(std::max(1.0, item.lineWidth * k));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF r = toDots(item.rect, k);
        switch (item.kind) {
        case PageItem::Kind::Line:
            // The line runs from the rectangle's top-left corner to its bottom-right corner, so it
            // is diagonal unless the width or height is zero.
            painter.drawLine(QPointF(r.left(), r.top()),
                             QPointF(item.rect.right() * k, item.rect.bottom() * k));
            break;
        case PageItem::Kind::Frame:
            paintFrame(painter, r, item.frameSides);
            break;
        case PageItem::Kind::Picture: {
            if (item.picture.isNull())
                break;
            QRectF target = r;
            if (item.keepAspect) {
                QSizeF fitted = QSizeF(item.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
                // The fitted picture is centred across the box but kept at its top. For example, a
                // 50×100 image in a 40×40 box becomes 20×40, placed 10 dots in.
                target = QRectF(r.x() + (r.width() - fitted.width()) / 2, r.y(), fitted.width(),
                                fitted.height());
            }
            painter.drawImage(target, item.picture);
            break;
        }
        case PageItem::Kind::Text: {
            if (item.background.isValid())
                painter.fillRect(r, item.background);
            if (!item.frameSides.isEmpty())
                paintFrame(painter, r, item.frameSides);
            painter.setPen(item.color);
            painter.setFont(item.font());
            int flags = item.alignment;
            if (item.wrap)
                flags |= Qt::TextWordWrap;
            // Text never spills into the next object's column.
            painter.save();
            // The clip is widened by half a dot on each side so strokes lying on the rectangle's
            // border are not cut off.
            painter.setClipRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
            painter.drawText(r, flags, item.text);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

namespace {

// A blank page image of `widthDots` across, with the resolution that turns
// the page's millimetres and font points into dots; `k` gets dots per mm.
QImage blankPage(const Page& page, int widthDots, QImage::Format format, double* k)
{
    *k = widthDots / page.size.width();
    // k is the width in dots over the width in millimetres. An 80 mm page at 640 dots gives k = 8,
    // and a 120 mm height then gives 960 rows, never fewer than 1.
    const int height = std::max(1, int(std::ceil(page.size.height() * *k)));
    QImage image(widthDots, height, format);
    // k × 1000 dots per metre, 8000 in that example, makes the painter convert font points with
    // the same scale as the millimetre geometry.
    const int dotsPerMetre = int(std::lround(*k * 1000));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

} // namespace

QImage PageModel::render(int pageIndex, int widthDots) const
{
    if (pageIndex < 0 || pageIndex >= pages.size() || widthDots <= 0)
        return {};
    double k = 0;
    QImage image = blankPage(pages[pageIndex], widthDots, QImage::Format_RGB32, &k);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(pageIndex, painter, k);
    painter.end();
    return image;
}

QImage PageModel::renderMono(int pageIndex, int widthDots) const
{
    if (pageIndex < 0 || pageIndex >= pages.size() || widthDots <= 0)
        return {};
    double k = 0;
    QImage image = blankPage(pages[pageIndex], widthDots, QImage::Format_Mono, &k);
    // Index 0 is white and index 1 is black, so fill(0) starts with a white page.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    QPainter painter(&image);
    // Smoothing is off because a one-bit image has no grey levels to blend.
    paint(pageIndex, painter, k, false);
    painter.end();
    return image;
}

} // namespace kavro
