#pragma once

#include "printing/pagemodel.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kavro {

class TFSDM;

// Where the pages of a designed layout go. A printer named in the raw
// printer settings (a receipt printer) gets the pages as ESC/POS raster,
// drawn straight at its width, through the print queue; its print record
// holds the texts printed. Any other name is a page printer that gets a PDF
// through `lp`; that PDF is kept below the programme folder and the print
// record names it.
class DesignedOutput
{
public:
    struct Result
    {
        bool printed = false; // the bytes reached the printer (or lp took the file)
        QString pdfPath;
        qint64 jobId = 0; // raw printers: the queue's job, kept for retry on failure
        QString error;
    };

    explicit DesignedOutput(TFSDM& sys);

    // `pages` (0-based) limits the output; empty: every page.
    Result print(const PageModel& model, const QString& printer, const QString& document,
                 const QList<int>& pages = {});
    // Writes the PDF only (a preview without a window, an export).
    Result writePdf(const PageModel& model, const QString& document, const QList<int>& pages = {});

    // The raster bytes a raw printer gets; its width in dots comes from the
    // printer's "<NAME> Nokta Genişliği" setting (576 for 80 mm paper).
    QByteArray rasterBytes(const PageModel& model, const QString& printer,
                           const QList<int>& pages = {});
    int dotWidth(const QString& printer);
    bool isRawPrinter(const QString& printer);

    // The programme that hands a PDF to a page printer, "lp" by default;
    // tests put a stand-in here. It is started with an argument list
    // ("-d", printer, file), never through a shell.
    static void setPagePrinterProgram(const QString& program);
    static QString pagePrinterProgram();

private:
    bool runPagePrinter(const QString& printer, const QString& pdfPath, QString* error);

    TFSDM& m_sys;
};

} // namespace kavro
