#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kavro {

class TNorvaneDB;

// The sales floor of the demo outlet: its stores, departments, halls with
// their tables, the waiters with their groups and action rights, and the
// back-office user "S".
class DemoFloor
{
public:
    // A department that sells at the terminal, with the printers it uses.
    struct Outlet
    {
        QString code;
        QString name;
        int firstTable = 0; // tables are numbered from here on
        int tableCount = 0;
        QString checkPrinter;
        QString invoicePrinter;
        QStringList placePrinters; // preparation places 1 to 4; "" = none
        QString foodStore;         // DEPO codes
        QString drinkStore;
    };

    struct Waiter
    {
        QString code;
        QString name;
        QString group;
        QString rightsWord;  // GYETKI: "6" and up opens the menus
        QString departments; // GARSON.DEPKODU; empty = every department
    };

    static QList<Outlet> outlets();
    static QString cashDepartment() { return QStringLiteral("090"); }
    static QString cardDepartment() { return QStringLiteral("91"); }
    static QList<Waiter> waiters();
    // Every action name a waiter group can be asked for.
    static QStringList actionNames();
    // The actions the everyday waiter group may do without a supervisor.
    static QStringList everydayActions();

    explicit DemoFloor(TNorvaneDB& db);

    void addStores();
    void addDepartments();
    void addTables();
    // `keypadHashes` in the order of waiters().
    void addWaiters(const QStringList& keypadHashes);
    // The group "GENEL" and its user "S", as the first login would seed them,
    // with a password.
    void addBackOfficeUser(const QString& passwordHash, const QString& language);

private:
    int addWaiterGroup(const QString& name, const QStringList& allowed);

    TNorvaneDB& m_db;
};

} // namespace kavro
