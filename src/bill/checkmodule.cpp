/*
 * Keeps one check (a row of ADISYON) and its visible lines in memory, and applies its changes to
 * the database before copying them into m_check or m_lines. OpenCheck, CreateCheck and ReloadCheck
 * replace the current check; line changes go through LineStore, and a row that was not there leads
 * to changeMissed, which rereads or releases the check. A closed check is refused before a line is
 * added, edited or removed, and CloseCheck claims an open row once inside a transaction. Database
 * errors go to failed, which rethrows inside a running transaction and otherwise reports them.
 */
#include "bill/checkmodule.h"

#include "bill/checktotals.h"
#include "bill/currencyrates.h"
#include "bill/happyhour.h"
#include "bill/linemerger.h"
#include "bill/rowshape.h"
#include "data/counters.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/transaction.h"

#include <QSet>

namespace kavro {

namespace {

const QString kAdisyon = QStringLiteral("Adisyon");

QString closedText()
{
    return QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz.");
}

// A closed check's table number gets the prefix "Z", so a table number must
// leave room for it.
int longestTableNo()
{
    // Example: if MASANO is 10 characters wide, table numbers may use 9, leaving room for the "Z"
    // that CloseCheck prepends.
    return RowShape::checks().width(QStringLiteral("MASANO")) - 1;
}

} // namespace

// The line store works on the system database, and the pricing helper is given that store.
TFDM::TFDM(TFSDM& sys, TerminalState& state)
    : m_sys(sys)
    , m_state(state)
    , m_store(sys.DB())
    , m_pricing(sys, state, m_store)
{
}

int TFDM::decimals() const
{
    return m_sys.options().localDecimals;
}

void TFDM::failed(const DbError& e, const QString& suffix)
{
    // Inside a unit of work the whole of it must fail.
    if (m_sys.DB().inTransaction())
        throw e;
    // Outside a transaction the error is only reported: as an error without a suffix, as
    // information with the suffix appended.
    if (suffix.isEmpty())
        m_sys.messages().ReportError(e.message());
    else
        m_sys.messages().ShowInfo(e.message() + suffix);
}

int TFDM::ShowNotice(const QString& text, bool withCancel, int fontSize, const QString& colour)
{
    Interaction* ui = m_sys.interaction();
    // With no interaction attached the notice counts as confirmed (1); otherwise 1 means
    // showNotice returned true and 2 false.
    if (!ui)
        return 1;
    Notice n;
    n.text = m_sys.messages().translate(text);
    n.withCancel = withCancel;
    // A font size of 0 selects 10.
    n.fontSize = fontSize == 0 ? 10 : fontSize;
    n.colour = colour;
    return ui->showNotice(n) ? 1 : 2;
}

// --- the check ---------------------------------------------------------------

bool TFDM::loadCheck(const QString& where, const QVariantList& params)
{
    // The caller's condition is pasted into the WHERE clause while its values travel as bound
    // parameters. MIN makes each looked-up name a single value even if several rows share its
    // code, and INDTANIM is filled only for discounts whose POSIND is non-zero.
    const QString sql =
        QStringLiteral("SELECT A.*,"
                       "(SELECT MIN(D.ADI) FROM DEPART D WHERE D.KODU=A.DEPKODU) AS DEPADI,"
                       "(SELECT MIN(G.GADI) FROM GARSON G WHERE G.GKODU=A.GARSONKODU) AS GADI,"
                       "(SELECT MIN(K.GADI) FROM GARSON K WHERE K.GKODU=A.KASIYER) AS KASADI,"
                       "(SELECT MIN(I.INDADI) FROM INDTANIM I WHERE I.INDID=A.SECINDID "
                       "AND COALESCE(I.POSIND,0)<>0) AS INDTANIM "
                       "FROM ADISYON A WHERE %1")
            .arg(where);
    const SqlResult rows = m_sys.DB().query(sql, params);
    // No match clears m_check rather than keeping the previous row.
    if (rows.isEmpty()) {
        m_check = CheckRow();
        return false;
    }
    m_check = CheckRow::fromResult(rows, 0);
    return true;
}

bool TFDM::OpenCheck(const QString& tableNo, qint64 fisCounter)
{
    // Taken before forget() clears m_check, so rereading the same check can be told from opening
    // another.
    const qint64 previous = hasCheck() ? this->fisCounter() : 0;
    forget();
    try {
        // A non-zero FISCOUNTER opens that check whether open or closed; zero looks for the open
        // check of this terminal's department at the given table.
        const bool found = fisCounter != 0
                               ? loadCheck(QStringLiteral("A.FISCOUNTER=?"), {fisCounter})
                               : loadCheck(QStringLiteral("A.DEPKODU=? AND A.MASANO=? AND ") +
                                               CheckRow::openCondition(QStringLiteral("A")),
                                           {m_state.departmentCode, tableNo});
        if (!found) {
            leftCheck();
            return false;
        }
        // Reading the same check again keeps what belongs to it.
        if (m_check.fisCounter() != previous)
            leftCheck();
        m_lines = m_store.visibleLines(m_check.fisCounter());
        return true;
    } catch (const DbError& e) {
        // On a read error nothing of the old or new check is kept.
        ReleaseCheck();
        failed(e, QStringLiteral(" : Adisyon Refresh"));
        return false;
    }
}

void TFDM::ReleaseCheck()
{
    forget();
    leftCheck();
}

void TFDM::forget()
{
    m_lines.clear();
    m_check = CheckRow();
}

void TFDM::leftCheck()
{
    // Working on another waiter's check and a happy hour started by hand both
    // belong to the check that was current.
    m_state.checkWaiterCode.clear();
    if (m_state.manualHappyHour)
        HappyHour::endManual(m_state);
}

bool TFDM::ReloadCheck()
{
    if (!hasCheck())
        return false;
    // Reopens by FISCOUNTER, so a closed check is read as well; returns false when none is
    // current.
    return OpenCheck(QString(), fisCounter());
}

void TFDM::ReloadLines()
{
    if (!hasCheck())
        return;
    try {
        m_lines = m_store.visibleLines(fisCounter());
    } catch (const DbError& e) {
        failed(e);
    }
}

bool TFDM::CreateCheck(const QString& table, int covers)
{
    // An empty table falls back to the preset table number; a refused number stops before anything
    // is released.
    const QString tableNo = table.isEmpty() ? m_state.presetTableNo : table;
    if (const auto refusal = CheckRow::tableNoRefusal(tableNo, longestTableNo())) {
        ShowNotice(*refusal);
        return false;
    }
    // The current check is let go before inserting, so a create that fails with any error but a
    // duplicate leaves no check current.
    ReleaseCheck();
    TNorvaneDB& db = m_sys.DB();
    const RowShape& shape = RowShape::checks();
    auto fit = [&shape](const char* column, const QString& text) {
        return shape.fitted(QString::fromLatin1(column), text);
    };
    static const QString insert = QStringLiteral(
        "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,ASAATI,GARSONKODU,KASIYER,"
        "YETKILIKODU,TUR,FKISINO,KISI,DIRTY,FISLI,MODANO,INDORAN,SERVISORAN,INDTOPLAM,"
        "SERVISTUTAR,STOPLAM,TOPLAM,YAZCOUNT) "
        "VALUES (?,?,?,?,?,?,?,?,'SATIS','1',?,0,1,?,?,?,0,0,0,0,0)");
    // Declared outside the try so the new FISCOUNTER can open the check once the insert succeeded.
    qint64 number = 0;
    try {
        number = Counters::NextNumber(db, QStringLiteral("ADISYON"));
        const QVariantList params = {number,
                                     fit("DEPKODU", m_state.departmentCode),
                                     tableNo,
                                     m_sys.programDate(),
                                     m_state.now(),
                                     fit("GARSONKODU", m_state.workingWaiter()),
                                     fit("KASIYER", m_state.cashierCode),
                                     fit("YETKILIKODU", m_state.cashierCode),
                                     covers,
                                     fit("MODANO", m_state.defaultRoom),
                                     m_state.standardDiscountRate,
                                     m_state.standardServiceRate};
        if (db.inTransaction()) {
            // A refused insert must not spoil the caller's transaction.
            Transaction step(db);
            db.execute(insert, params);
            step.commit();
        } else {
            db.execute(insert, params);
        }
    } catch (const DbError& e) {
        if (e.isUniqueViolation())
            return OpenCheck(tableNo); // another terminal was quicker
        failed(e);
        return false;
    }
    // A new check has no lines; its totals are all 0.
    return OpenCheck(QString(), number);
}

bool TFDM::OpenOrCreateCheck(const QString& tableNo)
{
    if (OpenCheck(tableNo))
        return true;
    return CreateCheck(tableNo);
}

void TFDM::UpdateCheck(const QVariantMap& changes)
{
    if (!hasCheck() || changes.isEmpty())
        return;
    const RowShape& shape = RowShape::checks();
    QStringList sets;
    QVariantList params;
    bool ratesChanged = false;
    // Each key is checked against the ADISYON definition before anything is written, so an unknown
    // column or FISCOUNTER throws without changing the row; the throw is not caught here.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        const QString column = it.key().toUpper();
        // Column names come from the table definition, never from a caller's text.
        if (!shape.has(column) || column == QLatin1String("FISCOUNTER"))
            throw DbError(QStringLiteral("ADISYON tablosunda değiştirilebilecek böyle bir alan "
                                         "yok: %1")
                              .arg(it.key()));
        sets << column + QStringLiteral("=?");
        // Values are fitted to the column, and the same fitted value is stored into m_check after
        // the update.
        params << shape.fitted(column, it.value());
        ratesChanged = ratesChanged || column == QLatin1String("INDORAN") ||
                       column == QLatin1String("SERVISORAN");
    }
    params << fisCounter();
    m_sys.DB().execute(
        QStringLiteral("UPDATE ADISYON SET %1 WHERE FISCOUNTER=?").arg(sets.join(QLatin1Char(','))),
        params);
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        m_check.set(it.key(), shape.fitted(it.key().toUpper(), it.value()));
    // Only a change of INDORAN or SERVISORAN recomputes the totals.
    if (ratesChanged)
        RecalcTotals();
}

void TFDM::RecalcTotals()
{
    if (!hasCheck())
        return;
    try {
        // The gross and line-discount sums come from the stored lines, not from m_lines;
        // CheckTotals combines them with the check's rates and previous service charge, given the
        // local decimals.
        const LineStore::Sums sums = m_store.sums(fisCounter());
        CheckTotals::Inputs in;
        in.grossSum = sums.gross;
        in.lineDiscountSum = sums.discounts;
        in.discountRate = m_check.amount(QStringLiteral("INDORAN"));
        in.serviceRate = m_check.amount(QStringLiteral("SERVISORAN"));
        in.previousService = m_check.amount(QStringLiteral("SERVISTUTAR"));
        const CheckTotals t = CheckTotals::compute(in, decimals());
        static const QString sql = QStringLiteral(
            "UPDATE ADISYON SET STOPLAM=?,INDTOPLAM=?,SERVISTUTAR=?,TOPLAM=? WHERE FISCOUNTER=?");
        m_sys.DB().execute(sql, {t.subtotal.toDouble(), t.lineDiscounts.toDouble(),
                                 t.serviceCharge.toDouble(), t.total.toDouble(), fisCounter()});
        // m_check mirrors the four written totals only after the update succeeded.
        m_check.set(QStringLiteral("STOPLAM"), t.subtotal.toDouble());
        m_check.set(QStringLiteral("INDTOPLAM"), t.lineDiscounts.toDouble());
        m_check.set(QStringLiteral("SERVISTUTAR"), t.serviceCharge.toDouble());
        m_check.set(QStringLiteral("TOPLAM"), t.total.toDouble());
    } catch (const DbError& e) {
        failed(e);
    }
}

bool TFDM::MergeEqualLines()
{
    ConfigStore& config = m_sys.config();
    // Merging runs only when merging is configured on and printing-and-leaving is configured off.
    // Both options default to "1", so without configuration no merge happens.
    if (config.ReadConfig(kAdisyon, QStringLiteral("Aynı Ürünleri Tek Satırda Birlestir"),
                          QStringLiteral("1")) != QLatin1String("1"))
        return false;
    if (config.ReadConfig(kAdisyon, QStringLiteral("Adisyonu Yazdırıp Masaya Bırak"),
                          QStringLiteral("1")) == QLatin1String("1"))
        return false;
    if (!hasCheck())
        return false;
    // The counters of the lines in memory are handed to the merger as the known lines.
    QSet<qint64> known;
    for (const CheckLine& l : m_lines)
        known.insert(l.counter);
    bool ok = true;
    try {
        // Where orders go to the kitchen, a line no ticket took yet stays
        // apart until one does.
        const bool dispatchOff = config.ReadConfig(QStringLiteral("Siparis"),
                                                   QStringLiteral("Siparis Cıktıları Verilsin"),
                                                   QStringLiteral("0")) != QLatin1String("1");
        LineMerger(m_sys.DB(), m_store).merge(fisCounter(), known, dispatchOff);
    } catch (const DbError& e) {
        // The merge ran as one step of its own; the operation around it goes on.
        m_sys.messages().ReportError(e.message());
        ok = false;
    }
    // Lines are reread whether or not the merge succeeded, since it may have combined or removed
    // rows.
    ReloadLines();
    return ok;
}

bool TFDM::CloseCheck()
{
    if (!hasCheck() || m_check.isClosed())
        return false;
    TNorvaneDB& db = m_sys.DB();
    // The receipt counter is kept per department, falling back to the terminal's when the check
    // has none.
    const QString department =
        m_check.departmentCode().isEmpty() ? m_state.departmentCode : m_check.departmentCode();
    const QString cashier =
        RowShape::checks().fitted(QStringLiteral("KASIYER"), m_state.cashierCode).toString();
    const QDateTime now = m_state.now();
    {
        // Claim, receipt number and FISNO write share one transaction; the claim prefixes MASANO
        // with "Z" through the dialect's concat operator, so table 12 becomes Z12.
        Transaction tx(db);
        // Claims the row only while it is open: a check is closed once, and
        // a second close uses no receipt number.
        const int claimed = db.execute(
            QStringLiteral("UPDATE ADISYON SET MASANO='Z' %1 COALESCE(MASANO,''),KASIYER=?,"
                           "YETKILIKODU=?,KSAATI=? WHERE FISCOUNTER=? AND %2")
                .arg(db.dialect().concatOperator, CheckRow::openCondition()),
            {cashier, cashier, now, fisCounter()});
        // Zero rows means another terminal closed or removed the check first; the transaction is
        // rolled back and the check reread.
        if (claimed != 1) {
            tx.rollback();
            ReloadCheck();
            return false;
        }
        // The receipt number is drawn inside the same transaction, only after the claim succeeded.
        const qint64 receipt =
            Counters::NextNumber(db, QStringLiteral("ADISYONFISNO") + department);
        db.execute(QStringLiteral("UPDATE ADISYON SET FISNO=? WHERE FISCOUNTER=?"),
                   {receipt, fisCounter()});
        tx.commit();
    }
    // A paid check takes its happy hour with it.
    if (m_state.manualHappyHour)
        HappyHour::endManual(m_state);
    // Rereads the closed row so m_check shows the Z-prefixed MASANO, FISNO and KSAATI; its result
    // is not checked.
    loadCheck(QStringLiteral("A.FISCOUNTER=?"), {fisCounter()});
    return true;
}

bool TFDM::RefuseIfClosed()
{
    // Returns true when the caller must stop: the notice has been shown and the check released.
    if (!isClosed())
        return false;
    ShowNotice(closedText());
    ReleaseCheck();
    return true;
}

void TFDM::changeMissed()
{
    // The row was not there to change: either the check was closed (or
    // removed) at another terminal, or the line itself went.
    bool open = false;
    try {
        // Reread by FISCOUNTER; a read error leaves open false and is handled like a closed check.
        open = loadCheck(QStringLiteral("A.FISCOUNTER=?"), {fisCounter()}) && !m_check.isClosed();
    } catch (const DbError& e) {
        failed(e);
    }
    if (!open) {
        ShowNotice(closedText());
        ReleaseCheck();
        return;
    }
    // Still open: the line itself changed, so only the lines are reread.
    ReloadLines();
}

// --- lines --------------------------------------------------------------------

int TFDM::findOpenLine(qint64 stokId) const
{
    // Returns the index of the first open line of that product, or -1 when none is open.
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].stokId == stokId && m_lines[i].isOpen())
            return i;
    }
    return -1;
}

Decimal TFDM::maxUnitPrice(QString* configured)
{
    const QString text = m_sys.config().ReadConfig(kAdisyon, QStringLiteral("Max Birim Fiyat"),
                                                   QStringLiteral("1000"));
    if (configured)
        *configured = text;
    // An unparsable setting falls back to 1000; the raw text is still handed back for the notice.
    return Decimal::parse(text).value_or(Decimal::fromInt(1000));
}

bool TFDM::priceAllowed(Decimal price)
{
    QString configured;
    // The absolute value is compared, so a negative price on a return is limited as well.
    if (price.abs() <= maxUnitPrice(&configured))
        return true;
    ShowNotice(QStringLiteral("Birim Fiyat Maximum Tutarı Aştı : ") + configured);
    return false;
}

std::optional<int> TFDM::insertLine(CheckLine line)
{
    line.fisCounter = fisCounter();
    // An empty result is treated like a vanished row: changeMissed rereads or releases the check.
    const std::optional<qint64> counter = m_store.insert(line);
    if (!counter) {
        changeMissed();
        return std::nullopt;
    }
    line.counter = *counter;
    m_lines.append(line);
    // The new line goes to the end of m_lines, and its index is returned.
    return int(m_lines.size()) - 1;
}

std::optional<int> TFDM::AddProductLine(qint64 stokId, Decimal quantity, int marker)
{
    if (!hasCheck() || RefuseIfClosed())
        return std::nullopt;
    try {
        // Refusals come in order: unknown product, missing exchange rate for its currency, then a
        // price over the maximum; each shows a notice and adds nothing.
        const LinePrice price = m_pricing.price(stokId);
        if (!price.found) {
            ShowNotice(QStringLiteral("Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz."));
            return std::nullopt;
        }
        if (price.rateMissing) {
            ShowNotice(CurrencyRates::missingRateText(price.product.currency));
            return std::nullopt;
        }
        if (!priceAllowed(price.unitPrice))
            return std::nullopt;
        CheckLine line;
        line.stokId = stokId;
        line.quantity = quantity;
        line.unitPrice = price.unitPrice;
        line.waiterCode = m_state.workingWaiter();
        line.marker = marker;
        line.happyHour = price.happyHour;
        line.revenueGroup = price.product.revenueGroup;
        line.productName = price.product.name;
        line.productGroup = price.product.group;
        line.priceCurrency = price.product.currency;
        return insertLine(line);
    } catch (const DbError& e) {
        failed(e);
        return std::nullopt;
    }
}

std::optional<int> TFDM::AddLine(const NewLine& wanted)
{
    if (!hasCheck() || RefuseIfClosed())
        return std::nullopt;
    try {
        // The price is rounded to the local decimals before the maximum is checked, so the check
        // sees the value that is stored.
        const Decimal price = wanted.unitPrice.rounded(decimals());
        if (!priceAllowed(price))
            return std::nullopt;
        const LineStore::Product product = m_store.product(wanted.stokId);
        CheckLine line;
        line.stokId = wanted.stokId;
        line.quantity = wanted.quantity;
        line.unitPrice = price;
        // The note is cut to the ACIKLAMA width; the warning is shown only if the line was
        // actually added.
        line.note = RowShape::lines().fitted(QStringLiteral("ACIKLAMA"), wanted.note).toString();
        line.waiterCode = m_state.workingWaiter();
        line.marker = wanted.marker;
        line.happyHour = wanted.happyHour;
        line.discountRate = wanted.discountRate;
        line.discountIds = wanted.discountIds;
        line.revenueGroup = product.revenueGroup;
        line.productName = product.name;
        line.productGroup = product.group;
        line.priceCurrency = product.currency;
        line.sent = wanted.sent;
        const std::optional<int> added = insertLine(line);
        if (added && line.note != wanted.note)
            noteWasCut();
        return added;
    } catch (const DbError& e) {
        failed(e);
        return std::nullopt;
    }
}

void TFDM::noteWasCut()
{
    // Example: with ACIKLAMA 50 wide, the notice says only the first 50 characters were saved.
    ShowNotice(QStringLiteral("Not Çok Uzun: Yalnızca İlk %1 Karakteri Kaydedildi.")
                   .arg(RowShape::lines().width(QStringLiteral("ACIKLAMA"))),
               false, 20, QStringLiteral("maroon"));
}

bool TFDM::AddToQuantity(int index, Decimal delta)
{
    // Only an open line may grow; printed or sent lines are left as they are and false is
    // returned.
    if (!validIndex(index) || RefuseIfClosed() || !m_lines[index].isOpen())
        return false;
    try {
        // The store returns the quantity now stored, which replaces the one in memory; no value
        // means the row is gone.
        const std::optional<Decimal> quantity = m_store.addToOpenQuantity(m_lines[index], delta);
        if (!quantity) {
            changeMissed();
            return false;
        }
        m_lines[index].quantity = *quantity;
        return true;
    } catch (const DbError& e) {
        failed(e);
        return false;
    }
}

bool TFDM::EditLine(int index, const LineEdit& edit)
{
    if (!validIndex(index) || RefuseIfClosed())
        return false;
    // Printed lines may only be edited while the complimentary bypass is on, and the store
    // receives the same flag.
    const bool bypass = m_state.complimentaryBypass;
    if (m_lines[index].printed && !bypass) {
        ShowNotice(QStringLiteral("Yazılmış Adisyonda Satır Değiştirilemez."));
        return false;
    }
    // Edits go to a copy; only the fields the edit carries are changed and listed as columns to
    // write, and m_lines takes the copy only after the store accepted it.
    CheckLine line = m_lines[index];
    QStringList columns;
    if (edit.quantity) {
        line.quantity = *edit.quantity;
        columns << QStringLiteral("ADET");
    }
    if (edit.unitPrice) {
        // As in AddLine, the price is rounded before the limit check; a refusal here writes
        // nothing.
        line.unitPrice = edit.unitPrice->rounded(decimals());
        if (!priceAllowed(line.unitPrice))
            return false;
        columns << QStringLiteral("BIRIMFIYAT");
    }
    bool noteCut = false;
    if (edit.note) {
        line.note = RowShape::lines().fitted(QStringLiteral("ACIKLAMA"), *edit.note).toString();
        noteCut = line.note != *edit.note;
        columns << QStringLiteral("ACIKLAMA");
    }
    if (edit.discountRate) {
        line.discountRate = *edit.discountRate;
        columns << QStringLiteral("INDORAN");
    }
    if (edit.discountIds) {
        line.discountIds =
            RowShape::lines().fitted(QStringLiteral("INDID"), *edit.discountIds).toString();
        columns << QStringLiteral("INDID");
    }
    try {
        if (!m_store.update(line, columns, bypass)) {
            changeMissed();
            return false;
        }
        m_lines[index] = line;
        if (noteCut)
            noteWasCut();
        return true;
    } catch (const DbError& e) {
        failed(e);
        return false;
    }
}

bool TFDM::DeleteLine(int index)
{
    if (!validIndex(index) || RefuseIfClosed())
        return false;
    // Printed or sent lines cannot be deleted.
    if (!m_lines[index].isOpen()) {
        ShowNotice(orderedLineText());
        return false;
    }
    try {
        if (!m_store.remove(m_lines[index])) {
            // After changeMissed, a line with this counter still in memory means the row exists
            // but could not be removed, so the ordered-line notice is shown; if the check was
            // released the list is empty and nothing more is shown.
            const qint64 counter = m_lines[index].counter;
            changeMissed();
            for (const CheckLine& l : std::as_const(m_lines)) {
                if (l.counter == counter) {
                    ShowNotice(orderedLineText());
                    break;
                }
            }
            return false;
        }
    } catch (const DbError& e) {
        failed(e);
        return false;
    }
    m_lines.removeAt(index);
    // Totals are recomputed after a delete only when configured (default "0") and while
    // m_dispatchRunning is false.
    if (!m_dispatchRunning &&
        m_sys.config().ReadConfig(kAdisyon, QStringLiteral("Her Satırdan Sonra Toplamı Hesapla"),
                                  QStringLiteral("0")) != QLatin1String("0"))
        RecalcTotals();
    return true;
}

// --- happy hour and display ---------------------------------------------------

void TFDM::StartManualHappyHour()
{
    if (!hasCheck())
        return;
    // The notice text, size and colour come from HappyHour, which is told whether the check
    // already has lines.
    const Notice n = HappyHour::startManual(m_state, lineCount() > 0);
    ShowNotice(n.text, false, n.fontSize, n.colour);
}

void TFDM::EndManualHappyHour()
{
    HappyHour::endManual(m_state);
}

QVariantMap TFDM::checkMap() const
{
    // The map is built with the terminal's USD and EUR rates and the local decimals, for the
    // derived totals.
    return m_check.toMap(m_state.usdRate, m_state.euroRate, decimals());
}

QList<QVariantMap> TFDM::lineMaps() const
{
    QList<QVariantMap> maps;
    maps.reserve(m_lines.size());
    // One map per line, in the order of m_lines.
    for (const CheckLine& l : m_lines)
        maps << l.toMap();
    return maps;
}

} // namespace kavro
