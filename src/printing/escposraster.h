#pragma once

#include "printing/pagemodel.h"

#include <QByteArray>
#include <QImage>

namespace kavro {

// Turns prepared pages into the "GS v 0" raster commands of an ESC/POS
// receipt printer, so that a designed check prints on a thermal printer.
class EscPosRaster
{
public:
    struct Options
    {
        int dotWidth = 576;     // 80 mm paper at 203 dpi (72 mm printable)
        int stripeHeight = 256; // rows per raster command; printers buffer a stripe at a time
        bool initialise = true; // ESC @ first
        bool cut = true;        // feed and cut after each page
    };

    // One page, drawn at the dot width straight into a 1-bit image (black =
    // set), the way the head prints it.
    static QImage monochrome(const PageModel& pages, int page, const Options& options);
    // The raster command(s) for a 1-bit image.
    static QByteArray rasterCommands(const QImage& monochrome, int stripeHeight);
    // Every page (or only `page` when it is not -1) as printer bytes.
    static QByteArray document(const PageModel& pages, const Options& options, int page = -1);
    static QByteArray document(const PageModel& pages) { return document(pages, Options{}); }
};

} // namespace kavro
