// The check operations of the terminal controller: the operations menu, the
// check list and its recall, the closed-check cancel and the reprints. Kept
// apart from terminalcontroller.cpp, which holds the pages and the check.

#include "bill/checkmodule.h"
#include "data/sqlrunner.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/turkishnumber.h"
#include "terminal/closedcheckcancel.h"
#include "terminal/terminalcontroller.h"

namespace kavro {

namespace {

const QString kBlack = QStringLiteral("black");
const QString kMaroon = QStringLiteral("maroon");

} // namespace

bool TerminalController::OpenOptions()
{
    if (m_loginShown)
        return false;
    if (m_rightCheck && !m_rightCheck(OperationsMenu::entryRight()))
        return false;
    m_operations.Show();
    return true;
}

bool TerminalController::StartOption(const QString& caption)
{
    const OperationsMenu::Button* button = OperationsMenu::find(caption);
    if (!button || m_loginShown || !OperationsMenu::enabledBy(button->rule, m_operations.read()))
        return false;
    // Such a window's desk asks its right when it starts: never twice.
    if (button->rightByDesk)
        return false;
    if (!button->right.isEmpty() && m_rightCheck && !m_rightCheck(button->right))
        return false;
    return runOption(caption);
}

bool TerminalController::runOption(const QString& caption)
{
    if (caption == u"Çek Çağır")
        return showChecks(CheckList::Filter::Open);
    if (caption == u"Kapalı Çek")
        return showChecks(CheckList::Filter::Closed);
    if (caption == u"Kapalı Çek İptal")
        return cancelClosed(QString());
    if (caption == u"Kap. Çek Yaz") {
        if (m_bill->ShowNotice(CheckReprint::copyQuestion(), true, 20, kBlack) != 1)
            return false;
        m_changes.check = true;
        const bool printed = m_reprint->ClosedCopy();
        checkChanged();
        return printed;
    }
    if (caption == u"Baştan Yazdır") {
        // Any answer but cancel goes on to the card.
        return m_bill->ShowNotice(CheckReprint::cardQuestion(), true, 20, kBlack) != 2;
    }
    if (caption == u"Kur Gör") {
        m_bill->ShowNotice(ratesText(rates()), false, 20, kMaroon);
        return true;
    }
    if (caption == u"Depart Değiştir") {
        m_operations.Hide();
        ReleaseCheck();
        ShowMenuPage();
        ShowLogin(true);
        return true;
    }
    if (caption == u"Prog. Kapat")
        return closeFromMenu();
    if (caption == u"&Islemi Uygula" || caption == u"&Geri Dön") {
        m_operations.Hide();
        return true;
    }
    // "Oda Sorgula", "Kart Oku": their windows follow.
    return OperationsMenu::find(caption)->window;
}

void TerminalController::AfterOption(const QString& caption, qint64 before)
{
    const OperationsMenu::Button* button = OperationsMenu::find(caption);
    const bool newCheck = m_bill->fisCounter() != before;
    if (m_closed || m_loginShown || !button || button->closing == OperationsMenu::Closing::Always ||
        (button->closing == OperationsMenu::Closing::OnNewCheck && newCheck))
        m_operations.Hide();
    else
        m_operations.Refresh();
}

bool TerminalController::closeFromMenu()
{
    // Kept as the outlets know it: only OK keeps the programme running.
    m_changes.everything = true;
    if (m_bill->ShowNotice(closeQuestion(), true, 20, kBlack) == 1)
        return false;
    m_operations.Hide();
    close();
    return true;
}

QStringList TerminalController::cancelReasons()
{
    return ClosedCheckCancel::reasons(m_sys);
}

bool TerminalController::cancelClosed(const QString& reason)
{
    ClosedCheckCancel cancel(m_sys, m_state, *m_bill);
    if (!cancel.Prepare(reason)) {
        checkChanged();
        return false;
    }
    return ReverseCheck(cancel.reason());
}

// --- the check list --------------------------------------------------------------------

bool TerminalController::ShowChecks(CheckList::Filter filter)
{
    if (m_loginShown)
        return false;
    const QString right = filter == CheckList::Filter::Open ? QStringLiteral("CEK CAGIR")
                                                            : QStringLiteral("KAPALI CEK CAGIR");
    if (m_rightCheck && !m_rightCheck(right))
        return false;
    return showChecks(filter);
}

bool TerminalController::showChecks(CheckList::Filter filter)
{
    m_closedChecksGranted = filter != CheckList::Filter::Open;
    // The open checks are found by their table, the closed ones by number.
    m_checkList.Show(m_state.departmentCode, filter,
                     filter == CheckList::Filter::Closed ? CheckList::SearchBy::CheckNo
                                                         : CheckList::SearchBy::TableNo);
    return true;
}

bool TerminalController::SetCheckBoxes(bool withReceipt, bool closedIncluded, bool closedOnly)
{
    if (!m_checkList.isShown())
        return false;
    if ((closedIncluded || closedOnly) && !m_closedChecksGranted) {
        if (m_rightCheck && !m_rightCheck(QStringLiteral("KAPALI CEK CAGIR")))
            return false;
        m_closedChecksGranted = true;
    }
    m_checkList.SetBoxes(withReceipt, closedIncluded, closedOnly);
    return true;
}

bool TerminalController::RecallCheck(qint64 fisCounter)
{
    if (m_loginShown || !m_checkList.isShown())
        return false;
    m_changes.check = true;
    // Only a check the list holds: a number from elsewhere must not reach
    // another outlet's check or one the filter leaves out.
    if (!m_checkList.holds(fisCounter)) {
        ReleaseCheck();
        return false;
    }
    if (m_bill->hasCheck())
        m_bill->ReleaseCheck();
    if (!m_bill->OpenCheck(QString(), fisCounter)) {
        checkChanged();
        return false;
    }
    m_tableRefused = false;
    // As after a table tap: the check's waiter goes on serving it.
    const QString waiter = m_bill->check().text(QStringLiteral("GARSONKODU"));
    if (!m_bill->isClosed() && !waiter.isEmpty() && waiter != m_state.waiterCode)
        m_state.checkWaiterCode = waiter;
    checkChanged();
    m_lines.select(0);
    m_checkList.Hide();
    m_page = Page::Check;
    m_operations.Refresh();
    return true;
}

// --- reprints and rates ----------------------------------------------------------------

CheckReprint::Outcome TerminalController::ReprintByCard(const QString& cardNo)
{
    m_changes.check = true;
    const CheckReprint::Outcome outcome = m_reprint->ByCard(cardNo);
    checkChanged();
    m_operations.Refresh();
    return outcome;
}

TerminalController::Rates TerminalController::rates()
{
    const QDate day = m_sys.programDate();
    const auto rate = [this, &day](const QString& code) {
        return TurkishNumber::format(
            Decimal::fromDouble(m_sys.sql().RateOf(code, QStringLiteral("KUR3"), day)), 2);
    };
    return {rate(QStringLiteral("USD")), rate(QStringLiteral("Euro")), rate(QStringLiteral("GBP"))};
}

QString TerminalController::ratesText(const Rates& r)
{
    return QStringLiteral("USD  : ") + r.usd + QStringLiteral("\r") + QStringLiteral("Euro : ") +
           r.euro + QStringLiteral("\r") + QStringLiteral("GBP  : ") + r.gbp;
}

} // namespace kavro
