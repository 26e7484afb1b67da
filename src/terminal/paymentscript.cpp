/*
 * Runs the payment verbs of a session script against the terminal's PaymentDesk and reports what
 * the desk shows as JSON objects passed to the sink. perform checks the waiter login and
 * dispatches on the verb; each handler checks the shape of its arguments, then requires an open
 * desk, calls the desk and, where the desk reports success, emits a `payment` or `lookup` event. A
 * line that cannot be performed throws std::invalid_argument through bad, so the script stops at
 * that line. The events are built only from the desk's getters, so they show the state the desk
 * kept after the call.
 */
#include "terminal/paymentscript.h"

#include "bill/checkmodule.h"
#include "data/decimal.h"
#include "terminal/scriptline.h"
#include "terminal/terminalcontroller.h"

#include <QJsonArray>

#include <stdexcept>

namespace kavro {

namespace {

// Every script error leaves through here as std::invalid_argument carrying the text.
[[noreturn]] void bad(const QString& text)
{
    throw std::invalid_argument(text.toStdString());
}

QString kindName(PaymentPayer::Kind kind)
{
    // Kind::None and any value not listed both end as "none".
    switch (kind) {
    case PaymentPayer::Kind::Guest:
        return QStringLiteral("guest");
    case PaymentPayer::Kind::Account:
        return QStringLiteral("account");
    case PaymentPayer::Kind::CashRoom:
        return QStringLiteral("cash-room");
    case PaymentPayer::Kind::None:
        break;
    }
    return QStringLiteral("none");
}

QString money(Decimal d)
{
    // Amounts are written with two decimals, as strings in the events.
    return d.toString(2);
}

// The frame as the reader sends it: the script writes a carriage return as
// \r, and any other byte that cannot stand in a line as \xHH.
QByteArray frameBytes(const QString& written)
{
    QByteArray out;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written.at(i);
        if (c != QLatin1Char('\\')) {
            // Named by its place only: a frame carries the key of a room.
            if (c.unicode() > 0xFF)
                bad(QStringLiteral("card-reader: çerçevenin %1. karakterini okuyucu gönderemez")
                        .arg(i + 1));
            // Characters up to 0xFF pass as their Latin-1 byte.
            out += char(c.unicode());
            continue;
        }
        const QChar next = i + 1 < written.size() ? written.at(i + 1) : QChar();
        if (next == QLatin1Char('r') || next == QLatin1Char('n') || next == QLatin1Char('\\')) {
            out += next == QLatin1Char('r') ? '\r' : next == QLatin1Char('n') ? '\n' : '\\';
            // Skips the escape letter; the loop's own ++i then moves past it.
            ++i;
            continue;
        }
        bool ok = false;
        const int byte = next == QLatin1Char('x') ? written.mid(i + 2, 2).toInt(&ok, 16) : 0;
        if (!ok || written.mid(i + 2, 2).size() != 2)
            bad(QStringLiteral("card-reader: \\r, \\n, \\\\ ya da \\xHH bekleniyordu"));
        out += char(byte);
        // Moves onto the second hex digit; the loop's ++i then steps past it.
        i += 3;
    }
    return out;
}

std::optional<TFodaSor2::Page> pageOf(const QString& word)
{
    // Matched exactly, so the caller lowers the word first.
    if (word == u"guest")
        return TFodaSor2::Page::Guest;
    if (word == u"room")
        return TFodaSor2::Page::Room;
    if (word == u"account")
        return TFodaSor2::Page::Account;
    return std::nullopt;
}

} // namespace

PaymentScript::PaymentScript(TerminalController& terminal, Sink sink)
    : m_terminal(terminal)
    , m_sink(std::move(sink))
{
}

bool PaymentScript::handles(const QString& verb)
{
    // The same verbs that perform dispatches.
    static const QStringList verbs = {
        QStringLiteral("payment"), QStringLiteral("payer"),         QStringLiteral("card-reader"),
        QStringLiteral("lookup"),  QStringLiteral("discount"),      QStringLiteral("tender"),
        QStringLiteral("post"),    QStringLiteral("post-and-exit"), QStringLiteral("dismiss"),
        QStringLiteral("reverse")};
    return verbs.contains(verb);
}

QString PaymentScript::verbs()
{
    return QStringLiteral(
        "payment | payer room ODA [KİŞİ] | payer card KARTNO |\n"
        "card-reader ÇERÇEVE | lookup guest|room|account METİN | lookup pick N |\n"
        "discount AD SEBEP | discount none |\n"
        "tender cash=TUTAR card=TUTAR [card-kind=DEPARTMAN] |\n"
        "post | post-and-exit | dismiss | reverse ÇEKNO");
}

void PaymentScript::perform(const ScriptLine& line)
{
    // Checked before any verb, so nothing runs while the login screen is up.
    if (m_terminal.loginShown())
        bad(QStringLiteral("önce garson girişi yapılmalı (login KOD)"));
    const QString& verb = line.verb;
    if (verb == u"payer") {
        payer(line);
        return;
    }
    if (verb == u"tender") {
        tender(line);
        return;
    }
    if (verb == u"lookup") {
        lookup(line);
        return;
    }
    if (verb == u"discount") {
        discount(line);
        return;
    }
    if (verb == u"card-reader") {
        cardReader(line);
        return;
    }
    if (verb == u"reverse") {
        reverse(line);
        return;
    }
    // The verbs handled above take arguments; of the verbs handles accepts, those left here take
    // none, and a stray argument throws.
    if (!line.rest.isEmpty())
        bad(QStringLiteral("'%1' argüman almaz").arg(verb));
    if (verb == u"payment")
        m_terminal.StartPayment();
    else if (verb == u"dismiss")
        m_terminal.payment().Dismiss();
    else
        post(verb == u"post-and-exit");
}

void PaymentScript::requireDesk() const
{
    if (!m_terminal.payment().isOpen())
        bad(QStringLiteral("ödeme penceresi açık değil (payment)"));
}

void PaymentScript::payer(const ScriptLine& line)
{
    const QStringList args = line.args();
    const QString how = args.value(0).toLower();
    // A room lookup takes a room and an optional person; a card lookup takes exactly one number.
    const bool room = how == u"room" && (args.size() == 2 || args.size() == 3);
    const bool card = how == u"card" && args.size() == 2;
    if (!room && !card)
        bad(QStringLiteral("payer room ODA [KİŞİ] ya da payer card KARTNO ister"));
    // The argument shape is checked first, so a malformed line reports its usage even when the
    // desk is closed.
    requireDesk();
    // The card field goes empty for a room lookup, and an absent person goes as an empty string.
    if (room)
        m_terminal.payment().ReadPayer(QString(), args[1], args.value(2));
    else
        m_terminal.payment().ReadPayer(args[1], QString());
    // Emitted whether or not the lookup succeeded, so a failed lookup shows its message in the
    // event.
    showPayment();
}

void PaymentScript::lookup(const ScriptLine& line)
{
    const QStringList args = line.args();
    const QString what = args.value(0).toLower();
    if (what == u"pick") {
        bool ok = args.size() == 2;
        const int n = ok ? args[1].toInt(&ok) : 0;
        if (!ok)
            bad(QStringLiteral("lookup pick bir satır numarası ister"));
        requireDesk();
        // N is 1-based as in the `row` field of the lookup event: with 3 rows, pick 3 selects
        // index 2 and pick 4 throws.
        if (n < 1 || n > m_terminal.payment().found().rows().size())
            bad(QStringLiteral("son aramada %1. satır yok").arg(n));
        m_terminal.payment().PickFound(n - 1);
        showPayment();
        return;
    }
    const std::optional<TFodaSor2::Page> page = pageOf(what);
    if (!page)
        bad(QStringLiteral("lookup guest|room|account METİN ya da lookup pick N ister"));
    requireDesk();
    // The search text is everything after the page word, blanks included. On failure no event is
    // sent; the reason stays in the desk's message.
    if (m_terminal.payment().Search(*page, line.textAfter(1)))
        showFound();
}

void PaymentScript::discount(const ScriptLine& line)
{
    const QStringList args = line.args();
    if (args.isEmpty())
        bad(QStringLiteral("discount AD SEBEP ya da discount none ister"));
    requireDesk();
    PaymentDesk& desk = m_terminal.payment();
    // "none" counts only as the single argument; "none" followed by more words is looked up as a
    // rule name.
    if (args.size() == 1 && args.first().toLower() == u"none") {
        if (desk.RemoveDiscount())
            showPayment();
        return;
    }
    const std::optional<DiscountRules::ManualRule> rule = desk.manualDiscountNamed(args.first());
    if (!rule)
        bad(QStringLiteral("elle seçilebilen böyle bir indirim yok: %1").arg(args.first()));
    // The reason is the rest of the line after the name; a refused reason changes nothing and
    // sends no event.
    if (desk.ChooseDiscount(rule->id, line.textAfter(1)))
        showPayment();
}

void PaymentScript::cardReader(const ScriptLine& line)
{
    // The raw rest of the line is used rather than split arguments, so blanks inside the frame
    // reach the reader.
    if (line.rest.isEmpty())
        bad(QStringLiteral("card-reader okuyucunun gönderdiği çerçeveyi ister"));
    // Decoded before the desk check, so a bad escape is reported even when the desk is closed.
    const QByteArray frame = frameBytes(line.rest);
    requireDesk();
    if (m_terminal.payment().ReaderInput(frame))
        showPayment();
}

void PaymentScript::reverse(const ScriptLine& line)
{
    const QStringList args = line.args();
    bool ok = args.size() == 1;
    const qint64 check = ok ? args.first().toLongLong(&ok) : 0;
    if (!ok)
        bad(QStringLiteral("reverse kapanmış çekin numarasını (ÇEKNO) ister"));
    // Needs no open desk: the closed check is recalled by number and then cancelled through the
    // terminal.
    if (!m_terminal.RecallClosedCheck(check))
        bad(QStringLiteral("departmanda %1 numaralı kapanmış çek yok").arg(check));
    m_terminal.CancelClosedCheck();
}

void PaymentScript::tender(const ScriptLine& line)
{
    Decimal cash, card;
    QString kind;
    const QStringList args = line.args();
    if (args.isEmpty())
        bad(QStringLiteral("tender cash=TUTAR card=TUTAR [card-kind=DEPARTMAN] ister"));
    for (const QString& arg : args) {
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        // An argument without "=" keeps its whole text as the key and an empty value.
        const QString key = arg.left(eq).toLower();
        const QString value = eq < 0 ? QString() : arg.mid(eq + 1);
        // card-kind with an empty value falls through to the amount check and throws, since its
        // key is neither cash nor card.
        if (key == u"card-kind" && !value.isEmpty()) {
            kind = value;
            continue;
        }
        const std::optional<Decimal> amount = Decimal::parse(value);
        // Unknown keys and amounts that do not parse throw; a key given twice keeps its last
        // value, and a key not given keeps the default Decimal.
        if ((key != u"cash" && key != u"card") || !amount)
            bad(QStringLiteral("tender için geçersiz değer: %1").arg(arg));
        (key == u"cash" ? cash : card) = *amount;
    }
    requireDesk();
    // The desk's verdict is not checked here and no event follows; a refused split shows only in
    // the next event's message.
    m_terminal.payment().SetTender(cash, card, kind);
}

void PaymentScript::post(bool thenLogin)
{
    requireDesk();
    if (!m_terminal.payment().postEnabled())
        bad(QStringLiteral("önce ödeyen bulunmalı (payer room ODA | payer card KARTNO)"));
    // Sent before posting, so the event shows the payer and split as they stand at the moment of
    // posting.
    showPayment();
    m_terminal.PostPayment(thenLogin);
}

void PaymentScript::showFound()
{
    const TFodaSor2& search = m_terminal.payment().found();
    QJsonArray rows;
    int n = 0;
    for (const TFodaSor2::Row& r : search.rows()) {
        // The grid's columns: a card number is not one of them.
        QJsonObject o;
        // Numbered from 1, the numbers `lookup pick` takes.
        o.insert(QStringLiteral("row"), ++n);
        o.insert(QStringLiteral("name"), r.name);
        o.insert(QStringLiteral("person"), r.person);
        o.insert(QStringLiteral("room"), r.room);
        o.insert(QStringLiteral("arrival"), r.arrival.toString(Qt::ISODate));
        o.insert(QStringLiteral("departure"), r.departure.toString(Qt::ISODate));
        o.insert(QStringLiteral("kind"), r.kind);
        o.insert(QStringLiteral("board"), r.board);
        o.insert(QStringLiteral("group"), r.group);
        o.insert(QStringLiteral("agency"), r.agency);
        o.insert(QStringLiteral("roomNote"), r.roomNote);
        rows.append(o);
    }
    QJsonObject o;
    o.insert(QStringLiteral("event"), QStringLiteral("lookup"));
    o.insert(QStringLiteral("page"), TFodaSor2::pageCaption(search.page()));
    o.insert(QStringLiteral("rows"), rows);
    if (m_sink)
        m_sink(o);
}

void PaymentScript::showPayment()
{
    const PaymentDesk& desk = m_terminal.payment();
    const PaymentPayer& p = desk.payer();
    QJsonObject payer;
    payer.insert(QStringLiteral("kind"), kindName(p.kind));
    payer.insert(QStringLiteral("name"), p.name);
    payer.insert(QStringLiteral("room"), p.room);
    // The account code is shown only when the payer has an account id.
    payer.insert(QStringLiteral("account"), p.accountId == 0 ? QString() : p.code);
    payer.insert(QStringLiteral("limit"), money(p.limit));
    payer.insert(QStringLiteral("upperLimit"), money(p.upperLimit));
    QJsonObject o;
    o.insert(QStringLiteral("event"), QStringLiteral("payment"));
    o.insert(QStringLiteral("payer"), payer);
    o.insert(QStringLiteral("TOPLAM"), money(desk.total()));
    o.insert(QStringLiteral("cash"), money(desk.cash()));
    o.insert(QStringLiteral("card"), money(desk.card()));
    o.insert(QStringLiteral("cardKind"), desk.cardKind());
    o.insert(QStringLiteral("open"), money(desk.open()));
    if (!desk.message().isEmpty())
        o.insert(QStringLiteral("message"), desk.message());
    if (m_sink)
        m_sink(o);
}

} // namespace kavro
