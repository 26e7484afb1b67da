#pragma once

#include "printing/designedreports.h"

#include <QList>
#include <QString>

namespace kavro {

class TFDM;
class TFSDM;
struct TerminalState;

// Printing a check: the interim check that hands the table back, the final
// check that closes it, and the check printout itself — through the
// designed layout "Adisyon.FR3" or the text template "ADISYON.RPF".
class CheckPrinting
{
public:
    CheckPrinting(TFSDM& sys, TerminalState& state, TFDM& bill);

    // "Ara Hesap": drops lines whose quantity rounds to nothing, sends the
    // new lines to their places, folds equal lines and prints what is new.
    // True when the check was handed back (the terminal then has no current
    // check); false when a step failed and the check stays current.
    bool InterimCheck();
    // "Adisyon": sends, folds, recalculates, then FinishCheck.
    bool SendAndFinish();
    // Closes the check, fills in the customer's remaining limit and prints
    // it. False when it was closed already, when orders go to the kitchen
    // and the check holds lines not sent yet, or when the database failed.
    bool FinishCheck();
    // Prints the current check (with its comment lines) on the department's
    // check printer. A failure is shown; the check does not change.
    bool PrintCheck();

    // A closed check printed again as the final print printed it: the
    // limit figures written anew, then PrintCheck. False for an open check.
    bool PrintAgain();
    // A closed check's copy through `layout` when the outlet has that
    // layout, straight to the department's check printer; otherwise through
    // the check's own print (PrintCheck).
    bool PrintCopy(const QString& layout);

    // What a payment does before its transaction closes the check: the new
    // lines go to the kitchen, equal lines fold, the totals follow. False
    // when lines could not be sent.
    bool SendBeforeClose();
    // The customer's remaining limit and the products he does not pay,
    // written into the check for the printout (inside the caller's unit of
    // work).
    void fillLimits();

    // The printers of the department of the current check.
    QString checkPrinter() const;
    QString invoicePrinter() const;

    static QString checkLayout() { return QStringLiteral("Adisyon.FR3"); }
    static QString newLinesText()
    {
        return QStringLiteral("Adisyona Gönderilmemiş Ürün Eklendi; Adisyon Kapatılmadı.");
    }
    static QString checkTemplate() { return QStringLiteral("ADISYON.RPF"); }

private:
    // Lines neither printed nor sent whose quantity rounds to 0 (comment
    // lines aside).
    void dropEmptyLines();
    // False when the dispatch failed, or (`allSent`) when new lines could
    // not be sent and so must not be closed with the check.
    bool dispatchOrders(bool allSent);
    enum class Close { Closed, NewLines, Refused };
    // Closes the check with its limits in one unit of work. Where orders go
    // to the kitchen, a check that holds an unsent line stays open
    // (NewLines): another terminal has just added it.
    Close closeCheck();
    // Prints the lines no interim check has taken yet; false when they could
    // be neither printed nor queued (they are given back then).
    bool printNewLines();

    // How a printed check document ended.
    struct Outcome
    {
        // Printed, shown, or kept by the print queue: a job the queue holds
        // is printed by whichever terminal sends it, and a printer that is
        // off has already been reported by the queue.
        bool ok = false;
        qint64 job = 0; // the queue's job, when there is one
        QString error;
    };
    // The designed check, straight to the printer or through the report
    // window as the department's setting says.
    Outcome printLayout(const QString& printer, const QString& layout = checkLayout(),
                        bool direct = false);
    QString departmentSetting(const QString& key, const QString& defaultValue) const;

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    ReportValues m_reportValues;
};

} // namespace kavro
