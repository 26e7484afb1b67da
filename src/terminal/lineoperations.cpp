#include "terminal/lineoperations.h"

#include "bill/checkmodule.h"
#include "data/codematch.h"
#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/transaction.h"
#include "data/turkishnumber.h"
#include "terminal/emptychecks.h"

namespace kavro {

namespace {

const QString kRed = QStringLiteral("red");
const QString kBlack = QStringLiteral("black");

QString printedLineText()
{
    return QStringLiteral("Yazılmış Adisyonda Satır Değiştirilemez.");
}

// Lifts the printed-line guard for one edit and puts it back whatever
// happens to the edit.
class GuardLifted
{
public:
    GuardLifted(TerminalState& state, bool lift)
        : m_state(state)
        , m_previous(state.complimentaryBypass)
    {
        m_state.complimentaryBypass = lift;
    }
    ~GuardLifted() { m_state.complimentaryBypass = m_previous; }
    GuardLifted(const GuardLifted&) = delete;
    GuardLifted& operator=(const GuardLifted&) = delete;

private:
    TerminalState& m_state;
    bool m_previous;
};

} // namespace

LineOperations::LineOperations(TFSDM& sys, TerminalState& state, TFDM& bill)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
{
}

// --- the selected line ---------------------------------------------------------

int LineOperations::selected() const
{
    if (!m_bill.hasCheck() || m_bill.lineCount() == 0)
        return -1;
    return qBound(0, m_selected, m_bill.lineCount() - 1);
}

bool LineOperations::select(int index)
{
    if (!m_bill.hasCheck() || index < 0 || index >= m_bill.lineCount())
        return false;
    m_selected = index;
    return true;
}

void LineOperations::lineListChanged()
{
    m_selected = qBound(0, m_selected, qMax(0, m_bill.lineCount() - 1));
}

bool LineOperations::hasLine() const
{
    return m_bill.hasCheck() && m_bill.lineCount() > 0;
}

// --- adding ----------------------------------------------------------------------

bool LineOperations::AddProduct(qint64 stokId, Decimal quantity)
{
    m_extrasRequested = false;
    // Without a table the product goes on the waiter's own check, and he is
    // told where it went.
    if (!m_bill.hasCheck()) {
        if (!m_bill.OpenOrCreateCheck(m_state.waiterCode))
            return false;
        m_bill.ShowNotice(ownCheckText(m_state.waiterCode), false, 20, QStringLiteral("maroon"));
    }
    if (m_bill.RefuseIfClosed())
        return false;
    int index = m_bill.findOpenLine(stokId);
    if (index < 0 || !m_bill.AddToQuantity(index, quantity)) {
        if (!m_bill.hasCheck())
            return false;
        const std::optional<int> added = m_bill.AddProductLine(stokId, quantity);
        if (!added)
            return false;
        index = *added;
    }
    m_selected = index;
    if (m_sys.config().readSwitch(QStringLiteral("Adisyon"),
                                  QStringLiteral("Urunun Ek Ozelliklerini Goster"),
                                  QStringLiteral("0"))) {
        try {
            m_extrasRequested =
                m_sys.DB()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM OZELLIK WHERE STOKID=?"), {stokId})
                    .toLongLong() > 0;
        } catch (const DbError& e) {
            m_sys.messages().ReportError(e.message());
        }
    }
    m_bill.RecalcTotals();
    return true;
}

bool LineOperations::Increase()
{
    if (!hasLine() || m_bill.RefuseIfClosed())
        return false;
    const int index = selected();
    const CheckLine line = m_bill.lines().at(index);
    if (line.isOpen()) {
        if (!m_bill.AddToQuantity(index, Decimal::fromInt(1)))
            return false;
        m_bill.RecalcTotals();
        return true;
    }
    // A printed or sent line is frozen: more of it is a new line.
    const QString question = QStringLiteral("Yazılmış Adisyonda Satır Değiştirilemez,") +
                             QLatin1Char('\r') + line.productName +
                             QStringLiteral(" Yeni Eklensin mi ?");
    if (m_bill.ShowNotice(question, true, 20, kBlack) != 1)
        return false;
    TFDM::NewLine more;
    more.stokId = line.stokId;
    more.unitPrice = line.unitPrice;
    more.happyHour = line.happyHour;
    const std::optional<int> added = m_bill.AddLine(more);
    if (!added)
        return false;
    m_selected = *added;
    m_bill.RecalcTotals();
    return true;
}

bool LineOperations::TypeUnitPrice(int index, const QString& text)
{
    if (!select(index) || m_bill.RefuseIfClosed())
        return false;
    // Read the way the grid shows numbers: "1.500" is fifteen hundred.
    const TurkishNumber::Reading reading = TurkishNumber::read(text, m_bill.decimals());
    if (reading.verdict == TurkishNumber::Verdict::Ambiguous) {
        m_bill.ShowNotice(QStringLiteral("Fiyat İki Türlü Okunabilir : %1\rBinlikleri nokta, "
                                         "kuruşu virgülle yazınız (1.500 ya da 1.200,50).")
                              .arg(text.trimmed()),
                          false, 20, kRed);
        return false;
    }
    if (!reading.ok() || reading.value.isNegative()) {
        m_bill.ShowNotice(QStringLiteral("Geçersiz Fiyat : ") + text, false, 20, kRed);
        return false;
    }
    TFDM::LineEdit edit;
    edit.unitPrice = reading.value;
    if (!m_bill.EditLine(index, edit))
        return false;
    m_bill.RecalcTotals();
    return true;
}

bool LineOperations::Decrease()
{
    if (!hasLine() || m_bill.RefuseIfClosed())
        return false;
    const int index = selected();
    const CheckLine& line = m_bill.lines().at(index);
    if (!line.isOpen()) {
        // What was ordered is taken back by a return, not by a smaller number.
        m_bill.ShowNotice(TFDM::orderedLineText(), false, 20, kRed);
        return false;
    }
    // Never below one: a smaller quantity would turn the line into a return.
    if (line.quantity <= Decimal::fromInt(1)) {
        m_bill.ShowNotice(QStringLiteral("Adet 1'in Altına İnemez. Satırı Silmek İçin "
                                         "\"Sil / İade\" Kullanınız."),
                          false, 20, kRed);
        return false;
    }
    if (!m_bill.AddToQuantity(index, Decimal::fromInt(-1)))
        return false;
    m_bill.RecalcTotals();
    return true;
}

// --- deleting and returning ------------------------------------------------------

bool LineOperations::DeleteOrReturn()
{
    if (!hasLine() || m_bill.RefuseIfClosed())
        return false;
    if (!right(QStringLiteral("SATIR IADE IPTAL")) || !hasLine())
        return false;
    const int index = selected();
    // A line on a ticket or a printed check is ordered: it goes back by a
    // return, which reaches the kitchen as a ticket of its own.
    if (!m_bill.lines().at(index).isOpen())
        return returnLine(index);
    if (!m_bill.DeleteLine(index))
        return false;
    lineListChanged();
    m_bill.RecalcTotals();
    return true;
}

bool LineOperations::DeleteLine()
{
    if (!hasLine() || m_bill.RefuseIfClosed())
        return false;
    if (!m_bill.lines().at(selected()).isOpen())
        return DeleteOrReturn();
    if (!m_bill.DeleteLine(selected()))
        return false;
    lineListChanged();
    m_bill.RecalcTotals();
    return true;
}

std::optional<Decimal> LineOperations::takeable(const CheckLine& line, Decimal wanted)
{
    Decimal held;
    try {
        held = m_bill.store().heldQuantity(line.fisCounter, line.stokId, line.unitPrice);
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return std::nullopt;
    }
    const Decimal take = std::min(wanted, held);
    if (take <= Decimal()) {
        m_bill.ShowNotice(nothingLeftText(line), false, 20, kRed);
        return std::nullopt;
    }
    return take;
}

void LineOperations::logLineChange(const QString& operation, const CheckLine& line,
                                   Decimal quantity)
{
    // Money taken off a printed check is on record: what, how much, who.
    const QString text = QStringLiteral("%1 %2 x %3 %4")
                             .arg(line.productName, quantity.toShortString(),
                                  line.unitPrice.toString(m_bill.decimals()), m_state.waiterName);
    m_sys.audit().WriteLog(QStringLiteral("ADSSATIR"), QString::number(line.fisCounter), operation,
                           text);
}

bool LineOperations::returnLine(int index)
{
    Interaction* ui = m_sys.interaction();
    if (!ui)
        return false;
    const CheckLine line = m_bill.lines().at(index);
    // Returns are whole pieces, a half going to the even neighbour; a half
    // portion is returned as it is. Never more than the check still holds of
    // the product at that price, so a second return of the same line cannot
    // take the total below zero.
    Decimal pieces = Decimal::fromInt(line.quantity.roundedToEvenInteger());
    if (pieces.isZero())
        pieces = line.quantity;
    if (const std::optional<Decimal> held = takeable(line, pieces))
        pieces = *held;
    else
        return false;
    const std::optional<int> reason = ui->chooseButton(
        QStringLiteral("Satır Sil"),
        line.productName + QStringLiteral(": İptal (Stoktan Düşmez) / Zayii (Stoktan Düşer)"),
        {QStringLiteral("&İptal"), QStringLiteral("&Zayii"), QStringLiteral("&Vazgeç")});
    if (!reason || *reason == 2)
        return false;
    const bool wastage = *reason == 1;

    TFDM::NewLine back;
    back.stokId = line.stokId;
    back.quantity = -pieces;
    back.unitPrice = line.unitPrice;
    back.happyHour = line.happyHour;
    back.discountRate = line.discountRate;
    back.discountIds = line.discountIds;
    TFDM::NewLine used;
    used.stokId = line.stokId;
    used.quantity = pieces;
    const std::optional<int> added = addPair(back, wastage ? &used : nullptr);
    if (!added)
        return false;
    logLineChange(wastage ? QStringLiteral("ZAYII") : QStringLiteral("IADE"), line, pieces);
    m_selected = *added;
    m_bill.RecalcTotals();
    return true;
}

std::optional<int> LineOperations::addPair(const TFDM::NewLine& first, const TFDM::NewLine* second)
{
    TNorvaneDB& db = m_sys.DB();
    std::optional<int> added;
    try {
        // The money goes back and, where the goods were used, the pieces stay
        // for the stock: both lines or neither.
        Transaction tx(db);
        added = m_bill.AddLine(first);
        if (added && second && !m_bill.AddLine(*second))
            added.reset();
        if (added)
            tx.commit();
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        added.reset();
    }
    if (!added) {
        m_bill.ReloadLines();
        lineListChanged();
    }
    return added;
}

QString LineOperations::nothingLeftText(const CheckLine& line)
{
    return line.productName +
           QStringLiteral(" : Adisyonda Bu Üründen İade Edilmemiş Adet Kalmadı.");
}

// --- complimentary -----------------------------------------------------------------

bool LineOperations::makeComplimentary(const QString& note, bool evenPrinted)
{
    bool done = false;
    {
        const GuardLifted guard(m_state, evenPrinted);
        TFDM::LineEdit edit;
        edit.unitPrice = Decimal();
        edit.note = note;
        done = m_bill.EditLine(selected(), edit);
    }
    if (done)
        m_bill.RecalcTotals();
    return done;
}

bool LineOperations::Complimentary()
{
    if (!hasLine() || m_bill.RefuseIfClosed())
        return false;
    const CheckLine line = m_bill.lines().at(selected());
    // Giving away what was printed takes money off the check as a return
    // does, and needs the same right.
    if (line.printed && (!right(QStringLiteral("SATIR IADE IPTAL")) || !hasLine()))
        return false;
    // What is left of the product once its returns are off is what can be
    // given away.
    const std::optional<Decimal> takeableLeft = takeable(line, line.quantity);
    if (!takeableLeft)
        return false;
    const Decimal left = *takeableLeft;
    if (!m_sys.messages().AskYesNo(complimentaryQuestion()) || !hasLine())
        return false;
    bool done = false;
    if (left == line.quantity) {
        done = makeComplimentary(QStringLiteral("IKRAM"), true);
    } else {
        // Returns already took part of the line back: only what is left is
        // given away, as a return of it and the same pieces at no charge.
        // Nothing goes to the kitchen; the goods were served.
        TFDM::NewLine back;
        back.stokId = line.stokId;
        back.quantity = -left;
        back.unitPrice = line.unitPrice;
        back.happyHour = line.happyHour;
        back.discountRate = line.discountRate;
        back.discountIds = line.discountIds;
        back.sent = true;
        TFDM::NewLine given;
        given.stokId = line.stokId;
        given.quantity = left;
        given.note = QStringLiteral("IKRAM");
        given.sent = true;
        const std::optional<int> added = addPair(back, &given);
        done = added.has_value();
        if (done) {
            m_selected = *added;
            m_bill.RecalcTotals();
        }
    }
    if (done && line.printed)
        logLineChange(QStringLiteral("IKRAM"), line, left);
    return done;
}

bool LineOperations::HappyHourComplimentary()
{
    if (!hasLine() || m_bill.RefuseIfClosed())
        return false;
    // A printed line keeps its price here: say so before asking anything.
    if (m_bill.lines().at(selected()).printed) {
        m_bill.ShowNotice(printedLineText(), false, 20, kRed);
        return false;
    }
    const QString hours =
        m_sys.config().ReadConfig(QStringLiteral("Happy Hour"),
                                  m_state.departmentName + QStringLiteral(" Happy Hour Saatleri"),
                                  QStringLiteral("00:00-24:00"));
    // Compared as texts, as the hours are written ("17:00-19:00").
    const QString start = hours.mid(0, 5);
    const QString end = hours.mid(6, 5);
    const QString now = m_state.now().time().toString(QStringLiteral("HH:mm:ss"));
    if (now < start || now > end) {
        m_bill.ShowNotice(QStringLiteral("Happy Hour Saatleri Değil !"), false, 20, kRed);
        return false;
    }
    if (!m_sys.messages().AskYesNo(complimentaryQuestion()) || !hasLine())
        return false;
    return makeComplimentary(QStringLiteral("Happy Hour Ikramı"), false);
}

// --- discard and happy hour ----------------------------------------------------------

bool LineOperations::Discard()
{
    if (!m_bill.hasCheck())
        return false;
    if (!right(QStringLiteral("CEKTE VAZGEC")) || !m_bill.hasCheck())
        return false;
    if (m_bill.RefuseIfClosed())
        return false;
    // What was entered since the last print is thrown away: ask first.
    int unprinted = 0;
    for (const CheckLine& l : m_bill.lines())
        unprinted += l.printed ? 0 : 1;
    if (unprinted > 0 && m_bill.ShowNotice(discardQuestion(unprinted), true, 20, kBlack) != 1)
        return false;
    if (!m_bill.hasCheck())
        return false;
    const qint64 fis = m_bill.fisCounter();
    bool done = true;
    try {
        m_bill.ReloadLines();
        for (int i = m_bill.lineCount() - 1; i >= 0; --i) {
            if (!m_bill.hasCheck())
                break;
            // What a ticket took stays: the kitchen has it.
            if (m_bill.lines().at(i).isOpen() && !m_bill.DeleteLine(i))
                done = false;
        }
        if (m_bill.hasCheck()) {
            EmptyChecks empty(m_sys.DB());
            if (m_bill.lineCount() == 0 && !empty.hasRows(fis) && empty.removeIfEmpty(fis)) {
                m_bill.ReleaseCheck();
                m_bill.ShowNotice(QStringLiteral("Boş Adisyon Silindi"), false, 20, kRed);
            } else {
                // Printed lines or comment lines stay: their totals are stored.
                m_bill.RecalcTotals();
            }
        }
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        done = false;
    }
    m_bill.ReleaseCheck();
    m_selected = -1;
    return done;
}

bool LineOperations::ManualHappyHour()
{
    // The happy hour is the check's: without one there is nothing to start.
    if (!m_bill.hasCheck() || !right(QStringLiteral("HAPPY HOUR")) || !m_bill.hasCheck())
        return false;
    m_bill.StartManualHappyHour();
    return true;
}

// --- extras -----------------------------------------------------------------------------

bool LineOperations::extrasAllowed()
{
    FormOpenRequest request;
    request.caption = QStringLiteral("Ek");
    const FormOpenDecision decision = m_sys.rights().CheckShowFormModal(request);
    if (!decision.allowed)
        m_sys.messages().ShowInfo(decision.refusal);
    return decision.allowed;
}

QList<LineExtra> LineOperations::extras()
{
    QList<LineExtra> list;
    if (!hasLine())
        return list;
    try {
        const SqlResult rows = m_sys.DB().query(
            QStringLiteral("SELECT OZELLIKID,ADI,FIYATI,KODU FROM OZELLIK WHERE STOKID=? "
                           "ORDER BY OZELLIKID"),
            {m_bill.lines().at(selected()).stokId});
        for (int i = 0; i < rows.size(); ++i)
            list << LineExtra{rows.value(i, 0).toLongLong(), rows.value(i, 1).toString(),
                              Decimal::fromDouble(rows.value(i, 2).toDouble()),
                              rows.value(i, 3).toString()};
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
    }
    return list;
}

LineExtra LineOperations::extraNamed(const QString& name)
{
    const QList<LineExtra> list = extras();
    for (const LineExtra& e : list) {
        if (e.name == name)
            return e;
    }
    for (const LineExtra& e : list) {
        if (CodeMatch::same(e.name, name))
            return e;
    }
    // Typed into the dialog: a note, at no charge.
    LineExtra note;
    note.name = name;
    return note;
}

bool LineOperations::changeExtra(const QString& name, int sign)
{
    if (name.isEmpty() || !hasLine() || m_bill.RefuseIfClosed() || !extrasAllowed())
        return false;
    const int index = selected();
    const CheckLine line = m_bill.lines().at(index);
    if (line.printed) {
        m_bill.ShowNotice(printedLineText(), false, 20, kRed);
        return false;
    }
    const LineExtra extra = extraNamed(name);
    TFDM::LineEdit edit;
    edit.note = line.note + (sign > 0 ? QStringLiteral(" +") : QStringLiteral(" -")) + extra.name;
    edit.unitPrice = sign > 0 ? line.unitPrice + extra.price : line.unitPrice - extra.price;
    if (edit.unitPrice->isNegative()) {
        // Taking off more than the line costs would pay the guest for it.
        m_bill.ShowNotice(QStringLiteral("Birim Fiyat Sıfırın Altına Düşemez : ") + extra.name,
                          false, 20, kRed);
        return false;
    }
    if (!m_bill.EditLine(index, edit))
        return false;
    m_bill.RecalcTotals();
    return true;
}

bool LineOperations::AddExtra(const QString& name)
{
    return changeExtra(name, 1);
}

bool LineOperations::RemoveExtra(const QString& name)
{
    return changeExtra(name, -1);
}

bool LineOperations::ResetExtras()
{
    if (!hasLine() || m_bill.RefuseIfClosed() || !extrasAllowed())
        return false;
    const int index = selected();
    if (m_bill.lines().at(index).printed) {
        m_bill.ShowNotice(printedLineText(), false, 20, kRed);
        return false;
    }
    if (!m_sys.messages().AskConfirm(QStringLiteral("Tüm Özellikler Sıfırlanacak ?")) || !hasLine())
        return false;
    TFDM::LineEdit edit;
    edit.note = QString();
    if (!m_bill.EditLine(selected(), edit))
        return false;
    m_bill.RecalcTotals();
    return true;
}

} // namespace kavro
