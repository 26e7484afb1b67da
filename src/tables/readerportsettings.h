#pragma once

#include <QSerialPort>
#include <QString>

namespace kavro {

class ConfigStore;

// How the door-card reader's serial port is set: from the settings of
// "Haefele Okuyucu", or the fixed settings of the service commands. A value
// that is none of the listed texts leaves the port's own setting (9600 baud,
// 8 data bits, no parity, one stop bit, no flow control, the first port).
struct ReaderPortSettings
{
    QString portName = firstPort();
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    bool dtrOn = false;
    bool rtsOn = false;

    // "COM1" to "COM4" are the serial ports of the computer, in order; a
    // device path ("/dev/ttyUSB0") names a port these do not reach.
    static QString deviceFor(const QString& port);
    static QString firstPort() { return deviceFor(QStringLiteral("COM1")); }

    static ReaderPortSettings fromConfig(ConfigStore& config);
    // The service commands always use the port's own settings.
    static ReaderPortSettings service() { return {}; }

    // Opens `port` for reading and writing with these settings, its buffers
    // cleared. False when it cannot be opened (the port's error says why).
    bool open(QSerialPort& port) const;
};

} // namespace kavro
