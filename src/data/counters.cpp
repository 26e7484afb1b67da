#include "data/counters.h"

#include "data/dberror.h"
#include "data/norvanedb.h"

namespace kavro {

qint64 Counters::NextNumber(TNorvaneDB& db, const QString& sequence)
{
    // A new sequence starts at 1 (stored next: 2); a row with a null number
    // hands out 0 (stored next: 1).
    static const QString insertMissing = QStringLiteral(
        "INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES (?,1) ON CONFLICT (TABLENAME) DO NOTHING");
    static const QString increment =
        QStringLiteral("UPDATE SAYACLAR SET SIRANO = COALESCE(SIRANO,0) + 1 WHERE TABLENAME = ? "
                       "RETURNING SIRANO - 1");
    try {
        SqlResult r = db.query(increment, {sequence});
        if (r.isEmpty()) {
            db.execute(insertMissing, {sequence});
            r = db.query(increment, {sequence});
        }
        if (r.isEmpty())
            throw DbError(QStringLiteral("sayaç satırı yok"));
        return r.scalar().toLongLong();
    } catch (const DbError& e) {
        // Nothing is wrong with the counters when the server is gone.
        if (e.connectionLost())
            throw;
        throw DbError(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım "
                                     "Yaptırınız.(%1)")
                          .arg(e.message()),
                      e.statement(), e.connectionLost(), e.nativeCode());
    }
}

} // namespace kavro
