/*
 * Paints a PageModel's pages onto a QPrinter and shows them in Qt's print preview dialog; install
 * hands DesignedReports a handler that routes each report's pages into show.
 */
#include "ui/printing/layoutpreview.h"

#include "printing/designedreports.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kavro {

namespace {

QPageLayout layoutOf(const Page& page)
{
    // Portrait, with zero margins and the page's own size in millimetres, so each page is laid out
    // exactly as its model gives it.
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

void LayoutPreview::paint(const PageModel& pages, QPrinter& printer)
{
    if (pages.isEmpty())
        return;
    // Full-page mode puts the painter origin at the paper corner, which matches the zero margins.
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(pages.pages.first()));
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The printer resolution is in dots per inch; dividing by 25.4 mm per inch gives dots per
    // millimetre, e.g. 600 dpi gives about 23.6.
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int p = 0; p < pages.pageCount(); ++p) {
        if (p > 0) {
            // A preview cannot change the page size of a running job; the
            // pages of one report share their size anyway.
            if (pages.pages[p].size != pages.pages[p - 1].size)
                printer.setPageLayout(layoutOf(pages.pages[p]));
            printer.newPage();
        }
        pages.paint(p, painter, dotsPerMm);
    }
    painter.end();
}

void LayoutPreview::show(const PageModel& pages, const QString& printerName, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    printer.setDocName(pages.title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(pages.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&pages](QPrinter* target) { paint(pages, *target); });
    dialog.exec();
}

void LayoutPreview::install(QWidget* parent)
{
    // QPointer turns null once the parent widget is destroyed, so later previews then open without
    // a parent.
    QPointer<QWidget> owner(parent);
    DesignedReports::setPreviewHandler([owner](const PageModel& pages, const QString& printer) {
        show(pages, printer, owner.data());
    });
}

} // namespace kavro
