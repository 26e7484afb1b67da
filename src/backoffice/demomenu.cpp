/*
 * Writes what the demo outlet sells, from constant tables. This covers revenue groups, product
 * groups and products with their department prices and extras, one happy-hour rule, and currencies
 * with daily rates. addProducts does most of the work. For each product it writes a STOK row, one
 * UFIYAT price for each department in its group's soldIn, and its extras through addExtras.
 * addHappyHour finds its product by name, so it must run after addProducts. addCurrencies depends
 * on no other step. Every method only inserts, apart from the lookups in DOVIZ and STOK.
 */
#include "backoffice/demomenu.h"

#include "data/dberror.h"
#include "data/ddset.h"
#include "data/norvanedb.h"

#include <QDateTime>
#include <QList>
#include <QPair>

#include <cmath>

namespace kavro {

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A menu line; kMenu fills the fields in order, so {"Çay", 60, "", true, true} is a quick-list
// item that staff do not pay for.
struct Item
{
    const char* name;
    double price;
    const char* currency = ""; // "" = the local currency
    bool quickList = false;    // on the quick list of the product page
    bool freeForStaff = false; // staff and members do not pay it
};

// A product group; each of its items takes the group's revenue group, preparation place, VAT rate,
// unit and departments. soldIn lists department codes split by commas with no spaces, as
// addProducts splits them.
struct Group
{
    const char* code;
    const char* name;
    const char* revenueGroup;
    int place; // preparation place: 1 kitchen, 2 bar, 3 pastry counter
    const char* soldIn;
    int vat;
    const char* unit;
    QList<Item> items;
};

// Revenue groups: how the folio postings split a check.
const QList<QPair<const char*, const char*>> kRevenueGroups = {
    {"YIY", "Yiyecek"},
    {"ALS", "Alkolsüz İçecek"},
    {"ALK", "Alkollü İçecek"},
    {"SIC", "Sıcak İçecek"},
};

// Prices include VAT: 10 % on food and soft drinks, 20 % on alcohol.
const QList<Group> kMenu = {
    {"10",
     "Çorbalar",
     "YIY",
     1,
     "01",
     10,
     "Porsiyon",
     {{"Mercimek Çorbası", 180, "", true},
      {"Ezogelin Çorbası", 180},
      {"Yayla Çorbası", 180},
      {"Günün Çorbası", 170}}},
    {"11",
     "Mezeler ve Başlangıçlar",
     "YIY",
     1,
     "01,02",
     10,
     "Porsiyon",
     {{"Humus", 190},
      {"Haydari", 170},
      {"Acılı Ezme", 160},
      {"Sigara Böreği", 220},
      {"Karışık Meze Tabağı", 420}}},
    {"12",
     "Salatalar",
     "YIY",
     1,
     "01,03",
     10,
     "Porsiyon",
     {{"Çoban Salata", 190},
      {"Sezar Salata", 320},
      {"Ton Balıklı Salata", 340},
      {"Roka Salata", 210}}},
    {"13",
     "Ana Yemekler",
     "YIY",
     1,
     "01",
     10,
     "Porsiyon",
     {{"Adana Kebap", 620, "", true},
      {"Urfa Kebap", 620},
      {"İskender Kebap", 680},
      {"Izgara Köfte", 520},
      {"Tavuk Şiş", 460},
      {"Kuzu Pirzola", 890},
      {"Levrek Izgara", 780},
      {"Karışık Izgara", 950},
      {"Kayseri Mantısı", 420}}},
    {"14",
     "Pizza ve Burger",
     "YIY",
     1,
     "01,02,03",
     10,
     "Porsiyon",
     {{"Margarita Pizza", 420},
      {"Karışık Pizza", 490},
      {"Hamburger", 450, "", true},
      {"Cheeseburger", 480},
      {"Club Sandviç", 390},
      {"Patates Kızartması", 180}}},
    {"15",
     "Tatlılar",
     "YIY",
     3,
     "01,02,03",
     10,
     "Porsiyon",
     {{"Fıstıklı Baklava", 340},
      {"Künefe", 320},
      {"Sütlaç", 190},
      {"Kazandibi", 190},
      {"Dondurma (3 Top)", 210},
      {"Meyve Tabağı", 260}}},
    {"20",
     "Sıcak İçecekler",
     "SIC",
     2,
     "01,02",
     10,
     "Fincan",
     {{"Çay", 60, "", true, true},
      {"Türk Kahvesi", 140, "", true},
      {"Espresso", 120},
      {"Cappuccino", 160},
      {"Caffe Latte", 165},
      {"Sıcak Çikolata", 170},
      {"Bitki Çayı", 110}}},
    {"21",
     "Soğuk İçecekler",
     "ALS",
     2,
     "01,02,03",
     10,
     "Adet",
     {{"Su 50 cl", 50, "", true, true},
      {"Maden Suyu", 70},
      {"Kola 33 cl", 110},
      {"Ayran", 80},
      {"Taze Portakal Suyu", 190},
      {"Ev Yapımı Limonata", 150}}},
    {"22",
     "Biralar",
     "ALK",
     2,
     "01,02,03",
     20,
     "Şişe",
     {{"Efes Pilsen 50 cl", 220, "", true},
      {"Efes Malt 50 cl", 230},
      {"Tuborg Gold 50 cl", 230},
      {"Corona 35,5 cl", 7.00, "USD"}}},
    {"23",
     "Rakı ve Şarap",
     "ALK",
     2,
     "01,02",
     20,
     "Kadeh",
     {{"Yeni Rakı (Tek)", 260},
      {"Yeni Rakı (Duble)", 460},
      {"Yeni Rakı 70 cl", 2400},
      {"Kırmızı Şarap (Kadeh)", 280},
      {"Beyaz Şarap (Kadeh)", 280},
      {"Yakut Kırmızı 75 cl", 1450},
      {"Chianti Classico 75 cl", 42.00, "EURO"}}},
    {"24",
     "Kokteyl ve Viski",
     "ALK",
     2,
     "01,02,03",
     20,
     "Kadeh",
     {{"Mojito", 420},
      {"Aperol Spritz", 450},
      {"Cuba Libre", 400},
      {"J. Walker Black Label", 14.00, "USD"},
      {"Jack Daniel's", 12.00, "USD"},
      {"Absolut Vodka", 9.00, "EURO"},
      {"Baileys", 9.50, "EURO"}}},
};

// Choices the waiter adds to a line, with their surcharge.
const QList<QPair<const char*, QList<QPair<const char*, double>>>> kExtras = {
    {"Adana Kebap", {{"Acılı", 0}, {"Acısız", 0}, {"Soğansız", 0}, {"Ekstra Lavaş", 30}}},
    {"Urfa Kebap", {{"Soğansız", 0}, {"Ekstra Lavaş", 30}}},
    {"Izgara Köfte", {{"Pilavsız", 0}, {"Patates ile", 40}}},
    {"Kuzu Pirzola", {{"Az Pişmiş", 0}, {"Orta Pişmiş", 0}, {"İyi Pişmiş", 0}}},
    {"Hamburger", {{"Ekstra Peynir", 40}, {"Az Pişmiş", 0}, {"İyi Pişmiş", 0}, {"Soğansız", 0}}},
    {"Cheeseburger", {{"Ekstra Peynir", 40}, {"Ekstra Köfte", 150}}},
    {"Margarita Pizza", {{"Ekstra Peynir", 40}, {"İnce Hamur", 0}}},
    {"Karışık Pizza", {{"Ekstra Peynir", 40}, {"Sucuksuz", 0}, {"İnce Hamur", 0}}},
    {"Dondurma (3 Top)", {{"Çikolata Sos", 25}, {"Çilek Sos", 25}}},
    {"Çay", {{"Açık", 0}, {"Demli", 0}}},
    {"Türk Kahvesi", {{"Sade", 0}, {"Az Şekerli", 0}, {"Orta", 0}, {"Şekerli", 0}}},
    {"Cappuccino", {{"Laktozsuz Süt", 20}, {"Ekstra Shot", 35}}},
    {"Caffe Latte", {{"Laktozsuz Süt", 20}, {"Vanilya Şurubu", 25}}},
    {"Kola 33 cl", {{"Zero", 0}, {"Buzsuz", 0}}},
    {"Yeni Rakı (Tek)", {{"Buzlu", 0}, {"Yanında Su", 0}}},
    {"Yeni Rakı (Duble)", {{"Buzlu", 0}, {"Yanında Su", 0}}},
    {"J. Walker Black Label", {{"Buzlu", 0}, {"Sek", 0}}},
};

// The rule the happy hour shows on: beer at half price at the pool bar in
// the early evening, every day.
const char* kHappyHourProduct = "Efes Pilsen 50 cl";

// Mid rates of the programme date, local currency per unit.
const QList<QPair<const char*, QPair<const char*, double>>> kCurrencies = {
    {"USD", {"ABD DOLARI", 41.25}},
    {"EURO", {"EURO", 47.90}},
    {"GBP", {"İNGİLİZ STERLİNİ", 55.30}},
};

// Rounds to two decimals with std::round, half away from zero; this trims binary noise such as
// 7.00 × 0.3 coming out just under 2.1, giving 2.1.
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// The same at four decimals, used for exchange rates.
double round4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

// The pool bar serves at the sun loungers and charges a little more for it:
// local prices 10 % up to the next 5 TL; foreign prices stay.
double poolBarPrice(double price, const QString& currency)
{
    // Foreign-priced items such as Corona at 7.00 USD pass unchanged. A local price is raised 10 %
    // and rounded up to a multiple of 5: 190 becomes 209, that is 41.8 fives, ceiled to 42, giving
    // 210. Likewise 220 becomes 242 and then 245.
    if (!currency.isEmpty())
        return price;
    return std::ceil(price * 1.10 / 5.0) * 5.0;
}

} // namespace

// Codes only, in kCurrencies order, so USD and EURO come first and GBP last.
QStringList DemoMenu::currencies()
{
    QStringList out;
    for (const auto& c : kCurrencies)
        out << s(c.first);
    return out;
}

DemoMenu::DemoMenu(TNorvaneDB& db, const QDate& programDate)
    : m_db(db)
    , m_date(programDate)
{
}

// These codes are what products carry in GGRUP, taken from their group's revenueGroup.
void DemoMenu::addRevenueGroups()
{
    for (const auto& [code, name] : kRevenueGroups)
        m_db.execute(QStringLiteral("INSERT INTO GELIRGRUP (KODU,ADI) VALUES (?,?)"),
                     {s(code), s(name)});
}

void DemoMenu::addProducts()
{
    // The query strings are built once and reused for every row; several STOK columns are fixed in
    // the SQL text rather than bound.
    static const QString insertGroup =
        QStringLiteral("INSERT INTO STOKGRUP (KODU,ADI,SAKLA) VALUES (?,?,0)");
    static const QString insertProduct = QStringLiteral(
        "INSERT INTO STOK (STOKID,GRUP,KODU,ADI,SFIYAT1,SFIYAT1KDV,SDOVIZ,SATISKDV,ALISKDV,KDV,"
        "HYERI,SDEPART,GGRUP,ODENMEZ,HLISTE,TURU,MALIYET,HEDEFCOST,INDGRUP,BIRIM,SAKLA,POSTURU) "
        "VALUES (?,?,?,?,?,1,?,?,?,?,?,?,?,?,?,?,?,30,0,?,0,?)");
    static const QString insertPrice =
        QStringLiteral("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT,DOVIZK) VALUES (?,?,?,?)");

    for (const Group& g : kMenu) {
        const QString group = s(g.code);
        m_db.execute(insertGroup, {group, s(g.name)});
        // Food is booked out of a department's food store, drinks out of its
        // drinks store.
        const QString storeKind = QString::fromLatin1(g.revenueGroup) == u"YIY"
                                      ? QStringLiteral("1")
                                      : QStringLiteral("2");
        // number restarts at 1 in each group; the two-digit group prefix keeps codes apart, so
        // Adana Kebap, first in group 13, becomes 1301.
        int number = 0;
        for (const Item& item : g.items) {
            ++number;
            const qint64 id =
                TDDSet::NextRowId(m_db, QStringLiteral("STOK"), QStringLiteral("STOKID"));
            // Codes as the product form gives them: the group code and a
            // running number.
            const QString code = group + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
            const QString name = s(item.name);
            const QString currency = s(item.currency);
            // Binds by position. VAT goes in three times: as a double for SATISKDV and ALISKDV,
            // and as an int for KDV. The cost is 30 % of the price, so Adana Kebap at 620 gets
            // 186. freeForStaff and quickList become 0 or 1.
            m_db.execute(insertProduct,
                         {id, group, code, name, item.price, currency, double(g.vat), double(g.vat),
                          g.vat, g.place, s(g.soldIn), s(g.revenueGroup), item.freeForStaff ? 1 : 0,
                          item.quickList ? 1 : 0, s("Mamul"), round2(item.price * 0.3), s(g.unit),
                          storeKind});
            // One price row for each department in soldIn, in the item's own currency; only the
            // happy-hour department gets the pool-bar price. For example, Çoban Salata, sold in 01
            // and 03, costs 190 in 01 and 210 in 03.
            for (const QString& department : s(g.soldIn).split(QLatin1Char(','))) {
                const double price = department == happyHourDepartment()
                                         ? poolBarPrice(item.price, currency)
                                         : item.price;
                m_db.execute(insertPrice, {department, id, price, currency});
            }
            // Called once for each product, so its extras are tied to the product code and stock
            // id just written.
            addExtras(code, id, name);
        }
    }
}

void DemoMenu::addExtras(const QString& productCode, qint64 stockId, const QString& productName)
{
    // Matches on the display name, so an entry whose name fits no product writes nothing, and a
    // name listed twice in kExtras would add both sets.
    for (const auto& [product, extras] : kExtras) {
        if (s(product) != productName)
            continue;
        for (const auto& [name, price] : extras)
            m_db.execute(
                QStringLiteral("INSERT INTO OZELLIK (ADI,FIYATI,KODU,STOKID) VALUES (?,?,?,?)"),
                {s(name), price, productCode, stockId});
    }
}

void DemoMenu::addHappyHour()
{
    // Depends on addProducts having run; an invalid result is taken as no such product and ends
    // the step with DbError.
    const QVariant id =
        m_db.scalar(QStringLiteral("SELECT STOKID FROM STOK WHERE ADI=?"), {s(kHappyHourProduct)});
    if (!id.isValid())
        throw DbError(QStringLiteral("Happy hour ürünü bulunamadı."));
    // Times of day are kept on the day the suite's other programmes count
    // from; only the time part means anything.
    const QDate dayZero(1899, 12, 30);
    // HFIYAT is written as 0 and HORAN as 50, the half price of the rule; the window runs 17:00 to
    // 19:00 in the happy-hour department.
    m_db.execute(QStringLiteral("INSERT INTO HHOUR (STOKID,DEPART,HFIYAT,HORAN,HBASSAAT,HBITSAAT,"
                                "GUNLER) VALUES (?,?,0,50,?,?,?)"),
                 {id, happyHourDepartment(), QDateTime(dayZero, QTime(17, 0)),
                  QDateTime(dayZero, QTime(19, 0)), s("1234567")});
}

void DemoMenu::addCurrencies()
{
    // DOVIZ is not among the tables the demo clears, so a currency may already be there; it is
    // then kept as it is, and only its rates are added.
    for (const auto& [code, nameAndRate] : kCurrencies) {
        const QString currency = s(code);
        if (!m_db.scalar(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU=?"), {currency})
                 .isValid())
            m_db.execute(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,?)"),
                         {currency, s(nameAndRate.first)});
        // Runs from day -7 to day 30, giving 38 rate rows per currency. The mid rate moves 0.05 %
        // a day: USD on day 10 is 41.25 × 1.005 = 41.45625, written as 41.4148 buying and 41.4977
        // selling.
        for (int day = -rateDaysBefore; day <= rateDaysAfter; ++day) {
            // A slow drift, as a lira rate moves from day to day.
            const double mid = nameAndRate.second * (1.0 + 0.0005 * day);
            // Buying and selling rates, then the cash (efektif) buying and
            // selling rates around them.
            m_db.execute(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) "
                                        "VALUES (?,?,?,?,?,?)"),
                         {m_date.addDays(day), currency, round4(mid * 0.999), round4(mid * 1.001),
                          round4(mid * 0.997), round4(mid * 1.003)});
        }
    }
}

} // namespace kavro
