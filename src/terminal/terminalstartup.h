#pragma once

#include <QString>

namespace kavro {

class TFSDM;

// The start-up steps of the terminal that touch the outlet's data: sample
// waiters on an empty waiter table, the warning about products without a
// revenue group, and the stay that staff checks are posted to.
class TerminalStartup
{
public:
    explicit TerminalStartup(TFSDM& sys)
        : m_sys(sys)
    {
    }

    // Six waiters "01" to "06" when there is none at all. They have no keypad
    // code yet; one is given with `kavro-cli waiter code`. True when added.
    bool addSampleWaiters();
    // Finished products without a revenue group are never posted to a folio.
    int productsWithoutRevenueGroup();
    static QString revenueGroupWarning(int count);

    // The stay number (KNO) of the staff folio room, creating the stay (in
    // the house for 30 days from the programme date) when the room has none.
    // Empty when it cannot be had; the failure is reported.
    QString prepareStaffFolio(const QString& room);

private:
    QString stayOf(const QString& room);

    TFSDM& m_sys;
};

} // namespace kavro
