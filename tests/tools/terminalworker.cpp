// A terminal in a process of its own, for the tests of several terminals on
// one check: terminalworker HOME TERMINAL. It works as waiter 03 in the
// restaurant "01" of the demo outlet and reads one operation per line from
// standard input:
//   table NO | tap CODE [N] | send | interim | finish | retry | release |
//   pay ROOM CASH CARD | reverse FISCOUNTER | killat N |
//   answer TEXT | transfer TABLE | zreport [all]
// "pay" takes the current check through the payment desk to ROOM with CASH
// in cash and CARD by the card kind "91"; "reverse" takes a closed check
// back; "answer TEXT" queues the answer to a question to come; "transfer
// TABLE" moves the current check to TABLE through the transfer desk;
// "killat N" ends the process, as a power cut would, right before the Nth
// statement that writes from then on. "zreport" runs the Z report of the
// restaurant (or of every department) with its password and questions
// answered.
// For each operation it writes what the waiter was shown ("notice COLOUR:
// TEXT", "message LEVEL: TEXT") and then "ok" or "no", and flushes, so that
// a test can start operations in two workers at the same moment.
#include "bill/checkmodule.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/scriptedinteraction.h"
#include "data/statementobserver.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "terminal/terminalcontroller.h"
#include "terminal/zreport.h"

#include <QGuiApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <string>

using namespace kavro;

namespace {

void say(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool tap(TerminalController& terminal, const QString& code, int times)
{
    ProductMenu& menu = terminal.productMenu();
    if (!menu.findProduct(code)) {
        const QString group = menu.groupHolding(code);
        if (group.isEmpty() || !terminal.TapGroup(group))
            return false;
    }
    bool all = true;
    for (int i = 0; i < times; ++i)
        all = terminal.TapProduct(code) && all;
    return all;
}

// Counts the statements that write and kills the process before the one
// it was armed for.
class Killer : public StatementObserver
{
public:
    void arm(int n) { m_left = n; }
    void beforeStatement(TNorvaneDB&, const QString& sql) override
    {
        if (m_left <= 0 || TNorvaneDB::isReadStatement(sql))
            return;
        if (--m_left == 0)
            std::raise(SIGKILL);
    }
    void afterStatement(TNorvaneDB&, const QString&, qint64, bool) override {}

private:
    int m_left = 0;
};

Killer killer;

bool pay(TerminalController& terminal, const QStringList& words)
{
    if (!terminal.StartPayment())
        return false;
    PaymentDesk& desk = terminal.payment();
    if (!desk.ReadPayer(QString(), words.value(1)))
        return false;
    const Decimal cash = Decimal::parse(words.value(2)).value_or(Decimal());
    const Decimal card = Decimal::parse(words.value(3)).value_or(Decimal());
    if (!desk.SetTender(cash, card, card.isZero() ? QString() : QStringLiteral("91")))
        return false;
    return terminal.PostPayment();
}

bool perform(TFSDM& system, TerminalController& terminal, ScriptedInteraction& ui,
             const QStringList& words)
{
    const QString verb = words.value(0);
    if (verb == QLatin1String("zreport")) {
        const bool all = words.value(1) == QLatin1String("all");
        ui.queueAnswer(QStringLiteral("582"));
        ui.queueAnswer(QStringLiteral("ok"));
        if (all)
            ui.queueAnswer(QStringLiteral("yes"));
        ZReport report(system, ui);
        return report.Run({terminal.state().departmentCode, all}, QStringLiteral("X RAPORU")) ==
               ZReport::Outcome::Completed;
    }
    if (verb == QLatin1String("table"))
        return terminal.TapTable(words.value(1));
    if (verb == QLatin1String("tap"))
        return tap(terminal, words.value(1), words.size() > 2 ? words[2].toInt() : 1);
    if (verb == QLatin1String("send"))
        return terminal.SendOrders();
    if (verb == QLatin1String("interim"))
        return terminal.InterimCheck();
    if (verb == QLatin1String("finish")) {
        // "Closed without payment, sure?" is answered yes.
        ui.queueAnswer(QStringLiteral("ok"));
        return terminal.SendAndFinish();
    }
    if (verb == QLatin1String("retry"))
        return terminal.RetryPrintJobs() >= 0;
    if (verb == QLatin1String("pay"))
        return pay(terminal, words);
    if (verb == QLatin1String("reverse"))
        return terminal.bill().OpenCheck(QString(), words.value(1).toLongLong()) &&
               terminal.ReverseCheck();
    if (verb == QLatin1String("answer")) {
        ui.queueAnswer(words.mid(1).join(QLatin1Char(' ')));
        return true;
    }
    if (verb == QLatin1String("transfer")) {
        TransferDesk& desk = terminal.transfer();
        if (!desk.Start())
            return false;
        const bool moved =
            desk.ChooseTable(words.value(1)) && desk.Confirm() == TransferDesk::Result::Moved;
        desk.Close();
        return moved;
    }
    if (verb == QLatin1String("killat")) {
        killer.arm(words.value(1).toInt());
        return true;
    }
    if (verb == QLatin1String("release")) {
        terminal.ReleaseCheck();
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Designed checks are laid out with fonts, which need a GUI application
    // (offscreen is enough).
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    ScriptedInteraction ui;
    ui.setEventSink([](const ScriptedInteraction::Event& e) {
        if (e.kind == QLatin1String("notice"))
            say(QStringLiteral("notice %1: %2").arg(e.colour, e.text));
        else if (e.kind == QLatin1String("message"))
            say(QStringLiteral("message %1: %2").arg(e.level, e.text));
    });
    TFSDM::Setup setup;
    setup.home = args[1];
    setup.terminalName = args[2];
    setup.interaction = &ui;
    try {
        TFSDM system(setup);
        system.start();
        system.DB().setObserver(&killer);
        TerminalState state;
        TerminalController terminal(system, state);
        terminal.setActionRightCheck([](const QString&) { return true; });
        if (!terminal.Start())
            return 1;
        state.departmentCode = QStringLiteral("01");
        state.departmentName = QStringLiteral("Lobi Restoran");
        state.waiterCode = state.cashierCode = QStringLiteral("03");
        state.waiterGroup = QStringLiteral("2");
        if (!terminal.EnterDepartment())
            return 1;
        say(QStringLiteral("ready"));
        QTextStream in(stdin);
        QString line;
        while (in.readLineInto(&line)) {
            const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            if (words.first() == QLatin1String("quit"))
                break;
            bool done = false;
            try {
                done = perform(system, terminal, ui, words);
            } catch (const DbError& e) {
                say(QStringLiteral("message error: ") + e.message());
            }
            say(done ? QStringLiteral("ok") : QStringLiteral("no"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
