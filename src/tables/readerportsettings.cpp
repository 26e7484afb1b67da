#include "tables/readerportsettings.h"

#include "data/configstore.h"

namespace kavro {

namespace {

const QString kSection = QStringLiteral("Haefele Okuyucu");

} // namespace

QString ReaderPortSettings::deviceFor(const QString& port)
{
    static const QStringList names = {QStringLiteral("COM1"), QStringLiteral("COM2"),
                                      QStringLiteral("COM3"), QStringLiteral("COM4")};
    const QString name = port.trimmed();
    const qsizetype index = names.indexOf(name.toUpper());
    if (index >= 0)
        return QStringLiteral("/dev/ttyS%1").arg(index);
    if (name.startsWith(QLatin1String("/dev/")))
        return name;
    return {};
}

ReaderPortSettings ReaderPortSettings::fromConfig(ConfigStore& config)
{
    auto read = [&config](const char* key, const char* fallback) {
        return config.ReadConfig(kSection, QString::fromUtf8(key), QString::fromUtf8(fallback))
            .trimmed();
    };
    ReaderPortSettings s;

    const QString speed = read("Hız", "9600");
    static const QStringList speeds = {QStringLiteral("600"),  QStringLiteral("1200"),
                                       QStringLiteral("2400"), QStringLiteral("4800"),
                                       QStringLiteral("9600"), QStringLiteral("19200"),
                                       QStringLiteral("38400")};
    if (speeds.contains(speed))
        s.baudRate = speed.toInt();

    const QString bits = read("Veri Biti", "8");
    if (bits == QLatin1String("5"))
        s.dataBits = QSerialPort::Data5;
    else if (bits == QLatin1String("6"))
        s.dataBits = QSerialPort::Data6;
    else if (bits == QLatin1String("7"))
        s.dataBits = QSerialPort::Data7;

    // "Yok", "YOK" and any text not listed: no parity.
    const QString parity = read("Eşlik", "Yok");
    if (parity == QLatin1String("TEK"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QStringLiteral("ÇİFT"))
        s.parity = QSerialPort::EvenParity;

    if (const QString port = deviceFor(read("Port", "COM1")); !port.isEmpty())
        s.portName = port;

    const QString stop = read("Durak Biti", "1");
    if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;

    // Serial ports here know one hardware handshake (RTS/CTS) and XON/XOFF;
    // a DTR/DSR handshake or RTS toggling is left to the device.
    s.dtrOn = read("CDTR", "0") == QLatin1String("1");
    const QString rts = read("CRTS", "0");
    s.rtsOn = rts == QLatin1String("1");
    if (rts == QLatin1String("2") || read("CTS", "0") == QLatin1String("1"))
        s.flowControl = QSerialPort::HardwareControl;
    // No handshake by DSR here; the key is still read, so that the settings
    // list it with the others.
    read("DSR", "0");
    if (read("CXOnXOff", "0") == QLatin1String("1") ||
        read("CXOnXOffOut", "0") == QLatin1String("1"))
        s.flowControl = QSerialPort::SoftwareControl;
    return s;
}

bool ReaderPortSettings::open(QSerialPort& port) const
{
    port.setPortName(portName);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.setBaudRate(baudRate);
    port.setDataBits(dataBits);
    port.setParity(parity);
    port.setStopBits(stopBits);
    port.setFlowControl(flowControl);
    // Lines the device does not have (a pseudo-terminal, a USB adapter
    // without them) are left alone rather than failing the reader.
    if (dtrOn)
        port.setDataTerminalReady(true);
    if (rtsOn && flowControl != QSerialPort::HardwareControl)
        port.setRequestToSend(true);
    port.clear();
    port.clearError();
    return true;
}

} // namespace kavro
