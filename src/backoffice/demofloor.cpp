#include "backoffice/demofloor.h"

#include "data/dberror.h"
#include "data/ddset.h"
#include "data/norvanedb.h"
#include "data/secretvalue.h"

#include <iterator>

namespace kavro {

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

const QString kManagers = s("Yöneticiler");
const QString kWaiters = s("Garsonlar");

} // namespace

QList<DemoFloor::Outlet> DemoFloor::outlets()
{
    // Tables are numbered by hall (1xx, 2xx, 3xx) so that they sort in order
    // on the table page and never look like a waiter code, which is the table
    // number of a waiter's own check.
    return {
        {s("01"),
         s("Lobi Restoran"),
         101,
         24,
         s("KASA"),
         s("KASA"),
         {s("MUTFAK"), s("BAR"), s("PASTANE"), QString()},
         s("2"),
         s("3")},
        {s("02"),
         s("Lobi Bar"),
         201,
         16,
         s("BAR"),
         s("KASA"),
         {s("MUTFAK"), s("BAR"), s("PASTANE"), QString()},
         s("2"),
         s("3")},
        {s("03"),
         s("Havuz Bar"),
         301,
         20,
         s("HAVUZBAR"),
         s("HAVUZBAR"),
         {s("MUTFAK"), s("HAVUZBAR"), s("PASTANE"), QString()},
         s("2"),
         s("4")},
    };
}

QList<DemoFloor::Waiter> DemoFloor::waiters()
{
    return {
        {s("01"), s("Ahmet Yılmaz"), kManagers, s("7"), QString()},
        {s("02"), s("Ayşe Demir"), kManagers, s("6"), QString()},
        {s("03"), s("Mehmet Kaya"), kWaiters, s("1"), s("01")},
        {s("04"), s("Elif Şahin"), kWaiters, s("1"), s("01,02")},
        {s("05"), s("Murat Çelik"), kWaiters, s("1"), s("02")},
        {s("06"), s("Zeynep Arslan"), kWaiters, s("1"), s("03")},
        {s("07"), s("Can Öztürk"), kWaiters, s("1"), s("02,03")},
    };
}

QStringList DemoFloor::actionNames()
{
    return {s("OPSIYONLARA GIRIS"),
            s("CEK ACMA"),
            s("CEK TRANSFER"),
            s("CEK BOL"),
            s("CEK CAGIR"),
            s("KAPALI CEK CAGIR"),
            s("KAPALI CEK IPTAL"),
            s("KAPALI CEK YAZDIR"),
            s("BASTAN YAZDIR"),
            s("KISI-GARSON-MASA DEGISTIR"),
            s("DEPARTMAN DEGISTIR"),
            s("PROGRAM KAPATMA"),
            s("KUR GOR"),
            s("KART OKU"),
            s("ODA SORGULA"),
            s("URUN TRANSFER"),
            s("X RAPORU AL"),
            s("MASA REZERV"),
            s("MASA TEMIZLE"),
            s("MASA KAPATMA"),
            s("ODA BUL"),
            s("ADISYON YAZ VE KAPAT"),
            s("HESAP ALIRKEN ODA SOR"),
            s("ODA SOR VE SECEREK AL"),
            s("INDIRIM SEC"),
            s("CEK KAPAT"),
            s("ARA HESAP"),
            s("CEKTE VAZGEC"),
            s("SATIR IADE IPTAL"),
            s("HAPPY HOUR"),
            s("TRANSFER KAYDET")};
}

QStringList DemoFloor::everydayActions()
{
    // Serving, moving and closing checks; what undoes or discounts a sale,
    // closes the day or leaves the programme needs a supervisor's code.
    return {s("OPSIYONLARA GIRIS"),
            s("CEK ACMA"),
            s("CEK TRANSFER"),
            s("CEK BOL"),
            s("CEK CAGIR"),
            s("KISI-GARSON-MASA DEGISTIR"),
            s("KUR GOR"),
            s("KART OKU"),
            s("ODA SORGULA"),
            s("URUN TRANSFER"),
            s("MASA REZERV"),
            s("MASA TEMIZLE"),
            s("ODA BUL"),
            s("ADISYON YAZ VE KAPAT"),
            s("HESAP ALIRKEN ODA SOR"),
            s("ODA SOR VE SECEREK AL"),
            s("CEK KAPAT"),
            s("ARA HESAP"),
            s("CEKTE VAZGEC")};
}

DemoFloor::DemoFloor(TNorvaneDB& db)
    : m_db(db)
{
}

void DemoFloor::addStores()
{
    // The end-of-day run writes a department's store code where the slip
    // wants the store's id, so each store's code is its id.
    const QStringList names = {s("Ana Depo"), s("Mutfak Deposu"), s("Bar Deposu"),
                               s("Havuz Bar Deposu")};
    for (const QString& name : names) {
        const qint64 id = TDDSet::NextRowId(m_db, QStringLiteral("DEPO"), QStringLiteral("DEPOID"));
        m_db.execute(
            QStringLiteral("INSERT INTO DEPO (DEPOID,KODU,DEPOADI,SKODU) VALUES (?,?,?,?)"),
            {id, QString::number(id), name, s("01")});
    }
}

void DemoFloor::addDepartments()
{
    static const QString insert =
        QStringLiteral("INSERT INTO DEPART (KODU,ADI,YI,TUR,ISLEMTURU,DEPOY,DEPOI,GRUBU) "
                       "VALUES (?,?,?,?,?,?,?,?)");
    for (const Outlet& o : outlets())
        m_db.execute(insert, {o.code, o.name, 1, s("B"), 1, o.foodStore, o.drinkStore, QString()});
    // The cash and card departments only receive the payment postings: no
    // terminal works in them (ISLEMTURU 0) and they sell nothing. The card
    // department is the one card kind of the demo ("KK").
    m_db.execute(
        insert, {cashDepartment(), s("Nakit Kasa"), 0, s("K"), 0, QString(), QString(), QString()});
    m_db.execute(insert,
                 {cardDepartment(), s("Kredi Kartı"), 0, s("K"), 0, QString(), QString(), s("KK")});
}

void DemoFloor::addTables()
{
    static const QString insert = QStringLiteral(
        "INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,YPOS) VALUES (?,?,?,0,?,?)");
    // Seats repeat in a pattern a real hall has: mostly fours, some twos,
    // a few large tables.
    static const int seats[] = {4, 4, 2, 4, 6, 2, 4, 4, 8, 2, 4, 6};
    for (const Outlet& o : outlets()) {
        for (int i = 0; i < o.tableCount; ++i) {
            const int column = i % 4;
            const int row = i / 4;
            m_db.execute(insert,
                         {o.code, QString::number(o.firstTable + i),
                          seats[i % int(std::size(seats))], 20 + column * 120, 20 + row * 90});
        }
    }
}

int DemoFloor::addWaiterGroup(const QString& name, const QStringList& allowed)
{
    const QVariant id =
        m_db.query(QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI) VALUES (?) RETURNING GGRUPID"),
                   {name})
            .scalar();
    if (!id.isValid())
        throw DbError(QStringLiteral("Garson grubu eklenemedi: %1").arg(name));
    // A row for every action, refused ones included, so that the rights form
    // lists them all and no terminal has to add them on first use.
    for (const QString& action : actionNames())
        m_db.execute(QStringLiteral(
                         "INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (?,?,?)"),
                     {id, action, allowed.contains(action) ? 1 : 0});
    return id.toInt();
}

void DemoFloor::addWaiters(const QStringList& keypadHashes)
{
    const QList<Waiter> list = waiters();
    if (keypadHashes.size() != list.size())
        throw DbError(QStringLiteral("Garson kodu sayısı garson sayısını tutmuyor."));
    const int managers = addWaiterGroup(kManagers, actionNames());
    const int everyday = addWaiterGroup(kWaiters, everydayActions());
    for (int i = 0; i < list.size(); ++i) {
        const Waiter& w = list.at(i);
        m_db.execute(QStringLiteral("INSERT INTO GARSON (GKODU,GADI,GSIFRE,DEPKODU,GYETKI,GGRUPID) "
                                    "VALUES (?,?,?,?,?,?)"),
                     {w.code, w.name, secret(keypadHashes.at(i)), w.departments, w.rightsWord,
                      w.group == kManagers ? managers : everyday});
    }
}

void DemoFloor::addBackOfficeUser(const QString& passwordHash, const QString& language)
{
    const QString table = m_db.dialect().id(QStringLiteral("USER"));
    m_db.execute(QStringLiteral("INSERT INTO %1 (KODU,ADI,YETKISI,YGRUBU,SUBEID,ONBURO,STOK,"
                                "SANTRAL,POS,MUHASEBE,PERSONEL,RAPORLAR,SATINALMA,KRM) "
                                "VALUES (?,?,7,1,1,1,1,1,1,1,1,1,1,1)")
                     .arg(table),
                 {s("GENEL"), s("GENEL")});
    m_db.execute(QStringLiteral("INSERT INTO %1 (KODU,ADI,GRUBU,YETKISI,YGRUBU,SUBEID,ONBURO,"
                                "KRM,PERSONEL,DIL,SIFRESI) VALUES (?,?,?,7,0,1,1,1,1,?,?)")
                     .arg(table),
                 {s("S"), s("Supervisor"), s("GENEL"), language, secret(passwordHash)});
}

} // namespace kavro
