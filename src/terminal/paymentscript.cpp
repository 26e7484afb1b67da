#include "terminal/paymentscript.h"

#include "data/decimal.h"
#include "terminal/scriptline.h"
#include "terminal/terminalcontroller.h"

#include <stdexcept>

namespace kavro {

namespace {

[[noreturn]] void bad(const QString& text)
{
    throw std::invalid_argument(text.toStdString());
}

QString kindName(PaymentPayer::Kind kind)
{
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
    return d.toString(2);
}

} // namespace

PaymentScript::PaymentScript(TerminalController& terminal, Sink sink)
    : m_terminal(terminal)
    , m_sink(std::move(sink))
{
}

bool PaymentScript::handles(const QString& verb)
{
    static const QStringList verbs = {QStringLiteral("payment"),       QStringLiteral("payer"),
                                      QStringLiteral("tender"),        QStringLiteral("post"),
                                      QStringLiteral("post-and-exit"), QStringLiteral("dismiss")};
    return verbs.contains(verb);
}

QString PaymentScript::verbs()
{
    return QStringLiteral("payment | payer room ODA [KİŞİ] | payer card KARTNO |\n"
                          "tender cash=TUTAR card=TUTAR [card-kind=DEPARTMAN] |\n"
                          "post | post-and-exit | dismiss");
}

void PaymentScript::perform(const ScriptLine& line)
{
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
    const bool room = how == u"room" && (args.size() == 2 || args.size() == 3);
    const bool card = how == u"card" && args.size() == 2;
    if (!room && !card)
        bad(QStringLiteral("payer room ODA [KİŞİ] ya da payer card KARTNO ister"));
    requireDesk();
    if (room)
        m_terminal.payment().ReadPayer(QString(), args[1], args.value(2));
    else
        m_terminal.payment().ReadPayer(args[1], QString());
    showPayment();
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
        const QString key = arg.left(eq).toLower();
        const QString value = eq < 0 ? QString() : arg.mid(eq + 1);
        if (key == u"card-kind" && !value.isEmpty()) {
            kind = value;
            continue;
        }
        const std::optional<Decimal> amount = Decimal::parse(value);
        if ((key != u"cash" && key != u"card") || !amount)
            bad(QStringLiteral("tender için geçersiz değer: %1").arg(arg));
        (key == u"cash" ? cash : card) = *amount;
    }
    requireDesk();
    m_terminal.payment().SetTender(cash, card, kind);
}

void PaymentScript::post(bool thenLogin)
{
    requireDesk();
    if (!m_terminal.payment().postEnabled())
        bad(QStringLiteral("önce ödeyen bulunmalı (payer room ODA | payer card KARTNO)"));
    showPayment();
    m_terminal.PostPayment(thenLogin);
}

void PaymentScript::showPayment()
{
    const PaymentDesk& desk = m_terminal.payment();
    const PaymentPayer& p = desk.payer();
    QJsonObject payer;
    payer.insert(QStringLiteral("kind"), kindName(p.kind));
    payer.insert(QStringLiteral("name"), p.name);
    payer.insert(QStringLiteral("room"), p.room);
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
