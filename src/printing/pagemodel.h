#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace kavro {

// One thing placed on a prepared page, in millimetres from the page's top
// left corner.
struct PageItem
{
    enum class Kind { Text, Line, Frame, Picture };

    Kind kind = Kind::Text;
    QString name; // the layout object it came from
    QRectF rect;  // a line runs from the top left to the bottom right corner
    QString text;
    QString fontFamily;
    double fontSize = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int alignment = 0; // Qt::Alignment flags
    bool wrap = false;
    QString frameSides;     // "all" or letters l t r b
    double lineWidth = 0.2; // mm
    QColor color = Qt::black;
    QColor background;
    QImage picture;
    bool keepAspect = true;

    QFont font() const;
};

struct Page
{
    QSizeF size; // mm
    QList<PageItem> items;
};

// The prepared report: pages of positioned items. Painted the same way on a
// PDF page, a printer page, a preview and a thermal printer's raster.
class PageModel
{
public:
    QList<Page> pages;
    QString title;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
    // The texts of all pages in reading order (tests, print events).
    QStringList texts() const;
    // Every text item with this object name, on every page.
    QStringList textsOf(const QString& objectName) const;

    // Paints one page on a device whose resolution the painter reports;
    // `dotsPerMm` maps the page's millimetres to device dots. `smooth`
    // softens edges with grey, which a one-bit device cannot show.
    void paint(int page, QPainter& painter, double dotsPerMm, bool smooth = true) const;
    // The page as an image, `widthDots` wide (the height follows the page).
    QImage render(int page, int widthDots) const;
    // The page drawn straight in one bit per dot (QImage::Format_Mono, index
    // 1 black), as a thermal head prints it: no grey image and no PDF on
    // the way.
    QImage renderMono(int page, int widthDots) const;
};

} // namespace kavro
