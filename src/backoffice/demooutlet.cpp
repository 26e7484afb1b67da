/*
 * Builds the whole demo outlet, or replaces an earlier one, in one database transaction. build
 * first hashes the generated keypad codes and the password. Inside the transaction it either
 * clears the demo's tables or throws DemoOutletExists when any of them hold rows. It then runs
 * DemoFloor, DemoMenu and DemoGuests in an order where later steps read what earlier ones wrote.
 * Terminal settings are written before the commit, and spool folders and file copies come after
 * it. The returned Result carries the waiters' plain keypad codes, the back-office password and
 * counts read back from the database.
 */
#include "backoffice/demooutlet.h"

#include "backoffice/demofloor.h"
#include "backoffice/demoguests.h"
#include "backoffice/demomenu.h"
#include "backoffice/demosecrets.h"
#include "backoffice/demosettings.h"
#include "data/dberror.h"
#include "data/keypadcodehasher.h"
#include "data/passwordhasher.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"

namespace kavro {

namespace {

// The tables the demo fills, and those whose rows would point at what the
// demo replaces (checks, postings, slips, recipes and discount rules that
// name its products, departments and guests).
const QStringList kOutletTables = {
    QStringLiteral("DEPART"),          QStringLiteral("MASALAR"),    QStringLiteral("DEPO"),
    QStringLiteral("GELIRGRUP"),       QStringLiteral("STOKGRUP"),   QStringLiteral("STOK"),
    QStringLiteral("OZELLIK"),         QStringLiteral("UFIYAT"),     QStringLiteral("HHOUR"),
    QStringLiteral("DOVIZISL"),        QStringLiteral("GARSONGRUP"), QStringLiteral("GARSON"),
    QStringLiteral("GARSONGRUPYETKI"), QStringLiteral("RES"),        QStringLiteral("REZKISI"),
    QStringLiteral("MISAFIR"),         QStringLiteral("CARI"),       QStringLiteral("ADISYON"),
    QStringLiteral("ADSSATIR"),        QStringLiteral("FISARSIV"),   QStringLiteral("FSSTRARV"),
    QStringLiteral("FOLYOISL"),        QStringLiteral("CARIISL"),    QStringLiteral("XRAP"),
    QStringLiteral("DEPOFIS"),         QStringLiteral("DEPOFISISL"), QStringLiteral("RECETE"),
    QStringLiteral("INDTANIM"),
};

// The back-office rows the demo writes into the shared user table; other
// users are left alone.
const QStringList kDemoUsers = {QStringLiteral("S"), QStringLiteral("GENEL")};

// Tables whose ids come from a counter that continues after the largest id;
// once they are emptied their counters start again.
const QStringList kCountedTables = {QStringLiteral("STOK"), QStringLiteral("CARI"),
                                    QStringLiteral("MISAFIR"), QStringLiteral("DEPO")};

// Joins the entries for the exception text, e.g. "STOK (42 satır), USER (S)".
QString joinedForMessage(const QStringList& tables)
{
    return tables.join(QStringLiteral(", "));
}

} // namespace

// The message and the kept list hold the same entries, as occupiedTables formats them.
DemoOutletExists::DemoOutletExists(QStringList tables)
    : std::runtime_error(QStringLiteral("Veritabanında işletme verisi var: %1")
                             .arg(joinedForMessage(tables))
                             .toStdString())
    , m_tables(std::move(tables))
{
}

DemoOutlet::DemoOutlet(TFSDM& system)
    : m_sys(system)
{
}

QStringList DemoOutlet::occupiedTables()
{
    TNorvaneDB& db = m_sys.DB();
    const SqlDialect& d = db.dialect();
    QStringList occupied;
    for (const QString& table : kOutletTables) {
        // Each table name is quoted by the dialect before it goes into the SQL; only tables with
        // at least one row are reported, together with their row count.
        const qint64 rows =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.id(table))).toLongLong();
        if (rows > 0)
            occupied << QStringLiteral("%1 (%2 satır)").arg(table).arg(rows);
    }
    // User codes are compared in upper case, so a lower-case "s" also counts as a demo user; the
    // table USER is quoted by the dialect because USER is an SQL keyword.
    const SqlResult users =
        db.query(QStringLiteral("SELECT KODU FROM %1 WHERE UPPER(KODU) IN (?,?) ORDER BY KODU")
                     .arg(d.id(QStringLiteral("USER"))),
                 {kDemoUsers.at(0), kDemoUsers.at(1)});
    QStringList codes;
    for (int i = 0; i < users.size(); ++i)
        codes << users.text(i, QStringLiteral("KODU"));
    if (!codes.isEmpty())
        occupied << QStringLiteral("USER (%1)").arg(codes.join(QStringLiteral(", ")));
    return occupied;
}

void DemoOutlet::clear()
{
    TNorvaneDB& db = m_sys.DB();
    const SqlDialect& d = db.dialect();
    for (const QString& table : kOutletTables)
        db.execute(QStringLiteral("DELETE FROM %1").arg(d.id(table)));
    // Only the two demo user codes are deleted, matched without regard to case, as in
    // occupiedTables.
    db.execute(QStringLiteral("DELETE FROM %1 WHERE UPPER(KODU) IN (?,?)")
                   .arg(d.id(QStringLiteral("USER"))),
               {kDemoUsers.at(0), kDemoUsers.at(1)});
    for (const QString& table : kCountedTables)
        db.execute(QStringLiteral("DELETE FROM SAYACLAR WHERE TABLENAME=?"), {table});
}

void DemoOutlet::ensureBranch()
{
    // User "S" works in branch 1, the branch the terminal's settings call "01".
    TNorvaneDB& db = m_sys.DB();
    // Branch 1 is added only when it is absent, so an existing branch 1 keeps its code and name.
    if (!db.scalar(QStringLiteral("SELECT SUBEID FROM SUBELER WHERE SUBEID=1")).isValid())
        db.execute(QStringLiteral(
            "INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (1,'01','Merkez')"));
}

QString DemoOutlet::userLanguage()
{
    // As the first login seeds "S": English when translations are installed.
    try {
        // Reads the setup database; an empty translation table and a DbError both lead to no
        // language.
        const qint64 translations =
            m_sys.DBSetup().scalar(QStringLiteral("SELECT COUNT(*) FROM LANGSENTD")).toLongLong();
        return translations > 0 ? QStringLiteral("EN") : QString();
    } catch (const DbError&) {
        return QString();
    }
}

DemoOutlet::Result DemoOutlet::build(bool replace)
{
    Result result;
    const QList<DemoFloor::Waiter> waiters = DemoFloor::waiters();
    // keypadCodes must return at least one code per waiter; code i belongs to waiter i, which is
    // the order addWaiters expects its hashes in.
    const QStringList codes = DemoSecrets::keypadCodes(int(waiters.size()));
    KeypadCodeHasher keypad(m_sys.folder());
    QStringList hashes;
    for (int i = 0; i < waiters.size(); ++i) {
        const DemoFloor::Waiter& w = waiters.at(i);
        hashes << keypad.hash(codes.at(i));
        result.waiters << WaiterLogin{w.code, w.name, w.group, codes.at(i)};
    }
    result.userCode = QStringLiteral("S");
    result.password = DemoSecrets::password();
    const QString passwordHash = PasswordHasher::hash(result.password);
    const QString language = userLanguage();
    const QDate date = m_sys.programDate();

    TNorvaneDB& db = m_sys.DB();
    DemoSettings settings(m_sys.config(), m_sys.folder());
    {
        // Nothing is committed unless every step up to tx.commit() returns; with replace false, an
        // occupied database throws before any demo row is written.
        Transaction tx(db);
        if (replace) {
            clear();
        } else {
            const QStringList occupied = occupiedTables();
            if (!occupied.isEmpty())
                throw DemoOutletExists(occupied);
        }

        DemoFloor floor(db);
        floor.addStores();
        floor.addDepartments();
        floor.addTables();
        floor.addWaiters(hashes);
        floor.addBackOfficeUser(passwordHash, language);
        ensureBranch();

        // addHappyHour has to follow addProducts, since it looks its product up by name.
        DemoMenu menu(db, date);
        menu.addRevenueGroups();
        menu.addProducts();
        menu.addHappyHour();
        menu.addCurrencies();

        DemoGuests guests(db, date);
        guests.addStays();
        guests.addAccounts();

        settings.writePrinters();
        settings.writeTerminalOptions(keypad.fingerprint());
        tx.commit();
    }
    // These file steps run after the commit, so the database rows stay in place even if one of
    // them throws.
    settings.createSpoolFolders();
    result.filesWritten = settings.copyFiles(replace);
    m_sys.audit().WriteLog(QStringLiteral("DEPART"), QString(), QStringLiteral("DEMO"),
                           QStringLiteral("Demo işletme kuruldu"));

    const auto count = [&db](const char* sql) {
        return db.scalar(QString::fromLatin1(sql)).toInt();
    };
    // Counts are read back from the database; only departments of type 'B' and products of type
    // Mamul are counted, and Mamul is the type addProducts gives every demo product.
    result.departments = count("SELECT COUNT(*) FROM DEPART WHERE TUR='B'");
    result.tables = count("SELECT COUNT(*) FROM MASALAR");
    result.products = count("SELECT COUNT(*) FROM STOK WHERE TURU='Mamul'");
    result.guests = count("SELECT COUNT(*) FROM MISAFIR");
    return result;
}

} // namespace kavro
