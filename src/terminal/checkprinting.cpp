/*
 * Prints and closes the current check held in m_bill. InterimCheck sends the new lines, prints
 * only the lines no other terminal has claimed, and hands the check back; SendAndFinish and
 * FinishCheck close it through closeCheck and then print it with PrintCheck; PrintAgain and
 * PrintCopy print a closed check again. closeCheck and PrintAgain run fillLimits inside a
 * Transaction, so the limit figures are written together with the close or not at all. printLayout
 * keeps the printer name in m_reportValues for the DesignedReports it creates, and settings are
 * read from the config store, some from a section named after the department.
 */
#include "terminal/checkprinting.h"

#include "bill/checkdocumentdata.h"
#include "bill/checkmodule.h"
#include "bill/lineclaims.h"
#include "bill/orderdispatch.h"
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/scriptedinteraction.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/transaction.h"
#include "printing/outputrouter.h"
#include "printing/printersettings.h"

namespace kavro {

CheckPrinting::CheckPrinting(TFSDM& sys, TerminalState& state, TFDM& bill)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
{
}

// A department named Bar reads its keys from the section "BarAdisyon".
QString CheckPrinting::departmentSetting(const QString& key, const QString& defaultValue) const
{
    // These keys live in a section named after the department.
    return m_sys.config().ReadConfig(m_state.departmentName + QStringLiteral("Adisyon"), key,
                                     defaultValue);
}

// The key is the trimmed department code followed by the fixed text; with no setting the default
// is empty, so the printer name is empty too.
QString CheckPrinting::checkPrinter() const
{
    // The check printer is one for all computers.
    return m_sys.config()
        .ReadConfig(PrinterSettings::departmentSection(),
                    m_bill.check().departmentCode().trimmed() +
                        QStringLiteral(" Nolu Departman Adisyon Yazıcısı"),
                    QString())
        .trimmed();
}

QString CheckPrinting::invoicePrinter() const
{
    return PrinterSettings(m_sys)
        .departmentPrinter(m_bill.check().departmentCode().trimmed(),
                           QStringLiteral(" Nolu Departman Fatura Yazıcısı"))
        .trimmed();
}

void CheckPrinting::dropEmptyLines()
{
    // The lines are read again first so that lines other terminals added are weighed too; the loop
    // runs backwards so a deletion does not shift lines not yet visited.
    m_bill.ReloadLines();
    for (int i = m_bill.lineCount() - 1; i >= 0; --i) {
        const CheckLine& line = m_bill.lines().at(i);
        if (line.isOpen() && !line.isComment() && line.quantity.roundedToEvenInteger() == 0)
            m_bill.DeleteLine(i);
    }
}

bool CheckPrinting::dispatchOrders(bool allSent)
{
    OrderDispatch dispatch(m_sys, m_bill);
    if (!dispatch.DispatchOrders())
        return false;
    // With `allSent`, lines the dispatch could not send count as a failure, so a closing caller
    // stops before closing.
    if (allSent && dispatch.linesLeft()) {
        m_bill.ShowNotice(QStringLiteral("Mutfağa Gönderilemeyen Ürünler Var; Adisyon "
                                         "Kapatılmadı."));
        return false;
    }
    return true;
}

bool CheckPrinting::InterimCheck()
{
    if (!m_bill.hasCheck())
        return false;
    dropEmptyLines();
    m_bill.RecalcTotals();
    if (!dispatchOrders(false))
        return false; // the check stays current, its lines as they were
    m_bill.MergeEqualLines();

    // The switch defaults to "1", so printing is on unless the setting turns it off; a failed
    // print returns before ReleaseCheck, and the check stays current.
    if (m_sys.config().readSwitch(QStringLiteral("Adisyon"),
                                  QStringLiteral("Adisyonu Yazdırıp Masaya Bırak"),
                                  QStringLiteral("1")) &&
        !printNewLines())
        return false;
    m_bill.ReleaseCheck();
    return true;
}

bool CheckPrinting::printNewLines()
{
    const qint64 fisCounter = m_bill.fisCounter();
    LineClaims claims(m_sys.DB());
    QList<ClaimedLine> taken;
    try {
        // The claim takes the unprinted lines for this terminal; a database error reports and
        // leaves the check unreleased.
        taken = claims.claimUnprinted(fisCounter);
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return false;
    }
    // Nothing new, or another terminal is printing the same lines right now.
    if (taken.isEmpty())
        return true;
    // The lines are read again after the claim so that the printout sees them as they now stand.
    m_bill.ReloadLines();
    // With the department's printing off, the claimed lines stay claimed and count as handled.
    if (departmentSetting(QStringLiteral("Adisyonu Yazdir"), QStringLiteral("1")) !=
        QLatin1String("1"))
        return true;
    const Outcome out = printLayout(checkPrinter());
    try {
        if (!out.ok) {
            // A failed print gives the claimed lines back, so the next interim check prints them
            // again.
            claims.releaseUnprinted(fisCounter, taken);
            m_bill.ReloadLines();
            m_sys.messages().ReportError(out.error);
            return false;
        }
        if (out.job != 0)
            claims.record(out.job, fisCounter, taken, LineClaims::Document::InterimCheck);
    } catch (const DbError& e) {
        // An error after a print that went out is reported, yet the result stays true because the
        // document was printed or queued.
        m_sys.messages().ReportError(e.message());
    }
    return true;
}

bool CheckPrinting::SendAndFinish()
{
    if (!m_bill.hasCheck() || m_bill.RefuseIfClosed())
        return false;
    // A line another terminal adds between the dispatch and the close goes
    // out with another round: a check is never closed with a line the
    // kitchen did not get.
    for (int round = 0; round < 3; ++round) {
        if (!dispatchOrders(true))
            return false;
        m_bill.MergeEqualLines();
        m_bill.RecalcTotals();
        switch (closeCheck()) {
        case Close::Closed:
            PrintCheck();
            return true;
        case Close::NewLines:
            continue;
        case Close::Refused:
            return false;
        }
    }
    m_bill.ShowNotice(newLinesText());
    return false;
}

bool CheckPrinting::SendBeforeClose()
{
    if (!m_bill.hasCheck() || !dispatchOrders(true))
        return false;
    m_bill.MergeEqualLines();
    m_bill.RecalcTotals();
    return true;
}

void CheckPrinting::fillLimits()
{
    TNorvaneDB& db = m_sys.DB();
    const CheckRow& check = m_bill.check();
    const double total = check.value(QStringLiteral("TOPLAM")).toDouble();
    QVariantMap limits;
    if (check.text(QStringLiteral("TUR")).trimmed() != QLatin1String("SATIS")) {
        const QVariant account = check.value(QStringLiteral("MUSTERIID"));
        const double limit =
            db.scalar(QStringLiteral("SELECT KLIMITI FROM CARI WHERE CARIID=?"), {account})
                .toDouble();
        const double balance = db.scalar(QStringLiteral("SELECT COALESCE(SUM(BORC),0)-"
                                                        "COALESCE(SUM(ALACAK),0) FROM CARIISLEM "
                                                        "WHERE CARIID=?"),
                                         {account})
                                   .toDouble();
        // The credit limit less the open balance (debits minus credits) less this check: limit
        // 1000, balance 300 and total 150 give 550.
        limits.insert(QStringLiteral("OTICKET2"), limit - balance - total);
        // The value of this check's lines whose stock item has ODENMEZ=1; the other branch does
        // not set this field.
        limits.insert(QStringLiteral("OTICKET3"),
                      db.scalar(QStringLiteral("SELECT SUM(A.ADET*A.BIRIMFIYAT) FROM ADSSATIR A "
                                               "JOIN STOK S ON S.STOKID=A.STOKID WHERE "
                                               "S.ODENMEZ=1 AND A.FISCOUNTER=?"),
                                {m_bill.fisCounter()})
                          .toDouble());
    } else {
        // The stay number of the guest; an empty or odd one finds no stay.
        const qint64 stay = check.text(QStringLiteral("MUSTERIKODU")).trimmed().toLongLong();
        const double limit =
            db.scalar(QStringLiteral("SELECT HLIMITI FROM CIN WHERE KNO=?"), {stay}).toDouble();
        const double spent = db.scalar(QStringLiteral("SELECT COALESCE(SUM(BORC),0) FROM "
                                                      "FOLYOISL WHERE FOLYONO=?"),
                                       {stay})
                                 .toDouble();
        // The stay's limit less its folio debits less this check's total.
        limits.insert(QStringLiteral("OTICKET2"), limit - spent - total);
    }
    m_bill.UpdateCheck(limits);
}

bool CheckPrinting::FinishCheck()
{
    if (!m_bill.hasCheck())
        return false;
    switch (closeCheck()) {
    case Close::Closed:
        PrintCheck();
        return true;
    case Close::NewLines:
        m_bill.ShowNotice(newLinesText());
        return false;
    case Close::Refused:
        break;
    }
    return false;
}

CheckPrinting::Close CheckPrinting::closeCheck()
{
    TNorvaneDB& db = m_sys.DB();
    try {
        Transaction tx(db);
        if (m_sys.config().readSwitch(QStringLiteral("Siparis"),
                                      QStringLiteral("Siparis Cıktıları Verilsin"),
                                      QStringLiteral("0"))) {
            // Holds the check: a line added from now on finds it closed, and
            // one added a moment ago is counted here.
            db.execute(
                QStringLiteral("UPDATE ADISYON SET FISCOUNTER=FISCOUNTER WHERE FISCOUNTER=?"),
                {m_bill.fisCounter()});
            // A line with SIP empty or 0 has not gone to the kitchen yet; finding one undoes the
            // hold and reloads the lines so the screen shows them.
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND "
                                         "COALESCE(SIP,0)=0"),
                          {m_bill.fisCounter()})
                    .toLongLong() > 0) {
                tx.rollback();
                m_bill.ReloadLines();
                return Close::NewLines;
            }
        }
        // A close that CheckModule refuses returns without commit, and fillLimits is never
        // reached.
        if (!m_bill.CloseCheck())
            return Close::Refused;
        fillLimits();
        tx.commit();
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        // The check is read again so that m_bill agrees with the database after the failed unit.
        m_bill.ReloadCheck();
        return Close::Refused;
    }
    return Close::Closed;
}

CheckPrinting::Outcome CheckPrinting::printLayout(const QString& printer, const QString& layout,
                                                  bool direct)
{
    m_reportValues.printerName = printer;
    DesignedReports reports(m_sys, m_reportValues);
    const QList<TemplateData> data = {CheckDocumentData::master(m_bill),
                                      CheckDocumentData::lines(m_sys.DB(), m_bill.fisCounter())};
    // Any value but "0" prints straight to the printer; a caller can force a direct print whatever
    // the setting says.
    direct = direct || departmentSetting(QStringLiteral("Adisyonu Direkt Yazdir F.R."),
                                         QStringLiteral("1")) != QLatin1String("0");
    // The check goes to the department's check printer (or the report
    // window), whatever printer other documents are sent to.
    const DesignedReportResult result = reports.PrintDesignedReport(layout, data, direct);
    Outcome out;
    // Only the first queue job is kept; printNewLines records the claimed lines against it.
    out.job = result.jobs.isEmpty() ? 0 : result.jobs.first();
    // A job the queue holds is not lost: it was printed by another terminal
    // a moment ago, is being printed by one, or waits for its printer (whose
    // failure the queue has told the waiter). It is not printed again here.
    out.ok = result.ok() || out.job != 0;
    if (!out.ok)
        out.error =
            result.error.isEmpty() ? QStringLiteral("Adisyon yazdırılamadı.") : result.error;
    return out;
}

bool CheckPrinting::PrintAgain()
{
    if (!m_bill.isClosed())
        return false;
    try {
        Transaction tx(m_sys.DB());
        // The limit figures are written again in their own unit of work before the print; a
        // database failure reloads the check and prints nothing.
        fillLimits();
        tx.commit();
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        m_bill.ReloadCheck();
        return false;
    }
    return PrintCheck();
}

bool CheckPrinting::PrintCopy(const QString& layout)
{
    if (!m_bill.isClosed())
        return false;
    try {
        // An outlet without `layout` falls back to the check's own print; a copy through `layout`
        // always prints directly.
        if (DesignedReports(m_sys, m_reportValues).findLayout(layout).isEmpty())
            return PrintCheck();
        const Outcome out = printLayout(checkPrinter(), layout, true);
        if (out.ok)
            return true;
        m_sys.messages().ShowInfo(out.error);
    } catch (const DbError& e) {
        m_sys.messages().ShowInfo(e.message());
    }
    return false;
}

bool CheckPrinting::PrintCheck()
{
    if (!m_bill.hasCheck())
        return false;
    try {
        m_bill.ReloadLines();
        // With the department's printing off, the print counts as done.
        if (departmentSetting(QStringLiteral("Adisyonu Yazdir"), QStringLiteral("1")) !=
            QLatin1String("1"))
            return true;
        const QString printer = checkPrinter();
        QString error;
        // The switch defaults to "1", the designed layout; only "0" selects the text template
        // through OutputRouter.
        if (m_sys.config().ReadConfig(QStringLiteral("Yazdir"),
                                      QStringLiteral("Adisyon Cıktısında FR3 Kullan"),
                                      QStringLiteral("1")) != QLatin1String("0")) {
            // printLayout sets an error only when the document was neither printed nor queued, so
            // a queued job counts as success here.
            error = printLayout(printer).error;
        } else {
            OutputRouter router(m_sys);
            if (!router.PrintTemplate(checkTemplate(), CheckDocumentData::master(m_bill),
                                      CheckDocumentData::lines(m_sys.DB(), m_bill.fisCounter()),
                                      printer))
                error = router.lastError();
        }
        if (error.isEmpty())
            return true;
        m_sys.messages().ShowInfo(error);
    } catch (const DbError& e) {
        m_sys.messages().ShowInfo(e.message());
    } catch (const NoAnswerError&) {
        // The NoAnswerError is rethrown to the caller rather than shown as a print failure.
        throw; // a question nobody answers is not a failed print
    } catch (const std::exception& e) {
        m_sys.messages().ShowInfo(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace kavro
