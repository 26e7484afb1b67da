/*
 * Looks up who a room or card belongs to and fills the enquiry form's labels. Find trims the two
 * fields and tries the room first, then a guest card through CIN, REZKISI and MISAFIR, then an
 * account card in CARI. Each finder fills m_details from the first row of its ordered query.
 * setLimits writes the limits both to the details and to the shared terminal state, and an account
 * also becomes the terminal's selected account. A failed lookup shows a red notice when an
 * interaction exists and returns false.
 */
#include "tables/tfodanosorgu.h"

#include "bill/rowshape.h"
#include "data/configstore.h"
#include "data/interaction.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/turkishnumber.h"

namespace kavro {

namespace {

// Stay columns shared by the room and guest-card queries, so showStay reads either result by the
// same names.
const QString kStayColumns =
    QStringLiteral("C.KNO,C.ODANO,C.MADI1,C.CCTYPE,C.ACENTA,C.RGUEST,C.KONAKLAMA,C.COSAATI,"
                   "C.CITARIHI,C.COUTTARIHI,C.HLIMITI,C.MUYRUK1");

QString dateText(const QVariant& value)
{
    return RowShape::toDate(value).toString(QStringLiteral("dd.MM.yyyy"));
}

Decimal money(const QVariant& value)
{
    return Decimal::fromDouble(value.toDouble());
}

// The limit raised by the allowed excess in per cent.
Decimal raised(Decimal limit, Decimal percent)
{
    // Example: limit 1000 with percent 20 gives 1000 + 1000*20/100 = 1200.
    return limit + limit * percent / Decimal::fromInt(100);
}

} // namespace

QVariantMap TFOdaNoSorgu::Details::toMap() const
{
    // Keys keep the form captions exactly as written, trailing spaces included.
    return {{QStringLiteral("Türü"), kind},
            {QStringLiteral("OdaNo"), room},
            {QStringLiteral("KişiNo"), person},
            {QStringLiteral("Rez.Sahibi"), reservationHolder},
            {QStringLiteral("Kart Sahibi"), cardHolder},
            {QStringLiteral("VIP Durumu"), vip},
            {QStringLiteral("Repeat"), repeat},
            {QStringLiteral("Statu"), status},
            {QStringLiteral("Acenta"), agency},
            {QStringLiteral("Uyruğu"), nationality},
            {QStringLiteral("CIn / Cout "), stayDates},
            {QStringLiteral("Cout Saati"), checkoutTime},
            {QStringLiteral("Hesap Limiti"), limitText},
            {QStringLiteral("Bakiye"), balance},
            {QStringLiteral("Limit"), limit.toString(2)},
            {QStringLiteral("Üst Limit"), upperLimit.toString(2)}};
}

TFOdaNoSorgu::TFOdaNoSorgu(TFSDM& sys, TerminalState& state)
    : m_sys(sys)
    , m_state(state)
{
}

void TFOdaNoSorgu::notice(const QString& text)
{
    // Without an interaction the notice is skipped, and only the caller's false return reports the
    // failure.
    if (Interaction* ui = m_sys.interaction()) {
        Notice n;
        n.text = m_sys.messages().translate(text);
        n.fontSize = 20;
        n.colour = QStringLiteral("red");
        ui->showNotice(n);
    }
}

void TFOdaNoSorgu::setLimits(Decimal limit, Decimal upperLimit)
{
    m_details.limit = limit;
    m_details.upperLimit = upperLimit;
    // Also stored as doubles in the terminal state, where code holding that state sees them after
    // this form.
    m_state.selectedAccountLimit1 = limit.toDouble();
    m_state.selectedAccountLimit2 = upperLimit.toDouble();
}

void TFOdaNoSorgu::clearDetails()
{
    // setLimits with default Decimals also overwrites the terminal's limits, so a new search does
    // not leave the previous result's limits there.
    m_details = Details();
    setLimits({}, {});
}

void TFOdaNoSorgu::Clear()
{
    roomNo.clear();
    cardNo.clear();
    clearDetails();
}

bool TFOdaNoSorgu::Find()
{
    // Trimmed in place, so the fields keep the text that was actually looked up.
    roomNo = roomNo.trimmed();
    cardNo = cardNo.trimmed();
    if (roomNo.isEmpty() && cardNo.isEmpty()) {
        notice(chooseText());
        return false;
    }
    clearDetails();
    if (!roomNo.isEmpty()) {
        // A room number takes precedence over a card; the card field is emptied so the form shows
        // only what was used.
        cardNo.clear();
        if (findRoom())
            return true;
        notice(wrongRoomText());
        // Only a wrong room is cleared; a wrong card number stays in its field.
        roomNo.clear();
        return false;
    }
    // An account card is looked up only when no guest stay has this card.
    if (findGuestCard() || findAccountCard())
        return true;
    notice(wrongCardText());
    return false;
}

bool TFOdaNoSorgu::ReaderCard(const QString& number)
{
    // Because a failed lookup leaves the number in cardNo, a card left on the reader is tried
    // once, whether it was found or not, until Clear empties the field.
    if (number.isEmpty() || number == cardNo)
        return false;
    // As Enter in the card field: the card alone is looked up.
    cardNo = number;
    roomNo.clear();
    return Find();
}

void TFOdaNoSorgu::showStay(const SqlResult& rows)
{
    Details& d = m_details;
    // Only row 0 is read; the callers order by KNO, so the lowest stay number wins when several
    // stays match.
    d.room = rows.text(0, QStringLiteral("ODANO"));
    d.reservationHolder = rows.text(0, QStringLiteral("MADI1"));
    d.vip = rows.text(0, QStringLiteral("CCTYPE"));
    d.agency = rows.text(0, QStringLiteral("ACENTA"));
    d.repeat = rows.text(0, QStringLiteral("RGUEST"));
    d.status = rows.text(0, QStringLiteral("KONAKLAMA"));
    d.checkoutTime = rows.text(0, QStringLiteral("COSAATI")).trimmed();
    d.stayDates = dateText(rows.value(0, QStringLiteral("CITARIHI"))) + QStringLiteral(" / ") +
                  dateText(rows.value(0, QStringLiteral("COUTTARIHI")));
    const Decimal limit = money(rows.value(0, QStringLiteral("HLIMITI")));
    d.limitText = TurkishNumber::format(limit, 2);
    d.nationality = rows.text(0, QStringLiteral("MUYRUK1"));
    // The allowed excess comes from configuration; a value that Decimal cannot parse falls back to
    // 20.
    const Decimal excess =
        Decimal::parse(m_sys.config().ReadConfig(QStringLiteral("Adisyon"),
                                                 QStringLiteral("Misafir Limiti Asma Yuzde Orani"),
                                                 QStringLiteral("20")))
            .value_or(Decimal::fromInt(20));
    setLimits(limit, raised(limit, excess));
    // The folio balance is filled only when this setting reads exactly "1"; otherwise balance
    // stays empty from clearDetails.
    if (m_sys.config().ReadConfig(QStringLiteral("POS"),
                                  QStringLiteral("KartGoster de Bakiye Goster "),
                                  QStringLiteral("0")) == QLatin1String("1")) {
        // Sums the debits of the stay's folio, leaving out rows whose KISINO is 'A'.
        const QVariant sum = m_sys.DB().scalar(
            QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE KISINO<>'A' AND FOLYONO=?"),
            {rows.value(0, QStringLiteral("KNO"))});
        d.balance = TurkishNumber::format(money(sum), 2);
    }
}

bool TFOdaNoSorgu::findRoom()
{
    const SqlResult rows = m_sys.DB().query(
        QStringLiteral("SELECT %1 FROM CIN C WHERE C.ODANO=? ORDER BY C.KNO").arg(kStayColumns),
        {roomNo});
    if (rows.isEmpty())
        return false;
    showStay(rows);
    return true;
}

bool TFOdaNoSorgu::findGuestCard()
{
    const SqlResult rows = m_sys.DB().query(
        QStringLiteral("SELECT M.ADI AS MISAFIRADI,R.SIRA,%1 FROM CIN C,REZKISI R,MISAFIR M "
                       "WHERE C.KNO=R.KNO AND R.MID=M.MID AND R.MKARTNO=? ORDER BY C.KNO,R.SIRA")
            .arg(kStayColumns),
        {cardNo});
    if (rows.isEmpty())
        return false;
    showStay(rows);
    // Set after showStay, which leaves kind, cardHolder and person untouched.
    m_details.kind = QStringLiteral("MISAFIR");
    m_details.cardHolder = rows.text(0, QStringLiteral("MISAFIRADI"));
    m_details.person = rows.text(0, QStringLiteral("SIRA"));
    return true;
}

bool TFOdaNoSorgu::findAccountCard()
{
    TNorvaneDB& db = m_sys.DB();
    const SqlResult rows =
        db.query(QStringLiteral("SELECT CARIID,KODU,UNVANI,ADISOYADI,KARTTURU,INDORAN,KLIMITI,"
                                "ASIMORAN FROM CARI WHERE KARTNO=? ORDER BY CARIID"),
                 {cardNo});
    if (rows.isEmpty())
        return false;
    Details& d = m_details;
    // An account reuses the stay labels: its code shows as the room and its discount rate as the
    // checkout time.
    d.kind = rows.text(0, QStringLiteral("KARTTURU"));
    d.reservationHolder = rows.text(0, QStringLiteral("UNVANI"));
    d.room = rows.text(0, QStringLiteral("KODU"));
    d.status = d.kind;
    d.checkoutTime = money(rows.value(0, QStringLiteral("INDORAN"))).toShortString();
    const Decimal limit = money(rows.value(0, QStringLiteral("KLIMITI")));
    d.limitText = TurkishNumber::format(limit, 2);
    // ASIMORAN is the account's own excess percent, used here in place of the configured one that
    // applies to stays.
    setLimits(limit, raised(limit, money(rows.value(0, QStringLiteral("ASIMORAN")))));
    // Only an account lookup changes the terminal's selected account; guest lookups do not.
    m_state.selectedAccountCode = d.room;
    m_state.selectedAccountName = rows.text(0, QStringLiteral("ADISOYADI"));
    // Debits minus credits of the account; unlike a stay's balance, this one is always shown.
    const QVariant balance =
        db.scalar(QStringLiteral("SELECT SUM(BORC)-SUM(ALACAK) FROM CARIISLEM WHERE CARIID=?"),
                  {rows.value(0, QStringLiteral("CARIID"))});
    d.balance = TurkishNumber::format(money(balance), 2);
    return true;
}

} // namespace kavro
