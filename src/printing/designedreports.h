#pragma once

#include "printing/layoutdocument.h"
#include "printing/layoutrenderer.h"
#include "printing/pagemodel.h"
#include "printing/templatedata.h"

#include <QList>
#include <QString>

#include <functional>

namespace kavro {

class TFSDM;

// The report values of the session that designed layouts read: the active
// filter text, the report's title and the printer of document layouts.
struct ReportValues
{
    QString conditions;  // "Kosullar"
    QString title;       // "Baslik"
    QString printerName; // set by check printing
};

struct DesignedReportResult
{
    enum class Status {
        Printed,       // every page reached its printer
        Previewed,     // shown in the preview (printing is up to the user there)
        Cancelled,     // the user chose not to run it
        LayoutCreated, // the layout was missing: a new one was written, nothing printed
        Failed,
    };
    Status status = Status::Failed;
    QString error;
    QString layoutPath;
    QString pdfPath; // the last PDF written
    int pageCount = 0;
    QList<qint64> jobs; // print queue jobs of a raw printer
    PageModel pages;

    bool ok() const { return status != Status::Failed; }
};

// The runs of designed layouts: a layout file is found by its stored name,
// filled with the datasets (bound as "frDB", "frDB2", ...), its named
// objects and the session's report values, laid out, and then printed or
// previewed. A run that fails says why in its result and shows nothing
// itself: the caller decides how the error is shown.
class DesignedReports
{
public:
    // Shows prepared pages; the widgets install one. Without it a preview
    // is written as a PDF below the programme folder.
    using PreviewHandler = std::function<void(const PageModel& pages, const QString& printer)>;

    DesignedReports(TFSDM& sys, ReportValues& values);

    static void setPreviewHandler(PreviewHandler handler);

    // A layout run from a list or filter: the user may preview, print or
    // open the design; a missing layout is created after a question.
    DesignedReportResult RunDesignedReport(const QString& layoutName, const TemplateData& dataset);
    // A form's print button or a check: straight to the report printer when
    // `direct`, otherwise as the user chooses.
    DesignedReportResult PrintDesignedReport(const QString& layoutName,
                                             const QList<TemplateData>& datasets, bool direct);
    // Checks, invoices, the X report: printed at once unless the preview is
    // switched on; `pageByPage` asks for each page of a multi-page check to
    // be put into the slip printer in turn.
    DesignedReportResult PrintDocumentReport(const QString& layoutName,
                                             const QList<TemplateData>& datasets, bool pageByPage);

    // The layout file of a stored name: the FR3 folder of the session's
    // language first, then Tsr/. Empty when there is none.
    QString findLayout(const QString& layoutName);
    // The session language's FR3 folder ("FR3", "FR3_en", ...).
    QString layoutFolder();
    // Copies a layout into the session language's folder when it has none.
    void PrepareLanguageCopy(const QString& layoutName, const QString& folder);

    enum class Fill { Designed, Document };
    // Puts the logo, the titles and the user's name into the layout's named objects.
    void fillNamedObjects(LayoutDocument& layout, Fill which);
    LayoutInput input(const QList<TemplateData>& datasets);
    // Fills the named objects and lays the datasets out into result.pages.
    void layOut(DesignedReportResult& result, LayoutDocument& layout, const QString& layoutName,
                Fill which, const QList<TemplateData>& datasets);

private:
    bool checkListRight(const QString& layoutName, DesignedReportResult& result);
    // Loads the layout; a missing one is written from the default layout.
    bool load(const QString& layoutName, LayoutDocument& layout, DesignedReportResult& result,
              bool askBeforeCreating);
    void preview(DesignedReportResult& result, const QString& printer);
    void print(DesignedReportResult& result, const QString& printer, const QString& document,
               const QList<int>& pages = {});
    // The run choice (preview, print, design, cancel) for users above level 5.
    enum class Choice { Show, Print, Design, Cancel };
    Choice askRunChoice(const QString& layoutName);
    void openDesign(DesignedReportResult& result);

    TFSDM& m_sys;
    ReportValues& m_values;
};

} // namespace kavro
