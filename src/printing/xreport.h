#pragma once

#include "printing/xreportfigures.h"
#include "printing/xreportsections.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>

namespace kavro {

class OutputRouter;
class TFSDM;

// The interim sales summary of one department or of all of them, over a
// window of the day's closing times. Nothing is written: the text is built
// anew on every run and only stored when filed, printed or closed into a
// Z report.
class XReport
{
public:
    explicit XReport(TFSDM& system);

    // An empty code means every department ("Genel X Raporu").
    void setDepartment(const QString& code, const QString& name);
    bool allDepartments() const { return m_departmentCode.isEmpty(); }
    QString departmentCode() const { return m_departmentCode; }
    // Closing times of day, both ends included. The whole day
    // (00:00:01–23:59:59) puts no condition on the time at all, so checks
    // without a closing time count too.
    void setWindow(const QTime& from, const QTime& to);
    // Only checks that were given a receipt; the staff list is left out.
    void setReceiptedOnly(bool on) { m_receiptedOnly = on; }
    bool receiptedOnly() const { return m_receiptedOnly; }
    void setClock(const QDateTime& now) { m_now = now; }

    enum class Access { Refused, ReceiptedOnly, Full };
    // Asks the X report password, masked. The receipted-only password is
    // tried first, so with both unset an empty entry opens the
    // receipted-only report. A wrong entry says "Yetkiniz Yok"; a cancelled
    // dialog refuses without a word.
    static Access AskAccess(TFSDM& system);
    // Asks the password and runs the report it opens; says why when there is
    // nothing to report. False when refused or empty.
    bool AskAndRun();

    // Reads the figures and builds the text; false (and no text) when the
    // selection holds no check. Throws DbError when a required read fails.
    bool run();

    // Files the text below the programme folder's ZRAP as "GX" (all
    // departments) or the department code, then the date and time without
    // separators, ".ZRP"; says "Rapor Kaydedildi : " and the name. The
    // path, or "" when it could not be written (and the person was told).
    QString SaveFile();
    // "X Raporu Ac": the text in the report output window.
    void ShowInWindow(OutputRouter& router) const;
    static QString fileName(const QString& departmentCode, const QDateTime& at);
    static QString savedText() { return QStringLiteral("Rapor Kaydedildi : "); }

    const XReportFigures& figures() const { return m_figures; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    QStringList lines() const { return m_lines; }

    static QString noChecksText() { return QStringLiteral("X Raporu Almak İçin Adisyon Yok"); }
    static QString refusedText() { return QStringLiteral("Yetkiniz Yok"); }
    static QString passwordCaption() { return QStringLiteral("Şifre Giriş"); }
    static QString passwordPrompt() { return QStringLiteral("X Raporu Şifresini Giriniz"); }
    static QString allDepartmentsTitle() { return QStringLiteral("Genel X Raporu"); }
    // A time typed in the window dialog, "HH:MM" or "HH:MM:SS"; invalid
    // when it is not one.
    static QTime readTime(const QString& text);
    // An edit of the window dialog that is not a time stands for the start
    // (00:00) or the end (23:59) of the day.
    static QTime windowStart(const QString& text);
    static QTime windowEnd(const QString& text);

private:
    using Selection = XReportSections::Selection;
    Selection selection(bool forTotals) const;
    // Adds the checks up; returns how many there were of every kind.
    int addChecks(const Selection& sel);

    TFSDM& m_system;
    QString m_departmentCode;
    QString m_departmentName;
    QTime m_from = QTime(0, 0);
    QTime m_to = QTime(23, 59);
    bool m_receiptedOnly = false;
    QDateTime m_now;
    XReportFigures m_figures;
    QStringList m_lines;
};

} // namespace kavro
