#include "printing/escposraster.h"

#include <QColor>

namespace kavro {

QImage EscPosRaster::monochrome(const PageModel& pages, int page, const Options& options)
{
    return pages.renderMono(page, options.dotWidth);
}

QByteArray EscPosRaster::rasterCommands(const QImage& image, int stripeHeight)
{
    QByteArray out;
    if (image.isNull())
        return out;
    const QImage mono =
        image.format() == QImage::Format_Mono ? image : image.convertToFormat(QImage::Format_Mono);
    // Which palette index is black depends on how the image was made.
    const bool oneIsBlack = qGray(mono.color(1)) < qGray(mono.color(0));
    const int bytesPerRow = (mono.width() + 7) / 8;
    const int stripe = std::clamp(stripeHeight, 1, 2047);
    // Bits past the image's width are paper, never dots.
    const int tail = mono.width() % 8;
    const uchar lastMask = tail == 0 ? uchar(0xff) : uchar(0xff << (8 - tail));
    out.reserve(qsizetype(mono.height()) * bytesPerRow + (mono.height() / stripe + 1) * 8);
    for (int top = 0; top < mono.height(); top += stripe) {
        const int rows = std::min(stripe, mono.height() - top);
        // GS v 0 m xL xH yL yH: m = 0 (normal size), x in bytes, y in dots.
        out.append('\x1d').append('v').append('0').append('\0');
        out.append(char(bytesPerRow & 0xff)).append(char(bytesPerRow >> 8));
        out.append(char(rows & 0xff)).append(char(rows >> 8));
        for (int y = top; y < top + rows; ++y) {
            const qsizetype at = out.size();
            out.append(reinterpret_cast<const char*>(mono.constScanLine(y)), bytesPerRow);
            char* row = out.data() + at;
            if (!oneIsBlack)
                for (int b = 0; b < bytesPerRow; ++b)
                    row[b] = char(~uchar(row[b]));
            row[bytesPerRow - 1] = char(uchar(row[bytesPerRow - 1]) & lastMask);
        }
    }
    return out;
}

QByteArray EscPosRaster::document(const PageModel& pages, const Options& options, int page)
{
    QByteArray out;
    if (options.initialise)
        out.append("\x1b@", 2);
    for (int p = 0; p < pages.pageCount(); ++p) {
        if (page >= 0 && p != page)
            continue;
        out.append(rasterCommands(monochrome(pages, p, options), options.stripeHeight));
        if (options.cut)
            out.append("\x1b"
                       "d\x04"
                       "\x1dV\x01",
                       6); // feed four lines, partial cut
    }
    return out;
}

} // namespace kavro
