/*
 * Posts the payment of a check into folios, the account ledger and the check row. close() closes
 * the check through the bill module and refuses when unsent lines turned up. post() rebuilds the
 * totals from per-group sums and refuses if they differ from the request. It then routes the open
 * part to the stay's folio (TUR SATIS) or through the staff rules, and cash and card to the cash
 * folio. Finally it writes the paid amounts and balances to the check row and marks every line
 * printed. Every refusal is a UserRefusal carrying the user's message.
 */
#include "bill/paymentposting.h"

#include "bill/cashposting.h"
#include "bill/checkmodule.h"
#include "bill/checktotals.h"
#include "bill/guestlimit.h"
#include "data/configstore.h"
#include "data/norvanedb.h"
#include "data/sessionvalues.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/userrefusal.h"

#include <QDateTime>

#include <algorithm>

namespace kavro {

namespace {

const QString kSatis = QStringLiteral("SATIS");

// The bucket sums come from the database as integer millionths and are read back into Decimal this
// way.
Decimal units(const QVariant& v)
{
    return Decimal::fromUnits(v.toLongLong());
}

// Amounts stored as floating point; a SUM over no rows gives a null value, which reads as 0.
Decimal amountOf(const QVariant& v)
{
    return Decimal::fromDouble(v.toDouble());
}

} // namespace

// What every row of one payment shares, read from the closed check.
struct PaymentPosting::Context
{
    qint64 fisCounter = 0;
    QString kind;       // TUR
    qint64 stay = 0;    // MKNO
    QString person;     // FKISINO
    qint64 account = 0; // MUSTERIID
    QString department;
    QString departmentName; // YETKILI: its first ten characters
    QString receipt;        // ENO: FISNO
    QDate date;             // the programme date
    QString time;           // KSAATI
    QString currency;
    int decimals = 2;
    // Indexes into this list are shared with the parts that FolioPosting::spread returns for it.
    QList<RevenueBucket> buckets;
    Decimal gross;
};

PaymentPosting::PaymentPosting(TFSDM& sys, TerminalState& state, TFDM& bill)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
    , m_db(sys.DB())
{
}

bool PaymentPosting::isWastage(const QString& kind)
{
    const QString k = kind.trimmed().toUpper();
    return k == QLatin1String("ZAYII") || k == QLatin1String("ZAYI");
}

QList<RevenueBucket> PaymentPosting::buckets(qint64 fisCounter)
{
    // Sums as integer millionths, exact whatever the engine's floating point
    // does; the group is the product's, and only a group that exists counts.
    static const QString sql = QStringLiteral(
        "SELECT G.KODU,CASE WHEN S.ODENMEZ=1 THEN 1 ELSE 0 END AS FREE,"
        "CAST(SUM(ROUND(A.ADET*A.BIRIMFIYAT*1000000)) AS BIGINT),"
        "CAST(SUM(ROUND(A.ADET*A.BIRIMFIYAT*COALESCE(A.INDORAN,0)*1000000)) AS BIGINT) "
        "FROM ADSSATIR A LEFT JOIN STOK S ON S.STOKID=A.STOKID "
        "LEFT JOIN GELIRGRUP G ON G.KODU=S.GGRUP WHERE A.FISCOUNTER=? "
        "GROUP BY G.KODU,CASE WHEN S.ODENMEZ=1 THEN 1 ELSE 0 END ORDER BY 1,2");
    const SqlResult r = m_db.query(sql, {fisCounter});
    QList<RevenueBucket> out;
    // One row per revenue group code and free flag. Lines whose product has no existing group fall
    // into the null-group row, which reads as an empty string.
    for (int i = 0; i < r.size(); ++i) {
        RevenueBucket b;
        b.group = r.value(i, 0).toString();
        b.free = r.value(i, 1).toInt() == 1;
        b.gross = units(r.value(i, 2));
        b.discounts = units(r.value(i, 3));
        out << b;
    }
    // The lines without a group last, so that the rounding remainder sits
    // on a posted row.
    std::stable_partition(out.begin(), out.end(),
                          [](const RevenueBucket& b) { return !b.group.isEmpty(); });
    return out;
}

std::optional<qint64> PaymentPosting::cashFolio()
{
    // The cash folio is the stay in the cash pseudo-room, and the first row found is used. No row
    // makes postCash refuse.
    const SqlResult r =
        m_db.query(QStringLiteral("SELECT KNO FROM CIN WHERE ODANO=?"), {PaymentPayer::cashRoom()});
    if (r.isEmpty())
        return std::nullopt;
    return r.value(0, 0).toLongLong();
}

bool PaymentPosting::departmentExists(const QString& code)
{
    return !m_db.query(QStringLiteral("SELECT KODU FROM DEPART WHERE KODU=?"), {code}).isEmpty();
}

Decimal PaymentPosting::guestSpent(qint64 stay)
{
    // Folio charges of the stay, leaving out rows with KISINO 'A'; an empty sum counts as 0.
    return amountOf(m_db.scalar(
        QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO=? AND KISINO<>'A'"), {stay}));
}

StaffPosting::Figures PaymentPosting::staffFigures(qint64 accountId, const QString& kind,
                                                   const QList<RevenueBucket>& buckets,
                                                   Decimal open, const PaymentRequest& request)
{
    StaffPosting::Figures f;
    // The open amount is spread over the buckets, and each part goes to the free or the payable
    // figure by its bucket's flag.
    const QList<Decimal> parts = FolioPosting::spread(buckets, open, m_sys.options().localDecimals);
    for (int i = 0; i < buckets.size(); ++i)
        (buckets[i].free ? f.free : f.payable) += parts[i];
    f.balance = amountOf(m_db.scalar(
        QStringLiteral("SELECT SUM(BORC)-SUM(ALACAK) FROM CARIISLEM WHERE CARIID=?"), {accountId}));
    f.folio = amountOf(
        m_db.scalar(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE CARIID=?"), {accountId}));
    f.limit = request.guestLimit;
    f.upperLimit = request.guestMaximum;
    f.accountOnly = m_sys.config().readSwitch(QStringLiteral("Personel"),
                                              QStringLiteral("Personeli Sadece Cariye Isle"),
                                              QStringLiteral("0"));
    f.wastage = isWastage(kind);
    f.negative = request.total.isNegative();
    return f;
}

void PaymentPosting::close(bool heldLines)
{
    // No check, an already closed check and a failed CloseCheck all give the same refusal, and
    // CloseCheck runs only on an open check. With heldLines, any line still unsent after the close
    // refuses as well.
    if (!m_bill.hasCheck() || m_bill.isClosed() || !m_bill.CloseCheck())
        throw UserRefusal(closedText());
    // The close holds the check row: a line another terminal adds now finds
    // it closed, and one added a moment ago is counted here.
    if (heldLines &&
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND "
                                   "COALESCE(SIP,0)=0"),
                    {m_bill.fisCounter()})
                .toLongLong() > 0)
        throw UserRefusal(
            QStringLiteral("Adisyona Gönderilmemiş Ürün Eklendi; Adisyon Kapatılmadı."));
}

void PaymentPosting::post(const PaymentRequest& request)
{
    const CheckRow& check = m_bill.check();
    Context c;
    c.fisCounter = check.fisCounter();
    c.kind = check.text(QStringLiteral("TUR")).trimmed();
    c.stay = check.value(QStringLiteral("MKNO")).toLongLong();
    c.person = check.text(QStringLiteral("FKISINO")).trimmed();
    // An empty person becomes "1", the value accounts use.
    if (c.person.isEmpty())
        c.person = QStringLiteral("1");
    c.account = check.value(QStringLiteral("MUSTERIID")).toLongLong();
    c.department = check.departmentCode();
    c.departmentName =
        m_db.scalar(QStringLiteral("SELECT ADI FROM DEPART WHERE KODU=?"), {c.department})
            .toString()
            .left(10);
    c.receipt = check.text(QStringLiteral("FISNO"));
    c.date = m_sys.programDate();
    const QDateTime closedAt = check.value(QStringLiteral("KSAATI")).toDateTime();
    // Without a valid close time on the check row, the terminal's current time is used; only the
    // time of day is kept.
    c.time = (closedAt.isValid() ? closedAt : m_state.now()).toString(QStringLiteral("HH:mm:ss"));
    c.currency = m_sys.session().localCurrency;
    c.decimals = m_sys.options().localDecimals;
    // Read after the close, so a line added just before it is counted.
    c.buckets = buckets(c.fisCounter);

    // The check as it stands now that it is held must be the one the split
    // was made for: a line added at another terminal since then changes it.
    CheckTotals::Inputs in;
    for (const RevenueBucket& b : c.buckets) {
        in.grossSum += b.gross;
        in.lineDiscountSum += b.discounts;
    }
    c.gross = in.grossSum;
    in.discountRate = check.amount(QStringLiteral("INDORAN"));
    in.serviceRate = check.amount(QStringLiteral("SERVISORAN"));
    in.previousService = check.amount(QStringLiteral("SERVISTUTAR"));
    // Three things must hold. The recomputed total and the TOPLAM on the check must both equal the
    // request's total, and unless it is a reversal, cash plus card plus open must add up to it.
    // Example: total 100.00 with 60 cash and 40 open passes, while 60 cash and 30 open is refused.
    const Decimal total = CheckTotals::compute(in, c.decimals).total;
    // A reversal mirrors what the original posted, which for a check closed
    // without payment is nothing.
    if (total != request.total || check.amount(QStringLiteral("TOPLAM")) != request.total ||
        (!request.reversal && request.cash + request.card + request.open != request.total))
        throw UserRefusal(sumText());

    // A SATIS check posts its open part to the stay's folio; any other kind goes through the staff
    // rules.
    if (c.kind == kSatis)
        postRoom(c, request);
    else
        postStaff(c, request);
    // Each posting function returns early by itself when its open part or the total is zero.
    if (!request.cash.isZero() || !request.card.isZero())
        postCash(c, request);
    // Written after the postings, so the folio spending stored on the check includes the rows just
    // written.
    writeBalances(c, request);
    // The final check prints every line.
    m_db.execute(QStringLiteral("UPDATE ADSSATIR SET YAZ=1 WHERE FISCOUNTER=?"), {c.fisCounter});
}

void PaymentPosting::writeFolioRows(const Context& c, const QList<FolioRow>& rows)
{
    static const QString sql = QStringLiteral(
        "INSERT INTO FOLYOISL (CARIID,GELIRGRUBU,FOLYONO,ILKKNO,DEPT,BORC,DOVIZTUTAR,DOVIZKODU,"
        "INDTUTAR,IADE,TARIH,ADISYON,KISINO,SAAT,YIYECEK,ICECEK,YETKILI,ENO) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,?,?)");
    for (const FolioRow& row : rows) {
        m_db.execute(sql,
                     {row.accountId != 0 ? QVariant(row.accountId) : QVariant(),
                      row.group.isEmpty() ? QVariant() : QVariant(row.group), row.folio, row.folio,
                      row.department, row.amount.toDouble(), row.amount.toDouble(), c.currency,
                      row.discounts.toDouble(), row.isReturn ? QStringLiteral("E") : QString(),
                      c.date, c.fisCounter, row.person, c.time, c.departmentName, c.receipt});
    }
}

void PaymentPosting::postRoom(const Context& c, const PaymentRequest& r)
{
    // A guest above his maximum is refused here too: the warning was shown
    // before, with no transaction open.
    if (r.guestLimitOn && !r.reversal && r.total > Decimal() &&
        m_bill.check().text(QStringLiteral("MODANO")).trimmed() != PaymentPayer::cashRoom()) {
        const GuestLimit::Verdict v =
            GuestLimit::check(r.total, guestSpent(c.stay), r.guestLimit, r.guestMaximum);
        if (v.refused)
            throw UserRefusal(v.text);
    }
    // With nothing left open there is nothing for the folio; the limit check above has still run.
    if (r.open.isZero() || r.total.isZero())
        return;
    // Whatever an earlier run posted for this check on this date goes first.
    m_db.execute(QStringLiteral("DELETE FROM FOLYOISL WHERE ADISYON=? AND TARIH=?"),
                 {c.fisCounter, c.date});
    // base carries the folio, department and person every row shares; revenueRows builds the rows
    // from it for the groups withGroup picks.
    FolioRow base;
    base.folio = c.stay;
    base.department = c.department;
    base.person = c.person;
    const QList<RevenueBucket> groups = FolioPosting::byGroup(c.buckets);
    writeFolioRows(c, FolioPosting::revenueRows(groups, FolioPosting::withGroup(groups), r.open,
                                                r.total, c.decimals, base));
}

void PaymentPosting::postStaff(const Context& c, const PaymentRequest& r)
{
    if (r.open.isZero() || r.total.isZero())
        return;
    // A reversal keeps the route given in the request; otherwise the route is decided again from
    // fresh figures.
    StaffRoute route = r.staffRoute;
    if (!r.reversal) {
        // The figures again, now that the check is held: what was decided
        // before must still hold.
        const StaffPosting::Decision d =
            StaffPosting::decide(staffFigures(c.account, c.kind, c.buckets, r.open, r));
        if (d.outcome == StaffPosting::Outcome::Refuse)
            throw UserRefusal(d.text);
        // An Ask outcome passes only when staffAsked is set in the request.
        if (d.outcome == StaffPosting::Outcome::Ask && !r.staffAsked)
            throw UserRefusal(StaffPosting::declinedText());
        route = d.route;
    }
    if (route.payableToAccount) {
        // One CARIISL row per bucket picked by withGroup(..., false), with its spread part as both
        // BORC and DBORC.
        const QList<Decimal> parts = FolioPosting::spread(c.buckets, r.open, c.decimals);
        static const QString sql = QStringLiteral(
            "INSERT INTO CARIISL (GGRUBU,CARIID,CARIID2,DEPT,ALACAK,DALACAK,BORC,DBORC,TARIH,"
            "ADISYONID,KYAPAN,EVRAKNO) VALUES (?,?,-3,?,0,0,?,?,?,?,?,?)");
        for (int i : FolioPosting::withGroup(c.buckets, false)) {
            m_db.execute(sql, {c.buckets[i].group, c.account, c.department, parts[i].toDouble(),
                               parts[i].toDouble(), c.date, c.fisCounter, m_state.workingWaiter(),
                               c.receipt});
        }
    }
    QList<int> toFolio;
    for (int i : FolioPosting::withGroup(c.buckets)) {
        // A free bucket goes to the folio by freeToFolio, a payable one by payableToFolio.
        if (c.buckets[i].free ? route.freeToFolio : route.payableToFolio)
            toFolio << i;
    }
    if (toFolio.isEmpty())
        return;
    // toLongLong gives 0 for empty or non-numeric text, and that refuses.
    const qint64 staffFolio = m_state.staffFolioStay.trimmed().toLongLong();
    if (staffFolio == 0)
        throw UserRefusal(staffFolioText());
    FolioRow base;
    base.folio = staffFolio;
    base.department = c.department;
    base.accountId = c.account;
    base.person = QStringLiteral("1");
    writeFolioRows(
        c, FolioPosting::revenueRows(c.buckets, toFolio, r.open, r.total, c.decimals, base));
}

void PaymentPosting::postCash(const Context& c, const PaymentRequest& r)
{
    const std::optional<qint64> folio = cashFolio();
    if (!folio)
        throw UserRefusal(CashPosting::missingCashFolioText());
    // An empty card kind falls back to the default card department, the same choice writeBalances
    // stores as KKTURU.
    const QString cardDepartment = r.cardKind.isEmpty() ? r.defaultCardDepartment : r.cardKind;
    // Both department checks come before the delete, so a refusal here leaves the cash folio rows
    // as they were.
    if (!r.cash.isZero() && !departmentExists(r.cashDepartment))
        throw UserRefusal(CashPosting::missingCashDepartmentText());
    if (!r.card.isZero() && !departmentExists(cardDepartment))
        throw UserRefusal(CashPosting::missingCardDepartmentText());
    // Deleted and written for the same date: the programme date.
    m_db.execute(QStringLiteral("DELETE FROM FOLYOISL WHERE FOLYONO=? AND TARIH=? AND ADISYON=?"),
                 {*folio, c.date, c.fisCounter});
    CashPosting::Input in;
    in.buckets = FolioPosting::byGroup(c.buckets);
    in.total = r.total;
    in.cash = r.cash;
    in.card = r.card;
    in.gross = c.gross;
    in.cashFolio = *folio;
    in.checkDepartment = c.department;
    in.cashDepartment = r.cashDepartment;
    in.cardDepartment = cardDepartment;
    in.person = c.person;
    in.decimals = c.decimals;
    writeFolioRows(c, CashPosting::rows(in));
}

void PaymentPosting::writeBalances(const Context& c, const PaymentRequest& r)
{
    QVariantMap fields;
    fields.insert(QStringLiteral("ONAKIT"), r.cash.toDouble());
    fields.insert(QStringLiteral("OKK"), r.card.toDouble());
    fields.insert(QStringLiteral("OACIK"), r.open.toDouble());
    fields.insert(QStringLiteral("OTICKET"), 0.0);
    if (!r.amountInWords.isEmpty())
        fields.insert(QStringLiteral("FYAZIYLA"), r.amountInWords);
    if (!r.card.isZero())
        fields.insert(QStringLiteral("KKTURU"),
                      r.cardKind.isEmpty() ? r.defaultCardDepartment : r.cardKind);
    // A guest check stores the stay's folio spending. Any other check stores the account's folio
    // charges and, as PBAKIYE, its CARIISLEM debit minus credit.
    if (c.kind == kSatis) {
        fields.insert(QStringLiteral("MUSTERIBAKIYE"), guestSpent(c.stay).toDouble());
    } else {
        fields.insert(
            QStringLiteral("MUSTERIBAKIYE"),
            amountOf(m_db.scalar(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE CARIID=?"),
                                 {c.account}))
                .toDouble());
        fields.insert(QStringLiteral("PBAKIYE"),
                      amountOf(m_db.scalar(QStringLiteral("SELECT SUM(BORC)-SUM(ALACAK) FROM "
                                                          "CARIISLEM WHERE CARIID=?"),
                                           {c.account}))
                          .toDouble());
    }
    m_bill.UpdateCheck(fields);
}

} // namespace kavro
