/*
 * Builds a test outlet for the waiter login and rights tests on a TestSystem. The constructor
 * fixes the terminal clock and wires a TFDM, a WaiterLogin and an ActionRights to one shared
 * TerminalState. It then inserts the departments and the two waiter groups. Helpers add rights,
 * waiters, user levels and the KASA1 department keys straight into the database or configuration
 * before a test drives the login through typeCode. The login's department hook only records the
 * chosen code in entered, so no department set-up runs, and offered and notices read back what the
 * login listed and showed.
 */
#pragma once
// A small outlet for the login and rights tests: five departments whose
// codes overlap as text, two waiter groups, and a terminal named KASA1.

#include "bill/checkmodule.h"
#include "data/norvanedb.h"
#include "data/terminalstate.h"
#include "support/testsystem.h"
#include "tables/actionrights.h"
#include "tables/waitercodes.h"
#include "tables/waiterlogin.h"

#include <QDateTime>

#include <memory>

namespace kavro::test {

struct WaiterFixture
{
    TestSystem system;
    TerminalState state;
    // Built before login and rights, which take it by reference. Members are destroyed in reverse
    // order, so those two go before the bill they refer to.
    std::unique_ptr<TFDM> bill;
    std::unique_ptr<WaiterLogin> login;
    std::unique_ptr<ActionRights> rights;
    // Group ids filled in by the constructor from the RETURNING clause of group(); they are zero
    // until then.
    int managers = 0;
    int staff = 0;
    QStringList entered; // departments EnterDepartment ran for

    WaiterFixture()
    {
        // A fixed clock, so anything the login stamps or compares with the time gives the same
        // result on every run.
        state.clock = [] { return QDateTime(QDate(2024, 5, 15), QTime(12, 0)); };
        bill = std::make_unique<TFDM>(sys(), state);
        login = std::make_unique<WaiterLogin>(sys(), *bill, state);
        // Replaces the real department entry: the hook only appends the department code the login
        // left in state, so a test checks the choice without the department set-up.
        login->setEnterDepartment([this] { entered << state.departmentCode; });
        rights = std::make_unique<ActionRights>(sys(), state, *bill);

        // Sales outlets 01, 10 and 110 (10 occurs in 110 as text), an outlet
        // no terminal works in and a cash department.
        const QString insert =
            QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU,YI) VALUES (?,?,?,?,1)");
        db().execute(insert,
                     {QStringLiteral("01"), QStringLiteral("RESTORAN"), QStringLiteral("B"), 1});
        db().execute(insert, {QStringLiteral("10"), QStringLiteral("BAR"), QStringLiteral("B"), 1});
        db().execute(insert,
                     {QStringLiteral("110"), QStringLiteral("TERAS"), QStringLiteral("B"), 1});
        db().execute(insert,
                     {QStringLiteral("20"), QStringLiteral("HAVUZ"), QStringLiteral("B"), 0});
        db().execute(insert,
                     {QStringLiteral("90"), QStringLiteral("KASA"), QStringLiteral("K"), 0});
        managers = group(QStringLiteral("Yöneticiler"));
        staff = group(QStringLiteral("Garsonlar"));
    }

    TFSDM& sys() { return system.sys(); }
    TNorvaneDB& db() { return system.sys().DB(); }
    ScriptedInteraction& ui() { return system.ui(); }

    int group(const QString& name)
    {
        // Inserts the group and reads its generated GGRUPID back in the same statement; a null
        // result would come back as 0 through toInt.
        return db()
            .query(QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI) VALUES (?) RETURNING GGRUPID"),
                   {name})
            .scalar()
            .toInt();
    }

    // The fixture adds no rights by itself, so a group holds only the rows a test writes here.
    void right(int groupId, const QString& action, int allowed)
    {
        db().execute(QStringLiteral(
                         "INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (?,?,?)"),
                     {groupId, action, allowed});
    }

    void waiter(const QString& code, const QString& name, const QString& keypad,
                const QString& departments = {}, const QString& rightsWord = QStringLiteral("1"),
                int groupId = 0)
    {
        // A groupId of 0 selects the staff group, so waiter(code, name, keypad) lands in Garsonlar
        // with rights word "1" and no department list. The keypad code goes to addWaiter apart
        // from the record.
        WaiterCodes(sys()).addWaiter(
            {code, name, groupId ? groupId : staff, departments, rightsWord}, keypad);
    }

    void userLevel(const QString& code, int level)
    {
        // The table name is passed through the dialect's id() instead of being written bare. The
        // user's code is also stored as its name.
        db().execute(QStringLiteral("INSERT INTO %1 (KODU,ADI,YETKISI) VALUES (?,?,?)")
                         .arg(db().dialect().id(QStringLiteral("USER"))),
                     {code, code, level});
    }

    // The per-terminal department keys of KASA1.
    void terminalDepartments(const QString& allowed, const QString& automatic)
    {
        sys().config().WriteConfig(QStringLiteral("KASA1"),
                                   QStringLiteral("POS un Calısabildigi Departmanlar"), allowed);
        sys().config().WriteConfig(QStringLiteral("KASA1"),
                                   QStringLiteral("POS un Otomatik Acilan Departman Kodu"),
                                   automatic);
    }

    // Shows the login and types a code on the keypad, then Enter.
    void typeCode(const QString& keypad, bool fromMenu = false)
    {
        // fromMenu is passed straight to Show. Each character is pressed as its own key, so keypad
        // "12" gives the presses "1" and "2", then one Enter.
        login->Show(fromMenu);
        for (const QChar c : keypad)
            login->pressKey(QString(c));
        login->pressEnter();
    }

    QStringList offered() const
    {
        QStringList out;
        // Codes in the order departments() gives them, ready to compare with an expected list.
        for (const WaiterLogin::Department& d : login->departments())
            out << d.code;
        return out;
    }

    // Notices shown so far, each as "colour: text".
    QStringList notices()
    {
        QStringList out;
        for (const ScriptedInteraction::Event& e : ui().events()) {
            // Events of any other kind, such as questions or messages, are left out.
            if (e.kind == QLatin1String("notice"))
                out << e.colour + QStringLiteral(": ") + e.text;
        }
        return out;
    }

    int count(const QString& sql, const QVariantList& params = {})
    {
        // A null scalar becomes 0 through toInt, so a count over no rows reads as 0.
        return db().scalar(sql, params).toInt();
    }
};

} // namespace kavro::test
