#include "terminal/terminalstartup.h"

#include "data/dberror.h"
#include "data/schema/schematables.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"

namespace kavro {

bool TerminalStartup::addSampleWaiters()
{
    static const char* names[] = {"Ahmet", "Mehmet", "Ayşe", "Fatma", "Ali", "Zeynep"};
    TNorvaneDB& db = m_sys.DB();
    try {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM GARSON")).toLongLong() > 0)
            return false;
        Transaction tx(db);
        // Each code once, even when two terminals start on an empty table.
        for (int i = 0; i < 6; ++i) {
            const QString code = QStringLiteral("0%1").arg(i + 1);
            db.execute(QStringLiteral("INSERT INTO GARSON (GKODU,GADI) SELECT ?,? WHERE NOT EXISTS "
                                      "(SELECT 1 FROM GARSON WHERE GKODU=?)"),
                       {code, QString::fromUtf8(names[i]), code});
        }
        tx.commit();
        return true;
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return false;
    }
}

int TerminalStartup::productsWithoutRevenueGroup()
{
    try {
        // Through the partial index of these products: the start does not
        // read the whole product table.
        return m_sys.DB()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE %1 AND UPPER(TURU)='MAMUL'")
                        .arg(schema::withoutRevenueGroupCondition()))
            .toInt();
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return 0;
    }
}

QString TerminalStartup::revenueGroupWarning(int count)
{
    return QStringLiteral("Gelir Grubu Tanımsız Urunler Var Adet :") + QString::number(count);
}

QString TerminalStartup::stayOf(const QString& room)
{
    const QVariant kno = m_sys.DB().scalar(
        QStringLiteral("SELECT MIN(KNO) FROM RES WHERE DURUM='I' AND ODANO=?"), {room});
    return kno.isNull() ? QString() : kno.toString();
}

QString TerminalStartup::prepareStaffFolio(const QString& room)
{
    TNorvaneDB& db = m_sys.DB();
    try {
        QString stay = stayOf(room);
        if (!stay.isEmpty())
            return stay;
        const QDate date = m_sys.programDate();
        Transaction tx(db);
        // The stay number is claimed by moving the shared counter on first,
        // so two terminals never give the same number; the one that waited
        // for the other then finds the stay already made.
        QVariant number = db.query(QStringLiteral("UPDATE KNO SET SONNO=COALESCE(SONNO,0)+1 "
                                                  "RETURNING SONNO"))
                              .scalar();
        if (!number.isValid()) {
            db.execute(QStringLiteral("INSERT INTO KNO (SONNO) VALUES (1)"));
            number = 1;
        }
        stay = stayOf(room);
        if (!stay.isEmpty()) {
            tx.rollback();
            return stay;
        }
        db.execute(QStringLiteral("INSERT INTO RES (DURUM,KONAKLAMA,KNO,ODANO,CITARIHI,COUTTARIHI,"
                                  "MADI1,ODEMESEKLI) VALUES ('I','SOLD',?,?,?,?,"
                                  "'Personel Islemleri','KREDI')"),
                   {number, room, date, date.addDays(30)});
        tx.commit();
        return stayOf(room);
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return {};
    }
}

} // namespace kavro
