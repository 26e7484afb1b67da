/*
 * Seeds the people and accounts that pay at the demo outlet, using only inserts through
 * TNorvaneDB::execute. addStays walks the fixed kStays table. For each stay it writes one in-house
 * RES row, then a MISAFIR guest and a REZKISI link for each of its persons. It then adds the cash
 * and staff pseudo-rooms and the KNO counter. addAccounts writes the cash and staff current
 * accounts into CARI. All dates are counted from the programme date given to the constructor, and
 * nothing here checks for rows that are already there.
 */
#include "backoffice/demoguests.h"

#include "data/ddset.h"
#include "data/norvanedb.h"

#include <QList>

namespace kavro {

namespace {

// Reads a literal as UTF-8, so Turkish letters in names and notes reach the database as written.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// One person sharing a room; the first person of a stay is its holder, whose full name goes on the
// RES row.
struct Person
{
    const char* first;
    const char* last;
    const char* card; // key code of the door card
};

// One room booking; persons must not be empty, since addStays takes its first entry as the holder.
struct Stay
{
    const char* room;
    const char* board; // pension
    const char* agency;
    const char* nationality;
    double limit;
    // Check-in is the programme date minus arrivedDaysAgo and check-out the programme date plus
    // nightsLeft, so room 310, with 0, arrives on the programme date itself.
    int arrivedDaysAgo;
    int nightsLeft;
    const char* vip;
    int repeats;
    const char* payment;
    const char* note;
    QList<Person> persons;
};

// Eight stays, and every person has a different card value, which is written as MKARTNO.
const QList<Stay> kStays = {
    {"101",
     "HB",
     "Anadolu Tur",
     "TÜRK",
     10000,
     3,
     4,
     "",
     2,
     "ACENTA",
     "",
     {{"Mehmet", "Aydın", "1010101"}, {"Fatma", "Aydın", "1010102"}}},
    {"102",
     "HB",
     "Sonnenreisen GmbH",
     "ALMAN",
     7500,
     5,
     2,
     "",
     0,
     "ACENTA",
     "",
     {{"Hans", "Müller", "1020101"}, {"Petra", "Müller", "1020102"}}},
    {"105",
     "BB",
     "WALK-IN",
     "İNGİLİZ",
     5000,
     1,
     3,
     "",
     0,
     "KREDI KARTI",
     "",
     {{"John", "Smith", "1050101"}}},
    {"203",
     "FB",
     "Volga Travel",
     "RUS",
     8000,
     2,
     5,
     "",
     1,
     "ACENTA",
     "",
     {{"Olga", "Ivanova", "2030101"}, {"Dmitri", "Ivanov", "2030102"}}},
    {"208",
     "HB",
     "Ege Turizm",
     "TÜRK",
     12000,
     4,
     3,
     "",
     0,
     "ACENTA",
     "Bebek yatağı verildi",
     {{"Selin", "Koç", "2080101"}, {"Burak", "Koç", "2080102"}, {"Deniz", "Koç", "2080103"}}},
    {"310",
     "BB",
     "WALK-IN",
     "TÜRK",
     3000,
     0,
     2,
     "",
     0,
     "NAKIT",
     "",
     {{"Ayşe", "Tekin", "3100101"}}},
    {"412",
     "BB",
     "Bella Viaggi",
     "İTALYAN",
     6000,
     1,
     6,
     "",
     0,
     "ACENTA",
     "Fıstık alerjisi var!",
     {{"Marco", "Rossi", "4120101"}}},
    {"501",
     "FB",
     "DİREKT",
     "TÜRK",
     25000,
     2,
     5,
     "VIP",
     5,
     "KREDI KARTI",
     "Geç çıkış 14:00 onaylandı",
     {{"Kemal", "Erdem", "5010101"}, {"Leyla", "Erdem", "5010102"}}},
};

} // namespace

DemoGuests::DemoGuests(TNorvaneDB& db, const QDate& programDate)
    : m_db(db)
    , m_date(programDate)
{
}

void DemoGuests::addStays()
{
    static const QString insertStay = QStringLiteral(
        "INSERT INTO RES (KNO,DURUM,ODANO,MADI1,KONAKLAMA,CITARIHI,COUTTARIHI,COSAATI,ODEMESEKLI,"
        "CCTYPE,PAN,ACENTA,RGUEST,HLIMITI,MUYRUK1,AUTHCODE,ODANOTU) "
        "VALUES (?,'I',?,?,?,?,?,?,?,?,?,?,?,?,?,'',?)");
    // Stay numbers count on from 1000: the eight stays take 1001 to 1008, the cash room 1009 and
    // the staff folio 1010, which is the value left in KNO.
    int stay = 1000;
    for (const Stay& st : kStays) {
        ++stay;
        const Person& holder = st.persons.first();
        const QString holderName = s(holder.first) + QLatin1Char(' ') + s(holder.last);
        // Values bind by position to the fifteen placeholders, so this list must keep the column
        // order of insertStay; DURUM is fixed to 'I' and AUTHCODE to empty in the SQL.
        m_db.execute(insertStay, {stay, s(st.room), holderName, s("SOLD"),
                                  m_date.addDays(-st.arrivedDaysAgo), m_date.addDays(st.nightsLeft),
                                  s("12:00"), s(st.payment), s(st.vip), s(st.board), s(st.agency),
                                  st.repeats, st.limit, s(st.nationality), s(st.note)});
        // SIRA numbers the persons within a stay from 1, so the holder is 1 and room 208's third
        // guest is 3.
        int order = 0;
        for (const Person& p : st.persons) {
            // Each person becomes a new MISAFIR row even if the same name appears twice, with its
            // id taken from TDDSet::NextRowId.
            const qint64 guest =
                TDDSet::NextRowId(m_db, QStringLiteral("MISAFIR"), QStringLiteral("MID"));
            m_db.execute(QStringLiteral("INSERT INTO MISAFIR (MID,AD,SOYAD,ADI) VALUES (?,?,?,?)"),
                         {guest, s(p.first), s(p.last), s(p.first) + QLatin1Char(' ') + s(p.last)});
            m_db.execute(
                QStringLiteral("INSERT INTO REZKISI (KNO,SIRA,MID,MKARTNO) VALUES (?,?,?,?)"),
                {stay, ++order, guest, s(p.card)});
        }
    }

    // The pseudo-rooms the terminal posts to: cash and card sales go to the
    // cash room's folio, staff and member checks to the staff folio. The
    // terminal would open the staff folio itself on its first start, for a
    // month; the demo opens both for a year.
    ++stay;
    // Same column order as the stays above, with no check-out time, card fields, agency,
    // nationality or note, zero repeats and limit, arrival 30 days back and departure a year
    // ahead.
    m_db.execute(insertStay, {stay, cashRoom(), s("PEŞİN SATIŞLAR"), s("SOLD"), m_date.addDays(-30),
                              m_date.addDays(365), QString(), s("NAKIT"), QString(), QString(),
                              QString(), 0, 0.0, QString(), QString()});
    ++stay;
    m_db.execute(insertStay, {stay, staffRoom(), s("Personel Islemleri"), s("SOLD"),
                              m_date.addDays(-30), m_date.addDays(365), QString(), s("KREDI"),
                              QString(), QString(), QString(), 0, 0.0, QString(), QString()});

    // The last stay number given; the next stay takes the one after it.
    m_db.execute(QStringLiteral("DELETE FROM KNO"));
    m_db.execute(QStringLiteral("INSERT INTO KNO (SONNO) VALUES (?)"), {stay});
}

void DemoGuests::addAccounts()
{
    // Eleven placeholders; INDORAN is written as 0 and DOVIZ as empty for both accounts.
    static const QString insert = QStringLiteral(
        "INSERT INTO CARI (CARIID,KODU,TIP,UNVANI,ADISOYADI,KARTNO,KARTTURU,CGRUBU,KLIMITI,"
        "ASIMORAN,INDORAN,DOVIZ,GOREVI) VALUES (?,?,?,?,?,?,?,?,?,?,0,'',?)");
    // The cash account asks for its CARIID first, before the staff account.
    const qint64 cash = TDDSet::NextRowId(m_db, QStringLiteral("CARI"), QStringLiteral("CARIID"));
    m_db.execute(insert, {cash, cashAccountCode(), s("KASA"), s("Merkez Kasa"), s("Merkez Kasa"),
                          QString(), QString(), s("DIGER"), 0.0, 0.0, QString()});
    const qint64 staff = TDDSet::NextRowId(m_db, QStringLiteral("CARI"), QStringLiteral("CARIID"));
    // The staff account carries staffCard() as its card number and a limit of 3000; both name
    // columns hold the person's name.
    m_db.execute(insert,
                 {staff, s("PER001"), s("CARI"), s("Emre Yıldız"), s("Emre Yıldız"), staffCard(),
                  s("PERSONEL"), s("PERSONEL"), 3000.0, 10.0, s("Ön Büro Şefi")});
}

} // namespace kavro
