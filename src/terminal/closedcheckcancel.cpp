#include "terminal/closedcheckcancel.h"

#include "bill/checkmodule.h"
#include "bill/happyhour.h"
#include "data/configstore.h"
#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"

namespace kavro {

namespace {

const QString kReasons = QStringLiteral("ADISYONIPTAL");

} // namespace

ClosedCheckCancel::ClosedCheckCancel(TFSDM& sys, TerminalState& state, TFDM& bill)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
{
}

bool ClosedCheckCancel::Recall(qint64 fisCounter)
{
    // The list offers only the department's closed checks; a number typed
    // past it must not reach another outlet's check or an open one.
    const bool listed =
        m_sys.DB()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER=? AND "
                                   "DEPKODU=? AND MASANO LIKE 'Z%'"),
                    {fisCounter, m_state.departmentCode})
            .toLongLong() > 0;
    if (!listed)
        return false;
    if (m_bill.hasCheck())
        m_bill.ReleaseCheck();
    return m_bill.OpenCheck(QString(), fisCounter);
}

bool ClosedCheckCancel::Prepare()
{
    HappyHour::endManual(m_state);
    if (!m_bill.isClosed())
        return false;
    if (!guestStillIn()) {
        m_bill.ShowNotice(guestLeftText(), false, 20, QStringLiteral("maroon"));
        return false;
    }
    if (isReversal()) {
        m_bill.ShowNotice(reversedText(), false, 20, QStringLiteral("red"));
        m_bill.ReleaseCheck();
        return false;
    }
    const QString table = m_bill.check().tableNo();
    if (m_bill.ShowNotice(table + questionSuffix(), true, 20, QStringLiteral("red")) != 1) {
        m_bill.ReleaseCheck();
        return false;
    }
    return chooseReason();
}

bool ClosedCheckCancel::guestStillIn()
{
    const CheckRow& check = m_bill.check();
    if (check.text(QStringLiteral("TUR")).trimmed() != QLatin1String("SATIS"))
        return true;
    return m_sys.DB()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM CIN WHERE KNO=?"),
                       {check.value(QStringLiteral("MKNO")).toLongLong()})
               .toLongLong() > 0;
}

bool ClosedCheckCancel::isReversal()
{
    // A negative copy, or a check that has one already: asked before the
    // question, so the waiter does not confirm what cannot be done. The
    // reversal itself refuses a second one again under its record's key.
    TNorvaneDB& db = m_sys.DB();
    const qint64 check = m_bill.fisCounter();
    return db.scalar(QStringLiteral("SELECT SUM(ADET) FROM ADSSATIR WHERE FISCOUNTER=?"), {check})
                   .toDouble() < 0 ||
           db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADSIPTAL WHERE FISCOUNTER=? OR "
                                    "YENIFISCOUNTER=?"),
                     {check, check})
                   .toLongLong() > 0;
}

bool ClosedCheckCancel::chooseReason()
{
    // The first read writes the default, so the list is never empty.
    m_sys.config().ReadConfig(kReasons, QStringLiteral("Adisyon İptal Sebebi"),
                              QStringLiteral("Misafir Itirazı"));
    QStringList reasons;
    m_sys.DB().forEachRow(
        QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR=? ORDER BY CONFIGID"),
        {kReasons}, [&reasons](const QVariantList& row) { reasons << row.value(0).toString(); });
    Interaction* ui = m_sys.interaction();
    if (reasons.isEmpty() || !ui)
        return true;
    return ui->chooseItem(reasonCaption(), reasons, -1).has_value();
}

} // namespace kavro
