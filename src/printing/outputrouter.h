#pragma once

#include "printing/outputpaging.h"
#include "printing/outputroute.h"
#include "printing/templatedata.h"
#include "printing/textdocument.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavro {

class TFCikti;
class TFSDM;

// Carries a filled template to where it belongs: the output window, a raw
// printer (through the print queue), a spreadsheet, a text or XML file, the
// text editor, or the designed layout of the same name.
class OutputRouter
{
public:
    explicit OutputRouter(TFSDM& sys);

    // Fills and routes a template. False when the template was opened for
    // design instead, or when a raw print or the fill failed (lastError()
    // says why; a failed printer has already told the waiter in red and the
    // job waits in the queue). `printerName` is the preferred raw printer.
    bool PrintTemplate(const QString& templateName, const TemplateData& master,
                       const TemplateData& detail, const QString& printerName = {});
    QString lastError() const { return m_error; }

    // A filled form document that goes to the print queue by its caller
    // (an order ticket, whose job is stored together with the lines it
    // carries).
    struct RawDocument
    {
        // False when the routing sends such documents elsewhere this session
        // (the direct output switch off and the output mode not the
        // printer): the document has gone there and nothing is to be queued.
        bool toPrinter = false;
        QByteArray bytes; // what the printer gets, in its code page
        QString text;     // the same without printer bytes, for the record
    };
    // Gives a filled document the treatment of every raw document: the
    // routing of its kind (the direct output switch, the session's output
    // mode), then the condensed-print byte after the first line, pages of
    // the set length with the column headers repeated, the final form feed,
    // and the code page of the printer `printer` resolves to.
    RawDocument rawDocument(const QString& templateName, const TextDocument& filled,
                            const QStringList& pageHeaderLines, const QString& printer,
                            const TemplateData& master = {}, const TemplateData& detail = {});
    // What the last PrintTemplate did, and the lines it filled.
    OutputTarget lastTarget() const { return m_lastTarget; }
    const TextDocument& lastDocument() const { return m_document; }

    // The session's list output mode (read from the per-computer setting at
    // start-up, changed for the session only).
    int ListOutputMode() const;
    void setListOutputMode(int mode);

    // The printer choice: with a preferred name the entry equal to it, else
    // the last entry containing it, is taken without asking; otherwise the
    // person chooses. Nothing when cancelled.
    std::optional<QString> choosePrinter(const QString& preferred);

    // Raw text printing of lines to a named printer: paging and headers,
    // encoded in the printer's code page, through the queue. True when the
    // printer took every part. The slips of a long bill are all queued
    // before the first is sent.
    bool PrintTextDos(const QStringList& lines, const QString& header1, const QString& header2,
                      const QString& printer, const QString& document = {});
    // The slip-printer variant for long bills.
    bool PrintLongBill(const QStringList& lines, const QString& header1, const QString& header2,
                       const QString& printer, const QString& document = {});
    // Sends a file as it is to a raw printer.
    bool PrintRawFile(const QString& filePath, const QString& printer,
                      const QString& document = {});

    // The detail data as .xlsx, or as CSV when the per-computer switch says
    // so. Returns the file written ("" when nothing was).
    QString SpreadsheetExport(const TemplateData& data, const QString& reportName);
    // Asks for a file name below Text/ and writes the lines; "" on cancel.
    QString saveTextFile(const QStringList& lines, const QString& suggestedName);
    // The detail data as XMLDosya.XML in the programme folder.
    QString saveXml(const TemplateData& data);

    // The options of raw output from the per-computer settings.
    OutputPaging::Options pagingOptions();

    // Hooks the windows and the designed reports fill in. Without a window
    // presenter the output window is kept as lastWindowLines() only.
    using WindowPresenter = std::function<void(TFCikti&)>;
    using DataHandOver = std::function<bool(const QString& name, const TemplateData& data)>;
    using ProgramStarter = std::function<bool(const QString& program, const QStringList& args)>;
    static void setWindowPresenter(WindowPresenter presenter);
    static void setDesignerHandOver(DataHandOver handOver);
    static void setDesignedReportRunner(DataHandOver runner);
    // Starts editors and spreadsheet programs: an argument list, never a shell.
    static void setProgramStarter(ProgramStarter starter);
    static bool startProgram(const QString& program, const QStringList& args);

    QStringList lastWindowLines() const { return m_windowLines; }
    // Lines shown in the output window as they are, printer codes removed.
    void showWindow(const QString& caption, const QStringList& lines,
                    const QStringList& headers = {});

private:
    // Where a template goes this session; changes the output mode as the
    // routing says.
    OutputRoute routeOf(const QString& templateName);
    // Carries the filled document (m_document) to its target.
    bool output(const OutputRoute& route, const QString& templateName, const QStringList& headers,
                const TemplateData& master, const TemplateData& detail, const QString& printerName);
    RawDocument encodeRaw(const QStringList& lines, const QString& printer);
    // Queues every part in one transaction, then delivers them in order;
    // stops at the first part that does not print.
    bool sendToQueue(const QList<QStringList>& parts, const QString& printer,
                     const QString& document, bool pauseBetweenParts);
    bool openInEditor(const QString& templateName);
    bool rawPrintTemplate(const QString& templateName, const QStringList& lines,
                          const QStringList& headers, const QString& printerName);

    TFSDM& m_sys;
    QString m_error;
    OutputTarget m_lastTarget = OutputTarget::None;
    TextDocument m_document;
    QStringList m_windowLines;
};

} // namespace kavro
