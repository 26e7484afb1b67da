#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

class ConfigStore;
class ProgramFolder;

// The settings that make the demo outlet print and price like a working one:
// every department's check, invoice and order printers, each printer's
// address (a spool folder below the programme folder) and code page, the
// terminal switches the demo relies on, and the text templates it prints
// with.
class DemoSettings
{
public:
    static QString printerSection() { return QStringLiteral("Yazıcılar"); }
    // Every printer a department of the demo uses, each once.
    static QStringList printers();
    static QString spoolFolder(const QString& printer);

    DemoSettings(ConfigStore& config, const ProgramFolder& folder);

    // Throw DbError when a setting cannot be written, so that the demo is
    // built completely or not at all.
    void writePrinters();
    void writeTerminalOptions(const QString& keypadKeyFingerprint);

    void createSpoolFolders();
    // Copies the demo files that ship with the programme (the text templates
    // below Tsr/) into the programme folder. An existing file is kept unless
    // `overwrite`; returns the relative names of the files written.
    QStringList copyFiles(bool overwrite);

private:
    void write(const QString& section, const QString& key, const QString& value);

    ConfigStore& m_config;
    const ProgramFolder& m_folder;
};

} // namespace kavro
