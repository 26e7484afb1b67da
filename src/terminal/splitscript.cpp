/*
 * Turns the arguments of a `split` script line into calls on the terminal's split desk, the same
 * calls the split screen makes. After each performed line it sends one `split` event describing
 * both checks through the sink. perform first checks the words and the waiter's login, then lets a
 * split that was waiting on a payment go on, opens the desk when needed, and dispatches. move
 * turns a line number and a count into index-based unit moves or whole-line moves. Bad input is
 * thrown as std::invalid_argument.
 */
#include "terminal/splitscript.h"

#include "terminal/paymentdesk.h"
#include "terminal/scriptline.h"
#include "terminal/splitdesk.h"
#include "terminal/terminalcontroller.h"

#include <QJsonArray>

#include <stdexcept>

namespace kavro {

namespace {

// Throws, so the statements after a failed check never run with bad arguments.
[[noreturn]] void bad(const QString& text)
{
    throw std::invalid_argument(text.toStdString());
}

// How many unit moves a line of `quantity` takes: 2.5 goes as 1, 1, 0.5.
qint64 unitsOf(Decimal quantity)
{
    // Ceiling division on the absolute quantity in Decimal's smallest units: a remainder below one
    // whole unit counts as one more move, and a negative quantity counts like its positive one.
    const qint64 units = quantity.abs().units();
    return (units + Decimal::kUnit - 1) / Decimal::kUnit;
}

QJsonObject sideObject(const SplitDesk::Side& side)
{
    QJsonArray lines;
    // Lines are numbered from 1, the same numbers that `split move` and `split back` take as
    // SATIR.
    int n = 0;
    for (const CheckLine& l : side.lines) {
        QJsonObject o;
        o.insert(QStringLiteral("line"), ++n);
        o.insert(QStringLiteral("product"), l.productName);
        o.insert(QStringLiteral("quantity"), l.quantity.toShortString());
        o.insert(QStringLiteral("price"), l.unitPrice.toString(2));
        o.insert(QStringLiteral("discount"), l.discountRate.toShortString());
        // The amount is net of the line discount, matching the side total the desk computes.
        o.insert(QStringLiteral("amount"), (l.amount() - l.discountAmount()).toString(2));
        o.insert(QStringLiteral("note"), l.note);
        o.insert(QStringLiteral("sent"), l.sent);
        o.insert(QStringLiteral("printed"), l.printed);
        lines.append(o);
    }
    QJsonObject o;
    // This is 0 while the new side has no check yet.
    o.insert(QStringLiteral("FISCOUNTER"), side.fisCounter);
    o.insert(QStringLiteral("MASANO"), side.tableNo);
    o.insert(QStringLiteral("total"), side.total.toString(2));
    o.insert(QStringLiteral("lines"), lines);
    return o;
}

} // namespace

SplitScript::SplitScript(TerminalController& terminal, Sink sink)
    : m_terminal(terminal)
    , m_sink(std::move(sink))
{
}

bool SplitScript::handles(const QString& verb)
{
    // Only the verb itself is matched; perform parses the sub-verbs.
    return verb == u"split";
}

QString SplitScript::verbs()
{
    return QStringLiteral("split | split move SATIR [N|all] | split back SATIR [N|all] |\n"
                          "split done | split cancel");
}

void SplitScript::perform(const ScriptLine& line)
{
    const QStringList args = line.args();
    // An empty first argument is the bare `split`, which only opens or shows the desk.
    const QString what = args.value(0).toLower();
    const bool moving = what == u"move" || what == u"back";
    // The words and argument counts are checked before anything touches the desk, so a malformed
    // line changes nothing.
    if (!what.isEmpty() && !moving && what != u"done" && what != u"cancel")
        bad(QStringLiteral("split, split move|back SATIR [N|all], split done ya da split cancel "
                           "ister"));
    if ((what == u"done" || what == u"cancel") && args.size() != 1)
        bad(QStringLiteral("split %1 argüman almaz").arg(what));
    if (moving && (args.size() < 2 || args.size() > 3))
        bad(QStringLiteral("split %1 bir satır numarası ve isteğe bağlı N ya da all ister")
                .arg(what));
    // The split acts on the current check, which needs a logged-in waiter.
    if (m_terminal.loginShown())
        bad(QStringLiteral("önce garson girişi yapılmalı (login KOD)"));

    SplitDesk& desk = m_terminal.split();
    // While a new check's payment desk is open the line is refused; once that desk has closed, the
    // waiting split finishes before this line is applied.
    if (desk.awaitingPayment()) {
        if (m_terminal.payment().isOpen())
            bad(QStringLiteral("yeni çekin ödeme penceresi açık (post | dismiss)"));
        desk.Resume();
    }
    // done and cancel never open the desk: on a closed desk Split does nothing and Cancel reports
    // it closed. A refused Start has already shown its notice, and the event still reports the
    // closed desk.
    if (!desk.isOpen() && what != u"done" && what != u"cancel" && !desk.Start()) {
        show();
        return;
    }
    if (moving)
        move(what == u"move", args);
    else if (what == u"done")
        desk.Split();
    else if (what == u"cancel")
        desk.Cancel();
    // The event is sent even when a move or a split was refused, so each performed line shows
    // where the checks stand.
    show();
}

void SplitScript::move(bool right, const QStringList& args)
{
    SplitDesk& desk = m_terminal.split();
    // The line number is counted on the old check for `move` and on the new one for `back`.
    const QList<CheckLine>& lines = right ? desk.oldCheck().lines : desk.newCheck().lines;
    bool ok = false;
    const int n = args[1].toInt(&ok);
    if (!ok || n < 1 || n > lines.size())
        bad(QStringLiteral("%1 çekte %2. satır yok")
                .arg(right ? QStringLiteral("eski") : QStringLiteral("yeni"), args[1]));
    const int index = n - 1;
    // With no count one unit moves; `all` moves the whole line in a single move.
    const QString count = args.value(2, QStringLiteral("1")).toLower();
    if (count == u"all") {
        right ? desk.MoveRight(index, true) : desk.MoveBack(index, true);
        return;
    }
    const int units = count.toInt(&ok);
    // The count is capped by the line's unit moves, read before the first move: a line of 2.5
    // allows 1 to 3.
    if (!ok || units < 1 || units > unitsOf(lines.at(index).quantity))
        bad(QStringLiteral("satır %1 için geçersiz adet: %2 (en çok %3)")
                .arg(n)
                .arg(count)
                .arg(unitsOf(lines.at(index).quantity)));
    // Every unit move uses the same index. The first refused or failed move ends the loop, and the
    // desk has already shown its notice.
    for (int i = 0; i < units; ++i) {
        if (!(right ? desk.MoveRight(index) : desk.MoveBack(index)))
            return;
    }
}

void SplitScript::show()
{
    const SplitDesk& desk = m_terminal.split();
    QJsonObject o;
    // Besides both sides, the event tells whether the desk is open or waiting on a payment, and
    // the number the next new check is tried with.
    o.insert(QStringLiteral("event"), QStringLiteral("split"));
    o.insert(QStringLiteral("open"), desk.isOpen());
    o.insert(QStringLiteral("awaitingPayment"), desk.awaitingPayment());
    o.insert(QStringLiteral("splitNumber"), desk.splitNumber());
    o.insert(QStringLiteral("old"), sideObject(desk.oldCheck()));
    o.insert(QStringLiteral("new"), sideObject(desk.newCheck()));
    if (m_sink)
        m_sink(o);
}

} // namespace kavro
