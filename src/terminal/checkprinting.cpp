#include "terminal/checkprinting.h"

#include "bill/checkdocumentdata.h"
#include "bill/checkmodule.h"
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

QString CheckPrinting::departmentSetting(const QString& key, const QString& defaultValue) const
{
    // These keys live in a section named after the department.
    return m_sys.config().ReadConfig(m_state.departmentName + QStringLiteral("Adisyon"), key,
                                     defaultValue);
}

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
    m_bill.ReloadLines();
    for (int i = m_bill.lineCount() - 1; i >= 0; --i) {
        const CheckLine& line = m_bill.lines().at(i);
        if (!line.printed && !line.isComment() && line.quantity.roundedToEvenInteger() == 0)
            m_bill.DeleteLine(i);
    }
}

bool CheckPrinting::dispatchOrders()
{
    return OrderDispatch(m_sys, m_bill).DispatchOrders();
}

bool CheckPrinting::InterimCheck()
{
    if (!m_bill.hasCheck())
        return false;
    dropEmptyLines();
    m_bill.RecalcTotals();
    if (!dispatchOrders())
        return false; // the check stays current, its lines as they were
    m_bill.MergeEqualLines();

    if (m_sys.config().readSwitch(QStringLiteral("Adisyon"),
                                  QStringLiteral("Adisyonu Yazdırıp Masaya Bırak"),
                                  QStringLiteral("1"))) {
        const qint64 fisCounter = m_bill.fisCounter();
        QList<qint64> unprinted;
        try {
            const SqlResult rows = m_sys.DB().query(
                QStringLiteral("SELECT COUNTER FROM ADSSATIR WHERE COALESCE(YAZ,0)=0 AND "
                               "FISCOUNTER=? ORDER BY COUNTER"),
                {fisCounter});
            for (int i = 0; i < rows.size(); ++i)
                unprinted << rows.value(i, 0).toLongLong();
        } catch (const DbError& e) {
            m_sys.messages().ReportError(e.message());
            return false;
        }
        if (!unprinted.isEmpty()) {
            m_bill.ReloadLines();
            if (departmentSetting(QStringLiteral("Adisyonu Yazdir"), QStringLiteral("1")) ==
                QLatin1String("1")) {
                const QString error = printLayout(checkPrinter());
                if (!error.isEmpty()) {
                    m_sys.messages().ReportError(error);
                    return false;
                }
            }
            // Only the lines that were on the printout count as printed.
            try {
                Transaction tx(m_sys.DB());
                QVariantList params;
                for (qint64 id : unprinted)
                    params << id;
                m_sys.DB().execute(QStringLiteral("UPDATE ADSSATIR SET YAZ=1 WHERE COUNTER IN (") +
                                       CheckDocumentData::placeholders(unprinted.size()) +
                                       QLatin1Char(')'),
                                   params);
                m_sys.DB().execute(QStringLiteral("UPDATE ADISYON SET YAZCOUNT=COALESCE(YAZCOUNT,"
                                                  "0)+? WHERE FISCOUNTER=?"),
                                   {qint64(unprinted.size()), fisCounter});
                tx.commit();
            } catch (const DbError& e) {
                m_sys.messages().ReportError(e.message());
            }
        }
    }
    m_bill.ReleaseCheck();
    return true;
}

bool CheckPrinting::SendAndFinish()
{
    if (!m_bill.hasCheck() || m_bill.RefuseIfClosed())
        return false;
    if (!dispatchOrders())
        return false;
    m_bill.MergeEqualLines();
    m_bill.RecalcTotals();
    return FinishCheck();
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
        limits.insert(QStringLiteral("OTICKET2"), limit - balance - total);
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
        limits.insert(QStringLiteral("OTICKET2"), limit - spent - total);
    }
    m_bill.UpdateCheck(limits);
}

bool CheckPrinting::FinishCheck()
{
    if (!m_bill.hasCheck())
        return false;
    try {
        Transaction tx(m_sys.DB());
        if (!m_bill.CloseCheck())
            return false;
        fillLimits();
        tx.commit();
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        m_bill.ReloadCheck();
        return false;
    }
    PrintCheck();
    return true;
}

QString CheckPrinting::printLayout(const QString& printer)
{
    m_reportValues.printerName = printer;
    DesignedReports reports(m_sys, m_reportValues);
    const QList<TemplateData> data = {CheckDocumentData::master(m_bill),
                                      CheckDocumentData::lines(m_sys.DB(), m_bill.fisCounter())};
    const bool direct = departmentSetting(QStringLiteral("Adisyonu Direkt Yazdir F.R."),
                                          QStringLiteral("1")) != QLatin1String("0");
    // The check goes to the department's check printer (or the report
    // window), whatever printer other documents are sent to.
    const DesignedReportResult result = reports.PrintDesignedReport(checkLayout(), data, direct);
    if (result.ok())
        return {};
    return result.error.isEmpty() ? QStringLiteral("Adisyon yazdırılamadı.") : result.error;
}

bool CheckPrinting::PrintCheck()
{
    if (!m_bill.hasCheck())
        return false;
    try {
        m_bill.ReloadLines();
        if (departmentSetting(QStringLiteral("Adisyonu Yazdir"), QStringLiteral("1")) !=
            QLatin1String("1"))
            return true;
        const QString printer = checkPrinter();
        QString error;
        if (m_sys.config().ReadConfig(QStringLiteral("Yazdir"),
                                      QStringLiteral("Adisyon Cıktısında FR3 Kullan"),
                                      QStringLiteral("1")) != QLatin1String("0")) {
            error = printLayout(printer);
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
        throw; // a question nobody answers is not a failed print
    } catch (const std::exception& e) {
        m_sys.messages().ShowInfo(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace kavro
