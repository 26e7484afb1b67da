#pragma once

#include "tables/readerportsettings.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <optional>

namespace kavro {

class TFSDM;

// The serial door-card reader of the enquiry and the payment desk. Whatever
// arrives is gathered; once more than 24 characters are there the whole
// buffer is judged as one frame, and a good card frame gives its card
// number to the same lookup as a typed card. A bad frame is an error that
// shows its length only. With "Haefele Okuyucu"/"Aktif" not "1" every
// character is dropped.
class DoorCardReader : public QObject
{
    Q_OBJECT

public:
    explicit DoorCardReader(TFSDM& sys, QObject* parent = nullptr);

    // Whether the outlet reads cards on a serial port ("Okuyucu" kind "1");
    // otherwise a reader that types into the focused field serves.
    static bool serialConfigured(TFSDM& sys);

    // Opens the port with the settings of "Haefele Okuyucu" when the
    // outlet has a serial reader. False when it has none or the port cannot
    // be opened (the port's error is shown).
    bool open();
    bool open(const ReaderPortSettings& settings);
    void close();
    bool isOpen() const { return m_port.isOpen(); }

    // Characters from the reader, in pieces as they came. The card number
    // of a good card frame, also announced by cardRead.
    std::optional<QString> receive(const QByteArray& bytes);

    static QString badFrameText()
    {
        return QStringLiteral("Kart okuyucudan hatalı mesaj alındı! Alınan mesaj: ");
    }

Q_SIGNALS:
    void cardRead(const QString& cardNumber);

private:
    void readPort();

    TFSDM& m_sys;
    QSerialPort m_port;
    QByteArray m_buffer;
};

} // namespace kavro
