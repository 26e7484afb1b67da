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
    // printer took every part.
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

private:
    bool dispatch(const OutputRoute& route, const QString& templateName, const TemplateData& master,
                  const TemplateData& detail, const QString& printerName);
    bool openInEditor(const QString& templateName);
    void showWindow(const QString& caption, const QStringList& lines, const QStringList& headers);
    bool rawPrint(const QStringList& lines, const QString& printer, const QString& document);
    bool rawPrintTemplate(const QString& templateName, const QStringList& lines,
                          const QStringList& headers, const QString& printerName);

    TFSDM& m_sys;
    QString m_error;
    OutputTarget m_lastTarget = OutputTarget::None;
    TextDocument m_document;
    QStringList m_windowLines;
};

} // namespace kavro
