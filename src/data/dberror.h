#pragma once

#include <QString>

#include <stdexcept>

namespace kavro {

// A failed statement or connection. The message never carries a password or a
// bound secret value; `statement` is the text with its placeholders.
class DbError : public std::runtime_error
{
public:
    DbError(const QString& message, const QString& statement = {}, bool connectionLost = false,
            const QString& nativeCode = {})
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_statement(statement)
        , m_nativeCode(nativeCode)
        , m_connectionLost(connectionLost)
    {
    }

    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    QString nativeCode() const { return m_nativeCode; }
    bool connectionLost() const { return m_connectionLost; }
    // What the person at the screen is told when a working connection is
    // lost or cannot be opened again; the driver's own words follow it in
    // brackets, for the error log.
    static QString lostConnectionText(const QString& detail);
    // A unique or primary-key violation (SQLSTATE 23505 / SQLite constraint).
    bool isUniqueViolation() const;

private:
    QString m_message;
    QString m_statement;
    QString m_nativeCode;
    bool m_connectionLost;
};

} // namespace kavro
