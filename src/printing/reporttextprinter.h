#pragma once

#include "printing/reportpagelayout.h"

#include <QString>
#include <QStringList>

namespace kavro {

class TFSDM;

// Page printing of a report text (the X report and the like) on this
// computer's default page printer: laid out by ReportPageLayout in this
// computer's lines per page and font size, written as a PDF and handed to
// `lp`.
class ReportTextPrinter
{
public:
    explicit ReportTextPrinter(TFSDM& sys);

    // "&Yazdır": page printing of a report text; false + error on failure.
    // A bad font code is told once and the text printed all the same. The
    // print event carries the pages as text (ReportPageLayout::text).
    bool printPages(const QString& text, QString* error);
    // "X Raporu Yazdır": the text printed as one job with this title.
    bool printJob(const QString& text, const QString& jobTitle, QString* error);

    // The two lines repeated at the top of every later page (by default
    // none).
    void setPageHeaderLines(const QStringList& lines) { m_headers = lines; }
    // The layout of this computer's settings ("Printer" section):
    // "Windows Çıktısında Satır Sayısı" and "Windows Çıktısındaki Font
    // Büyüklüğü".
    ReportPageLayout::Settings settings();

    static QString pagesTitle() { return QStringLiteral("Rapor"); }
    static QString nothingText() { return QStringLiteral("Yazdırılacak rapor yok"); }

private:
    bool print(const QStringList& lines, const ReportPageLayout::Settings& settings,
               const QString& title, QString* error);

    TFSDM& m_sys;
    QStringList m_headers;
};

} // namespace kavro
