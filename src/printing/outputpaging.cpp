/*
 * Builds printer-ready line lists from filled text. dosLines breaks the text into fixed-length
 * pages, longBillLines breaks a long bill into slips, and longBillSlips cuts that result into
 * separate parts at each form feed. Both paging functions work on a copy of the input, append the
 * condensed marker to the first line when asked, and find the header pair through detectHeaders as
 * they go. At a break they append the markers to the line that ends the page and insert the two
 * header lines right after it.
 */
#include "printing/outputpaging.h"

#include "printing/printercodes.h"

namespace kavro {

QString OutputPaging::formFeed()
{
    return QString(PrinterCodes::marker(12));
}

QString OutputPaging::slipSelect()
{
    return QString(PrinterCodes::marker(27)) + PrinterCodes::marker('c') +
           PrinterCodes::marker('0') + PrinterCodes::marker(4);
}

bool OutputPaging::isRuler(const QString& line)
{
    // A ruler is two dash runs separated by one or two blanks.
    return line.contains(QLatin1String("-- --")) || line.contains(QLatin1String("--  --"));
}

// Only the first ruler from the fourth line on is taken, and only when the caller gave no headers;
// `found` keeps later rulers from replacing it.
void OutputPaging::detectHeaders(const QStringList& out, int i, bool given, bool& found,
                                 QString& header1, QString& header2)
{
    if (given || found || i <= 2 || !isRuler(out[i]))
        return;
    header1 = out[i - 1];
    header2 = out[i];
    found = true;
}

QStringList OutputPaging::dosLines(const QStringList& lines, QString header1, QString header2,
                                   const Options& options)
{
    QStringList out = lines;
    if (out.isEmpty())
        return out;
    if (options.condensed)
        out[0] += PrinterCodes::marker(15);
    // A page length of 0, or one shorter than kShortestPage, turns paging off.
    const int p = options.pageLength >= kShortestPage ? options.pageLength : 0;
    const bool given = !header1.isEmpty();
    bool found = false;
    // The list grows while it is walked: repeated headers count as lines.
    for (int i = 0; i < out.size(); ++i) {
        detectHeaders(out, i, given, found, header1, header2);
        // The list grows with each inserted header pair, so these lines count toward the following
        // page. With p = 55, breaks fall on indexes 54, 108, … but never on the last line.
        if (p > 0 && i > 0 && i % (p - 1) == 0 && i != out.size() - 1) {
            out[i] += formFeed();
            if (!header1.isEmpty() || !header2.isEmpty()) {
                out.insert(i + 1, header1);
                out.insert(i + 2, header2);
            }
        }
    }
    if (options.finalFormFeed)
        out << formFeed();
    return out;
}

QStringList OutputPaging::longBillLines(const QStringList& lines, QString header1, QString header2,
                                        const Options& options)
{
    QStringList out = lines;
    if (out.isEmpty())
        return out;
    if (options.condensed)
        out[0] += PrinterCodes::marker(15);
    const int n1 = options.firstSlipLines;
    // Example with n1 = 40: k is 0 at first, so the first break is at 40. Then k = 15 and breaks
    // come where (i + 15) % 25 == 0, that is at 60, 85, …
    const bool paging = options.pageLength != 0 && n1 > kSlipOffset + 2;
    const bool given = !header1.isEmpty();
    bool found = false;
    int k = 0;
    for (int i = 0; i < out.size(); ++i) {
        detectHeaders(out, i, given, found, header1, header2);
        if (paging && i > 0 && (i + k) % (n1 - k) == 0 && i != out.size() - 1) {
            out[i] += formFeed() + slipSelect();
            if (!header1.isEmpty() || !header2.isEmpty()) {
                out.insert(i + 1, header1);
                out.insert(i + 2, header2);
            }
            k = kSlipOffset;
        }
    }
    if (options.finalFormFeed)
        out << formFeed();
    return out;
}

QList<QStringList> OutputPaging::longBillSlips(const QStringList& pagedLines)
{
    QList<QStringList> parts;
    QStringList current;
    const QString ff = formFeed();
    for (const QString& line : pagedLines) {
        // The form feed is a single marker character, so left(at + 1) ends the part with it. What
        // follows it on the same line, such as the slip selection, opens the next part.
        const qsizetype at = line.indexOf(ff);
        if (at < 0) {
            current << line;
            continue;
        }
        current << line.left(at + 1);
        parts << current;
        current.clear();
        const QString rest = line.mid(at + 1);
        if (!rest.isEmpty())
            current << rest;
    }
    if (!current.isEmpty())
        parts << current;
    // Eleven empty lines go in at index 1, after each later part's first line.
    for (int p = 1; p < parts.size(); ++p) {
        for (int n = 0; n < 11; ++n)
            parts[p].insert(1, QString());
    }
    return parts;
}

} // namespace kavro
