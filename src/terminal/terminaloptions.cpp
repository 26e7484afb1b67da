/*
 * Fills the TerminalOptions fields from the config store in three passes. loadStartupKeys reads
 * every entry of the start-up key table, checks the Number entries and then copies chosen
 * positions into fields. loadLayout reads the product-page sizes as whole numbers, then the
 * printer, rate and staff-folio settings. loadDepartment reads switches whose key names contain
 * the department code. The first two passes stop at the first bad value and return its message;
 * loadDepartment has no failure case.
 */
#include "terminal/terminaloptions.h"

#include "data/configstore.h"
#include "data/decimal.h"

namespace kavro {

namespace {

using Kind = TerminalOptions::Kind;

// The key table holds Turkish letters in plain char literals, so each one is turned into a QString
// as UTF-8.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Surrounding spaces are ignored: " 12 " gives 12. "12.5", an empty text or a number outside the
// int range gives nothing.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

const QList<TerminalOptions::Key>& TerminalOptions::startupKeys()
{
    // Order matters. loadStartupKeys picks values by their 1-based position in this list, so
    // inserting or moving an entry shifts every field read after it.
    static const QList<Key> keys = {
        {"Sube", "Sube Kodu", "01", Kind::Text},
        {"Folyo", "KrediKarti işlemleri Kasa Kodu", "91", Kind::Text},
        {"POS", "POS Kasa Kodu", "090", Kind::Text},
        {"Adisyon", "Adisyonu Yazdırıp Masaya Bırak", "1", Kind::Switch},
        {"Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "0", Kind::Text},
        {"Entegrasyon", "Klup Entegrasyonu", "0", Kind::Stored},
        {"Kasa", "Pesin Odeme Departman Kodu", "90", Kind::Stored},
        {"Hesap", "Peşin harcamaları peşin folyosuna işle", "0", Kind::Stored},
        {"Menu", "Ürünleri Sadece Ürün Listesinde Göster", "0", Kind::Stored},
        {"Adisyon", "Yiyecek ve Icecek Toplam Hesapla", "0", Kind::Stored},
        {"Adisyon", "Aynı Ürünleri Tek Satırda Birlestir", "1", Kind::Switch},
        {"Sipariş", "Gönderince Garsona Mesaj Ver", "1", Kind::Switch},
        {"Siparis", "Siparis Cıktıları Verilsin", "0", Kind::Switch},
        {"Fiyat", "Adisyonda USDTOPLAM ve EUROTOPLAM ıda Göster", "1", Kind::Stored},
        {"Adisyon", "Açılışta varsayılan OdaNo", "T9999", Kind::Text},
        {"Fiyat", "Departmanlarda Farklı Fiyat Uygula", "0", Kind::Switch},
        {"Happy Hour Uygulanacak Departmanlar, Saatleri ve Oranlari", "Happy Hours Aktif", "0",
         Kind::Stored},
        {"Folyo", "Folyoya Yazarken Fiyatları SQL Ile Düzenle", "0", Kind::Stored},
        {"Adisyon", "Hesap Limitini Kontrol Et", "0", Kind::Stored},
        {"Adisyon", "Personel Limiti Asma Yuzde Orani", "10", Kind::Number},
        {"Adisyon", "Misafir Limiti Asma Yuzde Orani", "20", Kind::Number},
        {"Otel", "Kart Okutunca Yazdır", "0", Kind::Stored},
        {"Otel", "Sadece KartNo Kullan", "0", Kind::Text},
        {"Adisyon", "UrunFis Aktarimi Sube Kodu", "01", Kind::Text},
        {"Adisyon", "Ayni EvrakNoyu Uyar", "1", Kind::Stored},
        {"Adisyon", "Evrak No Zorunlu", "0", Kind::Switch},
        {"Siparis", "Acılıs Yerine Siparis Saati Kullan", "1", Kind::Stored},
        {"Görünüm", "Masa Menu ve Garson Tablerini Goster", "0", Kind::Stored},
        {"Adisyon", "Adisyon USD Doviz Kodu", "USD", Kind::Text},
        {"Adisyon", "Adisyon EURO Doviz Kodu", "EURO", Kind::Text},
    };
    return keys;
}

QString TerminalOptions::notWholeNumber(const QString& text, const QString& section,
                                        const QString& key)
{
    return QStringLiteral("'%1' geçerli bir tam sayı değil. [%2] %3").arg(text, section, key);
}

QString TerminalOptions::notNumber(const QString& text, const QString& section, const QString& key)
{
    return QStringLiteral("'%1' geçerli bir sayı değil. [%2] %3").arg(text, section, key);
}

std::optional<QString> TerminalOptions::loadStartupKeys(ConfigStore& config)
{
    // One value per key, in table order, so item n of the lambdas below is values[n - 1].
    QList<QString> values;
    for (const Key& k : startupKeys()) {
        const QString section = u(k.section);
        const QString key = u(k.key);
        // Every entry is read, Stored ones included, even though only some positions are copied
        // into fields.
        const QString value = config.ReadConfig(section, key, u(k.defaultValue));
        // Only Number entries are checked. A failure returns before any field is assigned, so the
        // object keeps all its previous start-up values. For example, "1O" for the staff limit
        // stops here with the notNumber message.
        if (k.kind == Kind::Number && !Decimal::parse(value))
            return notNumber(value, section, key);
        values << value;
    }
    // A switch is on only for exactly "1": " 1", "2" or "true" give false. on(4) reads values[3].
    auto on = [&values](int item) { return values.at(item - 1) == QLatin1String("1"); };
    auto text = [&values](int item) { return values.at(item - 1); };
    // The dereference relies on the loop above: number() is only called for items 20 and 21, which
    // are Number entries and already parsed.
    auto number = [&values](int item) { return Decimal::parse(values.at(item - 1))->toDouble(); };
    branchCode = text(1);
    cardDepartment = text(2);
    cashDepartment = text(3);
    printAndLeave = on(4);
    integrationMode = text(5);
    mergeEqualLines = on(11);
    reportOrderPrints = on(12);
    orderDispatch = on(13);
    defaultRoom = text(15);
    departmentPrices = on(16);
    staffLimitPercent = number(20);
    guestLimitPercent = number(21);
    // Inverted: the default "0" turns the card lookup on, and any other text turns it off.
    roomLookupByCard = text(23) == QLatin1String("0");
    stockTransferBranch = text(24);
    documentNoRequired = on(26);
    usdCode = text(29);
    euroCode = text(30);
    return std::nullopt;
}

std::optional<QString> TerminalOptions::loadLayout(ConfigStore& config)
{
    const QString menu = QStringLiteral("Menu");
    // Each layout key is paired with the field it fills, so one loop can read and convert them
    // all.
    const struct
    {
        const char* key;
        const char* defaultValue;
        int* target;
    } layout[] = {
        {"Alt Menu Toplam Yüksekliği", "300", &groupGridHeight},
        {"Menu Grubu Toplam Yukseklik", "300", &groupBoxHeight},
        {"Menu Grup Kolon Sayısi", "3", &groupColumns},
        {"Menu Grup Satir Sayısi", "6", &groupRows},
        {"Menu Kolon Sayıs", "3", &productColumns},
        {"Menu Satir Sayıs", "6", &productRows},
        {"Menu Font Büyüklüğü", "9", &productFontSize},
    };
    for (const auto& item : layout) {
        const QString key = u(item.key);
        const QString value = config.ReadConfig(menu, key, u(item.defaultValue));
        const std::optional<int> number = wholeNumber(value);
        // Unlike the start-up keys, fields earlier in the table have already been written when a
        // later value fails; the ones after it keep their previous values.
        if (!number)
            return notWholeNumber(value, menu, key);
        *item.target = *number;
    }
    printersPerComputer = config.readSwitch(
        QStringLiteral("Yazici Ayarlari"),
        QStringLiteral("Yazicilar Bilgisayar Ismine Gore Tanimlansin"), QStringLiteral("0"));
    displayRateKur3 = config.readSwitch(QStringLiteral("Adisyon"),
                                        QStringLiteral("Adisyon Doviz Kuru KUR4 yerine KUR3 Olsun"),
                                        QStringLiteral("0"));
    staffFolioRoom = config.ReadConfig(QStringLiteral("Folyo"), QStringLiteral("Personel Folyosu"),
                                       QStringLiteral("TPERSONEL"));
    return std::nullopt;
}

// The key names are built from the code. Department "10" reads "10 Nolu Departmanda Urun Fiyati
// Elle Girilebilsin". Each call overwrites the values left by the previous department.
void TerminalOptions::loadDepartment(ConfigStore& config, const QString& departmentCode)
{
    const QString adisyon = QStringLiteral("Adisyon");
    manualPriceEntry = config.readSwitch(
        adisyon, departmentCode + QStringLiteral(" Nolu Departmanda Urun Fiyati Elle Girilebilsin"),
        QStringLiteral("0"));
    barcodeSystem =
        config.readSwitch(QStringLiteral("Barkod"),
                          departmentCode + QStringLiteral(" Departmaninda Barkod Sistemi Devrede"),
                          QStringLiteral("0"));
    interimButtonShown =
        config.readSwitch(adisyon, QStringLiteral("AraHesap Aktif"), QStringLiteral("1"));
    checkButtonShown =
        config.readSwitch(adisyon, QStringLiteral("Adisyon Aktif"), QStringLiteral("1"));
}

} // namespace kavro
