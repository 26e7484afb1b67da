#include "backoffice/demosettings.h"

#include "backoffice/demofloor.h"
#include "backoffice/demoguests.h"
#include "backoffice/demomenu.h"
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/programfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace kavro {

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Where the files of the demo live inside the programme (resources).
const QString kShippedRoot = QStringLiteral(":/demo");

} // namespace

QStringList DemoSettings::printers()
{
    QStringList names;
    for (const DemoFloor::Outlet& o : DemoFloor::outlets()) {
        for (const QString& name :
             QStringList{o.checkPrinter, o.invoicePrinter} + o.placePrinters) {
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    }
    return names;
}

QString DemoSettings::spoolFolder(const QString& printer)
{
    return QStringLiteral("Spool/") + printer;
}

DemoSettings::DemoSettings(ConfigStore& config, const ProgramFolder& folder)
    : m_config(config)
    , m_folder(folder)
{
}

void DemoSettings::write(const QString& section, const QString& key, const QString& value)
{
    if (!m_config.WriteConfig(section, key, value))
        throw DbError(QStringLiteral("Ayar yazılamadı: [%1] %2").arg(section, key));
}

void DemoSettings::writePrinters()
{
    const QString section = s("Yazici Ayarlari");
    for (const DemoFloor::Outlet& o : DemoFloor::outlets()) {
        write(section, o.code + s(" Nolu Departman Adisyon Yazıcısı"), o.checkPrinter);
        write(section, o.code + s(" Nolu Departman Fatura Yazıcısı"), o.invoicePrinter);
        for (int place = 1; place <= 4; ++place)
            write(section, o.code + QStringLiteral(" Nolu Departman %1.GrupYazicisi").arg(place),
                  o.placePrinters.value(place - 1));
    }
    // Each printer is a spool folder (one file per job) with the Turkish DOS
    // code page that receipt printers speak.
    for (const QString& name : printers()) {
        write(printerSection(), name + s(" Adres"), QStringLiteral("dir:") + spoolFolder(name));
        write(printerSection(), name + s(" Kod Sayfası"), QStringLiteral("CP857"));
    }
}

void DemoSettings::writeTerminalOptions(const QString& keypadKeyFingerprint)
{
    // Order tickets go to the kitchen and bar printers. The final check
    // prints the check layout, as the interim check does: on a receipt it
    // lists every line each time, where the text template would leave the
    // lines of an earlier interim check blank (for a form fed again into a
    // dot-matrix printer).
    write(s("Siparis"), s("Siparis Cıktıları Verilsin"), s("1"));
    write(s("Yazdir"), s("Adisyon Cıktısında FR3 Kullan"), s("1"));
    // The pool bar's own prices and its happy hour.
    write(s("Fiyat"), s("Departmanlarda Farklı Fiyat Uygula"), s("1"));
    write(s("Urun"), DemoMenu::happyHourDepartment() + s(" Nolu Departmanda Happy Hour Uygula"),
          s("1"));
    // A bottle of wine or rakı costs more than the default ceiling of a unit
    // price; the ceiling still catches a slip of the finger.
    write(s("Adisyon"), s("Max Birim Fiyat"), s("10000"));
    // Where payments and staff checks are posted.
    write(s("POS"), s("POS Kasa Kodu"), DemoFloor::cashDepartment());
    write(s("Folyo"), s("KrediKarti işlemleri Kasa Kodu"), DemoFloor::cardDepartment());
    write(s("Folyo"), s("Personel Folyosu"), DemoGuests::staffRoom());
    write(s("Adisyon"), s("Açılışta varsayılan OdaNo"), DemoGuests::cashRoom());
    write(s("Kasa"), s("KRM Kasa Kodu"), DemoGuests::cashAccountCode());
    // Lets a terminal whose keypad key differs from the one the codes were
    // hashed with say so instead of refusing every waiter.
    write(s("Garson"), s("Tuş Takımı Anahtar İzi"), keypadKeyFingerprint);
}

void DemoSettings::createSpoolFolders()
{
    for (const QString& name : printers())
        m_folder.ensureFolder(spoolFolder(name));
}

QStringList DemoSettings::copyFiles(bool overwrite)
{
    QStringList written;
    int shipped = 0;
    QDirIterator it(kShippedRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(kShippedRoot).relativeFilePath(source);
        // Only what lives in a folder of the programme folder (Tsr/, ...).
        const int slash = relative.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        ++shipped;
        m_folder.ensureFolder(relative.left(slash));
        const QString target = m_folder.path(relative);
        if (QFileInfo::exists(target) && !overwrite)
            continue;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                QStringLiteral("Demo dosyası okunamadı: %1").arg(relative).toStdString());
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit())
            throw std::runtime_error(
                QStringLiteral("Dosya yazılamadı: %1").arg(target).toStdString());
        written << QDir(m_folder.root()).relativeFilePath(target);
    }
    if (shipped == 0)
        throw std::runtime_error(
            QStringLiteral("Demo dosyaları programda bulunamadı.").toStdString());
    return written;
}

} // namespace kavro
