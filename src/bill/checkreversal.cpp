/*
 * Reverses a closed check by first claiming it in ADSIPTAL, then copying its ADISYON row under a
 * new number and copying its lines with ADET negated and YAZ reset to 0. copy then makes the copy
 * current through the bill module, writes the negated payment columns with fresh times and
 * cashier, recalculates the totals, and builds a PaymentRequest from the caller's defaults with
 * the original's negated amounts. originalRoute reads the original's CARIISL and FOLYOISL postings
 * to decide where the reversal's postings go. The claim is committed before any copy is written.
 */
#include "bill/checkreversal.h"

#include "bill/checkmodule.h"
#include "bill/rowshape.h"
#include "data/counters.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/schema/schematables.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/transaction.h"
#include "data/userrefusal.h"

namespace kavro {

namespace {

// The columns of ADISYON but its key, from the table definition.
QString checkColumns()
{
    // Every column but the key FISCOUNTER, so the INSERT … SELECT into ADISYON can put the new
    // number in the key and copy the rest as it stands, whatever columns the table has.
    QStringList names;
    for (const ColumnDef& c : schema::checkTable().columns) {
        if (c.name != QLatin1String("FISCOUNTER"))
            names << c.name;
    }
    return names.join(QLatin1Char(','));
}

} // namespace

CheckReversal::CheckReversal(TFSDM& sys, TerminalState& state, TFDM& bill)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
{
}

// payableToAccount is true when any CARIISL row names the original check; folio is true when any
// FOLYOISL row for it has a non-null CARIID.
StaffRoute CheckReversal::originalRoute(qint64 original)
{
    TNorvaneDB& db = m_sys.DB();
    StaffRoute route;
    route.payableToAccount =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE ADISYONID=?"), {original})
            .toLongLong() > 0;
    const bool folio = db.scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ADISYON=? "
                                                "AND CARIID IS NOT NULL"),
                                 {original})
                           .toLongLong() > 0;
    // Products staff do not pay went to the staff folio unless the account
    // took everything; the payable ones went there only when the account
    // took nothing.
    route.freeToFolio = folio;
    // With both account and folio postings, freeToFolio is true and payableToFolio false. With
    // folio postings only, both are true. With neither, all three are false.
    route.payableToFolio = folio && !route.payableToAccount;
    return route;
}

PaymentRequest CheckReversal::copy(const PaymentRequest& defaults)
{
    if (!m_bill.hasCheck() || !m_bill.isClosed())
        throw UserRefusal(notClosedText());
    TNorvaneDB& db = m_sys.DB();
    const qint64 original = m_bill.fisCounter();
    // A check recorded as YENIFISCOUNTER is itself the copy made by an earlier reversal, so it is
    // refused with the same text.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADSIPTAL WHERE YENIFISCOUNTER=?"),
                  {original})
            .toLongLong() > 0)
        throw UserRefusal(reversedText());
    // The copy's number is drawn before the claim, because the claim records it.
    const qint64 copy = Counters::NextNumber(db, QStringLiteral("ADISYON"));
    const QDateTime now = m_state.now();
    // The cashier code is cut to the KASIYER column once and reused for the claim and for the
    // copy's KASIYER and YETKILIKODU.
    const QVariant cashier =
        RowShape::checks().fitted(QStringLiteral("KASIYER"), m_state.cashierCode);
    try {
        // The record first: a second reversal waits here for the first and
        // then finds the check taken.
        Transaction claim(db);
        db.execute(QStringLiteral("INSERT INTO ADSIPTAL (FISCOUNTER,YENIFISCOUNTER,TARIH,SAAT,"
                                  "KASIYER) VALUES (?,?,?,?,?)"),
                   {original, copy, m_sys.programDate(), now, cashier});
        claim.commit();
    } catch (const DbError& e) {
        // A unique violation on the claim means this check is already reversed and becomes a
        // refusal. Any other database error is rethrown so the caller's unit of work fails.
        if (e.isUniqueViolation())
            throw UserRefusal(reversedText());
        throw;
    }
    const QString columns = checkColumns();
    db.execute(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,%1) SELECT ?,%1 FROM ADISYON "
                              "WHERE FISCOUNTER=?")
                   .arg(columns),
               {copy, original});
    // Lines are copied in COUNTER order, so the copy keeps the order of entry. BIRIMFIYAT and
    // TUTAR are copied as they stand.
    db.execute(QStringLiteral(
                   "INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,"
                   "GARSONKODU,BARKOD,H,SIP,INDORAN,INDID,GGRUP,HHOUR) SELECT ?,STOKID,ACIKLAMA,"
                   "-1*ADET,BIRIMFIYAT,TUTAR,0,GARSONKODU,BARKOD,H,SIP,INDORAN,INDID,GGRUP,HHOUR "
                   "FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY COUNTER"),
               {copy, original});
    // Taken before OpenCheck replaces the current check, because the original's payment amounts
    // are still needed below.
    const CheckRow old = m_bill.check();
    // An empty table number with the copy's number makes OpenCheck find the copy by number.
    if (!m_bill.OpenCheck(QString(), copy))
        throw UserRefusal(copyMissingText());
    QVariantMap fields;
    fields.insert(QStringLiteral("ASAATI"), now);
    fields.insert(QStringLiteral("KSAATI"), now);
    fields.insert(QStringLiteral("KASIYER"), cashier);
    fields.insert(QStringLiteral("YETKILIKODU"), cashier);
    fields.insert(QStringLiteral("YAZCOUNT"), 0);
    // Each payment column gets the negation of the original's value, e.g. ONAKIT 150.00 becomes
    // −150.00.
    for (const char* column :
         {"ONAKIT", "OKK", "OTICKET", "OTICKET2", "OTICKET3", "OTICKET4", "OACIK"}) {
        const QString name = QString::fromLatin1(column);
        fields.insert(name, (-old.amount(name)).toDouble());
    }
    m_bill.UpdateCheck(fields);
    m_bill.RecalcTotals();

    // The total comes from the recalculated copy; cash, card and open come from the original,
    // negated.
    PaymentRequest r = defaults;
    r.reversal = true;
    r.total = m_bill.check().amount(QStringLiteral("TOPLAM"));
    r.cash = -old.amount(QStringLiteral("ONAKIT"));
    r.card = -old.amount(QStringLiteral("OKK"));
    r.open = -old.amount(QStringLiteral("OACIK"));
    r.cardKind = old.text(QStringLiteral("KKTURU")).trimmed();
    r.staffRoute = originalRoute(original);
    return r;
}

} // namespace kavro
