#pragma once

#include "printing/designedreports.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>

namespace kavro {

class TFSDM;
class Interaction;

// The end of a department's day (or of every department's): the day's checks
// go into the archive and the XML files, their products are booked out of
// stock as warehouse slips, the checks are deleted and the X report text is
// kept in XRAP. Everything the run changes in the database is one
// transaction, so a failure anywhere leaves the day as it was; questions are
// asked before it begins or after it has been rolled back, never while it
// holds rows. The day moves on only after a commit that leaves no check in
// any department.
class ZReport
{
public:
    enum class Outcome {
        NotStarted, // wrong password or a question declined
        Completed,
        Failed // rolled back and reported
    };

    struct Scope
    {
        QString departmentCode; // the terminal's department
        bool allDepartments = false;
    };

    ZReport(TFSDM& system, Interaction& ui);

    // `reportText` is the X report the run stores in XRAP and the .ZRP file.
    Outcome Run(const Scope& scope, const QString& reportText);

    // The terminal's clock (the .ZRP name, XRAP's time, the day close).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Told the kind of check ("SATIS", "PERSONEL", ...) whose stock slips are
    // being written, so the window can show how far the run has come.
    void setProgress(std::function<void(const QString& kind)> progress)
    {
        m_progress = std::move(progress);
    }

    // Paths of the files the last run wrote ("" when none).
    QString reportFile() const { return m_reportFile; }
    QString checkXmlFile() const { return m_checkXml; }
    QString lineXmlFile() const { return m_lineXml; }
    // The designed X report printed after the commit, where the department's
    // setting asks for it.
    const DesignedReportResult& designedReport() const { return m_designed; }

    static QString failedText() { return QStringLiteral("Z Raporu Alınamadı."); }
    static QString notCompletedMark() { return QStringLiteral("*** Z RAPORU TAMAMLANMADI ***"); }
    // The kinds booked out, in order; wastage is written "ZAYI" or "ZAYII".
    static QStringList stockKinds();

private:
    struct Settings;
    class StockFailure;

    bool askBeforeStart(const Scope& scope);
    void runTransaction(const Scope& scope, const Settings& settings, const QString& reportText,
                        bool withStock, const QString& stamp);
    void bookStock(const QString& condition, const QVariantList& params);
    void writeXml(const QString& condition, const QVariantList& params, const QString& stamp);
    void writeReportFile(const QString& path, const QString& text, bool completed);
    void printDesigned(const Scope& scope);
    void closeDayIfLast(const Settings& settings);
    void fail(const QString& reason);

    TFSDM& m_sys;
    Interaction& m_ui;
    std::function<QDateTime()> m_clock;
    std::function<void(const QString& kind)> m_progress;
    QString m_reportFile;
    QString m_checkXml;
    QString m_lineXml;
    DesignedReportResult m_designed;
};

} // namespace kavro
