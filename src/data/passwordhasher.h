#pragma once

#include <QString>

namespace kavro {

// User passwords are kept as argon2id hashes. A value stored by an older
// programme in plain text is still accepted once; the caller then replaces
// it with its hash (`needsUpgrade`).
class PasswordHasher
{
public:
    static QString hash(const QString& password);
    static bool verify(const QString& stored, const QString& typed);
    static bool isHash(const QString& stored);
    // True for a plain value or a hash made with weaker settings.
    static bool needsUpgrade(const QString& stored);
};

} // namespace kavro
