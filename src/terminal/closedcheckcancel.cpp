#include "terminal/closedcheckcancel.h"

#include "bill/checkmodule.h"
#include "bill/happyhour.h"
#include "data/configstore.h"
#include "data/decimal.h"
#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"

#include <QHash>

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

bool ClosedCheckCancel::Prepare(const QString& givenReason)
{
    m_reason.clear();
    HappyHour::endManual(m_state);
    if (!m_bill.isClosed())
        return false;
    if (!guestStillIn()) {
        m_bill.ShowNotice(guestLeftText(), false, 20, QStringLiteral("maroon"));
        return false;
    }
    if (reversedAlready()) {
        m_bill.ShowNotice(reversedText(), false, 20, QStringLiteral("red"));
        m_bill.ReleaseCheck();
        return false;
    }
    const QString table = m_bill.check().tableNo();
    if (m_bill.ShowNotice(table + questionSuffix(), true, 20, QStringLiteral("red")) != 1) {
        m_bill.ReleaseCheck();
        return false;
    }
    return chooseReason(givenReason);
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

bool ClosedCheckCancel::reversedAlready()
{
    // Asked before the question, so the waiter does not confirm what cannot
    // be done; the reversal refuses a second one again under its record's
    // key. A check and its negative copy share the department and the
    // receipt number, also where the copy was made before the record
    // existed: a check with a copy, or the copy itself, shows a negative sum
    // among the checks of its number. The sums are exact, so a fraction
    // of a unit counts.
    TNorvaneDB& db = m_sys.DB();
    const qint64 check = m_bill.fisCounter();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADSIPTAL WHERE FISCOUNTER=? OR "
                                 "YENIFISCOUNTER=?"),
                  {check, check})
            .toLongLong() > 0)
        return true;
    const QVariant receipt = m_bill.check().value(QStringLiteral("FISNO"));
    QHash<qint64, Decimal> sums;
    const auto add = [&sums](const QVariantList& r) {
        sums[r.value(0).toLongLong()] += Decimal::fromDouble(r.value(1).toDouble());
    };
    if (receipt.isNull() || receipt.toLongLong() == 0)
        db.forEachRow(QStringLiteral("SELECT FISCOUNTER,ADET FROM ADSSATIR WHERE FISCOUNTER=?"),
                      {check}, add);
    else
        db.forEachRow(QStringLiteral("SELECT L.FISCOUNTER,L.ADET FROM ADISYON A JOIN ADSSATIR L "
                                     "ON L.FISCOUNTER=A.FISCOUNTER WHERE A.DEPKODU=? AND "
                                     "A.FISNO=? AND SUBSTR(COALESCE(A.MASANO,''),1,1)='Z'"),
                      {m_bill.check().departmentCode(), receipt.toLongLong()}, add);
    for (const Decimal& sum : std::as_const(sums)) {
        if (sum < Decimal())
            return true;
    }
    return false;
}

QStringList ClosedCheckCancel::reasons(TFSDM& sys)
{
    // The first read writes the default.
    sys.config().ReadConfig(kReasons, QStringLiteral("Adisyon İptal Sebebi"),
                            QStringLiteral("Misafir Itirazı"));
    QStringList out;
    sys.DB().forEachRow(
        QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR=? ORDER BY CONFIGID"),
        {kReasons}, [&out](const QVariantList& row) { out << row.value(0).toString(); });
    return out;
}

bool ClosedCheckCancel::chooseReason(const QString& givenReason)
{
    const QStringList list = reasons(m_sys);
    if (!givenReason.isEmpty()) {
        if (!list.contains(givenReason))
            return false;
        m_reason = givenReason;
        return true;
    }
    Interaction* ui = m_sys.interaction();
    if (list.isEmpty() || !ui)
        return true;
    const std::optional<int> chosen = ui->chooseItem(reasonCaption(), list, -1);
    if (!chosen)
        return false;
    m_reason = list.value(*chosen);
    return true;
}

} // namespace kavro
