#include "data/transaction.h"

#include "data/dberror.h"
#include "data/norvanedb.h"

namespace kavro {

Transaction::Transaction(TNorvaneDB& db)
    : m_db(db)
{
    m_db.beginTransaction();
    m_generation = m_db.generation();
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        rollback();
    } catch (const DbError&) {
        // The connection is gone or the engine already ended the
        // transaction; there is nothing left to undo.
    }
}

void Transaction::commit()
{
    m_done = true;
    if (m_db.generation() != m_generation)
        throw DbError(QStringLiteral("Veritabanı bağlantısı koptu; işlem geri alındı."), {}, true);
    m_db.commitTransaction();
}

void Transaction::rollback()
{
    m_done = true;
    if (m_db.generation() == m_generation)
        m_db.rollbackTransaction();
}

} // namespace kavro
