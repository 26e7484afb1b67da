/*
 * Finds who pays a check, from a card number or a room number, and fills the payer and the
 * dialog's details from the stay and account tables. find tries the card through byCard, then the
 * room. It then hands the payer to accountDetails or guestDetails by its kind. Either of those may
 * set a refusal, and a refusal empties the payer before the result goes back. A choice between
 * accounts goes through the system module's interaction when there is one.
 */
#include "terminal/payerlookup.h"

#include "data/configstore.h"
#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"

#include <QDate>

namespace kavro {

namespace {

Decimal amountOf(const QVariant& v)
{
    return Decimal::fromDouble(v.toDouble());
}

// Raises the limit by a percentage: a limit of 1000 with 10 gives 1000 × 1.10 = 1100.
Decimal raised(Decimal limit, double percent)
{
    return (limit * (Decimal::fromInt(1) + Decimal::fromDouble(percent) / Decimal::fromInt(100)));
}

// A value that is not a valid date is shown as its own text.
QString dateText(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
}

} // namespace

PayerLookup::PayerLookup(TFSDM& sys, double guestLimitPercent)
    : m_sys(sys)
    , m_guestLimitPercent(guestLimitPercent)
{
}

QString PayerLookup::kindOfCard(const QString& cardKind)
{
    // Trimmed, so " IKRAM " gives "IKRAM". An unknown kind such as "VIP", or an empty one, falls
    // back to "PERSONEL".
    const QString k = cardKind.trimmed();
    if (k == QLatin1String("ZAYI"))
        return QStringLiteral("ZAYII");
    for (const char* kind : {"PERSONEL", "ODENMEZ", "ZAYII", "IKRAM"}) {
        if (k == QLatin1String(kind))
            return k;
    }
    return QStringLiteral("PERSONEL");
}

std::optional<PaymentPayer> PayerLookup::byCard(const QString& cardNo)
{
    TNorvaneDB& db = m_sys.DB();
    // A guest's card before an account's.
    const SqlResult guest =
        db.query(QStringLiteral("SELECT R.KNO,R.SIRA FROM REZKISI R JOIN CIN C ON C.KNO=R.KNO "
                                "WHERE R.MKARTNO=? ORDER BY R.KNO,R.SIRA"),
                 {cardNo});
    // The join with CIN keeps only cards of stays listed there. When a card appears more than
    // once, the first row by stay, then person number, is taken.
    if (!guest.isEmpty()) {
        PaymentPayer p;
        p.kind = PaymentPayer::Kind::Guest;
        p.stay = guest.value(0, 0).toLongLong();
        p.person = guest.value(0, 1).toString();
        return p;
    }
    const SqlResult accounts = db.query(
        QStringLiteral("SELECT CARIID,UNVANI,KARTTURU FROM CARI WHERE KARTNO=? ORDER BY UNVANI"),
        {cardNo});
    if (accounts.isEmpty())
        return std::nullopt;
    // With one account, row 0 is used. With several, the waiter picks from "name - kind" items;
    // without an interaction the first is taken. Cancelling the choice ends the lookup with no
    // payer.
    int row = 0;
    if (accounts.size() > 1) {
        QStringList items;
        for (int i = 0; i < accounts.size(); ++i)
            items << accounts.value(i, 1).toString() + QStringLiteral(" - ") +
                         accounts.value(i, 2).toString();
        Interaction* ui = m_sys.interaction();
        const std::optional<int> chosen =
            ui ? ui->chooseItem(QStringLiteral("Hesap Seç"), items, 0) : std::optional<int>(0);
        if (!chosen)
            return std::nullopt;
        row = *chosen;
    }
    PaymentPayer p;
    p.kind = PaymentPayer::Kind::Account;
    p.accountId = accounts.value(row, 0).toLongLong();
    // An account payer always counts as person "1".
    p.person = QStringLiteral("1");
    return p;
}

PayerLookup::Result PayerLookup::find(const QString& cardNo, const QString& roomNo,
                                      const QString& person)
{
    Result r;
    const QString card = cardNo.trimmed();
    const QString room = roomNo.trimmed();
    // A card that finds nothing, or whose account choice is cancelled, falls through to the room
    // number.
    if (!card.isEmpty()) {
        if (const auto p = byCard(card))
            r.payer = *p;
    }
    if (!r.payer.isKnown()) {
        if (room.isEmpty())
            return r;
        // When several stays share the room, the lowest stay number is taken.
        const SqlResult stay = m_sys.DB().query(
            QStringLiteral("SELECT KNO FROM CIN WHERE ODANO=? ORDER BY KNO"), {room});
        if (stay.isEmpty()) {
            r.message = room + QStringLiteral(" Nolu Oda Yok !");
            return r;
        }
        r.payer.kind = PaymentPayer::Kind::Guest;
        r.payer.stay = stay.value(0, 0).toLongLong();
        // An empty person number means person "1"; guestDetails checks it against REZKISI
        // afterwards.
        r.payer.person = person.trimmed().isEmpty() ? QStringLiteral("1") : person.trimmed();
        r.message = QStringLiteral("Oda Bulundu");
    }
    if (r.payer.kind == PaymentPayer::Kind::Account)
        accountDetails(r);
    else
        guestDetails(r);
    // The details already filled stay in the result, but the payer goes back as unknown when
    // charging is refused.
    if (!r.refusal.isEmpty())
        r.payer = PaymentPayer();
    return r;
}

void PayerLookup::accountDetails(Result& r)
{
    const SqlResult a = m_sys.DB().query(
        QStringLiteral("SELECT UNVANI,KARTTURU,KLIMITI,ASIMORAN FROM CARI WHERE CARIID=?"),
        {r.payer.accountId});
    // A missing account row is a refusal, not an unknown payer, so the desk shows the reason.
    if (a.isEmpty()) {
        r.refusal = QStringLiteral("Personel bulunamadı.");
        return;
    }
    PaymentPayer& p = r.payer;
    p.tur = kindOfCard(a.value(0, 1).toString());
    p.code = QString::number(p.accountId);
    p.name = a.value(0, 0).toString();
    p.limit = amountOf(a.value(0, 2));
    // ASIMORAN is the account's own overrun percentage. Guests use the percentage given to the
    // constructor instead.
    p.upperLimit = raised(p.limit, a.value(0, 3).toDouble());
    r.details.cardHolder = p.name;
}

void PayerLookup::guestDetails(Result& r)
{
    TNorvaneDB& db = m_sys.DB();
    PaymentPayer& p = r.payer;
    const SqlResult stay = db.query(
        QStringLiteral("SELECT ODANO,MADI1,KONAKLAMA,AUTHCODE,CCTYPE,PAN,ACENTA,RGUEST,COSAATI,"
                       "CITARIHI,COUTTARIHI,HLIMITI,MUYRUK1 FROM CIN WHERE KNO=?"),
        {p.stay});
    if (stay.isEmpty()) {
        r.refusal = QStringLiteral("Oda Bulunamadı.");
        return;
    }
    // Tries the requested person number first, then the stay's lowest SIRA, then "1". The row's
    // MID is kept for the guest's name below.
    SqlResult person =
        db.query(QStringLiteral("SELECT SIRA,MID FROM REZKISI WHERE KNO=? AND SIRA=?"),
                 {p.stay, p.person.toLongLong()});
    if (person.isEmpty())
        person = db.query(QStringLiteral("SELECT SIRA,MID FROM REZKISI WHERE KNO=? ORDER BY SIRA"),
                          {p.stay});
    p.person = person.isEmpty() ? QStringLiteral("1") : person.value(0, 0).toString();

    // Columns are taken by their position in the SELECT above, so reordering that column list
    // shifts every field below.
    const auto field = [&stay](int i) { return stay.value(0, i).toString().trimmed(); };
    ConfigStore& config = m_sys.config();
    const QString board = field(2);
    // Only the first matching refusal applies. FCOMP and H/USE boards each need their switch on
    // (default off). A LOCKED AUTHCODE is always refused. The cash room needs its switch, which
    // defaults to on.
    if (board == QLatin1String("FCOMP") &&
        !config.readSwitch(QStringLiteral("Adisyon"),
                           QStringLiteral("FCOMP Odaya Adisyon Kesilebilir"), QStringLiteral("0")))
        r.refusal =
            QStringLiteral("Çalışma Parametrelerinize Göre FCOMP Odaya Adisyon Kesemezsiniz");
    else if (board == QLatin1String("H/USE") &&
             !config.readSwitch(QStringLiteral("Adisyon"),
                                QStringLiteral("HUSE Odaya Adisyon Kesilebilir"),
                                QStringLiteral("0")))
        r.refusal =
            QStringLiteral("Çalışma Parametrelerinize Göre HUSE Odaya Adisyon Kesemezsiniz");
    else if (field(3) == QLatin1String("LOCKED"))
        r.refusal = QStringLiteral("Kilitlenmiş Folyoya İşlem Girilemez");
    else if (field(0) == PaymentPayer::cashRoom() &&
             !config.readSwitch(QStringLiteral("Folyo"),
                                QStringLiteral("Pesin Folyoya Adisyon Kesilebilir"),
                                QStringLiteral("1")))
        r.refusal = QStringLiteral("Peşin Hesaba Adisyon Kesilemez");
    if (!r.refusal.isEmpty())
        return;

    if (!person.isEmpty()) {
        const SqlResult name = db.query(QStringLiteral("SELECT AD,SOYAD FROM MISAFIR WHERE MID=?"),
                                        {person.value(0, 1).toLongLong()});
        if (!name.isEmpty())
            r.details.cardHolder = name.value(0, 0).toString().trimmed() + QLatin1Char(' ') +
                                   name.value(0, 1).toString().trimmed();
    }
    // The cash room gets a kind of its own; every other stay is a Guest.
    p.kind = field(0) == PaymentPayer::cashRoom() ? PaymentPayer::Kind::CashRoom
                                                  : PaymentPayer::Kind::Guest;
    p.tur = QStringLiteral("SATIS");
    p.code = QString::number(p.stay);
    p.room = field(0);
    p.roomName = field(1);
    p.name = r.details.cardHolder;
    p.limit = amountOf(stay.value(0, 11));
    // A guest's upper limit is HLIMITI raised by the constructor's percentage.
    p.upperLimit = raised(p.limit, m_guestLimitPercent);
    Details& d = r.details;
    d.vip = field(4);
    d.board = field(5);
    d.agency = field(6);
    d.repeats = field(7);
    d.status = board;
    d.nationality = field(12);
    d.arrivalDeparture =
        dateText(stay.value(0, 9)) + QStringLiteral(" / ") + dateText(stay.value(0, 10));
    // COSAATI holds the hour and minute ("12:00"), or a date and time.
    const QString out = field(8);
    // A text of 16 or more characters gives the five characters from position 11, the time after
    // the date part. A shorter one such as "12:00:00" gives "12:00".
    d.departureTime = out.size() >= 16 ? out.mid(11, 5) : out.left(5);
}

} // namespace kavro
