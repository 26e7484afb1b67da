#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kavro {

// One message of the serial door-card reader: a kind character, the
// payload, a check character (the exclusive-or of every character before
// it) and a closing character that is not checked. In a card frame the
// payload begins with the card's key code, ten decimal digits.
class ReaderFrame
{
public:
    // A card frame is judged once more than this many characters arrived.
    static constexpr int cardFrameThreshold = 24;
    static constexpr int keyLength = 10;

    explicit ReaderFrame(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }

    const QByteArray& bytes() const { return m_bytes; }
    // At least three characters, and the check character matches.
    bool checksOut() const;
    // The key code of a card frame without its leading zeros; nothing when
    // the frame does not check out, or its key is not exactly ten digits, or
    // is all zeros.
    std::optional<QString> cardNumber() const;

    // A reply to a service command: the kind (first character) and the
    // value (second to last-but-two character, trimmed).
    QString replyKind() const;
    QString replyValue() const;

    // What an error may say about a frame: its length, never its characters
    // (a card frame carries the key of a room).
    static QString masked(const QByteArray& bytes);
    // The check character of `body` (the characters before it).
    static char checkCharacter(const QByteArray& body);

private:
    QByteArray m_bytes;
};

} // namespace kavro
