#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kavro {

// Lays the lines of a report text out on pages, with no printer involved:
// which line lands on which page, in which font size and weight. The page
// printer only paints what this decides.
//
// Marks inside a report line:
//   "@" + three digits  the font size from this line on; the four
//                       characters print as blanks. Anything else after
//                       the "@" leaves the line as it is, in the size
//                       before it, and is reported (`badFontCode`).
//   "Õ" (U+00D5)        the line prints bold. This is the byte 0xD5 of a
//                       report written in the Windows Turkish or Latin-1
//                       code page, as it reads back into text; a template
//                       that writes the byte as a printer code ("<213>")
//                       yields the private-use marker of that byte, which
//                       counts the same. The mark prints as a blank.
// Other printer codes are removed: a page printer has no use for them.
//
// A page holds `linesPerPage` report lines; every later page opens with
// three empty lines and the two page header lines (bold) and holds three
// report lines fewer. Every page ends with an empty line, " ___________" and
// " Sayfa : " + its number, the last one after blank lines down to where a
// full page's foot would be.
class ReportPageLayout
{
public:
    struct Line
    {
        QString text;
        int fontSize = 9;
        bool bold = false;
    };
    struct Page
    {
        int number = 1;
        QList<Line> lines;
    };
    struct Settings
    {
        int linesPerPage = kDefaultLinesPerPage;
        int fontSize = kDefaultFontSize;
        // The two lines repeated at the top of every later page; none are
        // written when both are empty.
        QStringList headerLines;
        // Off: the lines run from page to page as they are, in one weight
        // and size, with no marks read, no header lines and no foot.
        bool paged = true;
    };
    struct Result
    {
        QList<Page> pages;
        bool badFontCode = false;
    };

    static constexpr int kDefaultLinesPerPage = 75;
    static constexpr int kDefaultFontSize = 9;
    // Later pages give three lines to their head, and must still hold one
    // report line.
    static constexpr int kFewestLinesPerPage = 4;
    static constexpr int kLargestFontSize = 144;

    static Result lay(const QStringList& lines, const Settings& settings);
    // The report text as lines: "\r\n" or "\n" between them, a final line
    // break ending the last line rather than starting another.
    static QStringList splitText(const QString& text);

    // The pages as one text, each page ended by a line of one form feed.
    static QString text(const Result& laid);

    // Settings as stored: anything that is not a usable number is the
    // default, so a page can never be empty (or be divided by zero).
    static int linesPerPage(const QString& stored);
    static int fontSize(const QString& stored);

    static QString fontCodeError()
    {
        return QStringLiteral("Font Size Okunamadı; @012 Seklinde olmalı ");
    }
    static QString footerRule() { return QStringLiteral(" ___________"); }
    static QString pageLabel(int number)
    {
        return QStringLiteral(" Sayfa : ") + QString::number(number);
    }
    static bool isBoldMark(QChar c);
};

} // namespace kavro
