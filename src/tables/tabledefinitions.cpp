/*
 * Validates a new hall table and inserts it into MASALAR. add trims the department and number,
 * refuses empty values and any number that CheckRow rejects for the MASANO column length. Then,
 * inside one transaction, it checks that the department exists, that the number is new in that
 * department, and that no waiter who works there has the number as his code. Only after every
 * check passes does it insert and commit.
 */
#include "tables/tabledefinitions.h"

#include "bill/checkrow.h"
#include "data/schema/schematables.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "data/userrefusal.h"
#include "tables/waiterlogin.h"

namespace kavro {

TableDefinitions::TableDefinitions(TFSDM& system)
    : m_system(system)
{
}

int TableDefinitions::longestNumber()
{
    // The limit follows the MASANO column length in the schema; 15 is returned only when the
    // schema lists no such column.
    for (const ColumnDef& c : schema::diningTableTable().columns) {
        if (c.name == QLatin1String("MASANO"))
            return c.length;
    }
    return 15;
}

bool TableDefinitions::worksIn(const QString& waiterDepartments, const QString& department)
{
    // Delegates to the waiter login's rule, so table definitions and login agree on which
    // departments a waiter's list covers.
    return WaiterLogin::listOffers(waiterDepartments, department);
}

void TableDefinitions::add(const NewTable& table)
{
    const QString department = table.department.trimmed();
    const QString number = table.tableNo.trimmed();
    if (department.isEmpty())
        throw UserRefusal(QStringLiteral("Departman Kodu Boş Olamaz."));
    if (number.isEmpty())
        throw UserRefusal(QStringLiteral("Masa No Boş Olamaz."));
    if (const auto refusal = CheckRow::tableNoRefusal(number, longestNumber()))
        throw UserRefusal(*refusal);

    TNorvaneDB& db = m_system.DB();
    Transaction tx(db);
    // The checks run in the same transaction as the insert they guard.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPART WHERE KODU=?"), {department})
            .toInt() == 0)
        throw UserRefusal(QStringLiteral("Departman bulunamadı: %1").arg(department));
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM MASALAR WHERE DEPART=? AND MASANO=?"),
                  {department, number})
            .toInt() > 0)
        throw UserRefusal(QStringLiteral("Bu masa zaten var: %1").arg(number));
    // Every waiter whose code equals the number is checked; a waiter who works only in other
    // departments does not block it.
    const SqlResult waiters =
        db.query(QStringLiteral("SELECT DEPKODU FROM GARSON WHERE GKODU=?"), {number});
    for (int i = 0; i < waiters.size(); ++i) {
        if (worksIn(waiters.value(i, 0).toString(), department))
            throw UserRefusal(
                QStringLiteral("Masa No bu departmanın bir garson koduyla aynı olamaz: %1")
                    .arg(number));
    }
    // STATU is always written as 0 for a new table.
    db.execute(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,YPOS) "
                              "VALUES (?,?,?,0,?,?)"),
               {department, number, table.seats, table.x, table.y});
    tx.commit();
}

} // namespace kavro
