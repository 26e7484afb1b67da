#pragma once

#include "terminal/zreport.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <memory>

namespace kavro {

class Interaction;
class TFSDM;
class XReport;
struct TerminalState;

// The X report window without its widgets: the scope and the time window
// the terminal keeps between reports, the run behind "&X Raporu" with its
// password, the four buttons that password opens, filing, printing, the
// output window, the filed Z reports and the Z report itself. The window
// (and the report verbs of session scripts) only show this state and call
// these methods.
class XReportDesk
{
public:
    // The four buttons a wrong password greys.
    enum class Button { Print, ZReport, File, ZReportSecond };

    XReportDesk(TFSDM& sys, TerminalState& state);
    ~XReportDesk();
    XReportDesk(const XReportDesk&) = delete;
    XReportDesk& operator=(const XReportDesk&) = delete;

    // Guarded starts ask the waiter's right through this (the operations
    // menu's "X Raporu"); without one every start is allowed.
    void setRightCheck(std::function<bool(const QString& action)> check);
    // The caption panel changed (the stock step's progress, "Z Raporu"); the
    // window repaints it while the run goes on.
    void setCaptionChanged(std::function<void(const QString& caption)> changed);
    // Where the view's text is printed: page printing (an empty title) or
    // one job with the title. The page printer of this computer unless
    // replaced (tests).
    using Printer =
        std::function<bool(const QString& text, const QString& jobTitle, QString* error)>;
    void setPrinter(Printer printer);

    // --- scope and window --------------------------------------------------------
    // The menus' "XRaporu" and "Genel X Raporu": the time window dialog
    // follows, then the window. Every department is in scope only until
    // Close().
    void Start(bool allDepartments);
    // The operations menu's "X Raporu": the right "X RAPORU AL" first.
    bool StartFromOptions();
    bool isOpen() const { return m_open; }
    bool allDepartments() const { return m_allDepartments; }
    // The name under the time edits: the department's, or "Genel X Raporu".
    QString scopeName() const;
    void Close();

    // The texts the time window dialog starts with: "00:00" and "23:59" the
    // first time, afterwards what was confirmed last, in the long format.
    QString fromText() const { return m_fromText; }
    QString toText() const { return m_toText; }
    // "&Raporu Hazırla": an edit that is not a time stands for the start
    // (00:00) or the end (23:59) of the day. Kept for the next report.
    void SetWindow(const QString& from, const QString& to);
    QTime from() const { return m_from; }
    QTime to() const { return m_to; }

    // --- the report -----------------------------------------------------------------
    // The window opening and "&X Raporu": the password, then the report.
    // False when refused (the four buttons grey) or when there is no check.
    bool Run();
    QString text() const { return m_text; }
    QString caption() const { return m_caption; }
    bool receiptedOnly() const;
    // A button of the four: open after the password, and only while the view
    // holds this run's report (not a filed one, not one a Z report closed).
    bool enabled(Button button) const;

    // "&Dosyala" and "Dosyaya kaydet": the path written, "" when not.
    QString File();
    // "X Raporu Ac": the view's text in the report output window.
    void ShowInOutputWindow();
    // "&Yazdır": page printing of the view's text.
    bool Print();
    // "X Raporu Yazdır": the view's text as one job titled "X RAPORU".
    bool PrintJob();

    // --- filed reports --------------------------------------------------------------
    // The .ZRP files below ZRAP, newest first (file names).
    QStringList filedReports() const;
    // "Eski Z Raporu": the password, then the file chosen from the list is
    // loaded into the view. False when refused or cancelled.
    bool OpenFiledReport();
    // The password of the filed reports, masked; it opens one load.
    bool UnlockFiledReports();
    // Loads one filed report after the password was given. A path outside
    // ZRAP, or not a .ZRP file, is refused.
    bool LoadFiledReport(const QString& path);
    // "Eski X Raporları" of the main menu: the file chosen from the list in
    // the report output window, without a password.
    bool ShowFiledReport();

    // --- the Z report --------------------------------------------------------------
    // "&Z Raporu", "Z Raporu", "Z Raporu Al": the Z report with this run's
    // text; the caption shows "Z Raporu" when it completed.
    ZReport::Outcome RunZ();

    static QString windowCaption() { return QStringLiteral("X Raporu"); }
    static QString zCaption() { return QStringLiteral("Z Raporu"); }
    static QString progressText(const QString& kind);
    static QString right() { return QStringLiteral("X RAPORU AL"); }
    static QString documentTitle() { return QStringLiteral("X RAPORU"); }
    static QString filedPasswordPrompt()
    {
        return QStringLiteral("Eski Z Raporları Şifresini Giriniz");
    }
    static QString filedFilter() { return QStringLiteral("Z Raporlari|*.ZRP"); }
    static QString outsideText()
    {
        return QStringLiteral("Dosya ZRAP klasöründeki bir Z raporu değil");
    }

private:
    Interaction* ui() const;
    // The chosen file's path below ZRAP, "" when cancelled.
    QString chooseFiled(const QString& caption);
    bool readFiled(const QString& path, QString* text);
    void setCaption(const QString& caption);
    void setText(const QString& text, bool current);

    TFSDM& m_sys;
    TerminalState& m_state;
    std::function<bool(const QString&)> m_rightCheck;
    std::function<void(const QString&)> m_captionChanged;
    Printer m_printer;
    std::unique_ptr<XReport> m_report;
    bool m_open = false;
    bool m_allDepartments = false;
    QString m_fromText = QStringLiteral("00:00");
    QString m_toText = QStringLiteral("23:59");
    QTime m_from = QTime(0, 0);
    QTime m_to = QTime(23, 59);
    QString m_text;
    QString m_caption = windowCaption();
    bool m_granted = false; // the X password opened the buttons
    bool m_current = false; // the view holds the report of this run
    bool m_filedUnlocked = false;
};

} // namespace kavro
