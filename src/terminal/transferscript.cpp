/*
 * Carries out four script verbs through the terminal's dialogs: new-check and table-state through
 * TableDialog, transfer through TransferDesk, and change through CheckChanges. Each outcome goes
 * to the sink as a JSON event with the check that is current afterwards. A malformed line, or any
 * line while the login is shown, throws std::invalid_argument through bad. Result enums map to
 * fixed lower-case words, and refusal cases fall through to "refused". A missing right is reported
 * as "no-right" rather than thrown.
 */
#include "terminal/transferscript.h"

#include "bill/checkmodule.h"
#include "terminal/scriptline.h"
#include "terminal/terminalcontroller.h"

#include <QMap>

#include <stdexcept>

namespace kavro {

namespace {

// Being noreturn, it serves as a guard that needs no return after it.
[[noreturn]] void bad(const QString& text)
{
    throw std::invalid_argument(text.toStdString());
}

// "key=value" arguments, each key once and from the allowed ones.
QMap<QString, QString> keyValues(const QStringList& args, const QStringList& allowed,
                                 const QString& verb)
{
    QMap<QString, QString> out;
    for (const QString& arg : args) {
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        // The key is lowercased, but the value keeps its case. For example, "Table=12" gives table
        // → "12", while "table" without "=", an unknown key or a repeated key is rejected.
        // "table=" gives an empty value.
        const QString key = eq < 0 ? arg : arg.left(eq).toLower();
        if (eq < 0 || !allowed.contains(key) || out.contains(key))
            bad(QStringLiteral("%1: %2 anlaşılmadı (%3=DEĞER bekleniyordu)")
                    .arg(verb, arg, allowed.join(QLatin1Char('|'))));
        out.insert(key, arg.mid(eq + 1));
    }
    return out;
}

QString tableResult(TableDialog::Result r)
{
    switch (r) {
    case TableDialog::Result::Opened:
        return QStringLiteral("opened");
    case TableDialog::Result::Created:
        return QStringLiteral("created");
    case TableDialog::Result::TableWanted:
        return QStringLiteral("table-wanted");
    case TableDialog::Result::CoversWanted:
        return QStringLiteral("covers-wanted");
    // An unknown table and a refusal are both reported as "refused".
    case TableDialog::Result::UnknownTable:
    case TableDialog::Result::Refused:
        break;
    }
    return QStringLiteral("refused");
}

QString transferResult(TransferDesk::Result r)
{
    switch (r) {
    case TransferDesk::Result::Moved:
        return QStringLiteral("moved");
    case TransferDesk::Result::Merged:
        return QStringLiteral("merged");
    case TransferDesk::Result::Unchanged:
        return QStringLiteral("unchanged");
    case TransferDesk::Result::Cancelled:
        return QStringLiteral("cancelled");
    case TransferDesk::Result::Refused:
        break;
    }
    return QStringLiteral("refused");
}

QString changeResult(CheckChanges::Result r)
{
    switch (r) {
    case CheckChanges::Result::Changed:
        return QStringLiteral("changed");
    case CheckChanges::Result::Unchanged:
        return QStringLiteral("unchanged");
    case CheckChanges::Result::Incomplete:
        return QStringLiteral("incomplete");
    case CheckChanges::Result::Cancelled:
        return QStringLiteral("cancelled");
    case CheckChanges::Result::Refused:
        break;
    }
    return QStringLiteral("refused");
}

} // namespace

TransferScript::TransferScript(TerminalController& terminal, Sink sink)
    : m_terminal(terminal)
    , m_sink(std::move(sink))
{
}

bool TransferScript::handles(const QString& verb)
{
    // An exact, case-sensitive match on the four verbs.
    return verb == u"new-check" || verb == u"table-state" || verb == u"transfer" ||
           verb == u"change";
}

QString TransferScript::verbs()
{
    return QStringLiteral("new-check MASA [KİŞİ [ADİSYONNO [GARSON]]] |\n"
                          "table-state reserve|clean|close MASA |\n"
                          "transfer [from=ÇEKNO] [table=MASA] [waiter=GARSON] |\n"
                          "change covers=N | waiter=GARSON | table=MASA …");
}

void TransferScript::perform(const ScriptLine& line)
{
    if (m_terminal.loginShown())
        bad(QStringLiteral("önce garson girişi yapılmalı (login KOD)"));
    // Any verb other than the first three is handled as change.
    if (line.verb == u"new-check")
        newCheck(line);
    else if (line.verb == u"table-state")
        tableState(line);
    else if (line.verb == u"transfer")
        transfer(line);
    else
        change(line);
}

void TransferScript::report(const QString& verb, const QString& result)
{
    TFDM& bill = m_terminal.bill();
    QJsonObject o;
    o.insert(QStringLiteral("event"), verb);
    o.insert(QStringLiteral("result"), result);
    // With no check on the bill, the event carries check 0 and an empty table.
    o.insert(QStringLiteral("check"), bill.hasCheck() ? bill.fisCounter() : 0);
    o.insert(QStringLiteral("table"), bill.hasCheck() ? bill.check().tableNo() : QString());
    if (m_sink)
        m_sink(o);
}

void TransferScript::newCheck(const ScriptLine& line)
{
    const QStringList args = line.args();
    // Takes one to four arguments.
    if (args.isEmpty() || args.size() > 4)
        bad(QStringLiteral("new-check MASA [KİŞİ [ADİSYONNO [GARSON]]] ister"));
    TableDialog& dialog = m_terminal.tableDialog();
    if (!dialog.Start()) {
        report(QStringLiteral("new-check"), QStringLiteral("no-right"));
        return;
    }
    TableDialog::Fields f;
    f.tableNo = args.value(0);
    // Covers are set only when given. The document number and waiter fall back to empty through
    // value().
    if (args.size() > 1)
        f.covers = args.at(1);
    f.documentNo = args.value(2);
    f.waiter = args.value(3);
    const TableDialog::Result r = dialog.OpenCheck(f);
    // A newly created check moves to the products page only when the dialog asks for it.
    if (r == TableDialog::Result::Created && dialog.productsNext())
        m_terminal.ChangePage(TerminalController::Page::Products);
    report(QStringLiteral("new-check"), tableResult(r));
}

void TransferScript::tableState(const ScriptLine& line)
{
    const QStringList args = line.args();
    static const QMap<QString, TableDialog::State> states = {
        {QStringLiteral("reserve"), TableDialog::State::Reserved},
        {QStringLiteral("clean"), TableDialog::State::Clean},
        {QStringLiteral("close"), TableDialog::State::Closed}};
    // The state word is matched case-insensitively, and the table number is passed as given.
    if (args.size() != 2 || !states.contains(args.first().toLower()))
        bad(QStringLiteral("table-state reserve|clean|close MASA ister"));
    const bool done =
        m_terminal.tableDialog().SetState(states.value(args.first().toLower()), args.at(1));
    // A false SetState is reported as a missing right.
    report(QStringLiteral("table-state"),
           done ? QStringLiteral("done") : QStringLiteral("no-right"));
}

void TransferScript::transfer(const ScriptLine& line)
{
    const QMap<QString, QString> keys = keyValues(
        line.args(), {QStringLiteral("from"), QStringLiteral("table"), QStringLiteral("waiter")},
        line.verb);
    qint64 from = 0;
    if (keys.contains(QStringLiteral("from"))) {
        bool ok = false;
        from = keys.value(QStringLiteral("from")).toLongLong(&ok);
        // Checked before the desk opens, so a bad number never leaves the desk open.
        if (!ok || from <= 0)
            bad(QStringLiteral("transfer: from= bir çek numarası ister"));
    }
    TransferDesk& desk = m_terminal.transfer();
    if (!desk.Start()) {
        report(QStringLiteral("transfer"), QStringLiteral("no-right"));
        return;
    }
    // Closes the desk before throwing, so a rejected line never leaves it open.
    const auto refuse = [&](const QString& text) {
        desk.Close();
        bad(text);
    };
    if (from != 0 && !desk.ChooseCheck(from))
        refuse(QStringLiteral("transfer: açık çek yok: %1").arg(from));
    // No summary means no source: neither the bill's current check nor from= gave an open check.
    if (!desk.summary())
        refuse(QStringLiteral("transfer: aktarılacak açık çek yok (from=ÇEKNO)"));
    // A refused table or waiter is reported as an event rather than thrown, after the desk has
    // shown its notice.
    if (keys.contains(QStringLiteral("table")) &&
        !desk.ChooseTable(keys.value(QStringLiteral("table")))) {
        desk.Close();
        report(QStringLiteral("transfer"), QStringLiteral("refused"));
        return;
    }
    if (keys.contains(QStringLiteral("waiter")) &&
        !desk.ChooseWaiter(keys.value(QStringLiteral("waiter")))) {
        desk.Close();
        report(QStringLiteral("transfer"), QStringLiteral("refused"));
        return;
    }
    const TransferDesk::Result r = desk.Confirm();
    // Confirm closes the desk itself only on success; this also closes it after every other
    // result.
    desk.Close();
    report(QStringLiteral("transfer"), transferResult(r));
}

void TransferScript::change(const ScriptLine& line)
{
    const QMap<QString, QString> keys = keyValues(
        line.args(), {QStringLiteral("covers"), QStringLiteral("waiter"), QStringLiteral("table")},
        line.verb);
    CheckChanges& changes = m_terminal.checkChanges();
    // Key errors are thrown before this check, since keyValues runs first.
    if (!m_terminal.bill().hasCheck() || m_terminal.bill().isClosed())
        bad(QStringLiteral("change: açık bir çek yok"));
    // Only covers alone or waiter alone use the single-field changes. Any other set of keys, none
    // included, goes through the combined change and its right.
    if (keys.size() == 1 && keys.contains(QStringLiteral("covers"))) {
        const bool done = changes.ChangeCovers(keys.value(QStringLiteral("covers")));
        report(QStringLiteral("change"),
               done ? QStringLiteral("changed") : QStringLiteral("refused"));
        return;
    }
    if (keys.size() == 1 && keys.contains(QStringLiteral("waiter"))) {
        const bool done = changes.ChangeWaiter(keys.value(QStringLiteral("waiter")));
        report(QStringLiteral("change"),
               done ? QStringLiteral("changed") : QStringLiteral("refused"));
        return;
    }
    if (!changes.Start()) {
        report(QStringLiteral("change"), QStringLiteral("no-right"));
        return;
    }
    // The fields start with the check's table and waiter; the keys given
    // overwrite them, as the waiter's taps do.
    CheckChanges::Fields f = keys.isEmpty() ? CheckChanges::Fields{} : changes.startFields();
    if (keys.contains(QStringLiteral("table")))
        f.tableNo = keys.value(QStringLiteral("table"));
    if (keys.contains(QStringLiteral("waiter")))
        f.waiterCode = keys.value(QStringLiteral("waiter"));
    // Covers are always overwritten and stay empty when not given.
    f.covers = keys.value(QStringLiteral("covers"));
    const CheckChanges::Result r = changes.Apply(f);
    report(QStringLiteral("change"), changeResult(r));
}

} // namespace kavro
