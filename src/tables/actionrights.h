#pragma once

#include "tables/waitercodes.h"

#include <QString>

#include <optional>

namespace kavro {

class TFDM;
class TFSDM;
class TNorvaneDB;
struct TerminalState;

// Whether the logged-in waiter may do a guarded operation of the terminal
// ("CEK TRANSFER", "KAPALI CEK IPTAL" …): the right of the waiter's group,
// or else the code of a waiter whose group has it, typed in the "Kasiyer
// Şifre" dialog. Every use of another waiter's code is written to the
// audit log by name; the code itself goes nowhere.
class ActionRights
{
public:
    ActionRights(TFSDM& system, TerminalState& state, const TFDM& bill);

    // True when allowed. A group that never asked for this action gets a
    // refused row for it first, so that the rights form lists it.
    bool CheckActionRight(const QString& action);

    // Whether a group has the action; nothing when it has no row for it.
    // Throws DbError.
    static std::optional<bool> groupRight(TNorvaneDB& db, int group, const QString& action);
    // Gives the group a refused row for the action unless it has one. Two
    // terminals asking at the same moment leave one row between them.
    // Throws DbError.
    static void addRefusedRow(TNorvaneDB& db, int group, const QString& action);

    static QString dialogCaption() { return QStringLiteral("Kasiyer Şifre"); }
    static QString dialogText()
    {
        return QStringLiteral("Yetkiniz Yok Devam Şifresini Giriniz ...");
    }
    static QString wrongCodeText()
    {
        return QStringLiteral("Şifre geçersiz ya da bu işlem için yetkisi yok.");
    }
    static QString logOperation() { return QStringLiteral("KASIYERSIFRE"); }

private:
    // The name of the waiter whose code this is and whose group has the
    // action; nothing otherwise.
    std::optional<QString> overrideOwner(const QString& action, const QString& keypadCode);
    int waiterGroup() const;

    TFSDM& m_system;
    TerminalState& m_state;
    const TFDM& m_bill;
    WaiterCodes m_codes;
};

} // namespace kavro
