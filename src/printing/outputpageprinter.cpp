/*
 * Turns output-window text, or pages laid out beforehand, into an A4 PDF and hands the file to
 * `lp`. The options come from the window's two boxes plus the per-computer printer settings, and
 * askOrientation may flip landscape after asking the user. writePdf or writePages then paints with
 * a QPainter on a QPdfWriter over a file opened by openPrivate, and printPdf submits that file.
 * PrintTextWindows chains pdfPath, writePdf and printPdf, and tells the interaction object once
 * the job is accepted. The only shared state is the TFSDM reference, used for configuration,
 * messages, folders and the interaction object.
 */
#include "printing/outputpageprinter.h"

#include "data/interaction.h"
#include "data/systemdatamodule.h"
#include "printing/printeraddress.h"
#include "printing/printercodes.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

namespace kavro {

namespace {

const QString kPrinter = QStringLiteral("Printer");

// Parses the trimmed text as an int, so " 60 " gives 60, while empty or non-numeric text gives the
// fallback.
int numberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// The PDF is readable by its owner only: a report may carry guests' names
// and the day's takings.
bool openPrivate(QFile& file, QString* error)
{
    // QPdfWriter needs fonts, and fonts need a QGuiApplication. Without one (a plain
    // QCoreApplication, or no application), the error is returned before the file is created or
    // truncated.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (error)
            *error = QStringLiteral("Sayfa çıktısı için grafik ortam gerekli");
        return false;
    }
    // The rights are passed to open so that a newly created file never exists with wider ones.
    // setPermissions then also narrows an existing file that open only truncates.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) ||
        !file.setPermissions(ownerOnly)) {
        if (error)
            *error = QStringLiteral("PDF dosyası yazılamadı: ") + file.fileName();
        return false;
    }
    return true;
}

// A4 with 10 mm margins on every side at 300 dpi. Painter coordinates are device pixels at this
// resolution, so the viewport heights used below are in those units.
void setUp(QPdfWriter& pdf, const OutputPagePrinter::Options& o, const QString& title)
{
    pdf.setTitle(title);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(o.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    pdf.setResolution(300);
}

// With fixedPitch, the Monospace hint lets Qt pick a monospaced family when the named font is not
// installed.
QFont fontOf(const OutputPagePrinter::Options& o, int size, bool bold)
{
    QFont font(o.fontName, size);
    font.setFixedPitch(o.fixedPitch);
    if (o.fixedPitch)
        font.setStyleHint(QFont::Monospace);
    font.setBold(bold);
    return font;
}

} // namespace

OutputPagePrinter::OutputPagePrinter(TFSDM& sys)
    : m_sys(sys)
{
}

// True only when the line has at least one blank, at least one `c` and nothing else. So " ----
// ---" matches, while "-----" (no blank) and the empty line do not.
bool OutputPagePrinter::onlyBlanksAnd(const QString& line, QChar c)
{
    bool blank = false;
    bool mark = false;
    for (const QChar ch : line) {
        if (ch == QLatin1Char(' '))
            blank = true;
        else if (ch == c)
            mark = true;
        else
            return false;
    }
    return blank && mark;
}

// An unparsable box falls back to 75 lines or 9 points. Fixed pitch is on only when the stored
// setting is exactly "1".
OutputPagePrinter::Options OutputPagePrinter::options(const QString& linesPerPage,
                                                      const QString& fontSize)
{
    ConfigStore& c = m_sys.config();
    Options o;
    o.linesPerPage = numberOr(linesPerPage, 75);
    o.fontSize = numberOr(fontSize, 9);
    o.fontName = c.ReadComputerConfig(kPrinter, QStringLiteral("Windows Çıktısındaki Font Adı"),
                                      QStringLiteral("Courier New"));
    o.fixedPitch = c.ReadComputerConfig(kPrinter, QStringLiteral("Font Genişliğini Sabitle"),
                                        QStringLiteral("1")) == QLatin1String("1");
    return o;
}

// Width is the longest of the first 16 lines, or of all lines if there are fewer. The limit comes
// from the settings, or 105 when that is absent or not a number. When the user answers no, or
// neither case applies, the options stay as they were.
void OutputPagePrinter::askOrientation(const QStringList& lines, Options& o)
{
    qsizetype longest = 0;
    for (qsizetype i = 0; i < qMin<qsizetype>(16, lines.size()); ++i)
        longest = qMax(longest, lines[i].size());
    const int limit =
        numberOr(m_sys.config().ReadComputerConfig(
                     kPrinter, QStringLiteral("Windows Çıktısında Yatay Baskıya Geçiş Sınırı"),
                     QStringLiteral("105")),
                 105);
    Messenger& m = m_sys.messages();
    if (!o.landscape && longest > limit) {
        if (m.AskYesNo(QString::number(longest) + QStringLiteral(" : ") +
                       m.translate(
                           QStringLiteral("Rapor genişliği çok fazla, yatay baskı yapılsın mı ?"))))
            o.landscape = true;
    } else if (o.landscape && longest < limit && o.fontSize < 10) {
        if (m.AskYesNo(QString::number(longest) + QStringLiteral(" : ") +
                       m.translate(QStringLiteral(
                           "Rapor genişliği dikey baskı için uygun , dikey baskı yapılsın mı ? "))))
            o.landscape = false;
    }
}

bool OutputPagePrinter::writePdf(const QStringList& input, const Options& o, const QString& path,
                                 QString* error) const
{
    // Printer-control markers are removed first, so only text is painted.
    const QStringList lines = PrinterCodes::stripped(input);
    QFile file(path);
    if (!openPrivate(file, error))
        return false;
    QPdfWriter pdf(&file);
    setUp(pdf, o, QStringLiteral("Ekrandan Yazıcıya"));
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error)
            *error = QStringLiteral("PDF dosyası yazılamadı: ") + path;
        return false;
    }
    QFont font = fontOf(o, o.fontSize, true);
    // Landscape scales the line count by the ratio of A4's sides in integer arithmetic: 75 * 210 /
    // 297 = 53.
    const auto basePerPage = [&o] {
        return o.landscape ? o.linesPerPage * 210 / 297 : o.linesPerPage;
    };
    int perPage = basePerPage();
    const QRectF page = p.viewport();
    double y = 0;
    int pageNo = 1;
    // The lines of a page and its foot must fit: a tall font is set closer.
    const double pitch =
        qMin(QFontMetricsF(font, &pdf).height(), page.height() / qMax(1, basePerPage() + 3));
    auto write = [&](const QString& text) {
        p.setFont(font);
        const QFontMetricsF fm(font, &pdf);
        // A line that would cross the bottom starts a new page by itself, apart from the counted
        // breaks below. Before any header is known, this is the only paging.
        if (y + pitch > page.height()) {
            pdf.newPage();
            y = 0;
        }
        p.drawText(QPointF(0, y + fm.ascent()), text);
        y += pitch;
    };
    // Writes the foot in the requested weight, then restores the weight the font had before.
    auto footer = [&](bool boldNow) {
        const bool was = font.bold();
        font.setBold(boldNow);
        write(QString());
        write(QStringLiteral(" ___________"));
        write(QStringLiteral(" Sayfa : ") + QString::number(pageNo));
        font.setBold(was);
    };
    QString header1;
    QString header2;
    bool headersKnown = false;
    int i = 0;
    // Breaks only start once a header pair is known. At each break the page is closed with a bold
    // foot, three blank lines and the two headers are written (unless only the last line remains),
    // and perPage drops by three. Later breaks test the index against the reduced count: 75
    // portrait breaks at 75, then perPage becomes 72 and the next break is at 144.
    for (; i < lines.size(); ++i) {
        if (headersKnown && perPage > 0 && i > 0 && i % perPage == 0) {
            footer(true);
            pdf.newPage();
            y = 0;
            ++pageNo;
            font.setBold(false);
            if (i != lines.size() - 1) {
                for (int n = 0; n < 3; ++n)
                    write(QString());
                write(header1);
                write(header2);
            }
            perPage = basePerPage() - 3;
        }
        const QString& line = lines[i];
        // A line of blanks and '=' (a total line) turns bold on. It stays bold until the next
        // ruler or page break turns it off.
        if (headersKnown && onlyBlanksAnd(line, QLatin1Char('=')))
            font.setBold(true);
        write(line);
        // The font starts bold, so the report head stays bold down to the first ruler of blanks
        // and '-'. That ruler and the line above it become the header pair, and `i > 0` guarantees
        // the line above exists.
        if (i > 0 && onlyBlanksAnd(line, QLatin1Char('-'))) {
            header1 = lines[i - 1];
            header2 = line;
            headersKnown = true;
            font.setBold(false);
        }
    }
    // A last foot is written only when headers were found and the page has room. Blank lines push
    // it toward the bottom: perPage 72 and i = 200 gives 200 % 72 = 56 < 69, so 72 − 56 − 2 = 14
    // blanks come before it.
    if (headersKnown && perPage > 3 && i % perPage < perPage - 3) {
        for (int n = 0; n < perPage - (i % perPage) - 2; ++n)
            write(QString());
        footer(false);
    }
    p.end();
    return true;
}

// Each given page becomes exactly one PDF page, and lines never move between pages. The heights
// are summed first: if they exceed the printable height, every ascent and advance is scaled by
// height / natural (4000 on 3300 gives 0.825). Only the spacing shrinks; the font sizes stay as
// given.
bool OutputPagePrinter::writePages(const QList<ReportPageLayout::Page>& pages, const Options& o,
                                   const QString& title, const QString& path, QString* error) const
{
    QFile file(path);
    if (!openPrivate(file, error))
        return false;
    QPdfWriter pdf(&file);
    setUp(pdf, o, title);
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error)
            *error = QStringLiteral("PDF dosyası yazılamadı: ") + path;
        return false;
    }
    const double height = p.viewport().height();
    for (qsizetype n = 0; n < pages.size(); ++n) {
        // The writer starts with one page open, so newPage is called only between pages.
        if (n > 0)
            pdf.newPage();
        const QList<ReportPageLayout::Line>& lines = pages[n].lines;
        QList<QFont> fonts;
        double natural = 0;
        for (const ReportPageLayout::Line& line : lines) {
            fonts << fontOf(o, line.fontSize, line.bold);
            natural += QFontMetricsF(fonts.last(), &pdf).height();
        }
        const double squeeze = natural > height ? height / natural : 1.0;
        double y = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QFontMetricsF fm(fonts[i], &pdf);
            p.setFont(fonts[i]);
            p.drawText(QPointF(0, y + fm.ascent() * squeeze), lines[i].text);
            y += fm.height() * squeeze;
        }
    }
    p.end();
    return true;
}

// Every character other than a letter, a digit, '.' or '-' becomes '_', so the name cannot contain
// a folder separator. "Gün Sonu/1" becomes "Gün_Sonu_1.pdf". The same document name always maps to
// the same file, so a later print overwrites it.
QString OutputPagePrinter::pdfPath(const QString& document) const
{
    const QString folder = m_sys.folder().ensurePrivateFolder(QStringLiteral("Temp"));
    QString base = document;
    for (QChar& c : base) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return QDir(folder).filePath((base.isEmpty() ? QStringLiteral("Rapor") : base) +
                                 QStringLiteral(".pdf"));
}

// Without a printer name no "-d" is passed. A name that PrinterAddress rejects returns that
// parser's error and lp is never started.
bool OutputPagePrinter::printPdf(const QString& path, const QString& printer,
                                 const QString& jobTitle, QString* error)
{
    QStringList args;
    if (!printer.isEmpty()) {
        // The printer name travels as one argument; it must still look like
        // a printer name, not an option of lp.
        const PrinterAddress queue =
            PrinterAddress::parse(QStringLiteral("cups:") + printer, m_sys.folder());
        if (!queue.valid()) {
            if (error)
                *error = queue.error;
            return false;
        }
        args << QStringLiteral("-d") << queue.queue;
    }
    // The path is absolute, so lp cannot read it as an option.
    args << QStringLiteral("-t") << jobTitle << QDir(path).absolutePath();
    // lp gets 3 seconds to start and 30 to finish. A timeout, crash or non-zero exit kills an lp
    // that is still running and reports the printer, or the default printer, by name.
    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted(3000) || !lp.waitForFinished(30000) ||
        lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        if (lp.state() != QProcess::NotRunning) {
            lp.kill();
            lp.waitForFinished(1000);
        }
        if (error)
            *error = QStringLiteral("Sayfa yazıcısı işi almadı: ") +
                     (printer.isEmpty() ? QStringLiteral("varsayılan yazıcı") : printer);
        return false;
    }
    return true;
}

bool OutputPagePrinter::PrintTextWindows(const QStringList& lines, const Options& o,
                                         const QString& printer, const QString& document,
                                         QString* error)
{
    if (printer.isEmpty()) {
        // Chosen in the printer dialog: no choice is no printer, not the
        // default one.
        if (error)
            *error = PrinterAddress::parse(QStringLiteral("cups:"), m_sys.folder()).error;
        return false;
    }
    // Writing and printing run in order, and either one's failure returns with its error already
    // set. Printed is only reported after lp has accepted the job.
    const QString path = pdfPath(document);
    if (!writePdf(lines, o, path, error) ||
        !printPdf(path, printer, QStringLiteral("Ekrandan Yazıcıya"), error))
        return false;
    if (Interaction* ui = m_sys.interaction())
        ui->Printed(printer, document, path);
    return true;
}

} // namespace kavro
