#pragma once

#include "data/keypadcodehasher.h"

#include <QString>

#include <memory>
#include <optional>

namespace kavro {

class TFSDM;

// One GARSON row as the login and the rights check need it. The stored
// keypad code is never read into it.
struct WaiterRecord
{
    qint64 id = 0;
    QString code;        // GKODU
    QString name;        // GADI
    QString departments; // DEPKODU: codes one after another, empty for all
    QString rightsWord;  // GYETKI
    QString group;       // GGRUPID as text, "0" when empty
};

// A waiter as the back office creates it.
struct NewWaiter
{
    QString code;
    QString name;
    int group = 0;
    QString departments;
    QString rightsWord;
};

// Keypad codes of waiters: kept as a keyed hash, found with one equality,
// never shown, logged or written anywhere in clear. Every terminal that shares
// the database must hash with the same key; the key's fingerprint is kept in
// the settings so that a terminal with another key can say so instead of
// refusing every waiter.
class WaiterCodes
{
public:
    explicit WaiterCodes(TFSDM& system);
    ~WaiterCodes();

    // Whether typed codes can match on this terminal. Stores this terminal's
    // key fingerprint when none is stored yet (or when no code has been
    // hashed yet). Never creates a key while codes exist that another key
    // made.
    bool keyReady();
    // The red notice for a terminal whose key does not fit the stored codes.
    QString keyMismatchText() const;

    // The waiter whose code this is; nothing for an empty code, an unknown
    // code or a terminal whose key does not fit. Throws DbError.
    std::optional<WaiterRecord> findByCode(const QString& keypadCode);
    std::optional<WaiterRecord> findByWaiterCode(const QString& waiterCode);
    // The stored form of a code. Throws std::runtime_error when the key file
    // cannot be read or written.
    QString storedForm(const QString& keypadCode);

    // Gives a waiter a new code. Refuses (UserRefusal) a code that is not 4
    // to 8 digits, a code another waiter has (without naming that waiter),
    // an unknown waiter, and a terminal whose key does not fit. Throws
    // DbError.
    void setCode(const QString& waiterCode, const QString& keypadCode);
    // Adds a waiter with its code in one unit of work: refused as a whole
    // (UserRefusal) when any part does not fit.
    void addWaiter(const NewWaiter& waiter, const QString& keypadCode);

    // Never says whose code it is.
    static QString duplicateCodeText()
    {
        return QStringLiteral("Bu şifre başka bir garsonda kullanılıyor.");
    }
    static QString codeFormatText()
    {
        return QStringLiteral("Garson şifresi %1 ile %2 arasında rakamdan oluşmalı.")
            .arg(shortestCode())
            .arg(longestCode());
    }
    static int shortestCode() { return 4; }
    static int longestCode() { return 8; }

private:
    void checkNewCode(const QString& keypadCode);
    void requireKey();
    bool anyCodeStored();
    KeypadCodeHasher& hasher();

    TFSDM& m_system;
    std::unique_ptr<KeypadCodeHasher> m_hasher;
    bool m_keyChecked = false;
};

} // namespace kavro
