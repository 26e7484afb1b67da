/*
 * Checks and takes apart reader messages: the exclusive-or check character, the card number of a
 * card frame and the kind and value of a service reply.
 */
#include "tables/readerframe.h"

namespace kavro {

char ReaderFrame::checkCharacter(const QByteArray& body)
{
    char x = 0;
    for (char c : body)
        x = char(x ^ c);
    return x;
}

bool ReaderFrame::checksOut() const
{
    const qsizetype n = m_bytes.size();
    // For "m1" + check + "\r", the check must equal 'm' ^ '1'.
    return n >= 3 && m_bytes.at(n - 2) == checkCharacter(m_bytes.left(n - 2));
}

std::optional<QString> ReaderFrame::cardNumber() const
{
    // The key sits in front of the check and closing characters.
    if (!checksOut() || m_bytes.size() < 1 + keyLength + 2)
        return std::nullopt;
    const QByteArray key = m_bytes.mid(1, keyLength);
    for (char c : key) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    QString number = QString::fromLatin1(key);
    // "0000012345" becomes "12345"; a key of all zeros ends up empty and is refused.
    while (number.startsWith(QLatin1Char('0')))
        number.remove(0, 1);
    if (number.isEmpty())
        return std::nullopt;
    return number;
}

QString ReaderFrame::replyKind() const
{
    return m_bytes.isEmpty() ? QString() : QString::fromLatin1(m_bytes.left(1));
}

QString ReaderFrame::replyValue() const
{
    if (m_bytes.size() < 3)
        return {};
    // The kind and the last two characters are dropped, so a 6-character reply gives its
    // characters 1 to 3.
    return QString::fromLatin1(m_bytes.mid(1, m_bytes.size() - 3)).trimmed();
}

QString ReaderFrame::masked(const QByteArray& bytes)
{
    return QString(bytes.size(), QLatin1Char('*'));
}

} // namespace kavro
