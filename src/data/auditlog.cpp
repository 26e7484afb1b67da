/*
 * Writes LOG rows and per-user last-access rows in ERISIM through the shared database. Database
 * errors are passed to Messenger, not thrown. WriteLog stamps each row with the current date, the
 * time as text and userStamp(). TrackAccess runs only while the setting "Sistem"/"Erisimleri izle"
 * reads "1".
 */
#include "data/auditlog.h"

#include "data/configstore.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sessionvalues.h"
#include "data/sqldialect.h"

#include <QDateTime>

namespace kavro {

AuditLog::AuditLog(TNorvaneDB& db, ConfigStore& config, Messenger& messages,
                   const SessionValues& session)
    : m_db(db)
    , m_config(config)
    , m_messages(messages)
    , m_session(session)
{
}

QString AuditLog::userStamp() const
{
    // The user code is cut to 5 characters and the computer name to 8. For example, code "ABCDEFG"
    // on "WORKSTATION1" gives "ABCDE(WORKSTAT)".
    return m_session.userCode.left(5) + QLatin1Char('(') + m_session.computerName.left(8) +
           QLatin1Char(')');
}

bool AuditLog::WriteLog(const QString& table, const QString& recordNo, const QString& operation,
                        const QString& changeText)
{
    QString change = changeText;
    // Quotes are removed before the cut to 100, so they do not count toward that width.
    change.remove(QLatin1Char('\''));
    change.remove(QLatin1Char('"'));
    const SqlDialect& d = m_db.dialect();
    const QDateTime now = QDateTime::currentDateTime();
    try {
        // Only the column names TABLE and USER go through the dialect's id(). SAAT gets the time
        // as "HH:mm:ss" text.
        m_db.execute(QStringLiteral("INSERT INTO LOG (TARIH,SAAT,%1,%2,ISLEM,KAYITNO,DEGISIKLIK) "
                                    "VALUES (?,?,?,?,?,?,?)")
                         .arg(d.id(QStringLiteral("TABLE")), d.id(QStringLiteral("USER"))),
                     {now.date(), now.time().toString(QStringLiteral("HH:mm:ss")), table,
                      userStamp(), operation.left(25), recordNo, change.left(100)});
    } catch (const DbError& e) {
        m_messages.ShowInfo(e.message());
        return false;
    }
    return true;
}

void AuditLog::TrackAccess(const QString& status)
{
    // A missing setting counts as "1". Any other stored value turns tracking off.
    if (m_config.ReadConfig(QStringLiteral("Sistem"), QStringLiteral("Erisimleri izle"),
                            QStringLiteral("1")) != QLatin1String("1"))
        return;
    const SqlDialect& d = m_db.dialect();
    const QDateTime now = QDateTime::currentDateTime();
    try {
        // A user without a row is tracked as user 0.
        const int userId =
            m_db.scalar(QStringLiteral("SELECT USERID FROM %1 WHERE %2")
                            .arg(d.id(QStringLiteral("USER")),
                                 d.ciEquals(QStringLiteral("KODU"), QStringLiteral("?"))),
                        {m_session.userCode})
                .toInt();
        const int branch = m_session.branchId.toInt();
        // One row per user: the last access.
        const int updated = m_db.execute(
            QStringLiteral("UPDATE ERISIM SET TARIH=?,SAAT=?,SUBEID=?,STATU=? WHERE USERID=?"),
            {now.date(), now, branch, status.left(1), userId});
        if (updated == 0)
            m_db.execute(QStringLiteral("INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) "
                                        "VALUES (?,?,?,?,?)"),
                         {userId, now.date(), now, branch, status.left(1)});
    } catch (const DbError& e) {
        // Unlike WriteLog, which shows the error and returns false, this reports it through
        // ReportError and returns nothing.
        m_messages.ReportError(e.message());
    }
}

} // namespace kavro
