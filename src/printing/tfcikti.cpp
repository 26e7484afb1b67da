/*
 * Backs the report output window. It reads the window's per-computer settings under the "Printer"
 * section and stores the chosen screen font there. It saves the text to a UTF-8 file and reloads
 * it, sends it to a chosen printer as raw text, and estimates its page count. The object holds the
 * lines and the page header lines: openFrom replaces the lines, and saveTo and printRaw then use
 * whatever lines are current.
 */
#include "printing/tfcikti.h"

#include "data/systemdatamodule.h"
#include "printing/outputrouter.h"
#include "printing/templateengine.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kavro {

namespace {

const QString kPrinter = QStringLiteral("Printer");

// The fallback is used when the trimmed text is not a whole number; for example "abc" or an empty
// value with fallback 9 gives 9.
int numberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

TFCikti::TFCikti(TFSDM& sys, QString caption, QStringList lines, QStringList pageHeaderLines)
    : m_sys(sys)
    , m_caption(std::move(caption))
    , m_lines(std::move(lines))
    , m_headers(std::move(pageHeaderLines))
{
}

TFCikti::View TFCikti::loadView()
{
    ConfigStore& c = m_sys.config();
    View v;
    // Lines per page and print font size stay as text, as the window shows them. Only the screen
    // font size is parsed, and it becomes 9 when the stored value is not a number.
    v.linesPerPage = c.ReadComputerConfig(
        kPrinter, QStringLiteral("Windows Çıktısında Satır Sayısı"), QStringLiteral("75"));
    v.printFontSize = c.ReadComputerConfig(
        kPrinter, QStringLiteral("Windows Çıktısındaki Font Büyüklüğü"), QStringLiteral("9"));
    v.fontName = c.ReadComputerConfig(kPrinter, QStringLiteral("Ekran Çıktı Font Adı"),
                                      QStringLiteral("Courier"));
    v.fontSize =
        numberOr(c.ReadComputerConfig(kPrinter, QStringLiteral("Ekran Çıktı Font Büyüklüğü"),
                                      QStringLiteral("9")),
                 9);
    v.readOnly = m_sys.options().screenOutputReadOnly;
    return v;
}

void TFCikti::storeScreenFont(const QString& name, int size)
{
    ConfigStore& c = m_sys.config();
    c.WriteComputerConfig(kPrinter, QStringLiteral("Ekran Çıktı Font Adı"), name);
    c.WriteComputerConfig(kPrinter, QStringLiteral("Ekran Çıktı Font Büyüklüğü"),
                          QString::number(size));
}

QString TFCikti::textFolder() const
{
    return m_sys.folder().ensureFolder(QStringLiteral("Text"));
}

bool TFCikti::saveTo(const QString& path, QString* error) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QString text;
    for (const QString& line : m_lines)
        text += line + QStringLiteral("\r\n");
    file.write(text.toUtf8());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool TFCikti::openFrom(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The engine's line splitting decides where lines break. The loaded lines replace the current
    // text, while the page header lines stay.
    m_lines = TemplateEngine::splitLines(QString::fromUtf8(file.readAll()));
    return true;
}

bool TFCikti::printRaw(OutputRouter& router)
{
    // A cancelled printer choice prints nothing and returns false.
    const std::optional<QString> printer = router.choosePrinter({});
    if (!printer)
        return false;
    // The first two page header lines go along with the text; value() gives an empty string when a
    // header line is missing.
    return router.PrintTextDos(m_lines, m_headers.value(0), m_headers.value(1), *printer,
                               m_caption);
}

QString TFCikti::pageCountText() const
{
    const int dosLines =
        numberOr(m_sys.config().ReadComputerConfig(
                     kPrinter, QStringLiteral("DOS Çıktı Satır Sayısı"), QStringLiteral("55")),
                 55);
    // Two lines of each DOS page are taken off and the page count is rounded down. For example, 55
    // lines gives 53 per page, so 160 lines gives 3 pages. A per-page count of zero or less gives
    // 0.
    const int perPage = dosLines - 2;
    const int pages = perPage > 0 ? int(m_lines.size()) / perPage : 0;
    Messenger& m = m_sys.messages();
    return m.translate(QStringLiteral("Satir Sayisi:")) + QString::number(m_lines.size()) +
           QStringLiteral("  ") + m.translate(QStringLiteral("Yaklaşık Sayfa Sayısı:")) +
           QString::number(pages);
}

} // namespace kavro
