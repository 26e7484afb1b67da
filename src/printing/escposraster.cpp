#include "printing/escposraster.h"

#include <QColor>

namespace kavro {

QImage EscPosRaster::monochrome(const PageModel& pages, int page, const Options& options)
{
    const QImage grey = pages.render(page, options.dotWidth);
    if (grey.isNull())
        return {};
    QImage mono(grey.size(), QImage::Format_Mono);
    mono.setColor(0, qRgb(255, 255, 255));
    mono.setColor(1, qRgb(0, 0, 0));
    mono.fill(0);
    for (int y = 0; y < grey.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
        for (int x = 0; x < grey.width(); ++x)
            if (qGray(line[x]) < options.threshold)
                mono.setPixel(x, y, 1);
    }
    return mono;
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
    for (int top = 0; top < mono.height(); top += stripe) {
        const int rows = std::min(stripe, mono.height() - top);
        // GS v 0 m xL xH yL yH: m = 0 (normal size), x in bytes, y in dots.
        out.append('\x1d').append('v').append('0').append('\0');
        out.append(char(bytesPerRow & 0xff)).append(char(bytesPerRow >> 8));
        out.append(char(rows & 0xff)).append(char(rows >> 8));
        for (int y = top; y < top + rows; ++y) {
            const uchar* line = mono.constScanLine(y);
            for (int b = 0; b < bytesPerRow; ++b) {
                uchar byte = line[b];
                if (!oneIsBlack)
                    byte = uchar(~byte);
                // Bits past the image's width are paper, never dots.
                const int used = mono.width() - b * 8;
                if (used < 8)
                    byte &= uchar(0xff << (8 - used));
                out.append(char(byte));
            }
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
