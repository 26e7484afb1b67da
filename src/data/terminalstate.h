#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace kavro {

// What the running terminal knows about who works where: filled by the
// waiter login and the department set-up, read by the bill module, the
// pricing and the line operations. One per terminal, living as long as the
// programme.
struct TerminalState
{
    // The outlet and who works in it.
    QString departmentCode;
    QString departmentName;
    QString waiterCode; // who logged in: his own check, his name in the logs
    // The waiter of the check being worked on when a table tap opened another
    // waiter's check: lines and changes are his while it is current. Cleared
    // when that check is released, so the terminal goes back to the waiter
    // who logged in.
    QString checkWaiterCode;
    QString waiterName;
    QString waiterGroup = QStringLiteral("0"); // GGRUPID as text
    QString rightsWord;                        // GYETKI, compared as text
    QString cashierCode;                       // KASIYER and YETKILIKODU of checks

    // Defaults of new checks, set when the department is entered.
    int standardDiscountRate = 0; // per cent
    int standardServiceRate = 0;  // per cent
    QString defaultRoom = QStringLiteral("T9999");
    QString presetTableNo; // set by the table dialog, empty otherwise

    // Display currencies of the check total.
    double usdRate = 1.0;
    double euroRate = 1.0;

    // Happy hour started by hand on an empty check: for that check only, until
    // it is released, closed or discarded.
    bool manualHappyHour = false;
    bool happyHourLabelVisible = false;
    // Lifted only while a line is made complimentary.
    bool complimentaryBypass = false;

    QString staffFolioStay; // KNO of the staff folio
    bool mainMenuVisible = false;
    bool systemMenuVisible = false;

    // The account picked by the guest enquiry, cleared at each login.
    QString selectedAccountCode;
    QString selectedAccountName;
    double selectedAccountLimit1 = 0;
    double selectedAccountLimit2 = 0;

    // The terminal's clock: the computer's, or a fixed time for training and
    // tests (kavro-cli --now).
    std::function<QDateTime()> clock;
    QDateTime now() const { return clock ? clock() : QDateTime::currentDateTime(); }

    // Whose lines and new checks these are.
    const QString& workingWaiter() const
    {
        return checkWaiterCode.isEmpty() ? waiterCode : checkWaiterCode;
    }

    bool loggedIn() const { return !departmentCode.isEmpty() && !waiterCode.isEmpty(); }
};

} // namespace kavro
