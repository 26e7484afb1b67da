#pragma once

#include <QString>

namespace kavro {

class ProgramFolder;

// Where a raw printer is reached, parsed from its address in the settings:
//   tcp://host:port   a network printer (port 9100 when none is given)
//   dev:/dev/usb/lp0  a device file below /dev
//   cups:QUEUE        a raw CUPS queue, fed through `lp`
//   dir:PATH          a spool folder: one file per job
// A relative spool folder lies below the programme folder and cannot leave
// it; an absolute one must already exist (the programme never creates
// folders elsewhere on the disk).
struct PrinterAddress
{
    enum class Kind { Invalid, Tcp, Device, Cups, Folder };

    Kind kind = Kind::Invalid;
    QString host;     // Tcp
    quint16 port = 0; // Tcp
    QString path;     // Device: the device file; Folder: the absolute folder
    QString queue;    // Cups
    QString error;    // Invalid: why the address was refused

    bool valid() const { return kind != Kind::Invalid; }
    // The address as it would be written in the settings.
    QString toUrl() const;

    static constexpr quint16 defaultPort = 9100;
    static PrinterAddress parse(const QString& url, const ProgramFolder& folder);
};

} // namespace kavro
