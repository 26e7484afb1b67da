#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kavro {

// Prepares filled lines for a raw printer: the condensed-print byte, page
// breaks with the column headers repeated on every page, the long-bill slip
// breaks and the closing form feed. Printer bytes are PrinterCodes markers,
// so the lines stay text until they are encoded for the printer.
class OutputPaging
{
public:
    struct Options
    {
        bool condensed = true;     // byte 15 after the first line
        int pageLength = 55;       // lines per page; 0 = no paging
        bool finalFormFeed = true; // a last line of one form feed
        int firstSlipLines = 40;   // long bill: list lines on the first slip
    };

    // A page break needs room for more than the two repeated header lines;
    // shorter pages are printed without breaks.
    static constexpr int kShortestPage = 4;
    // The long bill counts its later slips from this offset; a first slip
    // must leave room for more than the two headers beyond it.
    static constexpr int kSlipOffset = 15;

    static QStringList dosLines(const QStringList& lines, QString header1, QString header2,
                                const Options& options);
    static QStringList longBillLines(const QStringList& lines, QString header1, QString header2,
                                     const Options& options);
    // The long bill slip by slip: each part ends with its form feed; every
    // part after the first starts with the slip selection line followed by
    // 11 empty lines.
    static QList<QStringList> longBillSlips(const QStringList& pagedLines);

    static QString formFeed();
    static QString slipSelect(); // ESC "c" "0" 4
    // The ruler under column titles marks the header lines.
    static bool isRuler(const QString& line);

private:
    static void detectHeaders(const QStringList& out, int i, bool given, bool& found,
                              QString& header1, QString& header2);
};

} // namespace kavro
