/*
 * Sends the pages of a rendered layout to a printer or to a PDF file. print first asks the printer
 * settings whether the name belongs to a raw printer. If it does, rasterBytes draws the chosen
 * pages at the configured dot width, and the print queue submits and delivers them with the page
 * texts as the record. Otherwise writePdf saves a time-stamped PDF in the private Print folder,
 * and runPagePrinter hands it to the page printer programme, a process-wide setting shared by
 * every instance.
 */
#include "printing/designedoutput.h"

#include "data/interaction.h"
#include "data/systemdatamodule.h"
#include "printing/escposraster.h"
#include "printing/pdfexport.h"
#include "printing/printersettings.h"
#include "printing/printqueue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace kavro {

namespace {

// Shared by all instances and changed only through setPagePrinterProgram. An empty setting falls
// back to lp.
QString g_pagePrinterProgram = QStringLiteral("lp");

QString fileStem(const QString& document)
{
    QString stem = QFileInfo(QDir::fromNativeSeparators(document)).completeBaseName();
    // Any character other than a word character, dot or hyphen becomes an underscore. For example,
    // "Rapor/Gunluk Satis.fr3" gives "Gunluk_Satis".
    stem.replace(QRegularExpression(QStringLiteral("[^\\w.-]")), QStringLiteral("_"));
    return stem.isEmpty() ? QStringLiteral("Rapor") : stem;
}

// Every printed layout leaves its PDF behind for the print record; those of
// past months are cleared once a run, so that the folder does not grow
// without end.
void pruneOldFiles(const QString& folder)
{
    // Remembers the folders already pruned in this process, so the scan runs at most once for each
    // folder. Files last modified more than 30 days ago are removed.
    static QSet<QString> pruned;
    if (pruned.contains(folder))
        return;
    pruned.insert(folder);
    const QDateTime limit = QDateTime::currentDateTime().addDays(-30);
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QFileInfo& file : files)
        if (file.lastModified() < limit)
            QFile::remove(file.absoluteFilePath());
}

// The texts of the pages sent, one item a line, for the print record.
QString printedTexts(const PageModel& model, const QList<int>& pages)
{
    QStringList lines;
    for (int p = 0; p < model.pageCount(); ++p) {
        // An empty page list means every page.
        if (!pages.isEmpty() && !pages.contains(p))
            continue;
        for (const PageItem& item : model.pages[p].items)
            if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
                lines << item.text;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

DesignedOutput::DesignedOutput(TFSDM& sys)
    : m_sys(sys)
{
}

void DesignedOutput::setPagePrinterProgram(const QString& program)
{
    g_pagePrinterProgram = program.isEmpty() ? QStringLiteral("lp") : program;
}

QString DesignedOutput::pagePrinterProgram()
{
    return g_pagePrinterProgram;
}

bool DesignedOutput::isRawPrinter(const QString& printer)
{
    // A blank name is never raw, so it falls to the page printer and its default printer.
    if (printer.trimmed().isEmpty())
        return false;
    return PrinterSettings(m_sys).printer(printer.trimmed()).has_value();
}

int DesignedOutput::dotWidth(const QString& printer)
{
    bool ok = false;
    // A setting that is unreadable, not a number, or outside 64 to 4096 falls back to 576 dots.
    const int dots = m_sys.config()
                         .ReadConfig(PrinterSettings::section(),
                                     printer.trimmed() + QStringLiteral(" Nokta Genişliği"),
                                     QStringLiteral("576"))
                         .trimmed()
                         .toInt(&ok);
    // 58 mm heads have 384 dots, 80 mm heads 512 or 576; anything else is a typo.
    return ok && dots >= 64 && dots <= 4096 ? dots : 576;
}

QByteArray DesignedOutput::rasterBytes(const PageModel& model, const QString& printer,
                                       const QList<int>& pages)
{
    EscPosRaster::Options options;
    options.dotWidth = dotWidth(printer);
    // Without a page list, the whole document is drawn in one call.
    if (pages.isEmpty())
        return EscPosRaster::document(model, options);
    QByteArray bytes;
    for (int i = 0; i < pages.size(); ++i) {
        // Each listed page is drawn on its own and appended, and only the first call has
        // initialise set.
        options.initialise = i == 0;
        bytes += EscPosRaster::document(model, options, pages[i]);
    }
    return bytes;
}

DesignedOutput::Result DesignedOutput::writePdf(const PageModel& model, const QString& document,
                                                const QList<int>& pages)
{
    Result result;
    const QString folder = m_sys.folder().ensurePrivateFolder(QStringLiteral("Print"));
    pruneOldFiles(folder);
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString path = QDir(folder).filePath(fileStem(document) + QLatin1Char('-') + stamp +
                                         QStringLiteral(".pdf"));
    // PDFs stamped in the same millisecond get -2, -3 and so on after the stamp until the name is
    // unused.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(
            QStringLiteral("%1-%2-%3.pdf").arg(fileStem(document), stamp).arg(n));
    // On failure, pdfPath stays empty and error holds the exporter's message. Callers test pdfPath
    // to tell success.
    if (!PdfExport::write(model, path, &result.error, pages))
        return result;
    result.pdfPath = path;
    return result;
}

DesignedOutput::Result DesignedOutput::print(const PageModel& model, const QString& printerName,
                                             const QString& document, const QList<int>& pages)
{
    const QString printer = printerName.trimmed();
    if (isRawPrinter(printer)) {
        // Drawn straight at the head's width in one bit per dot; a PDF would
        // only be thrown away. The print record keeps the texts printed.
        Result result;
        PrintQueue queue(m_sys);
        result.jobId = queue.submit(printer, document, rasterBytes(model, printer, pages),
                                    printedTexts(model, pages));
        // The job id is returned even when delivery fails. A job the queue no longer knows leaves
        // error empty.
        result.printed = queue.deliver(result.jobId);
        if (!result.printed)
            result.error = queue.job(result.jobId).value_or(PrintQueue::Job{}).error;
        return result;
    }
    Result result = writePdf(model, document, pages);
    if (result.pdfPath.isEmpty())
        return result;
    result.printed = runPagePrinter(printer, result.pdfPath, &result.error);
    // The Printed notice goes out only after the programme exited with code 0, and only when an
    // interaction is attached.
    if (result.printed)
        if (Interaction* ui = m_sys.interaction())
            ui->Printed(printer, document, result.pdfPath);
    return result;
}

bool DesignedOutput::runPagePrinter(const QString& printer, const QString& pdfPath, QString* error)
{
    QStringList arguments;
    // Without a name the system's default printer takes the job.
    if (!printer.isEmpty())
        arguments << QStringLiteral("-d") << printer;
    // "--" ends the options, so a path that begins with a hyphen is never read as one.
    arguments << QStringLiteral("--") << pdfPath;
    QProcess process;
    process.start(g_pagePrinterProgram, arguments);
    if (!process.waitForStarted(10000)) {
        *error = QStringLiteral("Yazdırma programı başlatılamadı: %1").arg(g_pagePrinterProgram);
        return false;
    }
    // If the programme runs longer than 60 seconds, it is killed and waited on for one more
    // second, and the printer is reported as not answering.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(1000);
        *error = QStringLiteral("Yazıcı yanıt vermedi: %1").arg(printer);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The programme's error output is added to the message. The final trim drops the trailing
        // blank when that output was empty.
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        *error = QStringLiteral("Yazıcıya gönderilemedi: %1 %2").arg(printer, reason).trimmed();
        return false;
    }
    return true;
}

} // namespace kavro
