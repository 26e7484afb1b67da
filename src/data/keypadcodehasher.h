#pragma once

#include <QByteArray>
#include <QString>

namespace kavro {

class ProgramFolder;

// Keypad codes of waiters are short, so a plain hash of one is found by
// trying them all. They are kept as a keyed hash (HMAC-SHA256) instead: the
// key lives in a file only the programme's user may read ("Keys/keypad.key"),
// and the lookup of a typed code stays one equality in the database.
// Terminals that share a database must share the key file; its fingerprint
// is kept in the database so a terminal with another key can say so.
class KeypadCodeHasher
{
public:
    explicit KeypadCodeHasher(const ProgramFolder& folder);

    // Creates the key on first use. Throws std::runtime_error when the key
    // file cannot be read or written.
    QString hash(const QString& code);
    static bool isHash(const QString& stored);
    // A short, non-secret mark of the key ("sha256 of the key", first 16 hex).
    QString fingerprint();
    QString keyPath() const;

private:
    const QByteArray& key();

    const ProgramFolder& m_folder;
    QByteArray m_key;
};

} // namespace kavro
