/*
 * Backs the department printer form. It reads and writes the six printer names of a department
 * through PrinterSettings, using keys() for the setting keys and labels() for the captions in the
 * same order. Whether the offered list holds the raw printers of the settings or the CUPS
 * destinations depends on the "Printer" setting, which is read again on each call.
 */
#include "printing/printerassignments.h"

#include "data/systemdatamodule.h"
#include "printing/printersettings.h"

#include <QProcess>

namespace kavro {

PrinterAssignments::PrinterAssignments(TFSDM& sys)
    : m_sys(sys)
{
}

QStringList PrinterAssignments::keys()
{
    // Each key starts with a blank; PrinterSettings::departmentKey puts the department code in
    // front of it.
    return {QStringLiteral(" Nolu Departman Adisyon Yazıcısı"),
            QStringLiteral(" Nolu Departman Fatura Yazıcısı"),
            QStringLiteral(" Nolu Departman 1.GrupYazicisi"),
            QStringLiteral(" Nolu Departman 2.GrupYazicisi"),
            QStringLiteral(" Nolu Departman 3.GrupYazicisi"),
            QStringLiteral(" Nolu Departman 4.GrupYazicisi")};
}

QStringList PrinterAssignments::labels()
{
    return {QStringLiteral("Adisyon Yazicisi"),
            QStringLiteral("Fatura Yazicisi"),
            QStringLiteral("I. Siparis Çiktisi Yazicisi "),
            QStringLiteral("II. Siparis Çiktisi Yazicisi "),
            QStringLiteral("III. Siparis Çiktisi Yazicisi "),
            QStringLiteral("IV. Siparis Çiktisi Yazicisi ")};
}

bool PrinterAssignments::rawMode()
{
    // Any stored value other than "0" means raw mode; a missing setting reads as "0".
    return m_sys.config().ReadConfig(QStringLiteral("Printer"),
                                     QStringLiteral("Dos Çıktısı Kullan"),
                                     QStringLiteral("0")) != QLatin1String("0");
}

QString PrinterAssignments::modeLabel()
{
    return rawMode() ? QStringLiteral("Dos Çıktı Modu") : QStringLiteral("Windows Çıktı Modu");
}

QStringList PrinterAssignments::printerChoices()
{
    return rawMode() ? PrinterSettings(m_sys).printerNames() : pagePrinters();
}

QStringList PrinterAssignments::load(const QString& department)
{
    PrinterSettings settings(m_sys);
    QStringList out;
    for (const QString& key : keys())
        out << settings.departmentPrinter(department, key);
    return out;
}

bool PrinterAssignments::save(const QString& department, const QStringList& printers)
{
    Messenger& m = m_sys.messages();
    // The notice and the question come before any write, so a "no" leaves every key unchanged.
    m.ShowInfo(
        rawMode() ? QStringLiteral("Çalışma Paremetrelerine Göre Dos Çıktısı Kullanılacaktır")
                  : QStringLiteral("Çalışma Paremetrelerine Göre Windows Çıktısı Kullanılacaktır"));
    if (!m.AskYesNo(QStringLiteral(
            "Yazıcı Ayarları Çalışma Parametrelerine Aktarılacaktır, Emin misiniz ?")))
        return false;
    PrinterSettings settings(m_sys);
    const QStringList k = keys();
    // value() gives an empty string past the end of `printers`, so a short list clears the
    // remaining keys.
    for (int i = 0; i < k.size(); ++i)
        settings.setDepartmentPrinter(department, k[i], printers.value(i).trimmed());
    m.ShowInfo(QStringLiteral("Yazıcı Ayarları Çalışma Parametrelerine Kaydedilmiştir. Lütfen "
                              "Konfig den kontrol ediniz."));
    return true;
}

QStringList PrinterAssignments::pagePrinters()
{
    // `lpstat -e` lists the destinations, one a line; no shell involved.
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    // Two seconds to start and five to finish; a failure or a timeout gives an empty list, not
    // partial output.
    if (!lpstat.waitForStarted(2000) || !lpstat.waitForFinished(5000))
        return {};
    QStringList names;
    for (const QByteArray& line : lpstat.readAllStandardOutput().split('\n')) {
        // Each line is decoded in the local 8-bit encoding and trimmed, and blank lines are
        // skipped.
        const QString name = QString::fromLocal8Bit(line).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

} // namespace kavro
