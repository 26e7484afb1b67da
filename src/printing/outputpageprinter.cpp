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

int numberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

OutputPagePrinter::OutputPagePrinter(TFSDM& sys)
    : m_sys(sys)
{
}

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
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (error)
            *error = QStringLiteral("Sayfa çıktısı için grafik ortam gerekli");
        return false;
    }
    const QStringList lines = PrinterCodes::stripped(input);
    QFile file(path);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) ||
        !file.setPermissions(ownerOnly)) {
        if (error)
            *error = QStringLiteral("PDF dosyası yazılamadı: ") + path;
        return false;
    }
    QPdfWriter pdf(&file);
    pdf.setTitle(QStringLiteral("Ekrandan Yazıcıya"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(o.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    pdf.setResolution(300);
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error)
            *error = QStringLiteral("PDF dosyası yazılamadı: ") + path;
        return false;
    }
    QFont font(o.fontName, o.fontSize);
    font.setFixedPitch(o.fixedPitch);
    if (o.fixedPitch)
        font.setStyleHint(QFont::Monospace);
    font.setBold(true);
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
        if (y + pitch > page.height()) {
            pdf.newPage();
            y = 0;
        }
        p.drawText(QPointF(0, y + fm.ascent()), text);
        y += pitch;
    };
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
        if (headersKnown && onlyBlanksAnd(line, QLatin1Char('=')))
            font.setBold(true);
        write(line);
        if (i > 0 && onlyBlanksAnd(line, QLatin1Char('-'))) {
            header1 = lines[i - 1];
            header2 = line;
            headersKnown = true;
            font.setBold(false);
        }
    }
    if (headersKnown && perPage > 3 && i % perPage < perPage - 3) {
        for (int n = 0; n < perPage - (i % perPage) - 2; ++n)
            write(QString());
        footer(false);
    }
    p.end();
    return true;
}

bool OutputPagePrinter::PrintTextWindows(const QStringList& lines, const Options& o,
                                         const QString& printer, const QString& document,
                                         QString* error)
{
    // The printer name travels as one argument; it must still look like a
    // printer name, not an option of lp.
    const PrinterAddress queue =
        PrinterAddress::parse(QStringLiteral("cups:") + printer, m_sys.folder());
    if (!queue.valid()) {
        if (error)
            *error = queue.error;
        return false;
    }
    const QString folder = m_sys.folder().ensurePrivateFolder(QStringLiteral("Temp"));
    QString base = document;
    for (QChar& c : base) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    const QString path = QDir(folder).filePath((base.isEmpty() ? QStringLiteral("Rapor") : base) +
                                               QStringLiteral(".pdf"));
    if (!writePdf(lines, o, path, error))
        return false;
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue.queue, QStringLiteral("-t"),
                                    QStringLiteral("Ekrandan Yazıcıya"), path});
    if (!lp.waitForStarted(3000) || !lp.waitForFinished(30000) ||
        lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("Sayfa yazıcısı işi almadı: ") + printer;
        return false;
    }
    if (Interaction* ui = m_sys.interaction())
        ui->Printed(printer, document, path);
    return true;
}

} // namespace kavro
