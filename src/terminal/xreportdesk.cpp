/*
 * Holds the state behind the X report window and drives it step by step. Start clears the scope's
 * report and view. Run asks for access and builds an XReport whose text becomes the view. From
 * then on m_granted and m_current together decide whether printing, filing and the Z report are
 * allowed. Loading a filed report clears m_current, and so does a completed Z report. Filed
 * reports are read only from the ZRAP folder, and each load into the view needs the filed-reports
 * password again. Callers follow captions and printing through the callbacks they install.
 */
#include "terminal/xreportdesk.h"

#include "data/configstore.h"
#include "data/interaction.h"
#include "data/messenger.h"
#include "data/passwordhasher.h"
#include "data/programfolder.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/textcodec.h"
#include "printing/outputrouter.h"
#include "printing/reporttextprinter.h"
#include "printing/xreport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kavro {

namespace {

const QString kFiledFolder = QStringLiteral("ZRAP");
const QString kLongTime = QStringLiteral("HH:mm:ss");

} // namespace

XReportDesk::XReportDesk(TFSDM& sys, TerminalState& state)
    : m_sys(sys)
    , m_state(state)
{
    // A ReportTextPrinter is built for each call. An empty title picks page printing, and any
    // other title prints one job under that name.
    m_printer = [this](const QString& text, const QString& jobTitle, QString* error) {
        ReportTextPrinter printer(m_sys);
        return jobTitle.isEmpty() ? printer.printPages(text, error)
                                  : printer.printJob(text, jobTitle, error);
    };
}

XReportDesk::~XReportDesk() = default;

void XReportDesk::setRightCheck(std::function<bool(const QString&)> check)
{
    m_rightCheck = std::move(check);
}

void XReportDesk::setCaptionChanged(std::function<void(const QString&)> changed)
{
    m_captionChanged = std::move(changed);
}

void XReportDesk::setPrinter(Printer printer)
{
    m_printer = std::move(printer);
}

Interaction* XReportDesk::ui() const
{
    return m_sys.interaction();
}

QString XReportDesk::progressText(const QString& kind)
{
    // Two spaces follow the kind, and the suffix starts with a third: "SATIS" gives "SATIS
    // Fişleri İşleniyor".
    return kind + QStringLiteral("  ") + QStringLiteral(" Fişleri İşleniyor");
}

// --- scope and window ------------------------------------------------------------

void XReportDesk::Start(bool allDepartments)
{
    m_open = true;
    m_allDepartments = allDepartments;
    // The previous run's report and the view are dropped and the buttons grey out. The time window
    // in m_from and m_to is left as it is.
    m_report.reset();
    m_granted = false;
    m_current = false;
    m_filedUnlocked = false;
    m_text.clear();
    m_caption = windowCaption();
}

bool XReportDesk::StartFromOptions()
{
    // With no right check installed the start goes ahead. A refused right leaves the desk
    // untouched.
    if (m_rightCheck && !m_rightCheck(right()))
        return false;
    Start(false);
    return true;
}

void XReportDesk::Close()
{
    // Every department is the scope of its own window only: the next report
    // is the department's again. The time window stays.
    Start(false);
    // This is set after Start, which opens the desk, so the desk ends up closed.
    m_open = false;
}

QString XReportDesk::scopeName() const
{
    return m_allDepartments ? XReport::allDepartmentsTitle() : m_state.departmentName;
}

void XReportDesk::SetWindow(const QString& from, const QString& to)
{
    m_from = XReport::windowStart(from);
    m_to = XReport::windowEnd(to);
    // Whatever was typed, the texts offered next time are the chosen times written as HH:mm:ss.
    m_fromText = m_from.toString(kLongTime);
    m_toText = m_to.toString(kLongTime);
}

// --- the report ----------------------------------------------------------------------

bool XReportDesk::Run()
{
    // Until the password has been given again the buttons stay grey, also
    // when the run below fails on a statement.
    m_granted = false;
    m_current = false;
    // A department report is not tried without a department code, and the buttons stay grey.
    if (!m_allDepartments && m_state.departmentCode.isEmpty())
        return false;
    const XReport::Access access = XReport::AskAccess(m_sys);
    if (access == XReport::Access::Refused)
        return false;

    // The new report replaces m_report only after run() has returned. It is kept even when it
    // found no check, so receiptedOnly still shows the access that was given.
    auto report = std::make_unique<XReport>(m_sys);
    report->setDepartment(m_allDepartments ? QString() : m_state.departmentCode,
                          m_state.departmentName);
    report->setWindow(m_from, m_to);
    report->setClock(m_state.now());
    report->setReceiptedOnly(access == XReport::Access::ReceiptedOnly);
    bool any = false;
    {
        BusyScope busy(ui());
        any = report->run();
    }
    m_report = std::move(report);
    m_granted = true;
    // Access opens the buttons even when the result is empty. The view is then empty but current,
    // so Print and the Z report are still allowed.
    setText(any ? m_report->text() : QString(), true);
    setCaption(windowCaption());
    if (!any)
        m_sys.messages().ShowError(XReport::noChecksText());
    return any;
}

bool XReportDesk::receiptedOnly() const
{
    // False before the first run, and after Start, which drops the report.
    return m_report && m_report->receiptedOnly();
}

bool XReportDesk::enabled(Button) const
{
    // The Button value is never looked at, so all four buttons open and grey together.
    return m_granted && m_current;
}

void XReportDesk::setText(const QString& text, bool current)
{
    m_text = text;
    m_current = current;
}

void XReportDesk::setCaption(const QString& caption)
{
    m_caption = caption;
    if (m_captionChanged)
        m_captionChanged(caption);
}

QString XReportDesk::File()
{
    if (!enabled(Button::File) || !m_report)
        return {};
    // Filing leaves m_current alone, so the same report can be filed again while it stays in the
    // view.
    return m_report->SaveFile();
}

void XReportDesk::ShowInOutputWindow()
{
    // An empty view shows nothing here, whereas Print passes an empty text on to the printer.
    if (m_text.isEmpty())
        return;
    OutputRouter router(m_sys);
    // Each line of the view becomes one line of the output window, which is titled "X RAPORU".
    router.showWindow(documentTitle(), m_text.split(QLatin1Char('\n')));
}

bool XReportDesk::Print()
{
    // An empty report goes to the printer too, which says there is nothing
    // to print.
    if (!enabled(Button::Print) || !m_printer)
        return false;
    QString error;
    bool printed = false;
    {
        BusyScope busy(ui());
        printed = m_printer(m_text, QString(), &error);
    }
    // The message shown is the one the printer wrote into error.
    if (!printed)
        m_sys.messages().ShowError(error);
    return printed;
}

bool XReportDesk::PrintJob()
{
    // A filed report in the view can be printed again too.
    if (!m_printer)
        return false;
    QString error;
    bool printed = false;
    {
        BusyScope busy(ui());
        printed = m_printer(m_text, documentTitle(), &error);
    }
    if (!printed)
        m_sys.messages().ShowError(error);
    return printed;
}

// --- filed reports ---------------------------------------------------------------------

QStringList XReportDesk::filedReports() const
{
    const QDir dir(m_sys.folder().ensureFolder(kFiledFolder));
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.zrp")}, QDir::Files);
    // Newest modification time comes first. Files with the same time fall back to descending file
    // name, so the order repeats from one listing to the next.
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        return ta != tb ? ta > tb : a.fileName() > b.fileName();
    });
    QStringList names;
    for (const QFileInfo& f : files)
        names << f.fileName();
    return names;
}

bool XReportDesk::UnlockFiledReports()
{
    // This is cleared first, so a cancelled or wrong entry leaves the filed reports locked, even
    // after an earlier unlock.
    m_filedUnlocked = false;
    Interaction* person = ui();
    // With no interaction to ask through there is no password, and nothing is unlocked.
    if (!person)
        return false;
    TextRequest request;
    request.caption = QStringLiteral("Şifre");
    request.prompt = m_sys.messages().translate(filedPasswordPrompt());
    request.masked = true;
    const std::optional<QString> typed = person->askText(request);
    if (!typed)
        return false;
    const QString stored = m_sys.config().ReadConfig(
        QStringLiteral("Sistem"), QStringLiteral("Eski Z Raporları Şifresi"), QString());
    // Nothing stored: only an empty entry matches, as with the X passwords.
    m_filedUnlocked = stored.isEmpty() ? typed->isEmpty() : PasswordHasher::verify(stored, *typed);
    return m_filedUnlocked;
}

QString XReportDesk::chooseFiled(const QString& caption)
{
    Interaction* person = ui();
    if (!person)
        return {};
    const QStringList names = filedReports();
    if (names.isEmpty()) {
        m_sys.messages().ShowInfo(QStringLiteral("ZRAP klasöründe kayıtlı rapor yok"));
        return {};
    }
    const std::optional<int> chosen = person->chooseItem(caption, names, 0);
    // An index outside the list counts as no choice.
    if (!chosen || *chosen < 0 || *chosen >= names.size())
        return {};
    // The path is rebuilt from the folder and the bare file name, so it always points below ZRAP.
    return QDir(m_sys.folder().ensureFolder(kFiledFolder)).filePath(names.at(*chosen));
}

bool XReportDesk::readFiled(const QString& path, QString* text)
{
    const QString folder = m_sys.folder().ensureFolder(kFiledFolder);
    // This is the canonical form of the folder itself. When it cannot be resolved it is empty, and
    // every existing file is then refused.
    const QString root = QFileInfo(folder).canonicalFilePath();
    // Links and ".." are resolved first: what counts is where the file is.
    const QFileInfo file(QDir(folder).absoluteFilePath(path));
    const QString real = file.canonicalFilePath();
    // The path must start with root plus "/", so a neighbouring folder such as ZRAPX beside ZRAP
    // does not pass. The suffix test ignores case, so .ZRP and .zrp are both accepted. A path that
    // resolves to nothing skips this test and fails below.
    if (!real.isEmpty() &&
        (root.isEmpty() || !real.startsWith(root + QLatin1Char('/')) ||
         QFileInfo(real).suffix().compare(QStringLiteral("zrp"), Qt::CaseInsensitive) != 0)) {
        m_sys.messages().ShowError(outsideText());
        return false;
    }
    QFile in(real.isEmpty() ? file.absoluteFilePath() : real);
    // A file that does not exist has no canonical path and ends here. It is reported with the path
    // as given, plus the open's error text when there is one.
    if (real.isEmpty() || !in.open(QIODevice::ReadOnly)) {
        m_sys.messages().ShowError(
            in.errorString().isEmpty() ? path : path + QStringLiteral(": ") + in.errorString());
        return false;
    }
    QString read = TextCodec::decode(in.readAll());
    // CRLF line ends become plain line feeds, so splitting on "\n" for the output window leaves no
    // stray carriage returns.
    read.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The line break after the last line is the file's, not the report's.
    if (read.endsWith(QLatin1Char('\n')))
        read.chop(1);
    *text = read;
    return true;
}

bool XReportDesk::OpenFiledReport()
{
    if (!UnlockFiledReports())
        return false;
    // The list's caption is the part of the filter before "|", which is "Z Raporlari".
    const QString path = chooseFiled(filedFilter().section(QLatin1Char('|'), 0, 0));
    if (path.isEmpty()) {
        // A cancelled choice uses up the unlock, just as a load would.
        m_filedUnlocked = false;
        return false;
    }
    return LoadFiledReport(path);
}

bool XReportDesk::LoadFiledReport(const QString& path)
{
    // One password, one file.
    if (!m_filedUnlocked)
        return false;
    // The unlock is spent before the file is read, so a failed read also needs the password again.
    m_filedUnlocked = false;
    QString text;
    if (!readFiled(path, &text))
        return false;
    // The view no longer holds this run's report: it is not filed again nor
    // closed into a Z report.
    setText(text, false);
    return true;
}

bool XReportDesk::ShowFiledReport()
{
    // This is the same ZRAP list the filed Z reports use, shown under another caption.
    const QString path = chooseFiled(QStringLiteral("Eski X Raporları"));
    QString text;
    if (path.isEmpty() || !readFiled(path, &text))
        return false;
    OutputRouter router(m_sys);
    // The window takes the file's own name as its title, not "X RAPORU".
    router.showWindow(QFileInfo(path).fileName(), text.split(QLatin1Char('\n')));
    return true;
}

// --- the Z report ------------------------------------------------------------------------

ZReport::Outcome XReportDesk::RunZ()
{
    Interaction* person = ui();
    // The same condition as the buttons guards the Z report, so it always closes the text of this
    // run's X report and never a filed one.
    if (!enabled(Button::ZReport) || !person)
        return ZReport::Outcome::NotStarted;
    ZReport z(m_sys, *person);
    z.setClock([this] { return m_state.now(); });
    // The clock and progress both go through the desk, so the caption follows each stock kind as
    // the Z report reaches it.
    z.setProgress([this](const QString& kind) { setCaption(progressText(kind)); });
    // The terminal's department code is passed even for a run over all departments; allDepartments
    // decides whether it limits the checks.
    const ZReport::Outcome outcome = z.Run({m_state.departmentCode, m_allDepartments}, m_text);
    if (outcome == ZReport::Outcome::Completed) {
        // The day of this report is closed: a second Z needs a new X report.
        m_current = false;
        setCaption(zCaption());
    } else if (m_caption != windowCaption()) {
        // After a refusal or a failure, any progress text is replaced by the window caption again.
        // The buttons stay as they were.
        setCaption(windowCaption());
    }
    return outcome;
}

} // namespace kavro
