#pragma once

#include "forms/masterdetaillink.h"

#include <QString>

#include <memory>

namespace kavro {

class TDDSet;
class TFSDM;

// The halls-and-waiters form without its widgets. Page "Salon ve Masa": the
// departments and the tables of the chosen one. Page "Garson ve Yetkileri":
// the waiter groups, the waiters and the chosen group's rights. Keypad codes
// never reach a dataset: they are typed twice and stored as their keyed
// hash on their own.
class FloorWaiters
{
public:
    enum class Page { Floor, Waiters };

    explicit FloorWaiters(TFSDM& system);
    ~FloorWaiters();
    FloorWaiters(const FloorWaiters&) = delete;
    FloorWaiters& operator=(const FloorWaiters&) = delete;

    static QString caption() { return QStringLiteral("Salon Masa ve Garson Tanımları"); }

    // Opens the datasets of the page shown and closes those of the other.
    void showPage(Page page);
    void close();

    TDDSet& departments() { return *m_departments; }
    TDDSet& tables() { return *m_tables; }
    TDDSet& groups() { return *m_groups; }
    TDDSet& waiters() { return *m_waiters; }
    TDDSet& rights() { return *m_rights; }

    void departmentChanged();
    void groupChanged();

    // Gives the current waiter a new keypad code, asked twice, masked.
    // False when the person gave up; throws UserRefusal when the two differ
    // or the code does not fit.
    bool askWaiterCode();
    // The same without the questions.
    void setWaiterCode(const QString& code, const QString& again);

    // Gives the current group, refused, every operation name any group has
    // and it lacks; returns the rows added.
    int copyAllRights();

    static QString codesDifferText() { return QStringLiteral("Girilen şifreler aynı değil."); }

private:
    void applyRights();
    void checkRow(TDDSet& d, const QString& table);

    TFSDM& m_sys;
    std::unique_ptr<TDDSet> m_departments;
    std::unique_ptr<TDDSet> m_tables;
    std::unique_ptr<TDDSet> m_groups;
    std::unique_ptr<TDDSet> m_waiters;
    std::unique_ptr<TDDSet> m_rights;
    std::unique_ptr<MasterDetailLink> m_departmentTables;
    std::unique_ptr<MasterDetailLink> m_groupRights;
};

} // namespace kavro
