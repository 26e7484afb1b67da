#pragma once

#include <QString>

#include <stdexcept>

namespace kavro {

// A refusal meant for the person at the screen: the operation stops and the
// (already translated) text is shown in a message box by whoever catches it.
class UserRefusal : public std::runtime_error
{
public:
    explicit UserRefusal(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace kavro
