#include "terminal/checkreprint.h"

#include "bill/checkmodule.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "terminal/checkprinting.h"

namespace kavro {

namespace {

const QString kRed = QStringLiteral("red");

} // namespace

CheckReprint::CheckReprint(TFSDM& sys, TerminalState& state, TFDM& bill, CheckPrinting& printing)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
    , m_printing(printing)
{
}

CheckReprint::Outcome CheckReprint::ByCard(const QString& cardNo)
{
    TNorvaneDB& db = m_sys.DB();
    const QString card = cardNo.trimmed();
    // A guest in house by his card, else an account card; the column that
    // names the holder on a check follows from which one it is.
    QString holderColumn;
    QVariant holder;
    if (!card.isEmpty()) {
        holder = db.scalar(QStringLiteral("SELECT R.KNO FROM REZKISI R JOIN CIN C ON C.KNO=R.KNO "
                                          "WHERE R.MKARTNO=?"),
                           {card});
        holderColumn = QStringLiteral("MKNO");
        if (holder.isNull()) {
            holder = db.scalar(QStringLiteral("SELECT CARIID FROM CARI WHERE KARTNO=?"), {card});
            holderColumn = QStringLiteral("MUSTERIID");
        }
    }
    if (holder.isNull()) {
        m_bill.ShowNotice(wrongCardText(), false, 20, kRed);
        return Outcome::WrongCard;
    }
    // A check and its reversal share a receipt number: the later one is
    // the one the guest has in hand.
    const SqlResult last = db.query(
        QStringLiteral("SELECT FISCOUNTER,MASANO FROM ADISYON WHERE %1=? AND DEPKODU=? AND "
                       "FISNO=(SELECT MAX(FISNO) FROM ADISYON WHERE %1=? AND DEPKODU=?) "
                       "ORDER BY FISCOUNTER DESC")
                .arg(holderColumn) +
            db.dialect().limit(1),
        {holder, m_state.departmentCode, holder, m_state.departmentCode});
    if (last.rows().isEmpty())
        return Outcome::NoCheck;
    if (!last.rows().value(0).value(1).toString().startsWith(QLatin1Char('Z'))) {
        m_bill.ShowNotice(stillOpenText(), false, 20, kRed);
        return Outcome::StillOpen;
    }
    if (!m_bill.OpenCheck(QString(), last.rows().value(0).value(0).toLongLong()))
        return Outcome::Failed;
    const bool printed = m_printing.PrintAgain();
    m_bill.ReleaseCheck();
    return printed ? Outcome::Printed : Outcome::Failed;
}

bool CheckReprint::ClosedCopy()
{
    if (!m_bill.isClosed())
        return false;
    const bool printed = m_printing.PrintCopy(copyLayout());
    m_bill.ReleaseCheck();
    return printed;
}

} // namespace kavro
