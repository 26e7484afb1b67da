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
    // The printer answers a real-time status request (ESC/POS DLE EOT), so
    // a job counts as printed only once it has answered after the job.
    bool answersStatus = true;
};

// How long a raw printer may take before it counts as failed.
struct PrinterTimeouts
{
    int connectMs = 3000;
    // The whole job, from the connection to the printer's word that it took
    // it: the terminal never waits longer for a printer.
    int waitMs = 10000;
    // After the last byte, for a printer that cannot answer a status
    // request: how long to wait for it to close or refuse the connection.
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

    // Every printer with an address, in name order: the printer list.
    QStringList printerNames();
    // The printer of the list a name stands for, the one rule for every
    // printer name a setting or a caller gives (department and group
    // printers, the printer of a queued job, the printer choice): the entry
    // equal to the name, else the last entry, in list order, whose name
    // contains it (case-sensitive). Nothing when no entry matches. A job is
    // resolved again each time it is sent, so a corrected setting reaches
    // the jobs that wait for it.
    std::optional<QString> resolve(const QString& name);
    // The same rule on a list at hand; empty when no entry matches.
    static QString resolveIn(const QStringList& printers, const QString& name);
    // Nothing when the printer has no address at all; an invalid address is
    // returned with its error, so that the caller can say what is wrong.
    // The name is taken as it is: resolve() it first.
    std::optional<PrinterInfo> printer(const QString& name);
    bool writePrinter(const QString& name, const QString& url,
                      const QString& codePage = defaultCodePage());
    // "<NAME> Durum Sorgusu": "1" (the default) for ESC/POS printers, which
    // answer a status request after each job; "0" for printers that cannot
    // answer, whose jobs count as printed when every byte was taken and the
    // connection ended without a reset.
    bool setAnswersStatus(const QString& name, bool answers);

    // The printer assigned to a department: `key` is the part after the
    // department code (" Nolu Departman Adisyon Yazıcısı" and the like,
    // with or without the leading blank).
    QString departmentPrinter(const QString& department, const QString& key);
    bool setDepartmentPrinter(const QString& department, const QString& key,
                              const QString& printer);
    // The section the department keys live in on this computer.
    QString departmentSectionHere();

    PrinterTimeouts timeouts();
    // How often a job may go out without the printer confirming it before
    // it is set aside as uncertain ("Belirsiz İş Deneme Sayısı", 3).
    int unconfirmedAttemptLimit();
    // After how many days the bytes of a printed job are removed, its row
    // kept ("Basılmış İş Saklama Günü", 30).
    int printedJobDays();

private:
    static QString departmentKey(const QString& department, const QString& key);

    TFSDM& m_sys;
};

} // namespace kavro
