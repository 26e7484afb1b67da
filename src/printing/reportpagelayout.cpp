#include "printing/reportpagelayout.h"

#include "printing/printercodes.h"

namespace kavro {

namespace {

int sizeOrZero(const QString& stored, int largest)
{
    bool ok = false;
    const int v = stored.trimmed().toInt(&ok);
    return ok && v >= 1 && v <= largest ? v : 0;
}

// Reads the font code of a line, if it has one. Returns false for a code
// that is not three digits naming a usable size; the line is then left as
// it is.
bool readFontCode(QString& text, int& size)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0)
        return true;
    const QString digits = text.mid(at + 1, 3);
    bool ok = digits.size() == 3;
    for (const QChar c : digits)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int value = ok ? digits.toInt() : 0;
    if (value < 1 || value > ReportPageLayout::kLargestFontSize)
        return false;
    size = value;
    text.replace(at, 4, QString(4, QLatin1Char(' ')));
    return true;
}

} // namespace

bool ReportPageLayout::isBoldMark(QChar c)
{
    return c == QChar(0x00D5) || c == PrinterCodes::marker(0xD5);
}

int ReportPageLayout::linesPerPage(const QString& stored)
{
    bool ok = false;
    const int v = stored.trimmed().toInt(&ok);
    return ok && v >= kFewestLinesPerPage ? v : kDefaultLinesPerPage;
}

int ReportPageLayout::fontSize(const QString& stored)
{
    const int v = sizeOrZero(stored, kLargestFontSize);
    return v > 0 ? v : kDefaultFontSize;
}

QStringList ReportPageLayout::splitText(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ReportPageLayout::text(const Result& laid)
{
    QStringList out;
    for (const Page& page : laid.pages) {
        for (const Line& line : page.lines)
            out << line.text;
        out << QStringLiteral("\f");
    }
    return out.join(QLatin1Char('\n'));
}

ReportPageLayout::Result ReportPageLayout::lay(const QStringList& input, const Settings& s)
{
    // Settings that would leave a page without a line are not taken.
    const int perPage =
        s.linesPerPage >= kFewestLinesPerPage ? s.linesPerPage : kDefaultLinesPerPage;
    const int base =
        s.fontSize >= 1 && s.fontSize <= kLargestFontSize ? s.fontSize : kDefaultFontSize;
    const QString header1 = s.headerLines.value(0);
    const QString header2 = s.headerLines.value(1);
    const bool headers = !header1.isEmpty() || !header2.isEmpty();

    Result out;
    out.pages << Page{1, {}};
    int capacity = perPage;
    int onPage = 0;
    int size = base;
    auto plain = [&](const QString& text, bool bold = false) {
        out.pages.last().lines << Line{text, base, bold};
    };
    auto foot = [&] {
        plain(QString());
        plain(footerRule(), true);
        plain(pageLabel(out.pages.last().number), true);
    };

    for (qsizetype i = 0; i < input.size(); ++i) {
        if (onPage == capacity) {
            if (s.paged)
                foot();
            out.pages << Page{int(out.pages.size()) + 1, {}};
            onPage = 0;
            if (s.paged) {
                for (int n = 0; n < 3; ++n)
                    plain(QString());
                // The column heads print bold, as under the page printer's
                // own feet; a last line alone on its page goes without them.
                if (headers && i != input.size() - 1) {
                    plain(header1, true);
                    plain(header2, true);
                }
                capacity = perPage - 3;
            }
        }
        QString text = PrinterCodes::stripped(input[i]);
        bool bold = false;
        if (s.paged) {
            // The bold mark is a marker itself, so it is looked for before
            // the printer codes go.
            QString marked = input[i];
            for (QChar& c : marked) {
                if (isBoldMark(c)) {
                    c = QLatin1Char(' ');
                    bold = true;
                }
            }
            text = PrinterCodes::stripped(marked);
            if (!readFontCode(text, size))
                out.badFontCode = true;
        }
        out.pages.last().lines << Line{text, s.paged ? size : base, bold};
        ++onPage;
    }
    if (s.paged) {
        for (int n = onPage; n < capacity; ++n)
            plain(QString());
        foot();
    }
    return out;
}

} // namespace kavro
