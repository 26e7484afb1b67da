/*
 * Wraps libsodium's argon2id string functions. hash makes a self-describing hash string at the
 * interactive cost limits, verify checks an entry against it, and needsUpgrade tells when a stored
 * value should be hashed again. Values without the argon2id prefix are treated as plain text.
 */
#include "data/passwordhasher.h"

#include "data/sodiumlibrary.h"

#include <sodium.h>
#include <stdexcept>

namespace kavro {

namespace {
const QString kPrefix = QStringLiteral("$argon2id$");
}

QString PasswordHasher::hash(const QString& password)
{
    SodiumLibrary::ensure();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The library writes a NUL-terminated ASCII string into out; a non-zero return means the hash
    // could not be computed.
    if (crypto_pwhash_str(out, utf8.constData(), utf8.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return QString::fromLatin1(out);
}

bool PasswordHasher::isHash(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

bool PasswordHasher::verify(const QString& stored, const QString& typed)
{
    if (!isHash(stored))
        return stored == typed; // a value from before hashing; compared once
    SodiumLibrary::ensure();
    // The hash string is ASCII, so Latin-1 gives its exact bytes; the typed entry goes in as
    // UTF-8, as in hash().
    const QByteArray s = stored.toLatin1();
    const QByteArray t = typed.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), t.constData(), t.size()) == 0;
}

bool PasswordHasher::needsUpgrade(const QString& stored)
{
    if (!isHash(stored))
        return true;
    SodiumLibrary::ensure();
    const QByteArray s = stored.toLatin1();
    // A non-zero result also comes back for a string the library cannot parse, so such a value
    // counts as needing an upgrade.
    return crypto_pwhash_str_needs_rehash(s.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

} // namespace kavro
