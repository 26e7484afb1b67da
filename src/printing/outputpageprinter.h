#pragma once

#include "printing/reportpagelayout.h"

#include <QString>
#include <QStringList>

namespace kavro {

class TFSDM;

// Page printing of a text from the output window: the lines are laid out on
// pages (the report head and the total lines bold, the column headers
// repeated, "Sayfa : n" at each foot), written as a PDF and handed to the
// named page printer with `lp`. Needs a graphical application (fonts).
class OutputPagePrinter
{
public:
    struct Options
    {
        int linesPerPage = 75; // the window's "Satir"
        int fontSize = 9;      // the window's "Font"
        QString fontName = QStringLiteral("Courier New");
        bool fixedPitch = true;
        bool landscape = false;
    };

    explicit OutputPagePrinter(TFSDM& sys);

    // The options from the window's two boxes and the settings.
    Options options(const QString& linesPerPage, const QString& fontSize);
    // Offers landscape for wide texts and portrait for narrow ones.
    void askOrientation(const QStringList& lines, Options& options);
    bool writePdf(const QStringList& lines, const Options& options, const QString& path,
                  QString* error) const;
    // The PDF below Temp/, then `lp -d PRINTER file` (an argument list).
    bool PrintTextWindows(const QStringList& lines, const Options& options, const QString& printer,
                          const QString& document, QString* error);

    // Pages laid out beforehand, each line in its own size and weight, in
    // the font named by the options; a page too full for the paper has its
    // lines set closer.
    bool writePages(const QList<ReportPageLayout::Page>& pages, const Options& options,
                    const QString& title, const QString& path, QString* error) const;
    // Where the PDF of a document is written before it is printed.
    QString pdfPath(const QString& document) const;
    // Hands a PDF to `lp` as one job with this title; an empty printer name
    // is the computer's default printer.
    bool printPdf(const QString& path, const QString& printer, const QString& jobTitle,
                  QString* error);

    static bool onlyBlanksAnd(const QString& line, QChar c);

private:
    TFSDM& m_sys;
};

} // namespace kavro
