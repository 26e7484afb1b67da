/*
 * Reads and writes rows of the USER table, where users and groups share one code column and YGRUBU
 * tells them apart. Every read selects kColumns and maps it through recordOf, reducing the
 * password to a flag. Lookups by code narrow in SQL with CodeMatch, then keep only rows
 * CodeMatch::same accepts. Adding a user and seeding the first rows run inside a Transaction.
 * Unique-index violations from a concurrent terminal become refusals or a false result.
 */
#include "data/useraccounts.h"

#include "data/codematch.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/passwordhasher.h"
#include "data/secretvalue.h"
#include "data/sqldialect.h"
#include "data/transaction.h"
#include "data/userrefusal.h"

namespace kavro {

namespace {

// Column order matters because recordOf reads by position. HASPW is computed in SQL, so SIFRESI
// itself is not selected here.
const QString kColumns =
    QStringLiteral("USERID,KODU,ADI,GRUBU,YETKISI,YGRUBU,DIL,SKODU,"
                   "CASE WHEN SIFRESI IS NULL OR SIFRESI='' THEN 0 ELSE 1 END AS HASPW");

UserRecord recordOf(const QVariantList& row)
{
    UserRecord r;
    r.id = row.value(0).toInt();
    r.code = row.value(1).toString();
    r.name = row.value(2).toString();
    r.group = row.value(3).toString().trimmed();
    r.level = row.value(4).toInt();
    r.isGroup = row.value(5).toInt() != 0;
    r.language = row.value(6).toString();
    r.branches = row.value(7).toString();
    r.hasPassword = row.value(8).toInt() != 0;
    return r;
}

} // namespace

UserAccounts::UserAccounts(TNorvaneDB& db)
    : m_db(db)
{
}

QString UserAccounts::table()
{
    // Built on each call through the dialect's id(), since USER is a reserved word in standard
    // SQL.
    return m_db.dialect().id(QStringLiteral("USER"));
}

std::optional<UserRecord> UserAccounts::find(const QString& code, bool group)
{
    // Rows come in USERID order, so among case variants of one code, the lowest id of the wanted
    // kind wins.
    for (const UserRecord& r : withCode(code)) {
        if (r.isGroup == group)
            return r;
    }
    return std::nullopt;
}

QList<UserRecord> UserAccounts::withCode(const QString& code)
{
    // The SQL condition only narrows the rows; the final decision is CodeMatch::same, applied to
    // each returned row below.
    const CodeMatch::Condition c = CodeMatch::candidates(QStringLiteral("KODU"), code);
    const SqlResult rows = m_db.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY USERID").arg(kColumns, table(), c.sql),
        c.params);
    QList<UserRecord> out;
    for (const QVariantList& row : rows.rows()) {
        UserRecord r = recordOf(row);
        if (CodeMatch::same(r.code, code))
            out << r;
    }
    return out;
}

std::optional<UserRecord> UserAccounts::findUser(const QString& code)
{
    return find(code, false);
}

std::optional<UserRecord> UserAccounts::findGroup(const QString& code)
{
    return find(code, true);
}

QList<UserRecord> UserAccounts::list()
{
    QList<UserRecord> out;
    const SqlResult rows =
        m_db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY KODU").arg(kColumns, table()));
    for (const QVariantList& row : rows.rows())
        out << recordOf(row);
    return out;
}

bool UserAccounts::isEmpty()
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table())).toInt() == 0;
}

int UserAccounts::levelOf(const QString& code)
{
    const QList<UserRecord> rows = withCode(code);
    // Takes the first row by USERID, whether user or group. Login passes a group code here, or the
    // user's own code when the user has no group.
    return rows.isEmpty() ? 0 : rows.first().level;
}

int UserAccounts::addUser(const NewUser& user)
{
    const QString code = user.code.trimmed();
    if (code.isEmpty())
        throw UserRefusal(QStringLiteral("Kullanıcı kodu boş olamaz."));
    // Length counts UTF-16 units of the trimmed code against the limit of 20.
    if (code.size() > maxCodeLength())
        throw UserRefusal(
            QStringLiteral("Kullanıcı kodu en fazla %1 karakter olabilir.").arg(maxCodeLength()));
    if (user.level < 0 || user.level > 7)
        throw UserRefusal(QStringLiteral("Yetki seviyesi 0 ile 7 arasında olmalıdır."));
    if (user.name.size() > 50)
        throw UserRefusal(QStringLiteral("Kullanıcı adı en fazla 50 karakter olabilir."));
    const QString group = user.group.trimmed();

    // The group check, duplicate check, insert and id read-back share one transaction; a throw
    // before commit leaves the destructor to roll back.
    Transaction tx(m_db);
    if (!group.isEmpty() && !findGroup(group))
        throw UserRefusal(QStringLiteral("Yetki grubu bulunamadı: ") + group);
    // The unique index is exact; codes that differ only in case would still
    // be the same user to every lookup.
    if (!withCode(code).isEmpty())
        throw UserRefusal(QStringLiteral("Bu kodla bir kullanıcı veya grup zaten var: ") + code);
    // A concurrent insert that slips past the check above still hits the unique index and gets the
    // same refusal.
    try {
        m_db.execute(QStringLiteral("INSERT INTO %1 (KODU,ADI,GRUBU,YETKISI,YGRUBU) "
                                    "VALUES (?,?,?,?,0)")
                         .arg(table()),
                     {code, user.name, group, user.level});
    } catch (const DbError& e) {
        if (e.isUniqueViolation())
            throw UserRefusal(QStringLiteral("Bu kodla bir kullanıcı veya grup zaten var: ") +
                              code);
        throw;
    }
    // Read back by the exact trimmed code just inserted; YGRUBU 0 in the insert marks the row as a
    // user.
    const int id =
        m_db.scalar(QStringLiteral("SELECT USERID FROM %1 WHERE KODU=?").arg(table()), {code})
            .toInt();
    tx.commit();
    return id;
}

bool UserAccounts::setPassword(const QString& code, const QString& password)
{
    if (password.isEmpty())
        throw UserRefusal(QStringLiteral("Şifre boş olamaz."));
    const std::optional<UserRecord> user = findUser(code);
    if (!user)
        return false;
    m_db.execute(QStringLiteral("UPDATE %1 SET SIFRESI=? WHERE USERID=?").arg(table()),
                 {secret(PasswordHasher::hash(password)), user->id});
    return true;
}

bool UserAccounts::setFirstPassword(int userId, const QString& password)
{
    if (password.isEmpty())
        throw UserRefusal(QStringLiteral("Şifre boş olamaz."));
    // Requiring an empty SIFRESI makes this a compare-and-set: exactly one changed row means this
    // call set the first password.
    return m_db.execute(QStringLiteral("UPDATE %1 SET SIFRESI=? WHERE USERID=? "
                                       "AND (SIFRESI IS NULL OR SIFRESI='')")
                            .arg(table()),
                        {secret(PasswordHasher::hash(password)), userId}) == 1;
}

void UserAccounts::upgradePassword(int userId, const QString& storedValue, const QString& password)
{
    // Matching the old stored value leaves alone a password changed at another terminal meanwhile;
    // the changed-row count is not checked.
    m_db.execute(
        QStringLiteral("UPDATE %1 SET SIFRESI=? WHERE USERID=? AND SIFRESI=?").arg(table()),
        {secret(PasswordHasher::hash(password)), userId, secret(storedValue)});
}

QString UserAccounts::storedPassword(int userId)
{
    return m_db
        .scalar(QStringLiteral("SELECT SIFRESI FROM %1 WHERE USERID=?").arg(table()), {userId})
        .toString();
}

bool UserAccounts::seedFirstUsers(const QString& language)
{
    const QString t = table();
    try {
        // The transaction sits inside the try, so its destructor rolls back before the catch runs;
        // emptiness is rechecked within it.
        Transaction tx(m_db);
        if (!isEmpty())
            return false;
        // YGRUBU 1 makes GENEL a group at level 7, with each listed flag column set to 1.
        m_db.execute(QStringLiteral("INSERT INTO %1 (KODU,ADI,YETKISI,YGRUBU,SUBEID,ONBURO,STOK,"
                                    "SANTRAL,POS,MUHASEBE,PERSONEL,RAPORLAR,SATINALMA,KRM) "
                                    "VALUES (?,?,7,1,1,1,1,1,1,1,1,1,1,1)")
                         .arg(t),
                     {QStringLiteral("GENEL"), QStringLiteral("GENEL")});
        // User S joins GENEL with no SIFRESI, so its first login has to choose a password.
        m_db.execute(
            QStringLiteral("INSERT INTO %1 (KODU,ADI,GRUBU,YETKISI,YGRUBU,SUBEID,ONBURO,"
                           "KRM,PERSONEL,DIL) VALUES (?,?,?,7,0,1,1,1,1,?)")
                .arg(t),
            {QStringLiteral("S"), QStringLiteral("Supervisor"), QStringLiteral("GENEL"), language});
        tx.commit();
    } catch (const DbError& e) {
        if (e.isUniqueViolation())
            return false; // another terminal was first
        throw;
    }
    return true;
}

} // namespace kavro
