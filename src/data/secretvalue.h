#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace kavro {

// Wraps a bound value that must never appear in an error text, a trace or a
// log (passwords, password hashes, keypad codes). The executor binds the text
// and strips it from any message the engine sends back.
struct SecretValue
{
    QString text;
};

inline QVariant secret(const QString& text)
{
    return QVariant::fromValue(SecretValue{text});
}

} // namespace kavro

Q_DECLARE_METATYPE(kavro::SecretValue)
