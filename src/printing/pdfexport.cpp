/*
 * Writes the chosen pages of a prepared PageModel into a PDF at 300 dots per inch, giving each PDF
 * page the millimetre size of its own page with no margins. The file is opened for the owner alone
 * before anything is written to it, and every failure sets the optional error text and returns
 * false.
 */
#include "printing/pdfexport.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kavro {

bool PdfExport::write(const PageModel& pages, const QString& path, QString* error,
                      const QList<int>& onlyPages)
{
    const auto failed = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // An empty list means every page. Out-of-range indices are dropped afterwards, so a list of
    // bad indices or a model with no pages is refused. Duplicate indices stay and print twice.
    QList<int> chosen = onlyPages;
    if (chosen.isEmpty())
        for (int p = 0; p < pages.pageCount(); ++p)
            chosen << p;
    chosen.removeIf([&](int p) { return p < 0 || p >= pages.pageCount(); });
    if (chosen.isEmpty())
        return failed(QStringLiteral("Yazdırılacak sayfa yok."));

    // A printed check names guests, rooms and amounts: for the owner's eyes
    // only, from the first byte on.
    QFile file(path);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) ||
        !file.setPermissions(ownerOnly))
        return failed(QStringLiteral("PDF dosyası yazılamadı: %1").arg(path));
    constexpr int kResolution = 300;
    QPdfWriter writer(&file);
    writer.setResolution(kResolution);
    writer.setTitle(pages.title);
    writer.setCreator(QStringLiteral("Kavro"));
    const auto pageLayout = [&](int p) {
        const QSizeF size = pages.pages[p].size;
        return QPageLayout(QPageSize(size, QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    // The first page's layout must be in place before begin(), which opens that page; each later
    // page sets its layout before newPage().
    writer.setPageLayout(pageLayout(chosen.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        return failed(QStringLiteral("PDF dosyası yazılamadı: %1").arg(path));
    // 300 / 25.4 is about 11.81 dots per millimetre, so an 80 mm wide page is painted about 945
    // dots wide.
    const double dotsPerMm = kResolution / 25.4;
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayout(chosen[i]));
            writer.newPage();
        }
        pages.paint(chosen[i], painter, dotsPerMm);
    }
    // end() finishes the file, so a write error can surface only here.
    if (!painter.end())
        return failed(QStringLiteral("PDF dosyası yazılamadı: %1").arg(path));
    return true;
}

} // namespace kavro
