#pragma once

#include "printing/printeraddress.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kavro {

class CodePage;
class TFSDM;

// A raw printer as the settings name it.
struct PrinterInfo
{
    QString name;
    QString url;
    PrinterAddress address;
    const CodePage* codePage = nullptr; // never null: CP857 unless set otherwise
};

// How long a raw printer may take before it counts as failed.
struct PrinterTimeouts
{
    int connectMs = 3000;
    int writeMs = 10000;
    // After the last byte: how long to wait for the printer to close or
    // refuse the connection.
    int closeMs = 500;
};

// The raw printers of section "Yazıcılar" (key "<NAME> Adres" holds the
// address, "<NAME> Kod Sayfası" the code page), and the department printer
// assignments of "Yazici Ayarlari", kept per computer when the programme is
// set up that way.
class PrinterSettings
{
public:
    explicit PrinterSettings(TFSDM& sys);

    static QString section() { return QStringLiteral("Yazıcılar"); }
    static QString departmentSection() { return QStringLiteral("Yazici Ayarlari"); }
    static QString defaultCodePage() { return QStringLiteral("CP857"); }

    // Every printer with an address, in name order.
    QStringList printerNames();
    // The printer a name stands for: the one of exactly that name, else the
    // last (in name order) whose name contains it. Nothing when none fits.
    std::optional<QString> resolve(const QString& name);
    // Nothing when the printer has no address at all; an invalid address is
    // returned with its error, so that the caller can say what is wrong.
    std::optional<PrinterInfo> printer(const QString& name);
    bool writePrinter(const QString& name, const QString& url,
                      const QString& codePage = defaultCodePage());

    // The printer assigned to a department: `key` is the part after the
    // department code (" Nolu Departman Adisyon Yazıcısı" and the like,
    // with or without the leading blank).
    QString departmentPrinter(const QString& department, const QString& key);
    bool setDepartmentPrinter(const QString& department, const QString& key,
                              const QString& printer);
    // The section the department keys live in on this computer.
    QString departmentSectionHere();

    PrinterTimeouts timeouts();

private:
    static QString departmentKey(const QString& department, const QString& key);

    TFSDM& m_sys;
};

} // namespace kavro
