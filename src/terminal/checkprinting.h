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
    // it. False when it was closed already or the database failed.
    bool FinishCheck();
    // Prints the current check (with its comment lines) on the department's
    // check printer. A failure is shown; the check does not change.
    bool PrintCheck();

    // The printers of the department of the current check.
    QString checkPrinter() const;
    QString invoicePrinter() const;

    static QString checkLayout() { return QStringLiteral("Adisyon.FR3"); }
    static QString checkTemplate() { return QStringLiteral("ADISYON.RPF"); }

private:
    // Unprinted lines whose quantity rounds to 0 (comment lines aside).
    void dropEmptyLines();
    bool dispatchOrders();
    // The designed check, straight to the printer or through the report
    // window as the department's setting says. Empty on success.
    QString printLayout(const QString& printer);
    QString departmentSetting(const QString& key, const QString& defaultValue) const;
    void fillLimits();

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    ReportValues m_reportValues;
};

} // namespace kavro
