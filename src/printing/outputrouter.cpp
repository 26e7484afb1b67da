/*
 * Carries a text template from its routing decision to its output. routeOf feeds configuration and
 * the session's list mode to OutputRoute::decide and stores the mode decide returns. PrintTemplate
 * fills the template through TemplateEngine, and output dispatches to the window, the designer
 * hooks, a spreadsheet, text or XML file, or raw printing. Raw printing picks a printer, pages the
 * lines with OutputPaging, encodes them for the printer's code page, then puts them in PrintQueue
 * before delivering them. m_error, m_document and m_lastTarget hold the outcome of the latest
 * call.
 */
#include "printing/outputrouter.h"

#include "data/codepage.h"
#include "data/interaction.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "printing/printercodes.h"
#include "printing/printersettings.h"
#include "printing/printqueue.h"
#include "printing/spreadsheetexport.h"
#include "printing/templateengine.h"
#include "printing/tfcikti.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace kavro {

namespace {

const QString kPrinter = QStringLiteral("Printer");

// One static instance is shared by every OutputRouter. An unset window or designer hook makes its
// target do nothing, and an unset starter falls back to QProcess::startDetached.
struct Hooks
{
    OutputRouter::WindowPresenter window;
    OutputRouter::DataHandOver designer;
    OutputRouter::DataHandOver designed;
    OutputRouter::ProgramStarter starter;
};

Hooks& hooks()
{
    static Hooks h;
    return h;
}

// A number, or 0 when the text is not one.
int numberOrZero(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

OutputRouter::OutputRouter(TFSDM& sys)
    : m_sys(sys)
{
}

void OutputRouter::setWindowPresenter(WindowPresenter presenter)
{
    hooks().window = std::move(presenter);
}

void OutputRouter::setDesignerHandOver(DataHandOver handOver)
{
    hooks().designer = std::move(handOver);
}

void OutputRouter::setDesignedReportRunner(DataHandOver runner)
{
    hooks().designed = std::move(runner);
}

void OutputRouter::setProgramStarter(ProgramStarter starter)
{
    hooks().starter = std::move(starter);
}

// A set starter replaces how programs are launched, and its result is returned as it is.
bool OutputRouter::startProgram(const QString& program, const QStringList& args)
{
    if (hooks().starter)
        return hooks().starter(program, args);
    return QProcess::startDetached(program, args);
}

int OutputRouter::ListOutputMode() const
{
    return m_sys.options().listOutputMode;
}

void OutputRouter::setListOutputMode(int mode)
{
    m_sys.options().listOutputMode = mode;
}

// Condensed print and the final form feed are on only when the stored text is "1". A non-numeric
// page length becomes 0, which means no paging. The first-slip count is read from the general
// settings, not the computer's, and falls back to 40 only when it is not a number.
OutputPaging::Options OutputRouter::pagingOptions()
{
    ConfigStore& c = m_sys.config();
    OutputPaging::Options o;
    o.condensed =
        c.ReadComputerConfig(kPrinter, QStringLiteral("DOS Çıktısında Dar Yazı Komutu Gönder"),
                             QStringLiteral("1")) == QLatin1String("1");
    o.pageLength = numberOrZero(c.ReadComputerConfig(
        kPrinter, QStringLiteral("DOS Çıktı Satır Sayısı"), QStringLiteral("55")));
    o.finalFormFeed = c.ReadComputerConfig(kPrinter, QStringLiteral("Sayfa Sonu Komutu Gonder"),
                                           QStringLiteral("1")) == QLatin1String("1");
    bool ok = false;
    const int n1 =
        c.ReadConfig(QStringLiteral("Adisyon Basimi"),
                     QStringLiteral("1.Sayfada Adisyon kalemleri sayisi"), QStringLiteral("40"))
            .trimmed()
            .toInt(&ok);
    o.firstSlipLines = ok ? n1 : 40;
    return o;
}

// A folio target that is not a number counts as 0, the window. The mode decide returns is written
// back to the session, so a form routed to the printer also sends later lists there.
OutputRoute OutputRouter::routeOf(const QString& templateName)
{
    ConfigStore& c = m_sys.config();
    OutputRoute::Input in;
    in.templateName = templateName;
    in.listOutputMode = ListOutputMode();
    in.folioInvoiceTarget = numberOrZero(c.ReadComputerConfig(
        kPrinter,
        QStringLiteral("Folyo ve Fatura Çıktısı (0:Ekran 1:DOS 2:Windows 3:Excel 4 :Dosya)"),
        QStringLiteral("0")));
    in.formsStraightToPrinter =
        c.ReadConfig(QStringLiteral("Yazici"),
                     QStringLiteral("Siparis ve Adisyon Direk Dos Ciktisi Ver"),
                     QStringLiteral("1")) == QLatin1String("1");
    const OutputRoute route = OutputRoute::decide(in);
    setListOutputMode(route.listOutputMode);
    return route;
}

bool OutputRouter::PrintTemplate(const QString& templateName, const TemplateData& master,
                                 const TemplateData& detail, const QString& printerName)
{
    // Cleared first, so an early return never leaves the previous call's document, error or target
    // visible.
    m_error.clear();
    m_document = TextDocument{};
    m_lastTarget = OutputTarget::None;
    const OutputRoute route = routeOf(templateName);

    // With the password, the editor opens and false is returned, since nothing was output. On
    // refusal, true is returned with the target left at None.
    if (route.target == OutputTarget::Editor) {
        if (m_sys.passwords().AskNamedPassword(QStringLiteral("Liste Çıktı Tasarımı"))) {
            m_lastTarget = OutputTarget::Editor;
            openInEditor(templateName);
            return false;
        }
        // Refused: the design mode matches no other target, so nothing is output.
        return true;
    }
    m_lastTarget = route.target;
    if (route.target == OutputTarget::None)
        return true;

    // Targets that are not filled still get a pair of empty headers. The engine's header lines may
    // come in any count; value(0) and value(1) further down give empty text for a missing entry.
    QStringList headers{QString(), QString()};
    if (route.fillTemplate) {
        TemplateEngine engine(m_sys);
        m_document = engine.fill(templateName, master, detail);
        headers = engine.session().pageHeaderLines;
        // A fill error is recorded and shown, and nothing is output.
        if (!m_document.ok()) {
            m_error = m_document.error;
            m_sys.messages().ShowError(m_error);
            return false;
        }
    }
    return output(route, templateName, headers, master, detail, printerName);
}

bool OutputRouter::output(const OutputRoute& route, const QString& templateName,
                          const QStringList& headers, const TemplateData& master,
                          const TemplateData& detail, const QString& printerName)
{
    // Only the hooks and raw printing can report failure here. The spreadsheet, text and XML
    // targets report errors through messages and m_error but still return true.
    switch (route.target) {
    case OutputTarget::Window:
        showWindow(templateName, m_document.lines, headers);
        return true;
    case OutputTarget::Designer:
        if (hooks().designer)
            return hooks().designer(templateName, master);
        return true;
    case OutputTarget::DesignedReport:
        if (hooks().designed)
            return hooks().designed(OutputRoute::designedLayoutFor(templateName), detail);
        return true;
    case OutputTarget::Spreadsheet:
        SpreadsheetExport(detail, templateName);
        return true;
    case OutputTarget::TextFile:
        saveTextFile(PrinterCodes::stripped(m_document.lines), templateName);
        return true;
    case OutputTarget::Xml:
        saveXml(detail);
        return true;
    case OutputTarget::RawPrinter:
        return rawPrintTemplate(templateName, m_document.lines, headers, printerName);
    case OutputTarget::Editor:
    case OutputTarget::None:
        break;
    }
    return true;
}

bool OutputRouter::openInEditor(const QString& templateName)
{
    QString path;
    try {
        // A PathError from the folder lookup becomes a shown error rather than propagating.
        path = m_sys.folder().path(QStringLiteral("Tsr/") + templateName);
    } catch (const PathError& e) {
        m_error = QString::fromUtf8(e.what());
        m_sys.messages().ShowError(m_error);
        return false;
    }
    // The whole trimmed setting is the program name, and the template path is its single argument,
    // so the setting cannot carry extra arguments.
    const QString editor = m_sys.config().ReadConfig(kPrinter, QStringLiteral("Şablon Düzenleyici"),
                                                     QStringLiteral("xdg-open"));
    if (!startProgram(editor.trimmed(), {path})) {
        m_error = QStringLiteral("Düzenleyici başlatılamadı: ") + editor;
        m_sys.messages().ShowError(m_error);
        return false;
    }
    return true;
}

void OutputRouter::showWindow(const QString& caption, const QStringList& lines,
                              const QStringList& headers)
{
    // The stripped lines are kept even without a presenter. The window is a local that is
    // destroyed when the presenter returns.
    m_windowLines = PrinterCodes::stripped(lines);
    if (!hooks().window)
        return;
    TFCikti window(m_sys, caption, m_windowLines, headers);
    hooks().window(window);
}

// The preferred name is used if it resolves among the defined printers. Otherwise the user picks
// from a list, which needs an interaction object. The list preselects the configured default, or
// the first entry when the default is not listed, since indexOf's −1 is raised to 0. A cancelled
// or out-of-range choice returns nothing and sets no error.
std::optional<QString> OutputRouter::choosePrinter(const QString& preferred)
{
    PrinterSettings settings(m_sys);
    const QStringList printers = settings.printerNames();
    if (printers.isEmpty()) {
        m_error = QStringLiteral("Tanımlı yazıcı yok");
        m_sys.messages().ShowError(m_error);
        return std::nullopt;
    }
    const QString resolved = PrinterSettings::resolveIn(printers, preferred);
    if (!resolved.isEmpty())
        return resolved;
    Interaction* ui = m_sys.interaction();
    if (!ui)
        return std::nullopt;
    const QString fallback = m_sys.config().ReadConfig(PrinterSettings::section(),
                                                       QStringLiteral("Varsayılan Yazıcı"), {});
    const std::optional<int> chosen =
        ui->chooseItem(QStringLiteral("Yazici Seçimi"), printers,
                       int(qMax<qsizetype>(0, printers.indexOf(fallback.trimmed()))));
    if (!chosen || *chosen < 0 || *chosen >= printers.size())
        return std::nullopt;
    return printers[*chosen];
}

bool OutputRouter::rawPrintTemplate(const QString& templateName, const QStringList& lines,
                                    const QStringList& headers, const QString& printerName)
{
    const std::optional<QString> printer = choosePrinter(printerName);
    if (!printer) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Yazdırma iptal edildi");
        return false;
    }
    // The long-bill layout applies only to ADISYON.RPF (case ignored) and only when the setting is
    // "1". Every other template is paged as plain pages.
    const bool longBill =
        templateName.trimmed().compare(QLatin1String("ADISYON.RPF"), Qt::CaseInsensitive) == 0 &&
        m_sys.config().ReadConfig(QStringLiteral("Adisyon"),
                                  QStringLiteral("Epson TMU Printerda Uzun Adisyon Bas"),
                                  QStringLiteral("0")) == QLatin1String("1");
    if (longBill)
        return PrintLongBill(lines, headers.value(0), headers.value(1), *printer, templateName);
    return PrintTextDos(lines, headers.value(0), headers.value(1), *printer, templateName);
}

// Each line, the last included, ends in CRLF. The code page is the resolved printer's, or cp857
// when the printer is unknown. Markers become printer bytes in `bytes`, and a marker-free copy is
// kept in `text` for the queue.
OutputRouter::RawDocument OutputRouter::encodeRaw(const QStringList& lines, const QString& printer)
{
    PrinterSettings settings(m_sys);
    const QString resolved = settings.resolve(printer).value_or(QString());
    const std::optional<PrinterInfo> info =
        resolved.isEmpty() ? std::nullopt : settings.printer(resolved);
    const CodePage& page = info ? *info->codePage : CodePage::cp857();
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    RawDocument raw;
    raw.toPrinter = true;
    raw.bytes = PrinterCodes::toBytes(text, page);
    raw.text = PrinterCodes::stripped(text);
    return raw;
}

// For a document filled elsewhere. Only the raw-printer target yields bytes, paged with dosLines
// and never as a long bill. Any other target is carried out right away and an empty RawDocument is
// returned.
OutputRouter::RawDocument
OutputRouter::rawDocument(const QString& templateName, const TextDocument& filled,
                          const QStringList& pageHeaderLines, const QString& printer,
                          const TemplateData& master, const TemplateData& detail)
{
    m_error.clear();
    m_document = filled;
    const OutputRoute route = routeOf(templateName);
    m_lastTarget = route.target;
    if (route.target == OutputTarget::RawPrinter)
        return encodeRaw(OutputPaging::dosLines(filled.lines, pageHeaderLines.value(0),
                                                pageHeaderLines.value(1), pagingOptions()),
                         printer);
    // Not for the printer this session: the document goes where the routing
    // sends every such document, and there is nothing to queue.
    if (route.target == OutputTarget::Editor) {
        if (m_sys.passwords().AskNamedPassword(QStringLiteral("Liste Çıktı Tasarımı")))
            openInEditor(templateName);
    } else {
        output(route, templateName, pageHeaderLines, master, detail, printer);
    }
    return {};
}

bool OutputRouter::sendToQueue(const QList<QStringList>& parts, const QString& printer,
                               const QString& document, bool pauseBetweenParts)
{
    QList<RawDocument> raws;
    for (const QStringList& part : parts)
        raws << encodeRaw(part, printer);
    PrintQueue queue(m_sys);
    QList<qint64> jobs;
    {
        // Every part is in the queue before the first is sent: a part that
        // fails holds up the later ones, it never loses them.
        Transaction tx(m_sys.DB());
        for (const RawDocument& raw : raws)
            jobs << queue.submit(printer, document, raw.bytes, raw.text);
        tx.commit();
    }
    for (int i = 0; i < jobs.size(); ++i) {
        // The notice comes before each part after the first, and only when an interaction object
        // exists.
        if (i > 0 && pauseBetweenParts) {
            if (Interaction* ui = m_sys.interaction()) {
                Notice n;
                n.text = m_sys.messages().translate(
                    QStringLiteral("2. Adisyonu Taktiktan Sonra TAMAM a basiniz..."));
                ui->showNotice(n);
            }
        }
        // Delivery stops at the first part that fails. Its error comes from the job record, or
        // else a message naming the printer.
        if (queue.deliver(jobs[i]))
            continue;
        // The waiter has heard why; the rest waits in the queue behind this
        // part, and the next round sends them in their order. The waiter
        // would put the next slip in for nothing now.
        m_error = queue.job(jobs[i]).value_or(PrintQueue::Job{}).error;
        if (m_error.isEmpty())
            m_error = printer + QStringLiteral(" yazıcısına yazdırılamadı");
        return false;
    }
    return true;
}

bool OutputRouter::PrintTextDos(const QStringList& lines, const QString& header1,
                                const QString& header2, const QString& printer,
                                const QString& document)
{
    if (lines.isEmpty())
        return true;
    // Empty input queues nothing and counts as success; otherwise the busy indicator covers
    // encoding, queueing and delivery.
    BusyScope busy(m_sys.interaction());
    return sendToQueue({OutputPaging::dosLines(lines, header1, header2, pagingOptions())}, printer,
                       document, false);
}

bool OutputRouter::PrintLongBill(const QStringList& lines, const QString& header1,
                                 const QString& header2, const QString& printer,
                                 const QString& document)
{
    if (lines.isEmpty())
        return true;
    const QStringList paged = OutputPaging::longBillLines(lines, header1, header2, pagingOptions());
    // This per-computer setting defaults to "1": each slip then goes as its own job, with a pause
    // between them. Otherwise the paged bill is one job.
    const bool slipBySlip =
        m_sys.config().ReadComputerConfig(QStringLiteral("Adisyon"),
                                          QStringLiteral("Uzun Adisyonlari 2 sayfada bas"),
                                          QStringLiteral("1")) == QLatin1String("1");
    if (!slipBySlip)
        return sendToQueue({paged}, printer, document, false);
    return sendToQueue(OutputPaging::longBillSlips(paged), printer, document, true);
}

// The file's bytes are queued exactly as read, with no encoding or paging. The document name
// defaults to the file name. File and printer errors are shown, but a delivery error is only
// stored in m_error.
bool OutputRouter::PrintRawFile(const QString& filePath, const QString& printer,
                                const QString& document)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Error:OpenFile!");
        m_sys.messages().ShowError(m_error);
        return false;
    }
    if (!PrinterSettings(m_sys).resolve(printer)) {
        m_error = QStringLiteral("Error:OpenPrinter!");
        m_sys.messages().ShowError(m_error);
        return false;
    }
    const QByteArray bytes = file.readAll();
    PrintQueue queue(m_sys);
    const qint64 job = queue.submit(
        printer, document.isEmpty() ? QFileInfo(filePath).fileName() : document, bytes);
    if (queue.deliver(job))
        return true;
    m_error = queue.job(job).value_or(PrintQueue::Job{}).error;
    return false;
}

// Returns the written path, or empty on failure. In CSV mode the file opens in xdg-open only when
// the second setting is "1". Otherwise an .xlsx named after the sheet ("Norvane" when that is
// blank) is written under EXPORT and opened unless "Exceli acmadan kaydet" is "1".
QString OutputRouter::SpreadsheetExport(const TemplateData& data, const QString& reportName)
{
    ConfigStore& c = m_sys.config();
    const QString sheet = kavro::SpreadsheetExport::sheetName(reportName);
    const QString folder = m_sys.folder().ensureFolder(QStringLiteral("EXPORT"));
    QString error;
    QString path;
    if (c.ReadComputerConfig(QStringLiteral("Excel"), QStringLiteral("CSV formatinda kaydet"),
                             QStringLiteral("0")) == QLatin1String("1")) {
        path = QDir(folder).filePath(kavro::SpreadsheetExport::csvFileName(sheet));
        if (!kavro::SpreadsheetExport::writeCsv(data, path, &error)) {
            m_error = error;
            m_sys.messages().ShowError(error);
            return {};
        }
        if (c.ReadComputerConfig(QStringLiteral("Excel"),
                                 QStringLiteral("CSV formatini Open Office ile ac"),
                                 QStringLiteral("0")) == QLatin1String("1"))
            startProgram(QStringLiteral("xdg-open"), {path});
        return path;
    }
    QString base = sheet.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Norvane");
    path = QDir(folder).filePath(base + QStringLiteral(".xlsx"));
    kavro::SpreadsheetExport::Titles titles;
    titles.reportName = reportName;
    titles.printedAt = QDateTime::currentDateTime();
    titles.backgroundColours = m_sys.options().excelBackgroundColours;
    if (!kavro::SpreadsheetExport::writeXlsx(data, path, titles, &error)) {
        m_error = error;
        m_sys.messages().ShowError(error);
        return {};
    }
    if (c.ReadComputerConfig(QStringLiteral("Excel"), QStringLiteral("Exceli acmadan kaydet"),
                             QStringLiteral("0")) != QLatin1String("1"))
        startProgram(QStringLiteral("xdg-open"), {path});
    return path;
}

// Without an interaction object, or on an empty answer, nothing is written and the path is empty.
// A name without a suffix gets ".Txt", and a relative name goes under the Text folder.
QString OutputRouter::saveTextFile(const QStringList& lines, const QString& suggestedName)
{
    const QString folder = m_sys.folder().ensureFolder(QStringLiteral("Text"));
    Interaction* ui = m_sys.interaction();
    if (!ui)
        return {};
    TextRequest request;
    request.caption = QStringLiteral("Kaydet");
    request.prompt = QStringLiteral("Dosya adı");
    request.initial = QFileInfo(suggestedName).completeBaseName() + QStringLiteral(".Txt");
    const std::optional<QString> answer = ui->askText(request);
    if (!answer || answer->trimmed().isEmpty())
        return {};
    QString name = ProgramFolder::normaliseSeparators(answer->trimmed());
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".Txt");
    const QString path = QDir::isAbsolutePath(name) ? name : QDir(folder).filePath(name);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file untouched. The lines are written in UTF-8 with CRLF endings.
    QSaveFile file(path);
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        m_error = file.errorString();
        m_sys.messages().ShowError(m_error);
        return {};
    }
    return path;
}

QString OutputRouter::saveXml(const TemplateData& data)
{
    // Always the same file in the programme folder's root, overwritten on each export.
    const QString path = QDir(m_sys.folder().root()).filePath(QStringLiteral("XMLDosya.XML"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        m_sys.messages().ShowError(m_error);
        return {};
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (int c = 0; c < data.columnCount(); ++c) {
        xml.writeStartElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("NAME"), data.columnName(c));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (int r = 0; r < data.rowCount(); ++r) {
        xml.writeStartElement(QStringLiteral("ROW"));
        for (int c = 0; c < data.columnCount(); ++c) {
            const QVariant v = data.rows().value(r, c);
            xml.writeStartElement(QStringLiteral("FIELD"));
            xml.writeAttribute(QStringLiteral("NAME"), data.columnName(c));
            // A null value is marked with NULL="1" and has no text, so it stays distinct from an
            // empty string.
            if (v.isNull())
                xml.writeAttribute(QStringLiteral("NULL"), QStringLiteral("1"));
            else
                xml.writeCharacters(v.toString());
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!file.commit()) {
        m_error = file.errorString();
        m_sys.messages().ShowError(m_error);
        return {};
    }
    return path;
}

} // namespace kavro
