/*
 * Listens on the reader's serial port; the connection is made at construction and hands each
 * arrival to receive. receive gathers characters until there are enough, judges the whole buffer
 * as one ReaderFrame and emits cardRead for a good card number. open takes its port settings from
 * the config, and close also throws away a half-received frame.
 */
#include "tables/doorcardreader.h"

#include "data/configstore.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "tables/readerframe.h"

namespace kavro {

DoorCardReader::DoorCardReader(TFSDM& sys, QObject* parent)
    : QObject(parent)
    , m_sys(sys)
{
    connect(&m_port, &QSerialPort::readyRead, this, &DoorCardReader::readPort);
}

bool DoorCardReader::serialConfigured(TFSDM& sys)
{
    // Only "1" counts; "0" or "2" give false.
    return sys.config().ReadConfig(QStringLiteral("Okuyucu"),
                                   QStringLiteral("Yok:0/Hafele:1/Mifare:2"),
                                   QStringLiteral("0")) == QLatin1String("1");
}

bool DoorCardReader::open()
{
    if (!serialConfigured(m_sys))
        return false;
    return open(ReaderPortSettings::fromConfig(m_sys.config()));
}

bool DoorCardReader::open(const ReaderPortSettings& settings)
{
    // Closing first lets open be called again with new settings, and it drops any characters
    // already buffered.
    close();
    if (!settings.open(m_port)) {
        m_sys.messages().ShowError(m_port.errorString());
        return false;
    }
    return true;
}

void DoorCardReader::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_buffer.clear();
}

void DoorCardReader::readPort()
{
    receive(m_port.readAll());
}

std::optional<QString> DoorCardReader::receive(const QByteArray& bytes)
{
    m_buffer += bytes;
    // The switch is read on every arrival, so changing it takes effect without reopening the port.
    if (m_sys.config().ReadConfig(QStringLiteral("Haefele Okuyucu"), QStringLiteral("Aktif"),
                                  QStringLiteral("0")) != QLatin1String("1")) {
        m_buffer.clear();
        return std::nullopt;
    }
    // With 24 characters the buffer waits; the 25th makes it judged.
    if (m_buffer.size() <= ReaderFrame::cardFrameThreshold)
        return std::nullopt;
    const ReaderFrame frame(m_buffer);
    // The buffer is emptied whether the frame is good or not, so a bad frame does not spoil the
    // next one.
    m_buffer.clear();
    const std::optional<QString> card = frame.cardNumber();
    if (!card) {
        m_sys.messages().ShowError(badFrameText() + ReaderFrame::masked(frame.bytes()));
        return std::nullopt;
    }
    Q_EMIT cardRead(*card);
    return card;
}

} // namespace kavro
