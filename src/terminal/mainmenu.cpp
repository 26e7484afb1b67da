/*
 * Holds the terminal's main menu as one fixed table of items, each built by small helpers, and
 * answers the screen's questions about it: who gets a menu bar at all, who sees the "Sistem" part,
 * and which item has a given caption. The table is created once on first use and never changes
 * afterwards, so references and pointers into it stay valid for the rest of the run.
 */
#include "terminal/mainmenu.h"

namespace kavro {

namespace {

using Action = MainMenu::Action;
using Guard = MainMenu::Guard;

// Captions, menus and targets are written as UTF-8 literals with Turkish letters, so each one goes
// through fromUtf8 rather than a Latin-1 conversion.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Most items need no target, guard or password; an empty literal here becomes an empty QString,
// and Guard::None means the item runs without asking.
MainMenu::Item item(const char* menu, const char* caption, Action action, const char* target = "",
                    Guard guard = Guard::None, const char* password = "")
{
    return {u(menu), u(caption), action, u(target), guard, u(password)};
}

// Every catalogue report sits directly under "Raporlar" and carries its report file as the target.
MainMenu::Item report(const char* caption, const char* file)
{
    return item("Raporlar", caption, Action::Report, file);
}

} // namespace

// The function-local static is built on the first call only. Every later call returns the same
// list, which is what lets find hand out pointers into it.
const QList<MainMenu::Item>& MainMenu::items()
{
    static const QList<Item> list = {
        item("Sistem", "Departman Seç", Action::DepartmentChoice),
        item("Sistem/Ayarlar", "Çalışma Paremetreleri", Action::ConfigEditor, "",
             Guard::SystemPassword),
        item("Sistem/Ayarlar", "Terminal Özellikleri", Action::ComputerConfigEditor, "",
             Guard::SystemPassword),
        item("Sistem/Ayarlar", "Yazıcı Tanımları", Action::Form, "Yazıcı Ayarları",
             Guard::SystemPassword),
        item("Sistem/Ayarlar", "Adisyon Tasarımı", Action::ReportDesigner, "ADISYON.FR3"),
        item("Sistem/Ayarlar", "Sipariş Tasarımı", Action::TemplateEditor, "Tsr\\Siparis.Rpf",
             Guard::SystemPassword),
        item("Sistem/Ayarlar", "Fatura Tasarımı", Action::ReportDesigner, "AdsFatura.FR3"),
        item("Sistem/Ayarlar", "Adisyon Başlığı Tasarımı", Action::TemplateEditor,
             "Tsr\\ADISBAS.Rpf", Guard::SystemPassword),
        item("Sistem/Ayarlar", "Adisyon İçeriği Tasarımı", Action::TemplateEditor,
             "Tsr\\ADISSON.Rpf", Guard::SystemPassword),
        item("Sistem/Ayarlar", "Fiş No Başlangıcı Ver", Action::None),
        item("Sistem/Ayarlar", "Adisyon Dosyası Düzelt", Action::RepairCheckTables),
        item("Sistem/Ayarlar/Haefele Kart Okuyucu", "Ayarları Göster", Action::CardReader,
             "Ayarları Göster"),
        item("Sistem/Ayarlar/Haefele Kart Okuyucu", "Ayarla", Action::CardReader, "Ayarla"),
        item("Sistem/Ayarlar/Haefele Kart Okuyucu", "Kart Oku", Action::CardReader, "Kart Oku"),
        item("Sistem", "Stok Kartları", Action::Form, "STOK"),
        item("Sistem", "Ürün Kart ve Grupları", Action::Form, "Ürün Giriş", Guard::NamedPassword,
             "Urun Kartlari Listesi"),
        item("Sistem", "Departmansal Fiyat Listesi", Action::Form, "Departman Ürün Fiyat Listesi"),
        item("Sistem", "Salon Masa ve Garson", Action::Form, "Salon Masa ve Garson Tanımları"),
        item("Sistem", "Genel Tablolar", Action::Form, "Table Edit", Guard::NamedPassword,
             "Genel Tablolar"),
        item("Sistem", "Adisyon Arşivi", Action::Form, "Adisyon Listesi", Guard::NamedPassword,
             "Adisyon Arsivi Giris"),
        item("Sistem", "Personel ve Üye Kart", Action::Form, "Personel Kart"),
        item("Sistem", "Cari İşlem", Action::NewAccountTransaction),
        item("Sistem", "Happy Hour Fiyat Tanımlama", Action::Form, "Happy Hour Fiyat Bilgileri",
             Guard::NamedPassword, "Happy Hour Fiyat Listesi"),
        item("Sistem", "Kasa", Action::Form, "Kasa Hareketleri", Guard::NamedPassword,
             "Kasa Bolumu"),
        item("Sistem", "Gider Kaydı", Action::Form, "Gider Kaydı"),
        item("Sistem", "Cari Kartlar", Action::Form, "Müşteri Cari", Guard::NamedPassword,
             "Cari Kartlar Listesi"),
        item("Sistem", "Ödeme Tahsilat Planı", Action::Form, "Ödeme Tahsilat Planlama",
             Guard::NamedPassword, "Odeme Tahsilat Listesi"),
        item("Sistem", "Rapor Tasarım", Action::Form, "Rapor Tasarim ", Guard::SystemPassword),
        item("Sistem", "Program Tarihi Değiştir", Action::Form, "Program Tarihi",
             Guard::SystemPassword),
        item("Raporlar", "XRaporu", Action::XReport),
        item("Raporlar", "Genel X Raporu", Action::GeneralXReport),
        report("Genel İşlem Raporu", "TPXRap.RPR"),
        item("Raporlar", "Eski X Raporları", Action::OldXReports, "ZRAP"),
        report("Açık Adisyonlar", "TPAAL.RPR"),
        report("Günlük Adisyon Listesi", "TPGAL.RPR"),
        report("Eski Tarihli Adisyon Listesi", "TPETAL.RPR"),
        report("Günlük Departman Gelirleri", "TPGDG.RPR"),
        report("Eski Günlere Ait Dept Gelirleri ", "TPEGADG.RPR"),
        report("Garson Analizi", "TPGarson.RPR"),
        report("Garson Prim Analizi", "TPGPA.RPR"),
        report("Kaptan Order Takibi", "TPKOT.RPR"),
        report("Tahsilat Analizi", "TPXTahs.RPR"),
        report("Ürün Satış Analizi", "TPXUrunSat.RPR"),
        report("Departman Satış Analizi", "TPXDept.RPR"),
        report("Cari Borç Alacak Listesi", "TPCariBA.RPR"),
        item("", "Programı Kapat", Action::CloseProgram),
    };
    return list;
}

// QString comparison is by text, character by character: "6" and "50" pass, while "5" and "10" do
// not, because '1' sorts before '5'.
bool MainMenu::attachedFor(const QString& rightsWord)
{
    return rightsWord > QLatin1String("5");
}

// The same comparison one step higher: "7" and "60" show the "Sistem" part, while "6" does not.
bool MainMenu::systemShownFor(const QString& rightsWord)
{
    return rightsWord > QLatin1String("6");
}

bool MainMenu::shown(const Item& item, bool systemShown)
{
    // Only "Sistem" itself and its submenus such as "Sistem/Ayarlar" are hidden. The "Raporlar"
    // items and the bar's own item (menu "") are shown either way.
    return systemShown || !(item.menu == u"Sistem" || item.menu.startsWith(u"Sistem/"));
}

// A linear scan by exact caption that returns the first match, or nullptr when no item has that
// caption.
const MainMenu::Item* MainMenu::find(const QString& caption)
{
    for (const Item& i : items()) {
        if (i.caption == caption)
            return &i;
    }
    return nullptr;
}

} // namespace kavro
