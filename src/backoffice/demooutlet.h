#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace kavro {

class TFSDM;

// The database already holds outlet data; the demo is not built over it.
class DemoOutletExists : public std::runtime_error
{
public:
    explicit DemoOutletExists(QStringList tables);
    QStringList tables() const { return m_tables; }

private:
    QStringList m_tables;
};

// A believable hotel outlet, so that a newcomer sees a working terminal at
// once: three sales outlets with their halls and tables, waiters, a menu
// with prices in lira and a few in foreign currency, guests in the house,
// a staff account, printers that spool below the programme folder and the
// text templates they print. Built in one transaction: completely or not at
// all.
class DemoOutlet
{
public:
    struct WaiterLogin
    {
        QString code;
        QString name;
        QString group;
        QString keypadCode;
    };

    // What whoever built the outlet needs to use it. The password and the
    // codes exist only here; the database keeps their hashes.
    struct Result
    {
        QString userCode;
        QString password;
        QList<WaiterLogin> waiters;
        int departments = 0;
        int tables = 0;
        int products = 0;
        int guests = 0;
        QStringList filesWritten;
    };

    explicit DemoOutlet(TFSDM& system);

    // The tables that the demo would fill or that depend on them and already
    // hold rows, each as "NAME (n satır)"; empty when the demo may be built.
    QStringList occupiedTables();

    // Builds the demo. With `replace`, the outlet's tables are emptied first
    // and shipped files are overwritten; otherwise DemoOutletExists is thrown
    // when occupiedTables() is not empty.
    Result build(bool replace);

private:
    void clear();
    void ensureBranch();
    QString userLanguage();

    TFSDM& m_sys;
};

} // namespace kavro
