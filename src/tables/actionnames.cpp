/*
 * Turns the stored names of guarded terminal operations, as the rights rows keep them, into the
 * Turkish words shown in the supervisor-code dialog. ActionRights passes the action through
 * describe before the messenger translates it. The table is built once, on the first call, and is
 * only read after that.
 */
#include "tables/actionnames.h"

#include <QHash>

namespace kavro {

QString ActionNames::describe(const QString& action)
{
    // A key must match the stored action name exactly: upper case, no Turkish letters, single
    // blanks. A name spelled any other way is never found, and the caller then shows the stored
    // name. Being a function-local static, the table is built once, and the language makes that
    // first build thread-safe.
    static const QHash<QString, QString> words = {
        {QStringLiteral("SATIR IADE IPTAL"), QStringLiteral("Satır iade / iptal")},
        {QStringLiteral("CEKTE VAZGEC"), QStringLiteral("Yazılmamış satırlardan vazgeçme")},
        {QStringLiteral("ARA HESAP"), QStringLiteral("Ara hesap")},
        {QStringLiteral("CEK KAPAT"), QStringLiteral("Çek kapatma (ödeme alma)")},
        {QStringLiteral("HAPPY HOUR"), QStringLiteral("Happy hour başlatma")},
        {QStringLiteral("OPSIYONLARA GIRIS"), QStringLiteral("İşlem menüsüne giriş")},
        {QStringLiteral("CEK ACMA"), QStringLiteral("Yeni çek açma")},
        {QStringLiteral("CEK TRANSFER"), QStringLiteral("Çek transferi")},
        {QStringLiteral("CEK BOL"), QStringLiteral("Çek bölme")},
        {QStringLiteral("CEK CAGIR"), QStringLiteral("Açık çek çağırma")},
        {QStringLiteral("KAPALI CEK CAGIR"), QStringLiteral("Kapalı çek çağırma")},
        {QStringLiteral("KAPALI CEK IPTAL"), QStringLiteral("Kapalı çek iptali")},
        {QStringLiteral("KAPALI CEK YAZDIR"), QStringLiteral("Kapalı çek yazdırma")},
        {QStringLiteral("BASTAN YAZDIR"), QStringLiteral("Çeki baştan yazdırma")},
        {QStringLiteral("KISI-GARSON-MASA DEGISTIR"),
         QStringLiteral("Kişi, garson ya da masa değiştirme")},
        {QStringLiteral("DEPARTMAN DEGISTIR"), QStringLiteral("Departman değiştirme")},
        {QStringLiteral("PROGRAM KAPATMA"), QStringLiteral("Programı kapatma")},
        {QStringLiteral("KUR GOR"), QStringLiteral("Döviz kurlarını görme")},
        {QStringLiteral("KART OKU"), QStringLiteral("Kart okutma")},
        {QStringLiteral("ODA SORGULA"), QStringLiteral("Oda sorgulama")},
        {QStringLiteral("URUN TRANSFER"), QStringLiteral("Ürün transferi")},
        {QStringLiteral("X RAPORU AL"), QStringLiteral("X raporu alma")},
        {QStringLiteral("MASA REZERV"), QStringLiteral("Masa rezervasyonu")},
        {QStringLiteral("MASA TEMIZLE"), QStringLiteral("Masa temizleme")},
        {QStringLiteral("MASA KAPATMA"), QStringLiteral("Masa kapatma")},
        {QStringLiteral("ODA BUL"), QStringLiteral("Oda bulma")},
        {QStringLiteral("ADISYON YAZ VE KAPAT"), QStringLiteral("Adisyonu yazdırıp kapatma")},
        {QStringLiteral("HESAP ALIRKEN ODA SOR"), QStringLiteral("Hesap alırken oda sorma")},
        {QStringLiteral("ODA SOR VE SECEREK AL"), QStringLiteral("Oda sorup seçerek alma")},
        {QStringLiteral("INDIRIM SEC"), QStringLiteral("İndirim seçme")},
        {QStringLiteral("TRANSFER KAYDET"), QStringLiteral("Stok transferini kaydetme")},
    };
    // Blanks around the name are trimmed before the lookup, so " CEK BOL " finds "Çek bölme". A
    // name not in the table comes back untouched and untrimmed: " YENI ISLEM " stays " YENI ISLEM
    // ". Case matters, so "cek bol" is not found.
    return words.value(action.trimmed(), action);
}

} // namespace kavro
