/*
 * Fills StartupOptions from the configuration store. Most keys go through two helpers that take a
 * section, a key and a default. One key comes from the per-computer configuration and one from the
 * connection ini file. A flag is on only when its stored text is exactly "1", and a number falls
 * back to its default when the text is not an integer. The reads happen in the written sequence,
 * and the cache switch is read with caching forced on before the store's caching is set to its
 * value.
 */
#include "data/startupoptions.h"

#include "data/configstore.h"
#include "data/inistore.h"
#include "data/programidentity.h"

namespace kavro {

namespace {

int toInt(const QString& text, int fallback)
{
    // Surrounding blanks are ignored: " 12 " gives 12, while "12a" or empty text gives the
    // fallback.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

void StartupOptions::load(ConfigStore& c, IniStore& ini)
{
    // The default goes to ReadConfig, so it is what the flag reads as when no value is stored; a
    // default of "1" makes the flag on.
    auto on = [&c](const char* section, const char* key, const char* def) {
        return c.ReadConfig(QString::fromUtf8(section), QString::fromUtf8(key),
                            QString::fromUtf8(def)) == QLatin1String("1");
    };
    auto text = [&c](const char* section, const char* key, const char* def) {
        return c.ReadConfig(QString::fromUtf8(section), QString::fromUtf8(key),
                            QString::fromUtf8(def));
    };

    excelBackgroundColours = on("Excel", "Excelde Background Renkleri Kullan", "1");
    // Read through the per-computer configuration rather than the shared settings, with 0 for text
    // that is not an integer.
    listOutputMode =
        toInt(c.ReadComputerConfig(QStringLiteral("Printer"),
                                   QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel "
                                                  "3:Dosya 5:XML 9:Yazici)"),
                                   QStringLiteral("0")),
              0);
    userMenuByNetworkUser = on("Menu", "Kullanıcı Tanımlı Raporlar Network User Name Gore", "0");
    gridBold = on("Gorunum", "Std Formda Koyu Yazi", "1");
    gridFontSizeChanges = on("Gorunum", "Std Formda Yazi Buyuklugu Degissin", "1");
    gridFontSize = toInt(text("Gorunum", "Std Formda Yazi Fontu", "9"), 9);
    // Only the local code is upper-cased; the main currency is kept as stored.
    localCurrency = text("TL", "TL Kodu", "TL").toUpper();
    mainCurrency = text("TL", "Ana Para Birimi", "TL");
    // Taken from the connection ini file, not the database store, with an empty default.
    reportTitle2 = ini.ReadIniValue(QString::fromLatin1(ProgramIdentity::connectionIniName),
                                    QStringLiteral("Rapor Tasarim"),
                                    QStringLiteral("Raporda Standart Unvan2"), QString());
    reportsShowSql = on("Rapor Tasarım", "Raporlarken SQL i Filitreleri ile Birlikte Göster", "0");
    noRightsMessage = text("Sistem", "Ozel Yetkiniz Yok Mesajı", "");
    securityActive = on("Yetkilendirme", "Güvenlik Sistemi Devrede", "0");
    // The cache is on while its own switch is read.
    c.setCacheEnabled(true);
    configCacheOn = on("Sistem", "Parametreleri Hafızada Tut", "1");
    // From here on caching follows the key, so the reads below are cached only when it is "1".
    c.setCacheEnabled(configCacheOn);
    listRowLimit = toInt(text("DataSet", "Listelerde Std Kayit Sayisi", "1000"), 1000);
    changeLogActive = on("Sistem", "Log Tutma Aktif", "1");
    formNameCapture = on("Sistem", "Form Adı Kaydet Modu", "0");
    trialBalanceByDifference =
        on("Genel Tanimlar", "Mizanda Bakiye Sutunlarini Fark Alarak Hesapla", "0");
    screenOutputReadOnly = on("Rapor Tasarim", "Ekran Ciktisina Mudahale Edilemesin", "1");
    localDecimals = toInt(text("TL", "TL Std Kusurat", "2"), 2);
    mdiDefault = on("Sistem", "MDI Sistem Std Olarak Aktif", "1");
    slowLogOn = on("Sistem", "UZUNSQL Log tutma aktif", "0");
    slowLogThresholdSeconds = toInt(text("Sistem", "UZUNSQL logu icin alt limit (3 sn.)", "3"), 3);
    listsBold = on("Sistem", "Ekranda Listeler Koyu Formatta Gorunsun", "0");
    foreignKeyFixScreen = on("Onburo Indexleri",
                             "Iliskisel veritabani (Foreign Key) hatalarinin tumunde Duzeltme "
                             "Ekrani Gelsin",
                             "0");
}

} // namespace kavro
