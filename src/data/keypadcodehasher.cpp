/*
 * Turns keypad codes into keyed HMAC-SHA256 strings tagged with a fixed prefix, using one key per
 * installation that is read from or written to a file under the program folder. key() loads the
 * key once and caches it in m_key, creating a random key and its file when none exists; hash() and
 * fingerprint() both go through it, so either may be the call that creates the file. isHash tells
 * stored hashes from other stored text by the prefix alone.
 */
#include "data/keypadcodehasher.h"

#include "data/programfolder.h"
#include "data/sodiumlibrary.h"

#include <QFile>
#include <QSaveFile>

#include <sodium.h>
#include <stdexcept>

namespace kavro {

namespace {
// Marks a stored value as a hash: hash() puts it in front of the 64 hex digits of the 32-byte MAC,
// and isHash tests for it.
const QString kPrefix = QStringLiteral("hmac256$");
}

KeypadCodeHasher::KeypadCodeHasher(const ProgramFolder& folder)
    : m_folder(folder)
{
}

QString KeypadCodeHasher::keyPath() const
{
    return m_folder.path(QStringLiteral("Keys/keypad.key"));
}

const QByteArray& KeypadCodeHasher::key()
{
    // A non-empty m_key is returned as is, so the file is read only while nothing has been loaded
    // yet.
    if (!m_key.isEmpty())
        return m_key;
    SodiumLibrary::ensure();
    const QString path = keyPath();
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("the keypad key file cannot be read");
        // The file holds the key as hex text; trimming drops the newline written below, and a
        // decoded key of any other length than crypto_auth_hmacsha256_KEYBYTES bytes is refused.
        m_key = QByteArray::fromHex(file.readAll().trimmed());
        if (m_key.size() != crypto_auth_hmacsha256_KEYBYTES)
            throw std::runtime_error("the keypad key file is damaged");
        return m_key;
    }
    // Reached only when no key file exists: the folder is prepared and a fresh random key is
    // generated.
    m_folder.ensurePrivateFolder(QStringLiteral("Keys"));
    QByteArray fresh(crypto_auth_hmacsha256_KEYBYTES, Qt::Uninitialized);
    crypto_auth_hmacsha256_keygen(reinterpret_cast<unsigned char*>(fresh.data()));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no half-written key file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("the keypad key file cannot be written");
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(fresh.toHex() + '\n');
    if (!out.commit())
        throw std::runtime_error("the keypad key file cannot be written");
    // Owner-only permissions are set again on the final path after the commit.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_key = fresh;
    return m_key;
}

QString KeypadCodeHasher::hash(const QString& code)
{
    const QByteArray& k = key();
    // The result depends only on the key and the UTF-8 bytes of the code, so the same code under
    // the same key gives the same string and stored hashes can be matched by equality.
    const QByteArray message = code.toUtf8();
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(k.constData()),
                                size_t(k.size()));
    crypto_auth_hmacsha256_update(&state,
                                  reinterpret_cast<const unsigned char*>(message.constData()),
                                  size_t(message.size()));
    crypto_auth_hmacsha256_final(&state, mac);
    return kPrefix +
           QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(mac), sizeof mac).toHex());
}

bool KeypadCodeHasher::isHash(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

QString KeypadCodeHasher::fingerprint()
{
    const QByteArray& k = key();
    unsigned char digest[crypto_hash_sha256_BYTES];
    // Only a SHA-256 of the key leaves this method; its first 8 bytes become the 16 hex digits
    // returned.
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(k.constData()),
                       static_cast<unsigned long long>(k.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), 8).toHex());
}

} // namespace kavro
