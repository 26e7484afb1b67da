/*
 * Prints a report text on the page printer. The settings come from this computer's "Printer"
 * section plus the header lines set beforehand. `print` first refuses a blank text. It then has
 * ReportPageLayout lay out the lines and hands the pages to OutputPagePrinter, which writes a PDF
 * and prints it. Only after both steps succeed is the print event raised.
 */
#include "printing/reporttextprinter.h"

#include "data/interaction.h"
#include "data/systemdatamodule.h"
#include "printing/outputpageprinter.h"

namespace kavro {

namespace {

const QString kPrinter = QStringLiteral("Printer");

} // namespace

ReportTextPrinter::ReportTextPrinter(TFSDM& sys)
    : m_sys(sys)
{
}

ReportPageLayout::Settings ReportTextPrinter::settings()
{
    ConfigStore& c = m_sys.config();
    ReportPageLayout::Settings s;
    // Unusable stored values fall back to the layout defaults inside ReportPageLayout.
    s.linesPerPage = ReportPageLayout::linesPerPage(c.ReadComputerConfig(
        kPrinter, QStringLiteral("Windows Çıktısında Satır Sayısı"), QStringLiteral("75")));
    s.fontSize = ReportPageLayout::fontSize(c.ReadComputerConfig(
        kPrinter, QStringLiteral("Windows Çıktısındaki Font Büyüklüğü"), QStringLiteral("9")));
    s.headerLines = m_headers;
    return s;
}

bool ReportTextPrinter::printPages(const QString& text, QString* error)
{
    return print(ReportPageLayout::splitText(text), settings(), pagesTitle(), error);
}

bool ReportTextPrinter::printJob(const QString& text, const QString& jobTitle, QString* error)
{
    // The text as it reads on the screen: no marks, no page feet.
    ReportPageLayout::Settings s = settings();
    s.paged = false;
    // A blank job title falls back to the pages title.
    return print(ReportPageLayout::splitText(text), s,
                 jobTitle.trimmed().isEmpty() ? pagesTitle() : jobTitle, error);
}

bool ReportTextPrinter::print(const QStringList& lines, const ReportPageLayout::Settings& s,
                              const QString& title, QString* error)
{
    // Lines holding only whitespace count as no report at all.
    if (lines.join(QString()).trimmed().isEmpty()) {
        if (error)
            *error = nothingText();
        return false;
    }
    const ReportPageLayout::Result laid = ReportPageLayout::lay(lines, s);
    // The warning is shown before printing, and printing continues regardless.
    if (laid.badFontCode)
        m_sys.messages().ShowWarning(ReportPageLayout::fontCodeError());
    OutputPagePrinter pages(m_sys);
    const OutputPagePrinter::Options o =
        pages.options(QString::number(s.linesPerPage), QString::number(s.fontSize));
    const QString path = pages.pdfPath(title);
    // The PDF must be written before it can be printed; if either step fails, its error is passed
    // back.
    if (!pages.writePages(laid.pages, o, title, path, error) ||
        !pages.printPdf(path, QString(), title, error))
        return false;
    // The interaction may be absent, and in that case no print event is raised.
    if (Interaction* ui = m_sys.interaction())
        ui->Printed(QString(), title, ReportPageLayout::text(laid));
    return true;
}

} // namespace kavro
