#pragma once

#include "tables/readerportsettings.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>

namespace kavro {

class Messenger;

// The door-card reader's service commands of the main menu ("Haefele Kart
// Okuyucu"): each opens the port with the fixed service settings, talks to
// the reader and closes the port. Results and failures are shown through
// the messenger; the report shown is also returned.
class CardReaderService
{
public:
    // `replyWaitMs`: how long a reply may take to arrive in full.
    explicit CardReaderService(Messenger& messages,
                               ReaderPortSettings settings = ReaderPortSettings::service(),
                               int replyWaitMs = 1000);

    // "Ayarları Göster": the mode, software version, project code and
    // automatic sending.
    QString ShowSettings();
    // "Ayarla": mode 6 with automatic sending.
    QString Configure();
    // "Kart Oku": the card on the reader.
    QString ReadCard();

    // The length of the reader's messages in a mode; 0 for a mode it has
    // not.
    static int frameLength(int mode);

private:
    bool openPort(QSerialPort& port);
    // Clears the buffers, sends `command` and reads `length` characters.
    QByteArray exchange(QSerialPort& port, const QByteArray& command, int length);
    QByteArray read(QSerialPort& port, int length);
    // The mode reply of `command` ("m" or "m6"): the report line and the
    // message length of the mode, the rest of the reply drained. False
    // after its error was shown.
    bool readMode(QSerialPort& port, const QByteArray& command, QString& report, int& length);

    Messenger& m_messages;
    ReaderPortSettings m_settings;
    int m_replyWaitMs;
};

} // namespace kavro
