/*
 * Sets up a TerminalController on a TestSystem whose clock the test can move, and by default fills
 * the database with a small outlet. Every action-right check goes to a lambda that logs the action
 * in asked and allows only the actions in allowed. login writes into TerminalState what a waiter
 * login would leave and then calls EnterDepartment. tap walks the product menu the way a user
 * would. The reading helpers turn check lines, notices and questions into strings for comparison.
 */
#pragma once
// A small outlet for the terminal tests: two departments with a few tables,
// waiters, product groups and products, and a terminal whose clock the test
// sets. Logging in is done the way the waiter login leaves the terminal:
// the login values are set and the department is entered.

#include "bill/checkmodule.h"
#include "data/decimal.h"
#include "data/norvanedb.h"
#include "data/terminalstate.h"
#include "support/testsystem.h"
#include "terminal/terminalcontroller.h"

#include <QDateTime>
#include <QSet>

#include <memory>

namespace kavro::test {

// Rounds through Decimal, so a stored double of 12.5 compares as "12.50" and a null value as
// "0.00".
inline QString money(const QVariant& stored, int decimals = 2)
{
    return Decimal::fromDouble(stored.toDouble()).toString(decimals);
}

struct TerminalFixture
{
    TestSystem system;
    TerminalState state;
    QDateTime clock = QDateTime(QDate(2024, 5, 15), QTime(18, 0)); // a Wednesday
    std::unique_ptr<TerminalController> terminal;
    QSet<QString> allowed; // actions the stand-in right check allows
    QStringList asked;     // actions asked for, in order

    explicit TerminalFixture(bool withOutlet = true)
    {
        // Captures this, so every call to the state's clock reads the member as it is now, and a
        // test moves time by assigning clock.
        state.clock = [this] { return clock; };
        terminal = std::make_unique<TerminalController>(system.sys(), state);
        // Every check is recorded whether or not it is allowed. With allowed empty, every action
        // is refused.
        terminal->setActionRightCheck([this](const QString& action) {
            asked << action;
            return allowed.contains(action);
        });
        // Passing false leaves the database empty for tests that build their own outlet.
        if (withOutlet)
            outlet();
    }

    TFSDM& sys() { return system.sys(); }
    TNorvaneDB& db() { return system.sys().DB(); }
    ScriptedInteraction& ui() { return system.ui(); }
    TFDM& bill() { return terminal->bill(); }
    LineOperations& ops() { return terminal->lines(); }

    void exec(const QString& sql, const QVariantList& params = {}) { db().execute(sql, params); }

    void outlet()
    {
        exec(QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU) VALUES "
                            "('01','RESTORAN','B',1),('02','BAR','B',1),('11','TERAS','B',1)"));
        // Department 01 gets tables 1, 2, 3 and 10, each seating four; 02 gets table 1 for two; 11
        // gets no tables.
        for (const char* t : {"1", "2", "3", "10"})
            exec(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES "
                                "('01',?,4,0)"),
                 {QString::fromLatin1(t)});
        exec(QStringLiteral(
            "INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('02','1',2,0)"));
        // Both waiters are in group 1, the same group login() writes into state.
        exec(QStringLiteral("INSERT INTO GARSON (GKODU,GADI,GGRUPID,GYETKI) VALUES "
                            "('07','AYŞE',1,'1'),('08','MEHMET',1,'1')"));
        exec(QStringLiteral("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('10','Çorbalar'),"
                            "('20','İçecekler'),('30','Ana Yemekler'),('40','Boş Grup')"));
        // SDEPART is a comma-separated list of department codes: Ezogelin sells in 01 and 02, and
        // Çay only in 11 and on the quick list. Group 40 gets no products.
        product(1, QStringLiteral("101"), QStringLiteral("Mercimek"), 10, QStringLiteral("10"),
                QStringLiteral("01"));
        product(2, QStringLiteral("102"), QStringLiteral("Ezogelin"), 30, QStringLiteral("10"),
                QStringLiteral("01,02"));
        product(3, QStringLiteral("201"), QStringLiteral("Çay"), 5, QStringLiteral("20"),
                QStringLiteral("11"), 1);
        product(4, QStringLiteral("202"), QStringLiteral("Ayran"), 8, QStringLiteral("20"),
                QStringLiteral("02"));
        product(5, QStringLiteral("301"), QStringLiteral("Kebap"), 50, QStringLiteral("30"),
                QStringLiteral("01"));
    }

    // quickList goes to HLISTE and revenueGroup to GGRUP; TURU is always Mamul.
    void product(qint64 id, const QString& code, const QString& name, double price,
                 const QString& group, const QString& soldIn, int quickList = 0,
                 const QString& revenueGroup = QStringLiteral("YIY"))
    {
        exec(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,SFIYAT1,GRUP,SDEPART,HLISTE,GGRUP,"
                            "TURU) VALUES (?,?,?,?,?,?,?,?,'Mamul')"),
             {id, code, name, price, group, soldIn, quickList, revenueGroup});
    }

    void setConfig(const QString& section, const QString& key, const QString& value)
    {
        sys().config().WriteConfig(section, key, value);
    }

    // What the waiter login leaves behind, then the department set-up.
    bool login(const QString& department = QStringLiteral("01"),
               const QString& waiter = QStringLiteral("07"))
    {
        // The code is stored as given but trimmed for the name lookup, so " 01" still finds
        // RESTORAN. An unknown code leaves the name empty.
        state.departmentCode = department;
        state.departmentName = db().scalar(QStringLiteral("SELECT ADI FROM DEPART WHERE KODU=?"),
                                           {department.trimmed()})
                                   .toString();
        // The waiter doubles as the cashier, and the group is set to 1 whatever the GARSON row
        // says.
        state.waiterCode = waiter;
        state.cashierCode = waiter;
        state.waiterGroup = QStringLiteral("1");
        // Returns EnterDepartment's own result, so a test can assert that the department was
        // entered.
        return terminal->EnterDepartment();
    }

    bool start() { return terminal->Start(); }

    // The product tap of the product page, by product code.
    bool tap(const QString& code, int times = 1)
    {
        ProductMenu& menu = terminal->productMenu();
        // If the product is not on the page shown, its group is tapped first. An empty group name
        // or a refused group tap returns false before any product tap.
        if (!menu.findProduct(code)) {
            const QString group = menu.groupHolding(code);
            if (group.isEmpty() || !terminal->TapGroup(group))
                return false;
        }
        // Stops at the first refused tap, so times 3 with the second tap refused makes one
        // successful tap and returns false.
        for (int i = 0; i < times; ++i) {
            if (!terminal->TapProduct(code))
                return false;
        }
        return true;
    }

    // Marks the lines of the current check printed (and sent), as the
    // interim check does, and reads them again.
    void printLines()
    {
        // Both flags are written straight to the rows of the current check. ReloadLines then
        // brings the bill's lines in line with them.
        exec(QStringLiteral("UPDATE ADSSATIR SET YAZ=1,SIP=1 WHERE FISCOUNTER=?"),
             {bill().fisCounter()});
        bill().ReloadLines();
    }

    QVariant checkValue(qint64 fis, const QString& column)
    {
        // Column names here come from the test itself.
        return db().scalar(QStringLiteral("SELECT %1 FROM ADISYON WHERE FISCOUNTER=?").arg(column),
                           {fis});
    }

    // Every line of a check as "STOKID ADET BIRIMFIYAT [YAZ] [ACIKLAMA]".
    QStringList lineRows(qint64 fis)
    {
        QStringList out;
        db().forEachRow(QStringLiteral("SELECT STOKID,ADET,BIRIMFIYAT,YAZ,ACIKLAMA FROM ADSSATIR "
                                       "WHERE FISCOUNTER=? ORDER BY COUNTER"),
                        {fis}, [&out](const QVariantList& r) {
                            // Product 5, quantity 1 at 50 reads "5 1 50.00"; a printed line with a
                            // note gets " YAZ" and then the note appended.
                            QString row =
                                QStringLiteral("%1 %2 %3")
                                    .arg(r[0].toLongLong())
                                    .arg(Decimal::fromDouble(r[1].toDouble()).toShortString())
                                    .arg(money(r[2]));
                            if (r[3].toInt() != 0)
                                row += QStringLiteral(" YAZ");
                            if (!r[4].toString().isEmpty())
                                row += QStringLiteral(" ") + r[4].toString();
                            out << row;
                        });
        return out;
    }

    // Notices and messages shown so far, each as "colour: text".
    QStringList notices()
    {
        QStringList out;
        for (const ScriptedInteraction::Event& e : ui().events()) {
            // A message carries its level where a notice carries a colour, so both fit the same
            // "prefix: text" form.
            if (e.kind == QLatin1String("notice"))
                out << e.colour + QStringLiteral(": ") + e.text;
            else if (e.kind == QLatin1String("message"))
                out << e.level + QStringLiteral(": ") + e.text;
        }
        return out;
    }
    QStringList questions()
    {
        QStringList out;
        for (const ScriptedInteraction::Event& e : ui().events()) {
            // Only the question text is kept, without its colour or answer.
            if (e.kind == QLatin1String("question"))
                out << e.text;
        }
        return out;
    }
};

} // namespace kavro::test
