/*
 * Drives the payment screen for the current check: it finds a payer, splits the total into cash,
 * card and an open remainder, then closes and posts the check, or reverses a closed one. Open
 * readies the desk; ReadPayer, SetTender, ReaderCard and the discount actions need it open. The
 * search pick, the door-card reader and the discount changes all end in ReadPayer, which writes
 * the payer onto the check and resets the tender so that the whole total is open. Post checks
 * rights, sums and limits, then closes and posts inside one transaction through inTransaction,
 * which reloads the check when the write fails. Rights are asked through m_rights only when it is
 * set.
 */
#include "terminal/paymentdesk.h"

#include "bill/checkmodule.h"
#include "bill/checkreversal.h"
#include "bill/guestlimit.h"
#include "bill/happyhour.h"
#include "data/auditlog.h"
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/transaction.h"
#include "data/userrefusal.h"
#include "printing/amountinwords.h"
#include "tables/doorcardreader.h"
#include "terminal/checkprinting.h"
#include "terminal/closedcheckcancel.h"
#include "terminal/terminaloptions.h"

namespace kavro {

namespace {

const QString kRed = QStringLiteral("red");
const QString kSatis = QStringLiteral("SATIS");

// Zero, or of the sign of the total.
bool sameSide(Decimal part, Decimal total)
{
    // With a total of 100, a cash part of 30 is accepted and −10 is not. With a zero total, only
    // zero parts pass.
    return part.isZero() || (!total.isZero() && part.isNegative() == total.isNegative());
}

} // namespace

// m_reader is the context object of the connection, so the lambda stops being called once the
// reader is destroyed with the desk.
PaymentDesk::PaymentDesk(TFSDM& sys, TerminalState& state, TFDM& bill, CheckPrinting& printing,
                         const TerminalOptions& options)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
    , m_printing(printing)
    , m_options(options)
    , m_search(sys.DB())
    , m_reader(std::make_unique<DoorCardReader>(sys))
{
    // A card frame read from the port takes the same way as one a script
    // feeds in: into the card field, then "Oda Oku".
    QObject::connect(m_reader.get(), &DoorCardReader::cardRead, m_reader.get(),
                     [this](const QString& number) { ReaderCard(number); });
}

PaymentDesk::~PaymentDesk() = default;

Decimal PaymentDesk::total() const
{
    return m_bill.check().amount(QStringLiteral("TOPLAM"));
}

void PaymentDesk::stopped(const QString& text)
{
    m_bill.ShowNotice(stoppedText() + text, false, 20, kRed);
}

bool PaymentDesk::Open()
{
    // Everything is reset before the check is tested, so a failed Open leaves a closed, empty
    // desk.
    m_open = false;
    m_searchOpen = false;
    clearPayer();
    m_cardNo.clear();
    m_roomNo.clear();
    m_person.clear();
    if (!m_bill.hasCheck())
        return false;
    // A closed check cannot be paid again. It is released and the desk stays closed; ReverseCheck
    // is the path for such checks.
    if (m_bill.isClosed()) {
        m_bill.ShowNotice(PaymentPosting::closedText(), false, 20, kRed);
        m_bill.ReleaseCheck();
        return false;
    }
    // Manual happy hour ends and the totals are recalculated before the payment starts from them.
    HappyHour::endManual(m_state);
    m_bill.RecalcTotals();
    m_cardKind.clear();
    m_open = true;
    return true;
}

void PaymentDesk::Dismiss()
{
    m_open = false;
    m_searchOpen = false;
    clearPayer();
}

void PaymentDesk::clearPayer()
{
    m_payer = PaymentPayer();
    m_details = PayerLookup::Details();
    m_message.clear();
    m_cash = m_card = Decimal();
    // By default the whole total is open, with no cash and no card; the open amount is zero when
    // there is no check.
    m_openAmount = m_bill.hasCheck() ? total() : Decimal();
}

bool PaymentDesk::ReadPayer(const QString& cardNo, const QString& roomNo, const QString& person)
{
    if (!m_open || !m_bill.hasCheck())
        return false;
    // A null m_rights asks for no right at all.
    if (m_rights && !m_rights(QStringLiteral("ODA BUL")))
        return false;
    // Clearing first means a failed or refused lookup leaves no earlier payer on the desk.
    clearPayer();
    // The trimmed inputs are kept so that ReadAgain can repeat this lookup after a discount
    // change.
    m_cardNo = cardNo.trimmed();
    m_roomNo = roomNo.trimmed();
    m_person = person.trimmed();
    try {
        const PayerLookup::Result r =
            PayerLookup(m_sys, m_options.guestLimitPercent).find(cardNo, roomNo, person);
        m_message = r.message;
        if (!r.refusal.isEmpty()) {
            stopped(r.refusal);
            return false;
        }
        // Nothing found and no refusal: the message line may still say why, such as " Nolu Oda Yok
        // !".
        if (!r.payer.isKnown())
            return false;
        m_payer = r.payer;
        m_details = r.details;
        // The payer goes onto the check before the discount callback runs, so the discounts see
        // it. The totals are recalculated after both.
        writePayer();
        if (m_discounts)
            m_discounts(m_bill, m_payer);
        m_bill.RecalcTotals();
    } catch (const DbError& e) {
        clearPayer();
        stopped(e.message());
        return false;
    }
    // The whole total, after the discounts, on the payer's open account.
    m_cash = m_card = Decimal();
    m_openAmount = total();
    return true;
}

bool PaymentDesk::ReadAgain()
{
    return ReadPayer(m_cardNo, m_roomNo, m_person);
}

bool PaymentDesk::Search(TFodaSor2::Page page, const QString& text)
{
    // The right opens the search; "Ara" on its pages asks nothing more.
    if (!m_searchOpen && m_rights && !m_rights(QStringLiteral("HESAP ALIRKEN ODA SOR")))
        return false;
    m_searchOpen = true;
    try {
        m_search.Search(page, text);
    } catch (const DbError& e) {
        stopped(e.message());
        return false;
    }
    return true;
}

bool PaymentDesk::PickFound(int index)
{
    // A pick asks its own right every time, unlike the searches.
    if (m_rights && !m_rights(QStringLiteral("ODA SOR VE SECEREK AL")))
        return false;
    const std::optional<TFodaSor2::Pick> pick = m_search.pick(index);
    // A pick outside the found rows, or a desk that is not open, ends here with the search still
    // open.
    if (!pick || !m_open)
        return false;
    m_searchOpen = false; // the search closes with the pick
    return ReadPayer(pick->cardNo, pick->room, pick->person);
}

bool PaymentDesk::ChooseDiscount(qint64 ruleId, const QString& reason)
{
    if (!m_open || !m_bill.hasCheck())
        return false;
    if (m_rights && !m_rights(QStringLiteral("INDIRIM SEC")))
        return false;
    if (!DiscountRules(m_sys, m_bill).ChooseManual(ruleId, reason))
        return false;
    // The lookup runs again so that the discounts are reapplied for the payer and the tender is
    // reset. Its result does not change the return value.
    ReadAgain();
    return true;
}

bool PaymentDesk::RemoveDiscount()
{
    if (!m_open || !m_bill.hasCheck())
        return false;
    if (m_rights && !m_rights(QStringLiteral("INDIRIM SEC")))
        return false;
    if (!DiscountRules(m_sys, m_bill).RemoveManual())
        return false;
    ReadAgain();
    return true;
}

QList<DiscountRules::ManualRule> PaymentDesk::manualDiscounts()
{
    return DiscountRules(m_sys, m_bill).manualRules();
}

std::optional<DiscountRules::ManualRule> PaymentDesk::manualDiscountNamed(const QString& name)
{
    return DiscountRules(m_sys, m_bill).manualRuleNamed(name);
}

bool PaymentDesk::ReaderInput(const QByteArray& bytes)
{
    return m_reader->receive(bytes).has_value();
}

bool PaymentDesk::ReaderCard(const QString& number)
{
    if (!m_open)
        return false;
    // The same card read again while a payer is known does nothing, so a repeated swipe keeps the
    // tender already entered.
    if (number == m_cardNo && m_payer.isKnown())
        return true;
    // A card read passes no room number, so the lookup goes by card only.
    return ReadPayer(number, QString());
}

void PaymentDesk::writePayer()
{
    // All eight payer fields are written together in one UpdateCheck, whatever the payer's kind.
    QVariantMap f;
    f.insert(QStringLiteral("TUR"), m_payer.tur);
    f.insert(QStringLiteral("MKNO"), double(m_payer.stay));
    f.insert(QStringLiteral("FKISINO"), m_payer.person);
    f.insert(QStringLiteral("MUSTERIID"), m_payer.accountId);
    f.insert(QStringLiteral("MUSTERIKODU"), m_payer.code);
    f.insert(QStringLiteral("MODANO"), m_payer.room);
    f.insert(QStringLiteral("MODAADI"), m_payer.roomName);
    f.insert(QStringLiteral("MUSTERIADI"), m_payer.name);
    m_bill.UpdateCheck(f);
}

QList<PaymentDesk::CardKind> PaymentDesk::cardKinds()
{
    QList<CardKind> kinds;
    // The credit-card registers are the DEPART rows of group "KK".
    const SqlResult r = m_sys.DB().query(
        QStringLiteral("SELECT KODU,ADI FROM DEPART WHERE GRUBU='KK' ORDER BY ADI,KODU"));
    for (int i = 0; i < r.size(); ++i)
        kinds << CardKind{r.value(i, 0).toString().trimmed(), r.value(i, 1).toString().trimmed()};
    return kinds;
}

bool PaymentDesk::SetTender(Decimal cash, Decimal card, const QString& cardKind)
{
    if (!m_open)
        return false;
    const Decimal t = total();
    // Example: a total of 100 with cash 30 and card 50 leaves 20 on the open account. Cash 80 and
    // card 50 leave −30, which sameSide refuses.
    const Decimal rest = t - cash - card;
    if (!sameSide(cash, t) || !sameSide(card, t) || !sameSide(rest, t)) {
        m_bill.ShowNotice(PaymentPosting::sumText(), false, 20, kRed);
        return false;
    }
    // An empty card kind keeps the one chosen earlier. A given kind must match a code from
    // cardKinds after trimming.
    if (!cardKind.isEmpty()) {
        bool known = false;
        for (const CardKind& k : cardKinds())
            known = known || k.code == cardKind.trimmed();
        if (!known) {
            m_bill.ShowNotice(QStringLiteral("Kredi kartı Kasası Tanımlı Değil !"), false, 20,
                              kRed);
            return false;
        }
        m_cardKind = cardKind.trimmed();
    }
    m_cash = cash;
    m_card = card;
    m_openAmount = rest;
    return true;
}

bool PaymentDesk::chooseCardKind()
{
    const QList<CardKind> kinds = cardKinds();
    Interaction* ui = m_sys.interaction();
    if (kinds.isEmpty() || !ui)
        return false;
    QStringList names;
    for (const CardKind& k : kinds)
        names << k.name;
    // No item is preselected. Cancelling, or not confirming the chosen name, leaves m_cardKind
    // unchanged.
    const std::optional<int> chosen =
        ui->chooseItem(QStringLiteral("Kredi Kartını Seçiniz"), names, -1);
    if (!chosen)
        return false;
    if (m_bill.ShowNotice(kinds[*chosen].name + QStringLiteral(" Seçtiniz ; Lütfen Onaylayınız"),
                          true, 20, QStringLiteral("black")) != 1)
        return false;
    m_cardKind = kinds[*chosen].code;
    return true;
}

PaymentRequest PaymentDesk::request() const
{
    PaymentRequest r;
    r.total = total();
    r.cash = m_cash;
    r.card = m_card;
    r.open = m_openAmount;
    r.cardKind = m_cardKind;
    r.cashDepartment = m_options.cashDepartment;
    r.defaultCardDepartment = m_options.cardDepartment;
    r.guestLimit = m_payer.limit;
    r.guestMaximum = m_payer.upperLimit;
    // The limit check is on for any value of the switch other than "0".
    r.guestLimitOn = m_sys.config().ReadConfig(QStringLiteral("Adisyon"),
                                               QStringLiteral("Misafir Limit Kontrolu Devrede"),
                                               QStringLiteral("0")) != QLatin1String("0");
    r.amountInWords = AmountInWords(r.total.toDouble());
    return r;
}

bool PaymentDesk::askFirst(PaymentRequest& r)
{
    PaymentPosting posting(m_sys, m_state, m_bill);
    const CheckRow& check = m_bill.check();
    // A SATIS check is a guest charge and goes through the guest limit; every other kind goes
    // through the staff posting decision.
    if (check.text(QStringLiteral("TUR")).trimmed() == kSatis) {
        // There is no limit check when it is switched off, for a zero or negative total, or for
        // the cash room.
        if (!r.guestLimitOn || r.total <= Decimal() ||
            check.text(QStringLiteral("MODANO")).trimmed() == PaymentPayer::cashRoom())
            return true;
        const GuestLimit::Verdict v = GuestLimit::check(
            r.total, posting.guestSpent(check.value(QStringLiteral("MKNO")).toLongLong()),
            r.guestLimit, r.guestMaximum);
        if (v.refused) {
            stopped(v.text);
            return false;
        }
        // A verdict with text but no refusal is a warning: it is shown and posting goes on.
        if (!v.text.isEmpty())
            m_bill.ShowNotice(v.text, false, 20, kRed);
        return true;
    }
    // Nothing left on the account, or nothing to pay, needs no staff decision.
    if (r.open.isZero() || r.total.isZero())
        return true;
    const StaffPosting::Decision d = StaffPosting::decide(posting.staffFigures(
        check.value(QStringLiteral("MUSTERIID")).toLongLong(), check.text(QStringLiteral("TUR")),
        posting.buckets(m_bill.fisCounter()), r.open, r));
    switch (d.outcome) {
    case StaffPosting::Outcome::Refuse:
        stopped(d.text);
        return false;
    case StaffPosting::Outcome::Ask:
        // Ask needs the waiter's confirmation. Declining stops the payment; accepting marks the
        // request as asked.
        if (m_bill.ShowNotice(d.text, true, 20, QStringLiteral("black")) != 1) {
            stopped(StaffPosting::declinedText());
            return false;
        }
        r.staffAsked = true;
        break;
    case StaffPosting::Outcome::Post:
        break;
    }
    // The route is stored for the Post and Ask outcomes; a refusal has already returned.
    r.staffRoute = d.route;
    return true;
}

bool PaymentDesk::inTransaction(const std::function<void()>& write)
{
    // Taken before the write, so the check can be reloaded by the number it had on entry.
    const qint64 current = m_bill.fisCounter();
    QString failure;
    try {
        Transaction tx(m_sys.DB());
        write();
        tx.commit();
        return true;
    } catch (const UserRefusal& e) {
        failure = e.message();
    } catch (const DbError& e) {
        failure = e.message();
    }
    // Nothing of the attempt stays in memory: no "Z" table number, no
    // receipt number, no copy that was rolled back.
    if (!m_bill.OpenCheck(QString(), current))
        m_bill.ReleaseCheck();
    stopped(failure);
    return false;
}

bool PaymentDesk::Post()
{
    if (!postEnabled() || !m_bill.hasCheck())
        return false;
    if (m_rights && !m_rights(QStringLiteral("ADISYON YAZ VE KAPAT")))
        return false;
    // The tender must add up to the total before anything is sent or printed.
    if (total() != m_cash + m_card + m_openAmount) {
        m_bill.ShowNotice(PaymentPosting::sumText(), false, 20, kRed);
        return false;
    }
    if (m_options.documentNoRequired &&
        m_bill.check().text(QStringLiteral("ADISYONNO")).trimmed().isEmpty()) {
        m_bill.ShowNotice(QStringLiteral("Adisyon No Zorunlu ; Lütfen Giriniz..."), false, 20,
                          kRed);
        return false;
    }
    if (Interaction* ui = m_sys.interaction())
        ui->showStatus(QStringLiteral("Adisyon Yazdırılıyor; Lütfen Bekleyiniz..."), 0);
    // The kitchen gets every line before the check can close.
    if (!m_printing.SendBeforeClose())
        return false;
    // The sum is compared again after the kitchen send, and the posting below uses the total as it
    // stands at that point.
    if (total() != m_cash + m_card + m_openAmount) {
        m_bill.ShowNotice(PaymentPosting::sumText(), false, 20, kRed);
        return false;
    }
    // A card amount without a card kind: when the switch is on (default on), the waiter must pick
    // a kind, and cancelling stops the post.
    if (!m_card.isZero() && m_cardKind.isEmpty() &&
        m_sys.config().readSwitch(QStringLiteral("Adisyon"),
                                  QStringLiteral("Kredi Kartı Secmek Zorunlu"),
                                  QStringLiteral("1")) &&
        !chooseCardKind())
        return false;
    // Built after the card kind is settled and before askFirst, which may set the staff route and
    // the asked flag on it.
    PaymentRequest r = request();
    if (!askFirst(r))
        return false;
    // Read outside the transaction and handed to close.
    const bool heldLines = m_sys.config().readSwitch(QStringLiteral("Siparis"),
                                                     QStringLiteral("Siparis Cıktıları Verilsin"),
                                                     QStringLiteral("0"));
    // Close, post and limit filling share one transaction. If any of them throws UserRefusal or
    // DbError, commit is never reached and the check is reloaded.
    const bool posted = inTransaction([&] {
        PaymentPosting posting(m_sys, m_state, m_bill);
        posting.close(heldLines);
        posting.post(r);
        // The remaining limit is what the postings left.
        m_printing.fillLimits();
    });
    if (!posted)
        return false;
    // The check is printed only after the commit, then released, and the desk closes.
    m_printing.PrintCheck();
    m_bill.ReleaseCheck();
    m_open = false;
    clearPayer();
    return true;
}

bool PaymentDesk::ReverseCheck(const QString& reason)
{
    if (!m_bill.hasCheck())
        return false;
    // Only a closed check can be reversed; this does not require the desk to be open.
    if (!m_bill.isClosed()) {
        m_bill.ShowNotice(CheckReversal::notClosedText(), false, 20, kRed);
        return false;
    }
    m_bill.ShowNotice(QStringLiteral("Çeki Yazıcıya Takınız....."), false, 20,
                      QStringLiteral("green"));
    // The two departments are the only defaults handed to copy.
    PaymentRequest defaults;
    defaults.cashDepartment = m_options.cashDepartment;
    defaults.defaultCardDepartment = m_options.cardDepartment;
    // The counter of the check being reversed, used as the log key. The counter after the copy
    // goes in parentheses in the log text.
    const qint64 original = m_bill.fisCounter();
    const bool reversed = inTransaction([&] {
        PaymentRequest r = CheckReversal(m_sys, m_state, m_bill).copy(defaults);
        r.amountInWords = AmountInWords(r.total.toDouble());
        PaymentPosting(m_sys, m_state, m_bill).post(r);
        m_printing.fillLimits();
        // Why the money went back stays with the check it went back for.
        if (!reason.isEmpty())
            m_sys.audit().WriteLog(QStringLiteral("ADISYON"), QString::number(original),
                                   ClosedCheckCancel::logOperation(),
                                   reason + QStringLiteral(" (") +
                                       QString::number(m_bill.fisCounter()) + QStringLiteral(")"));
    });
    if (!reversed)
        return false;
    m_printing.PrintCheck();
    m_bill.ReleaseCheck();
    return true;
}

} // namespace kavro
