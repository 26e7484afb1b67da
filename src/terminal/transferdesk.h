#pragma once

#include "bill/checkline.h"
#include "terminal/checkdeskhooks.h"
#include "terminal/waiterchoice.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavro {

class TFDM;
class TFSDM;
struct TerminalState;

// "Çek Transfer" without its window ("Masa Listesi"): an open check moves
// to another table, waiter and into the terminal's department, or its lines
// join the check already on the chosen table. The four pages give the
// choices; a page the waiter leaves alone keeps the check's own value.
// Every question is asked before the one unit of work; the interim check
// of the check that holds the lines follows.
class TransferDesk
{
public:
    TransferDesk(TFSDM& sys, TerminalState& state, TFDM& bill, CheckDeskHooks hooks);

    // Opens the desk on the current open check (right "CEK TRANSFER").
    // Without one the waiter picks a check on the first page.
    bool Start();
    bool isOpen() const { return m_open; }
    void Close();
    // The department the check comes into: the terminal's.
    const QString& department() const;

    // --- the pages ----------------------------------------------------------
    struct Department
    {
        QString code, name;
    };
    struct OpenCheck
    {
        qint64 fisCounter = 0;
        QString tableNo;
        QString waiterCode;
    };
    struct Table
    {
        QString tableNo;
        qint64 checkNo = 0; // the table's open check, 0 when it is free
    };
    // "Çek Seç": the selling departments, and the open checks of one.
    QList<Department> departments();
    QList<OpenCheck> openChecks(const QString& department);
    // "Yeni Masa": the tables of the terminal's department with the check
    // each holds, read by one statement.
    QList<Table> tables();
    // "Yeni Garson".
    QList<WaiterEntry> waiters();

    // A tile tapped. False when the choice is not on offer (a closed or
    // unknown check, an unknown waiter).
    bool ChooseCheck(qint64 fisCounter);
    bool ChooseTable(const QString& tableNo);
    bool ChooseWaiter(const QString& code);

    // "Onayla": the old and the new values and the check's lines.
    struct Summary
    {
        QString oldDepartment, oldTable, oldWaiter;
        QString oldDepartmentName;
        qint64 checkNo = 0;
        QString newDepartment, newTable, newWaiter;
    };
    std::optional<Summary> summary() const;
    QList<CheckLine> lines();

    // "&Onayla".
    enum class Result { Moved, Merged, Unchanged, Cancelled, Refused };
    Result Confirm();

    static QString confirmText()
    {
        return QStringLiteral("Yapılacak Değişiklikleri Onaylayınız\r");
    }
    static QString occupiedText() { return QStringLiteral("Seçilen Masa Dolu ; Ne Yapılsın ?"); }
    static QString mergeCaption() { return QStringLiteral("Çek Birleştir"); }
    static QStringList mergeButtons()
    {
        return {QStringLiteral("Ek Adisyon Aç"), QStringLiteral("Var Olanla Birleştir"),
                QStringLiteral("Vazgeç")};
    }
    static QString movedText()
    {
        return QStringLiteral("Çek Transfer Bilgisi Yazılacak\rLütfen Ceki Yazıcıya Takınız");
    }
    static QString mergedSuffix()
    {
        return QStringLiteral(" Nolu Ceke Satırlar Ekleneecek\rLütfen Ceki Yazıcıya Takınız");
    }

private:
    struct Source
    {
        qint64 fisCounter = 0;
        QString department, tableNo, waiterCode;
        QString departmentName;
    };
    std::optional<Source> readSource(qint64 fisCounter);
    // The open check on the table in the terminal's department other than
    // the source itself.
    std::optional<OpenCheck> occupant(const QString& tableNo, qint64 except);
    void printOldCheck(qint64 source, qint64 target);
    // After a failed unit of work: the check that was current, as the
    // database holds it.
    void restore(qint64 current);
    void finish();

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    CheckDeskHooks m_hooks;
    bool m_open = false;
    std::optional<Source> m_source;
    QString m_table;  // chosen; empty: the check's own
    QString m_waiter; // chosen; empty: the check's own
    QString m_waiterName;
};

} // namespace kavro
