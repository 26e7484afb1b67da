#pragma once

#include <QString>
#include <QVariant>

namespace kavro {

class Messenger;
class TNorvaneDB;

// Puts a deleted row back from the content its LOG row recorded.
class LogRestore
{
public:
    LogRestore(TNorvaneDB& db, Messenger& messages);

    // `logId` is a LOG row whose operation is "SIL". The table named in it
    // must be one of the database's own tables; fields with an empty value,
    // unknown fields and auto-numbered keys are left to their defaults.
    // Shows the outcome; returns whether the row was inserted.
    bool RestoreDeleted(const QVariant& logId);

private:
    TNorvaneDB& m_db;
    Messenger& m_messages;
};

} // namespace kavro
