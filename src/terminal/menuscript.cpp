/*
 * Carries out the operations-menu verbs of a session script by calling the terminal controller,
 * and reports what the screen would show as JSON events through the sink. perform first rejects
 * any verb while the waiter login is showing. It then sends the verbs that take arguments to their
 * own handlers, and rejects arguments for the rest. Every rejection is a std::invalid_argument
 * thrown by bad. A refusal by the controller (an option or list that will not open) simply ends
 * the verb without an event.
 */
#include "terminal/menuscript.h"

#include "bill/checkmodule.h"
#include "terminal/scriptline.h"
#include "terminal/terminalcontroller.h"

#include <QJsonArray>

#include <stdexcept>

namespace kavro {

namespace {

[[noreturn]] void bad(const QString& text)
{
    // The message goes through toStdString, so the Turkish text reaches what() as UTF-8.
    throw std::invalid_argument(text.toStdString());
}

} // namespace

MenuScript::MenuScript(TerminalController& terminal, Sink sink)
    : m_terminal(terminal)
    , m_sink(std::move(sink))
{
}

bool MenuScript::handles(const QString& verb)
{
    // A case-sensitive, exact match against these seven verbs: "Checks" or "options " is not
    // handled.
    static const QStringList verbs = {QStringLiteral("options"), QStringLiteral("checks"),
                                      QStringLiteral("recall"),  QStringLiteral("cancel"),
                                      QStringLiteral("reprint"), QStringLiteral("reprint-closed"),
                                      QStringLiteral("rates")};
    return verbs.contains(verb);
}

QString MenuScript::verbs()
{
    return QStringLiteral("options | checks open|closed|all [METİN] | recall ÇEKNO |\n"
                          "cancel SEBEP | reprint [KARTNO] | reprint-closed | rates");
}

void MenuScript::send(const QJsonObject& event)
{
    // Without a sink the events are dropped; the verb's effect on the terminal still happens.
    if (m_sink)
        m_sink(event);
}

void MenuScript::perform(const ScriptLine& line)
{
    if (m_terminal.loginShown())
        bad(QStringLiteral("önce garson girişi yapılmalı (login KOD)"));
    const QString& verb = line.verb;
    if (verb == u"checks")
        return checks(line);
    if (verb == u"recall")
        return recall(line);
    if (verb == u"cancel")
        return cancel(line);
    if (verb == u"reprint")
        return reprint(line);
    // The verbs that take arguments have already returned above, so any text left here belongs to
    // options, reprint-closed or rates, none of which accepts it.
    if (!line.rest.isEmpty())
        bad(QStringLiteral("'%1' argüman almaz").arg(verb));
    if (verb == u"options")
        return options();
    if (verb == u"reprint-closed") {
        if (!m_terminal.bill().isClosed())
            bad(QStringLiteral("yazdırılacak kapanmış çek yok (checks closed, recall ÇEKNO)"));
        // The closed check was required just above; whether the option then starts is not checked.
        m_terminal.StartOption(QStringLiteral("Kap. Çek Yaz"));
        return;
    }
    // rates
    if (!m_terminal.StartOption(QStringLiteral("Kur Gör")))
        return;
    // Rates are read only after "Kur Gör" has started, and each currency becomes its own key of
    // the event.
    const TerminalController::Rates r = m_terminal.rates();
    QJsonObject o;
    o.insert(QStringLiteral("event"), QStringLiteral("rates"));
    o.insert(QStringLiteral("USD"), r.usd);
    o.insert(QStringLiteral("Euro"), r.euro);
    o.insert(QStringLiteral("GBP"), r.gbp);
    send(o);
}

void MenuScript::options()
{
    if (!m_terminal.OpenOptions())
        return;
    const OperationsMenu& menu = m_terminal.operationsMenu();
    QJsonArray buttons;
    for (const OperationsMenu::Button& b : OperationsMenu::buttons()) {
        QJsonObject o;
        o.insert(QStringLiteral("caption"), b.caption);
        // Each button reports its enabled state from the menu just opened, keyed by caption.
        o.insert(QStringLiteral("enabled"), menu.enabled(b.caption));
        buttons.append(o);
    }
    QJsonObject o;
    o.insert(QStringLiteral("event"), QStringLiteral("options"));
    o.insert(QStringLiteral("buttons"), buttons);
    send(o);
    // A script looks at the menu; the next line works without it.
    m_terminal.CloseOptions();
}

void MenuScript::checks(const ScriptLine& line)
{
    const QStringList args = line.args();
    // The filter word is lowercased, so "OPEN" works. A missing word gives an empty string, which
    // is not "open" and is therefore rejected; the Open default is never used without it.
    const QString which = args.value(0).toLower();
    CheckList::Filter filter = CheckList::Filter::Open;
    if (which == u"closed")
        filter = CheckList::Filter::Closed;
    else if (which == u"all")
        filter = CheckList::Filter::All;
    else if (which != u"open")
        bad(QStringLiteral("checks open, closed ya da all ister"));
    if (!m_terminal.ShowChecks(filter))
        return;
    // Everything after the filter word is the search text. With none, found stays true and the
    // event carries no "found" key.
    const QString text = line.textAfter(1);
    const bool found = text.isEmpty() || m_terminal.checkList().Search(text);
    showChecks(!text.isEmpty(), found);
}

void MenuScript::showChecks(bool searched, bool found)
{
    const CheckList& list = m_terminal.checkList();
    QJsonArray tiles;
    for (const CheckList::Tile& t : list.tiles()) {
        QJsonObject o;
        o.insert(QStringLiteral("table"), t.tableNo);
        o.insert(QStringLiteral("check"), t.fisCounter);
        o.insert(QStringLiteral("total"), CheckList::totalText(t.total));
        o.insert(QStringLiteral("room"), t.room);
        tiles.append(o);
    }
    QJsonObject o;
    o.insert(QStringLiteral("event"), QStringLiteral("checks"));
    o.insert(QStringLiteral("title"), list.title());
    o.insert(QStringLiteral("search"), list.searchCaption());
    if (searched)
        o.insert(QStringLiteral("found"), found);
    // "first" and "more" describe the list's paging, and tiles holds only the current page.
    o.insert(QStringLiteral("first"), list.first());
    o.insert(QStringLiteral("more"), list.hasNext());
    o.insert(QStringLiteral("tiles"), tiles);
    send(o);
}

void MenuScript::recall(const ScriptLine& line)
{
    const QStringList args = line.args();
    // The parse runs only when there is exactly one argument: "recall 12 3" and "recall 12a" both
    // leave ok false.
    bool ok = args.size() == 1;
    const qint64 check = ok ? args.first().toLongLong(&ok) : 0;
    if (!ok)
        bad(QStringLiteral("recall bir çek numarası (ÇEKNO) ister"));
    if (!m_terminal.checkList().isShown())
        bad(QStringLiteral("önce çek listesi açılmalı (checks open|closed|all)"));
    m_terminal.RecallCheck(check);
}

void MenuScript::cancel(const ScriptLine& line)
{
    // The whole text after the verb is the reason, spaces included. It must equal one of the
    // controller's reasons exactly, and the rejection lists them all.
    const QString reason = line.textAfter(0);
    if (reason.isEmpty())
        bad(QStringLiteral("cancel bir iptal sebebi ister"));
    if (!m_terminal.bill().isClosed())
        bad(QStringLiteral("iptal edilecek kapanmış çek yok (checks closed, recall ÇEKNO)"));
    const QStringList reasons = m_terminal.cancelReasons();
    if (!reasons.contains(reason))
        bad(QStringLiteral("böyle bir iptal sebebi yok: %1 (%2)")
                .arg(reason, reasons.join(QStringLiteral(", "))));
    m_terminal.CancelClosedCheck(reason);
}

void MenuScript::reprint(const ScriptLine& line)
{
    const QStringList args = line.args();
    if (args.size() > 1)
        bad(QStringLiteral("reprint en çok bir kart numarası ister"));
    // With no argument the card number is an empty string, and the reprint runs only once "Baştan
    // Yazdır" has started.
    if (m_terminal.StartOption(QStringLiteral("Baştan Yazdır")))
        m_terminal.ReprintByCard(args.value(0));
}

} // namespace kavro
