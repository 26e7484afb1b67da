#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kavro {

class TNorvaneDB;

// One row of USER: a user, or a group when `isGroup`. The password column is
// never read into it.
struct UserRecord
{
    int id = 0;
    QString code;
    QString name;
    QString group; // the user's group code, empty when none
    int level = 0;
    bool isGroup = false;
    QString language;
    QString branches; // ",A,B,"
    bool hasPassword = false;
};

struct NewUser
{
    QString code;
    QString name;
    QString group;
    int level = 7; // a new row gets the highest level unless told otherwise
};

// Users and groups in USER. Passwords are kept as argon2id hashes; codes are
// matched without regard to case, as the shared database always matched them.
class UserAccounts
{
public:
    explicit UserAccounts(TNorvaneDB& db);

    std::optional<UserRecord> findUser(const QString& code);  // users only
    std::optional<UserRecord> findGroup(const QString& code); // groups only
    QList<UserRecord> list();
    bool isEmpty();
    // The level of the row with this code (the group's level for a group
    // code); 0 when there is no such row.
    int levelOf(const QString& code);

    // Throws UserRefusal for a bad or duplicate code, a level outside 0..7 or
    // an unknown group. Returns the new row's id.
    int addUser(const NewUser& user);
    // False when there is no such user. Throws UserRefusal for an empty
    // password.
    bool setPassword(const QString& code, const QString& password);
    // Sets the first password of a user who has none. False when the user
    // has one by now (set at another terminal meanwhile).
    bool setFirstPassword(int userId, const QString& password);
    // Replaces a password kept in plain text (or a weaker hash) by a fresh
    // hash of the same password, unless it changed meanwhile.
    void upgradePassword(int userId, const QString& storedValue, const QString& password);
    // The stored password value (hash or legacy text) of a user, for
    // checking a typed one.
    QString storedPassword(int userId);

    // The first-run rows: the group "GENEL" and its user "S" without a
    // password. False when another terminal made them first.
    bool seedFirstUsers(const QString& language);

    static int maxCodeLength() { return 20; }

private:
    std::optional<UserRecord> find(const QString& code, bool group);
    // Every row, user or group, whose code is this one in any case.
    QList<UserRecord> withCode(const QString& code);
    QString table();

    TNorvaneDB& m_db;
};

} // namespace kavro
