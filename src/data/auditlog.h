#pragma once

#include <QString>

namespace kavro {

class ConfigStore;
class Messenger;
class TNorvaneDB;
struct SessionValues;

// Notable actions into LOG (the data changes are logged by the dataset), and
// the last access of each user into ERISIM.
class AuditLog
{
public:
    AuditLog(TNorvaneDB& db, ConfigStore& config, Messenger& messages,
             const SessionValues& session);

    // One LOG row. Quotes are dropped from the change text, which is cut to
    // 100 characters; the operation to 25. A failure is shown, not thrown.
    bool WriteLog(const QString& table, const QString& recordNo, const QString& operation,
                  const QString& changeText);
    // The user's row of ERISIM now holds this access (status "A" at login).
    void TrackAccess(const QString& status);

    // "KODU(COMPUTER)": who the row is from, as the LOG list shows it.
    QString userStamp() const;

private:
    TNorvaneDB& m_db;
    ConfigStore& m_config;
    Messenger& m_messages;
    const SessionValues& m_session;
};

} // namespace kavro
