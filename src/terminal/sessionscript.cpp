/*
 * Runs a session script line by line against the terminal controller, as a waiter's taps would,
 * and reports what happens as JSON objects to the sink. run feeds each line to runLine, which
 * parses it and calls perform. perform either handles the verb here or hands it to the payment,
 * split, transfer, report or menu script classes. Any exception a line throws becomes an "error"
 * event and a status. Notices, questions and prints raised by the scripted interaction reach the
 * same sink through the handler installed in the constructor and removed in the destructor.
 */
#include "terminal/sessionscript.h"

#include "bill/checkmodule.h"
#include "data/dberror.h"
#include "data/scriptedinteraction.h"
#include "tables/waiterlogin.h"
#include "terminal/menuscript.h"
#include "terminal/paymentscript.h"
#include "terminal/reportscript.h"
#include "terminal/scriptline.h"
#include "terminal/splitscript.h"
#include "terminal/terminalcontroller.h"
#include "terminal/transferscript.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kavro {

namespace {

// More taps than this in one line is a typing error, not a round.
constexpr int kMostTaps = 999;

QString firstWord(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    return text.left(end).toLower();
}

} // namespace

SessionScript::SessionScript(TerminalController& terminal, ScriptedInteraction& ui, Sink sink)
    : m_terminal(terminal)
    , m_ui(ui)
    , m_sink(std::move(sink))
{
    // The handler captures this, so the destructor must clear it before the object goes; otherwise
    // a later event would call into a destroyed script.
    m_ui.setEventSink([this](const ScriptedInteraction::Event& e) {
        QJsonObject o;
        if (e.kind == QLatin1String("notice")) {
            o.insert(QStringLiteral("event"), QStringLiteral("notice"));
            o.insert(QStringLiteral("text"), e.text);
            o.insert(QStringLiteral("colour"), e.colour);
        } else if (e.kind == QLatin1String("message")) {
            // A message box: no colour of its own, but its kind.
            o.insert(QStringLiteral("event"), QStringLiteral("notice"));
            o.insert(QStringLiteral("text"), e.text);
            o.insert(QStringLiteral("colour"), QString());
            o.insert(QStringLiteral("level"), e.level);
        } else if (e.kind == QLatin1String("question")) {
            o.insert(QStringLiteral("event"), QStringLiteral("question"));
            o.insert(QStringLiteral("text"), e.text);
            o.insert(QStringLiteral("answer"), e.answer);
        } else if (e.kind == QLatin1String("print")) {
            o.insert(QStringLiteral("event"), QStringLiteral("print"));
            o.insert(QStringLiteral("printer"), e.printer);
            o.insert(QStringLiteral("document"), e.document);
            o.insert(QStringLiteral("text"), e.text);
        } else {
            return; // the status line is not a message
        }
        // With no sink set, events are dropped; every emitter here checks this the same way.
        if (m_sink)
            m_sink(o);
    });
}

SessionScript::~SessionScript()
{
    m_ui.setEventSink({});
}

QString SessionScript::verbs()
{
    return QStringLiteral(
               "login KOD | department KOD | table NO | group KOD | product KOD [N] | line N |\n"
               "increase | decrease | return | delete | complimentary | hh-complimentary |\n"
               "happy-hour | discard | extras add AD | extras remove AD | extras reset |\n"
               "answer DEĞER | show | tables | page masa|menu|urun|adisyon|cik | release | logout "
               "|\n"
               "send | interim | finish |\n"
               "invoice UNVAN;ADRES1;ADRES2;VERGİ DAİRESİ;VERGİ NO |\n") +
           PaymentScript::verbs() + QStringLiteral(" |\n") + SplitScript::verbs() +
           QStringLiteral(" |\n") + TransferScript::verbs() + QStringLiteral(" |\n") +
           MenuScript::verbs() + QStringLiteral(" |\n") + ReportScript::verbs();
}

// Puts the "event" key first on the line, since QJsonObject keeps its keys sorted. For
// {"event":"notice","text":"x"}, body is {"text":"x"} and head is {"event":"notice"}. Chopping the
// head's brace and dropping the body's gives {"event":"notice","text":"x"}.
QByteArray SessionScript::jsonLine(const QJsonObject& event)
{
    QJsonObject rest = event;
    const QJsonValue kind = rest.take(QStringLiteral("event"));
    const QByteArray body = QJsonDocument(rest).toJson(QJsonDocument::Compact);
    // An object without an "event" key is written as it is.
    if (kind.isUndefined())
        return body;
    QJsonObject head;
    head.insert(QStringLiteral("event"), kind);
    QByteArray line = QJsonDocument(head).toJson(QJsonDocument::Compact);
    if (rest.isEmpty())
        return line;
    line.chop(1); // the closing brace
    return line + ',' + body.mid(1);
}

SessionScript::Status SessionScript::run(const QString& script,
                                         const std::function<void()>& afterLine)
{
    // Splitting at \n and chopping a trailing \r accepts both LF and CRLF scripts. Blank and
    // comment lines still count toward the 1-based line numbers that errors report.
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString text = lines[i];
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        // afterLine runs even after a failing line. The first status other than Done then stops
        // the script, so later lines never run.
        const Status status = runLine(text, i + 1);
        if (afterLine)
            afterLine();
        if (status != Done)
            return status;
    }
    return Done;
}

// Reports an error event with its line number and hands back the given status, so callers can
// return the call directly.
SessionScript::Status SessionScript::fail(int number, const QString& text, Status status)
{
    QJsonObject o;
    o.insert(QStringLiteral("event"), QStringLiteral("error"));
    o.insert(QStringLiteral("line"), number);
    o.insert(QStringLiteral("text"), text);
    if (m_sink)
        m_sink(o);
    return status;
}

SessionScript::Status SessionScript::runLine(const QString& text, int number)
{
    // Blank and comment lines do nothing and count as Done.
    const std::optional<ScriptLine> line = ScriptLine::parse(text);
    if (!line)
        return Done;
    const QString where = QStringLiteral("Satır %1: ").arg(number);
    // The catch clauses are tried in order. LineError carries its own status.
    // std::invalid_argument, thrown by argument parsing and ReportScript, means BadLine. An
    // unanswered question means Unanswered. Database and other errors mean Failed. The general
    // std::exception therefore has to stay last.
    try {
        perform(*line);
        return Done;
    } catch (const LineError& e) {
        return fail(number, where + e.message, e.status);
    } catch (const std::invalid_argument& e) {
        return fail(number, where + QString::fromUtf8(e.what()), BadLine);
    } catch (const NoAnswerError& e) {
        return fail(number, where + QStringLiteral("yanıtlanmamış soru: ") + e.question(),
                    Unanswered);
    } catch (const DbError& e) {
        return fail(number, where + e.message(), Failed);
    } catch (const std::exception& e) {
        return fail(number, where + QString::fromUtf8(e.what()), Failed);
    }
}

// Verbs that need a waiter fail while the login form is on screen.
void SessionScript::requireLogin() const
{
    if (m_terminal.loginShown())
        throw LineError(QStringLiteral("önce garson girişi yapılmalı (login KOD)"));
}

// The raw rest is checked, so even an empty quoted argument "" counts as an argument.
void SessionScript::noArguments(const ScriptLine& line) const
{
    if (!line.rest.isEmpty())
        throw LineError(QStringLiteral("'%1' argüman almaz").arg(line.verb));
}

void SessionScript::perform(const ScriptLine& line)
{
    const QString& verb = line.verb;
    LineOperations& ops = m_terminal.lines();
    if (verb == u"answer") {
        if (line.rest.isEmpty())
            throw LineError(QStringLiteral("answer bir değer ister"));
        // textAfter(0) keeps the blanks of an unquoted answer and strips the quotes of a single
        // quoted one, so answer "" queues an empty answer.
        m_ui.queueAnswer(line.textAfter(0));
    } else if (verb == u"login" || verb == u"department") {
        login(line);
    } else if (verb == u"table") {
        tapTable(line);
    } else if (verb == u"page") {
        changePage(line);
    } else if (verb == u"group") {
        tapGroup(line);
    } else if (verb == u"product") {
        tapProduct(line);
    } else if (verb == u"line") {
        selectLine(line);
    } else if (verb == u"extras") {
        extras(line);
    } else if (verb == u"show") {
        noArguments(line);
        showCheck();
    } else if (verb == u"tables") {
        noArguments(line);
        requireLogin();
        showTables();
    } else if (verb == u"release") {
        noArguments(line);
        m_terminal.ReleaseCheck();
    } else if (verb == u"logout") {
        noArguments(line);
        m_terminal.ShowLogin();
    } else if (verb == u"send" || verb == u"interim" || verb == u"finish") {
        noArguments(line);
        requireLogin();
        if (verb == u"send")
            m_terminal.SendOrders();
        else if (verb == u"interim")
            m_terminal.InterimCheck();
        else
            m_terminal.SendAndFinish();
    } else if (verb == u"invoice") {
        invoice(line);
    } else if (verb == u"price") {
        typePrice(line);
    } else if (verb == u"quantity") {
        if (line.args().size() != 1)
            throw LineError(QStringLiteral("quantity bir adet ister (örneğin quantity 3)"));
        requireLogin();
        // The quantity goes to the controller as typed; args() is parsed again here because the
        // check above only counted.
        m_terminal.TypeQuantity(line.args().first());
    } else if (verb == u"search") {
        searchProducts(line);
    } else if (PaymentScript::handles(verb)) {
        // The verbs not handled above go to the script classes in this order. A new instance is
        // made for each line, sharing the controller with the sink or, for reports, with the
        // interaction.
        PaymentScript(m_terminal, m_sink).perform(line);
    } else if (SplitScript::handles(verb)) {
        SplitScript(m_terminal, m_sink).perform(line);
    } else if (TransferScript::handles(verb)) {
        TransferScript(m_terminal, m_sink).perform(line);
    } else if (ReportScript::handles(verb)) {
        ReportScript(m_terminal, m_ui).perform(line);
    } else if (MenuScript::handles(verb)) {
        MenuScript(m_terminal, m_sink).perform(line);
    } else {
        // What is left are the check-line buttons. An unknown verb is refused before its arguments
        // are looked at. The buttons take no arguments and need a waiter.
        static const QStringList buttons = {
            QStringLiteral("increase"),      QStringLiteral("decrease"),
            QStringLiteral("return"),        QStringLiteral("delete"),
            QStringLiteral("complimentary"), QStringLiteral("hh-complimentary"),
            QStringLiteral("happy-hour"),    QStringLiteral("discard")};
        if (!buttons.contains(verb))
            throw LineError(QStringLiteral("bilinmeyen işlem: %1").arg(verb));
        noArguments(line);
        requireLogin();
        if (verb == u"increase")
            ops.Increase();
        else if (verb == u"decrease")
            ops.Decrease();
        else if (verb == u"return")
            ops.DeleteOrReturn();
        else if (verb == u"delete")
            ops.DeleteLine();
        else if (verb == u"complimentary")
            ops.Complimentary();
        else if (verb == u"hh-complimentary")
            ops.HappyHourComplimentary();
        else if (verb == u"happy-hour")
            ops.ManualHappyHour();
        else
            ops.Discard();
    }
}

void SessionScript::searchProducts(const ScriptLine& line)
{
    requireLogin();
    QJsonArray found;
    // The whole rest is the search text, so a name with blanks needs no quotes. A "products" event
    // is sent even when nothing was found.
    for (const ProductTile& p : m_terminal.SearchProducts(line.textAfter(0))) {
        QJsonObject o;
        o.insert(QStringLiteral("code"), p.code);
        o.insert(QStringLiteral("name"), p.name);
        o.insert(QStringLiteral("price"), p.price);
        found.append(o);
    }
    QJsonObject o;
    o.insert(QStringLiteral("event"), QStringLiteral("products"));
    o.insert(QStringLiteral("products"), found);
    if (m_sink)
        m_sink(o);
}

void SessionScript::typePrice(const ScriptLine& line)
{
    // The price is passed as typed, for example 1.200,50, and the controller reads it.
    const QString text = line.textAfter(0);
    if (text.isEmpty())
        throw LineError(QStringLiteral("price bir fiyat ister (örneğin price 1.200,50)"));
    requireLogin();
    const int selected = m_terminal.lines().selected();
    // A negative index means no check line is selected.
    if (selected < 0)
        throw LineError(QStringLiteral("fiyat yazılacak satır yok"));
    m_terminal.TypeUnitPrice(selected, text);
}

void SessionScript::invoice(const ScriptLine& line)
{
    requireLogin();
    // TITLE;ADDRESS1;ADDRESS2;TAXOFFICE;TAXNO, as typed into the dialog.
    const QStringList parts = line.textAfter(0).split(QLatin1Char(';'));
    // An empty line still splits into one empty part, so emptiness is checked on rest. More than
    // five parts is refused; fewer are padded with empty fields.
    if (line.rest.isEmpty() || parts.size() > 5)
        throw LineError(QStringLiteral("invoice UNVAN;ADRES1;ADRES2;VERGİ DAİRESİ;VERGİ NO ister"));
    if (!m_terminal.bill().hasCheck())
        throw LineError(QStringLiteral("fatura için önce bir masa açılmalı (table NO)"));
    // Starts from the invoice's current fields, so any field besides the five set here keeps its
    // value.
    InvoiceDetails::Fields f = m_terminal.invoice().fields();
    f.title = parts.value(0);
    f.address1 = parts.value(1);
    f.address2 = parts.value(2);
    f.taxOffice = parts.value(3);
    f.taxNumber = parts.value(4);
    m_terminal.IssueInvoice(f);
}

void SessionScript::login(const ScriptLine& line)
{
    const QStringList args = line.args();
    if (args.size() != 1)
        throw LineError(line.verb == u"login"
                            ? QStringLiteral("login bir garson kodu ister")
                            : QStringLiteral("department bir departman kodu ister"));
    if (line.verb == u"login") {
        m_terminal.Login(args.first());
    } else {
        // department works only on the login form; once a waiter is in, logout must come first.
        if (!m_terminal.loginShown())
            throw LineError(QStringLiteral("departman seçimi garson girişinde yapılır (logout)"));
        m_terminal.ChooseLoginDepartment(args.first());
    }
    // If the login form is gone, the login went through and nothing is reported. While the form
    // stays, its message line is sent as a notice with level "login".
    if (!m_terminal.loginShown())
        return;
    // The login form's message line says what is wanted next ("Kart
    // Onaylanmadı...", "Departman Seçiniz...").
    QJsonObject o;
    o.insert(QStringLiteral("event"), QStringLiteral("notice"));
    o.insert(QStringLiteral("text"), m_terminal.login().message());
    o.insert(QStringLiteral("colour"), QString());
    o.insert(QStringLiteral("level"), QStringLiteral("login"));
    if (m_sink)
        m_sink(o);
}

void SessionScript::tapTable(const ScriptLine& line)
{
    const QStringList args = line.args();
    if (args.size() != 1)
        throw LineError(QStringLiteral("table bir masa numarası ister"));
    requireLogin();
    const QString& table = args.first();
    // A table missing from the drawn page may be new, so the page is rebuilt once before the table
    // is called unknown.
    if (!m_terminal.tablePage().find(table)) {
        m_terminal.RebuildTablePage();
        if (!m_terminal.tablePage().find(table))
            throw LineError(QStringLiteral("masa sayfasında böyle bir masa yok: %1").arg(table));
    }
    m_terminal.TapTable(table);
}

void SessionScript::changePage(const ScriptLine& line)
{
    // The tabs of the screen, by their captions without Turkish letters.
    static const QList<std::pair<QString, TerminalController::Page>> tabs = {
        {QStringLiteral("masa"), TerminalController::Page::Tables},
        {QStringLiteral("menu"), TerminalController::Page::Menu},
        {QStringLiteral("urun"), TerminalController::Page::Products},
        {QStringLiteral("adisyon"), TerminalController::Page::Check},
        {QStringLiteral("cik"), TerminalController::Page::Exit}};
    const QStringList args = line.args();
    // Tab names match without regard to case. A wrong argument count leaves wanted empty, which
    // matches no tab.
    const QString wanted = args.size() == 1 ? args.first().toLower() : QString();
    for (const auto& [name, page] : tabs) {
        if (name == wanted) {
            // Login is checked only for a valid tab name, so a bad name reports the usage even
            // before login.
            requireLogin();
            m_terminal.ChangePage(page);
            return;
        }
    }
    throw LineError(QStringLiteral("page masa, menu, urun, adisyon ya da cik ister"));
}

void SessionScript::tapGroup(const ScriptLine& line)
{
    const QStringList args = line.args();
    if (args.size() != 1)
        throw LineError(QStringLiteral("group bir grup kodu ister"));
    requireLogin();
    if (!m_terminal.TapGroup(args.first()))
        throw LineError(QStringLiteral("menüde böyle bir grup yok: %1").arg(args.first()));
}

void SessionScript::tapProduct(const ScriptLine& line)
{
    const QStringList args = line.args();
    if (args.isEmpty() || args.size() > 2)
        throw LineError(QStringLiteral("product bir ürün kodu ve isteğe bağlı bir adet ister"));
    // One tap by default: "product 101 3" taps three times, while 0, 1000 or a non-number is
    // refused.
    int taps = 1;
    if (args.size() == 2) {
        bool ok = false;
        taps = args[1].toInt(&ok);
        if (!ok || taps < 1 || taps > kMostTaps)
            throw LineError(QStringLiteral("adet 1 ile %1 arasında bir tam sayı olmalı: %2")
                                .arg(kMostTaps)
                                .arg(args[1]));
    }
    requireLogin();
    const QString code = args.first();
    ProductMenu& menu = m_terminal.productMenu();
    // A product is reachable if it is among the current product tiles or the last search's
    // results. Otherwise its group is tapped first, and the product must then show up among the
    // tiles.
    if (!menu.findProduct(code) && !m_terminal.search().find(code)) {
        // The waiter goes to the product's group first.
        const QString group = menu.groupHolding(code);
        if (group.isEmpty() || !m_terminal.TapGroup(group) || !menu.findProduct(code))
            throw LineError(QStringLiteral("menüde böyle bir ürün yok: %1").arg(code));
    }
    // Each tap is a separate TapProduct call, as repeated touches would be.
    for (int i = 0; i < taps; ++i)
        m_terminal.TapProduct(code);
}

void SessionScript::selectLine(const ScriptLine& line)
{
    const QStringList args = line.args();
    bool ok = args.size() == 1;
    const int n = ok ? args.first().toInt(&ok) : 0;
    if (!ok)
        throw LineError(QStringLiteral("line bir satır numarası ister"));
    if (!m_terminal.lines().select(n - 1))
        throw LineError(QStringLiteral("adisyonda %1. satır yok").arg(n));
}

void SessionScript::extras(const ScriptLine& line)
{
    // firstWord reads the subcommand without quote parsing. textAfter(1) then skips it, so "extras
    // add az şekerli" gives the name "az şekerli" and a single quoted name loses its quotes.
    const QString what = firstWord(line.rest);
    // Login is checked before the subcommand, so a bad subcommand before login reports the login
    // error.
    requireLogin();
    LineOperations& ops = m_terminal.lines();
    if (what == u"reset") {
        if (!line.textAfter(1).isEmpty())
            throw LineError(QStringLiteral("extras reset argüman almaz"));
        ops.ResetExtras();
        return;
    }
    if (what != u"add" && what != u"remove")
        throw LineError(QStringLiteral("extras add AD | extras remove AD | extras reset"));
    const QString name = line.textAfter(1);
    if (name.isEmpty())
        throw LineError(QStringLiteral("extras %1 bir özellik adı ister").arg(what));
    if (what == u"add")
        ops.AddExtra(name);
    else
        ops.RemoveExtra(name);
}

void SessionScript::showCheck()
{
    TFDM& bill = m_terminal.bill();
    QJsonObject o;
    // Without a check the event holds only "event" and an empty "lines" array.
    if (bill.hasCheck())
        o = QJsonObject::fromVariantMap(bill.checkMap());
    QJsonArray lines;
    if (bill.hasCheck()) {
        const QList<QVariantMap> maps = bill.lineMaps();
        for (const QVariantMap& m : maps)
            lines.append(QJsonObject::fromVariantMap(m));
    }
    // Inserted after the check's fields, so "event" and "lines" replace any keys of those names
    // from checkMap.
    o.insert(QStringLiteral("event"), QStringLiteral("check"));
    o.insert(QStringLiteral("lines"), lines);
    if (m_sink)
        m_sink(o);
}

void SessionScript::showTables()
{
    // The page is rebuilt first so the list shows the tables' current state, not the last drawn
    // page.
    m_terminal.RebuildTablePage();
    QJsonArray tables;
    for (const TableTile& t : m_terminal.tablePage().tiles()) {
        QJsonObject o;
        o.insert(QStringLiteral("table"), t.tableNo);
        o.insert(QStringLiteral("label"), t.label);
        o.insert(QStringLiteral("colour"), t.colour());
        o.insert(QStringLiteral("state"), t.status);
        tables.append(o);
    }
    QJsonObject o;
    o.insert(QStringLiteral("event"), QStringLiteral("tables"));
    o.insert(QStringLiteral("tables"), tables);
    if (m_sink)
        m_sink(o);
}

} // namespace kavro
