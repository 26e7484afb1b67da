#pragma once

#include "terminal/checkdeskhooks.h"
#include "terminal/waiterchoice.h"

#include <QList>
#include <QString>

namespace kavro {

class TFDM;
class TFSDM;
class TNorvaneDB;
struct TerminalState;

// The table dialog ("İstediğiniz İşlemi Seçiniz") without its window: a new
// check on a typed table number with its covers, document number and
// waiter, and the table states "reserved", "clean" and "closed". A table
// with an open check opens that check and nothing new is made.
class TableDialog
{
public:
    TableDialog(TFSDM& sys, TerminalState& state, TFDM& bill, CheckDeskHooks hooks);

    // "Yeni Çek Aç" of the operations menu (right "CEK ACMA").
    bool Start();
    bool isOpen() const { return m_open; }
    void Close() { m_open = false; }

    // The waiter list: "code:name" of the waiters of the department.
    QList<WaiterEntry> waiters();

    struct Fields
    {
        QString tableNo;
        QString covers = QStringLiteral("1");
        QString documentNo;
        QString waiter; // "07:AYŞE", or a code typed alone
    };
    enum class Result {
        Opened,       // the table's open check
        Created,      // a new check
        TableWanted,  // no table number: its field takes the focus
        CoversWanted, // covers required and empty: their field takes the focus
        UnknownTable, // no such table in the department: its field is emptied
        Refused,      // a notice said why
    };
    // "&Yeni Çek Aç".
    Result OpenCheck(const Fields& fields);
    // A new check without a named waiter goes on to the product page; the
    // others show the menu page.
    bool productsNext() const { return m_productsNext; }

    enum class State { Reserved = 4, Clean = 0, Closed = 5 };
    // "Masa &Rezerv ", "Masa &Temizle", "Masa &Kapat   ": each behind its
    // right. The state is kept on the table itself, also for a "12/1".
    bool SetState(State state, const QString& tableNo);
    static QString stateRight(State state);

    // A table of the department by its whole number (not an additional
    // check's "/n").
    static bool tableDefined(TNorvaneDB& db, const QString& department, const QString& tableNo);
    static QString unknownTableText()
    {
        return QStringLiteral("Masa Numarası Bu Departmanda Tanımlı Değil.Kontrol Ediniz...");
    }
    static QString coversText() { return QStringLiteral("Kişi Sayısını Kontrol Ediniz..."); }
    // Covers as a number of 1 to 999; nothing for anything else.
    static std::optional<int> readCovers(const QString& text);

private:
    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    CheckDeskHooks m_hooks;
    bool m_open = false;
    bool m_productsNext = false;
};

} // namespace kavro
