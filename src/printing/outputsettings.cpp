/*
 * Reads and writes the values of the screen and printer settings form as per-computer
 * configuration entries under one section, along with the session's list output mode kept in the
 * system options. load fills every field and falls back to a fixed default when an entry is
 * absent. save writes the fields back by their own rules and then clears the system's
 * configuration cache.
 */
#include "printing/outputsettings.h"

#include "data/systemdatamodule.h"

namespace kavro {

namespace {

// Every entry lives under this one section name, and the other keys name entries within it.
const QString kPrinter = QStringLiteral("Printer");
const QString kScreenFont = QStringLiteral("Ekran Çıktı Font Adı");
const QString kScreenSize = QStringLiteral("Ekran Çıktı Font Büyüklüğü");
const QString kWindowsLines = QStringLiteral("Windows Çıktısında Satır Sayısı");
const QString kWindowsFont = QStringLiteral("Windows Çıktısındaki Font Adı");
const QString kWindowsSize = QStringLiteral("Windows Çıktısındaki Font Büyüklüğü");
const QString kDosLines = QStringLiteral("DOS Çıktı Satır Sayısı");
const QString kDosBold = QStringLiteral("DOS Çıktı Koyu Yazı Komutu");
const QString kDosCondensed = QStringLiteral("DOS Çıktı Dar Yazı Modu");

} // namespace

OutputSettings::OutputSettings(TFSDM& sys)
    : m_sys(sys)
{
}

OutputSettings::Values OutputSettings::load()
{
    ConfigStore& c = m_sys.config();
    Values v;
    // The form shows its own defaults for two keys that were never stored.
    v.screenFontName = c.ReadComputerConfig(kPrinter, kScreenFont, QStringLiteral("Courier New"));
    v.screenFontSize = c.ReadComputerConfig(kPrinter, kScreenSize, QStringLiteral("9"));
    v.windowsLines = c.ReadComputerConfig(kPrinter, kWindowsLines, QStringLiteral("75"));
    v.windowsFontName = c.ReadComputerConfig(kPrinter, kWindowsFont, QStringLiteral("Courier New"));
    v.windowsFontSize = c.ReadComputerConfig(kPrinter, kWindowsSize, QStringLiteral("8"));
    v.dosLines = c.ReadComputerConfig(kPrinter, kDosLines, QStringLiteral("55"));
    v.dosBoldCommand = c.ReadComputerConfig(kPrinter, kDosBold, QStringLiteral("027014"));
    v.dosCondensedCommand = c.ReadComputerConfig(kPrinter, kDosCondensed, QStringLiteral("027015"));
    // The output mode comes from the session options rather than the configuration store, so load
    // reports the mode currently in force.
    v.listOutputMode = m_sys.options().listOutputMode;
    return v;
}

void OutputSettings::save(const Values& v)
{
    ConfigStore& c = m_sys.config();
    // Blank or whitespace-only fields are skipped so the stored value survives. Other values are
    // written trimmed, so " 60 " is stored as "60".
    auto keep = [&c](const QString& key, const QString& value) {
        if (!value.trimmed().isEmpty())
            c.WriteComputerConfig(kPrinter, key, value.trimmed());
    };
    keep(kWindowsLines, v.windowsLines);
    keep(kWindowsSize, v.windowsFontSize);
    keep(kWindowsFont, v.windowsFontName);
    keep(kScreenFont, v.screenFontName);
    keep(kScreenSize, v.screenFontSize);
    keep(kDosLines, v.dosLines);
    // The two command strings bypass keep: they are written untrimmed and even when empty, so
    // emptying the field replaces the stored command.
    c.WriteComputerConfig(kPrinter, kDosBold, v.dosBoldCommand);
    c.WriteComputerConfig(kPrinter, kDosCondensed, v.dosCondensedCommand);
    // Only the in-memory option changes; no configuration entry is written for the output mode.
    m_sys.options().listOutputMode = v.listOutputMode;
    m_sys.clearConfigCache();
}

} // namespace kavro
