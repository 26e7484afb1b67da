/*
 * Runs the card reader's service commands over a serial port that is opened for each command and
 * closed after it. Each exchange empties the port and writes a command ending in a carriage
 * return. It then reads a fixed number of characters within one reply wait. readMode reads the
 * mode reply first and learns from it how long the later replies are. ReaderFrame splits each
 * reply into kind and value, and every result or failure is shown through the messenger.
 */
#include "tables/cardreaderservice.h"

#include "data/messenger.h"
#include "tables/readerframe.h"

#include <QDeadlineTimer>

namespace kavro {

namespace {

// Each line of the returned report ends with this.
const QString kLineEnd = QStringLiteral("\r\n");

QString trueOrFalse(const QString& value)
{
    // Only exactly "1" gives True; "0", an empty value or "1 " give False.
    return value == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

CardReaderService::CardReaderService(Messenger& messages, ReaderPortSettings settings,
                                     int replyWaitMs)
    : m_messages(messages)
    , m_settings(std::move(settings))
    , m_replyWaitMs(replyWaitMs)
{
}

int CardReaderService::frameLength(int mode)
{
    switch (mode) {
    case 1:
        return 10;
    case 2:
        return 11;
    case 3:
        return 16;
    case 4:
    case 5:
    case 6:
        return 25;
    default:
        // An unknown mode gives length 0. readMode then drains nothing, and the later exchanges
        // read no characters. Their empty replies have an empty kind, so each query shows its
        // failure.
        return 0;
    }
}

bool CardReaderService::openPort(QSerialPort& port)
{
    if (m_settings.open(port))
        return true;
    m_messages.ShowError(port.errorString());
    return false;
}

QByteArray CardReaderService::read(QSerialPort& port, int length)
{
    // A reply comes in pieces; what has not come within the wait is missing.
    QByteArray got;
    const QDeadlineTimer deadline(m_replyWaitMs);
    while (got.size() < length) {
        // The wait covers the whole reply, not each piece. remainingTime shrinks as pieces arrive,
        // and once the deadline has passed it is 0, so the wait returns at once and the loop stops
        // with what it has.
        if (port.bytesAvailable() == 0 && !port.waitForReadyRead(int(deadline.remainingTime())))
            break;
        // Only the missing count is asked for, so characters beyond this reply stay in the port.
        got += port.read(length - got.size());
    }
    return got;
}

QByteArray CardReaderService::exchange(QSerialPort& port, const QByteArray& command, int length)
{
    // Emptying the port first drops leftover input, so the characters read are the reply to this
    // command.
    port.clear();
    port.write(command);
    port.waitForBytesWritten(m_replyWaitMs);
    return read(port, length);
}

bool CardReaderService::readMode(QSerialPort& port, const QByteArray& command, QString& report,
                                 int& length)
{
    // The mode is not known yet, so the reply is read at mode 1's length, 10 characters.
    const ReaderFrame reply(exchange(port, command, frameLength(1)));
    bool number = false;
    const int mode = reply.replyValue().toInt(&number);
    // The kind is checked before the number, so a reply of the wrong kind reports "Mod No
    // Okunamadı!" even when its value is numeric.
    if (reply.replyKind() != QLatin1String("m")) {
        m_messages.ShowError(QStringLiteral("Mod No Okunamadı!"));
        return false;
    }
    if (!number) {
        m_messages.ShowError(QStringLiteral("Mod No Yanlış!"));
        return false;
    }
    report += QStringLiteral("Mod No: ") + reply.replyValue() + kLineEnd;
    // For mode 6 the length is 25, so 15 more characters are read and thrown away; for mode 1
    // nothing more is read.
    length = frameLength(mode);
    // The mode reply is as long as the mode's messages: the rest is drained.
    if (length > frameLength(1))
        read(port, length - frameLength(1));
    return true;
}

QString CardReaderService::ShowSettings()
{
    QSerialPort port;
    if (!openPort(port))
        return {};
    QString report;
    int length = 0;
    if (readMode(port, "m\r", report, length)) {
        struct Query
        {
            const char* command;
            const char* kind;
            const char* label;
            const char* failure;
        };
        static const Query queries[] = {
            {"v\r", "v", "Yazılım Versiyonu: ", "Yazılım Versiyonu Okunamadı!"},
            {"c\r", "c", "Proje Kodu: ", "Proje Kodu Okunamadı!"},
            {"a\r", "a", "Otomatik Gönderim: ", "Otomatik Gönderim Okunamadı!"},
        };
        for (const Query& q : queries) {
            const ReaderFrame reply(exchange(port, q.command, length));
            if (reply.replyKind() != QLatin1String(q.kind)) {
                m_messages.ShowError(QString::fromUtf8(q.failure));
                // A failed query shows its error, and the next query still runs.
                continue;
            }
            const QString value = QLatin1String(q.kind) == QLatin1String("a")
                                      ? trueOrFalse(reply.replyValue())
                                      : reply.replyValue();
            report += QString::fromUtf8(q.label) + value + kLineEnd;
        }
    }
    port.close();
    if (!report.isEmpty())
        m_messages.ShowInfo(report);
    return report;
}

QString CardReaderService::Configure()
{
    QSerialPort port;
    if (!openPort(port))
        return {};
    QString report;
    int length = 0;
    // "m6" sets the reader to mode 6, whose replies are 25 characters long.
    if (!readMode(port, "m6\r", report, length)) {
        port.close();
        return {};
    }
    QByteArray reply = exchange(port, "a1\r", length);
    // Chopping two characters removes the check and closing characters, so mid(1) is the value
    // after the kind.
    reply.chop(2);
    if (!reply.startsWith('a')) {
        m_messages.ShowError(QStringLiteral("Otomatik Gönderim Okunamadı!"));
    } else {
        report += QStringLiteral("Otomatik Gönderim: ") +
                  trueOrFalse(QString::fromLatin1(reply.mid(1)).trimmed()) + kLineEnd;
    }
    port.close();
    m_messages.ShowInfo(report);
    return report;
}

QString CardReaderService::ReadCard()
{
    QSerialPort port;
    if (!openPort(port))
        return {};
    // The read always expects 25 characters, the mode 6 length, whatever mode the reader is in.
    QByteArray reply = exchange(port, "?\r", frameLength(6));
    port.close();
    reply.chop(2);
    const QString text = QStringLiteral("Anahtar bilgisi: ") + QString::fromLatin1(reply).trimmed();
    m_messages.ShowInfo(text);
    QString report = text;
    bool number = false;
    // The ten characters after the kind are read as a number, so "0000012345" shows as 12345. Any
    // non-digit skips the key line.
    const qlonglong key =
        QString::fromLatin1(reply.mid(1, ReaderFrame::keyLength)).toLongLong(&number);
    if (number) {
        const QString keyText = QStringLiteral("Kart anahtar kodu: ") + QString::number(key);
        m_messages.ShowInfo(keyText);
        report += kLineEnd + keyText;
    }
    return report;
}

} // namespace kavro
