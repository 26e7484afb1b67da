#pragma once

#include <QString>

#include <stdexcept>

namespace kavro::cli {

// Ends a command with a one-line message on stderr and an exit status.
class CliError : public std::runtime_error
{
public:
    enum Status { Failure = 1, Usage = 2, Unanswered = 3 };

    CliError(const QString& message, int status = Failure)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_status(status)
    {
    }
    QString message() const { return m_message; }
    int status() const { return m_status; }

private:
    QString m_message;
    int m_status;
};

} // namespace kavro::cli
