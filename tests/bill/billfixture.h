/*
 * A ready check module for bill tests, built on a TestSystem. The constructor fills a
 * TerminalState with department 01, waiter 07 and cashier KASA, and points the state's clock at
 * the fixture's own clock member, so a test moves time by assigning to it. It also inserts the
 * DEPART and GARSON rows that match those codes. The product and rawLine helpers write STOK and
 * ADSSATIR rows straight through SQL, past TFDM, the way another terminal would. The remaining
 * helpers read back check columns, line counts and the notices that the ScriptedInteraction
 * recorded.
 */
#pragma once
// A small outlet for the bill tests: one department, a waiter, a few
// products, and a terminal whose clock the test sets.

#include "bill/checkmodule.h"
#include "data/decimal.h"
#include "data/norvanedb.h"
#include "data/terminalstate.h"
#include "support/testsystem.h"

#include <QDateTime>

#include <memory>

namespace kavro::test {

inline Decimal dec(const char* text)
{
    // The parse result is dereferenced without a check, so pass only literals known to parse.
    return *Decimal::parse(QString::fromLatin1(text));
}

// The amount stored in a column, as the exact decimal it was written as.
inline QString money(const QVariant& stored, int decimals = 2)
{
    // The stored value goes through double and Decimal::fromDouble, then prints with fixed
    // decimals. So 15 shows as 15.00 and 0 as 0.00.
    return Decimal::fromDouble(stored.toDouble()).toString(decimals);
}

struct BillFixture
{
    TestSystem system;
    TerminalState state;
    QDateTime clock = QDateTime(QDate(2024, 5, 15), QTime(18, 0)); // a Wednesday
    std::unique_ptr<TFDM> bill;

    BillFixture()
    {
        state.departmentCode = QStringLiteral("01");
        state.departmentName = QStringLiteral("RESTORAN");
        state.waiterCode = QStringLiteral("07");
        state.cashierCode = QStringLiteral("KASA");
        state.defaultRoom = QStringLiteral("T9999");
        // The lambda reads the clock through this, so tests that later assign to clock are seen by
        // TFDM.
        state.clock = [this] { return clock; };
        // bill is built after the state is filled. Tests go on changing state afterwards (rates,
        // department, cashier) and expect TFDM to see those changes.
        bill = std::make_unique<TFDM>(system.sys(), state);
        db().execute(
            QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR) VALUES ('01','RESTORAN','B')"));
        db().execute(QStringLiteral("INSERT INTO GARSON (GKODU,GADI) VALUES ('07','AYŞE')"));
        db().execute(QStringLiteral("INSERT INTO GARSON (GKODU,GADI) VALUES ('KASA','KASİYER')"));
    }

    TFSDM& sys() { return system.sys(); }
    TNorvaneDB& db() { return system.sys().DB(); }
    ScriptedInteraction& ui() { return system.ui(); }

    void product(qint64 id, const QString& name, double price, const QString& currency = {},
                 const QString& revenueGroup = QStringLiteral("YI"))
    {
        // KODU is the id as text. GRUP is always 10 and TURU is always Mamul, which the line
        // defaults test reads back as GRUBU.
        db().execute(
            QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,SFIYAT1,SDOVIZ,GGRUP,GRUP,TURU) "
                           "VALUES (?,?,?,?,?,?,'10','Mamul')"),
            {id, QString::number(id), name, price, currency, revenueGroup});
    }

    void setConfig(const QString& section, const QString& key, const QString& value)
    {
        sys().config().WriteConfig(section, key, value);
    }

    // A line written the way another programme or terminal would.
    qint64 rawLine(qint64 fisCounter, qint64 stokId, double quantity, double price,
                   double discount = 0, int printed = 0, int sent = 0, const QString& note = {})
    {
        // The waiter is fixed to 07, and H, HHOUR and TUTAR are fixed to 0. The new COUNTER comes
        // back through RETURNING. printed and sent fill YAZ and SIP.
        return db()
            .query(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,INDORAN,"
                                  "YAZ,SIP,ACIKLAMA,GARSONKODU,H,HHOUR,TUTAR) "
                                  "VALUES (?,?,?,?,?,?,?,?,'07',0,0,0) RETURNING COUNTER"),
                   {fisCounter, stokId, quantity, price, discount, printed, sent, note})
            .scalar()
            .toLongLong();
    }

    QVariant checkValue(qint64 fisCounter, const QString& column)
    {
        // Column names here come from the test itself.
        return db().scalar(QStringLiteral("SELECT %1 FROM ADISYON WHERE FISCOUNTER=?").arg(column),
                           {fisCounter});
    }

    int lineRows(qint64 fisCounter)
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?"),
                    {fisCounter})
            .toInt();
    }

    // Notices shown so far, each as "colour: text".
    QStringList notices()
    {
        QStringList out;
        // Only events of kind notice count, so other recorded events never reach the comparison.
        for (const ScriptedInteraction::Event& e : ui().events()) {
            if (e.kind == QLatin1String("notice"))
                out << e.colour + QStringLiteral(": ") + e.text;
        }
        return out;
    }
};

} // namespace kavro::test
