#pragma once

#include "bill/checkline.h"
#include "bill/checkrow.h"
#include "bill/linepricing.h"
#include "bill/linestore.h"
#include "data/decimal.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kavro {

class DbError;
class TFSDM;
struct TerminalState;

// The bill module: the one current check of the terminal and its visible
// lines (comment lines are hidden from the list, yet counted in the totals
// and kept). Everything the terminal does to a check goes through here.
//
// Errors: outside a transaction a database failure goes to ReportError and
// the operation answers "no"; inside a transaction (payment, transfer …) it
// is thrown, so that the unit of work fails as a whole. CloseCheck and
// UpdateCheck always throw. Refusals are red notices.
//
// Cost: a product tap on a check of any length is a few statements — the
// product card, the insert (or the quantity update) and, from the caller,
// RecalcTotals (one sum, one update). The lines are read only when a check
// is opened or after a merge.
class TFDM
{
public:
    TFDM(TFSDM& sys, TerminalState& state);

    // --- the current check -------------------------------------------------
    bool hasCheck() const { return m_check.isValid(); }
    const CheckRow& check() const { return m_check; }
    qint64 fisCounter() const { return m_check.fisCounter(); }
    bool isClosed() const { return hasCheck() && m_check.isClosed(); }
    // Visible lines, in the order entered.
    const QList<CheckLine>& lines() const { return m_lines; }
    int lineCount() const { return int(m_lines.size()); } // "Kalem : "

    // Finds the check with `fisCounter` (when not 0) or the open check of the
    // current department on `tableNo`, and makes it current. False when no
    // row matched (the terminal then has no current check).
    bool OpenCheck(const QString& tableNo, qint64 fisCounter = 0);
    // The terminal no longer works on the check: it goes back to the waiter
    // who logged in, and a happy hour started by hand for the check ends.
    void ReleaseCheck();
    // Reads the current check and its lines again.
    bool ReloadCheck();
    void ReloadLines();

    // A new check on `tableNo` with the defaults of a new check: number from
    // the counter "ADISYON", the programme date, the terminal's time, waiter,
    // cashier, kind "SATIS", the default room and the department's standard
    // rates. When another terminal opened a check on the same table a moment
    // earlier, that check becomes current instead: a table has one open
    // check. False (with a notice) when the table number does not fit.
    bool CreateCheck(const QString& tableNo, int covers = 1);
    // The table tap: the table's open check, or a new one.
    bool OpenOrCreateCheck(const QString& tableNo);

    // Writes columns of the check row (names of ADISYON; others are
    // refused). A new discount or service rate recalculates the totals.
    // Throws DbError.
    void UpdateCheck(const QVariantMap& changes);

    // Totals from the lines in the database, exact, stored rounded so that
    // TOPLAM = STOPLAM − ALTINDIRIM − INDTOPLAM + SERVISTUTAR holds exactly.
    void RecalcTotals();
    // Folds equal lines, when "Aynı Ürünleri Tek Satırda Birlestir" is on and
    // "Adisyonu Yazdırıp Masaya Bırak" is off. True when it ran and worked.
    bool MergeEqualLines();
    // Marks the current check closed: a conditional update that must find
    // it open, then the department's next receipt number. False when the
    // check was closed already (nothing changes, no number is used). Throws
    // DbError when the database fails.
    bool CloseCheck();

    // The refusal for operations on a closed check: shows "Kapanmış Çekte
    // Değişiklik Yapılamaz." and releases it. True when it refused.
    bool RefuseIfClosed();

    // --- lines -------------------------------------------------------------
    // The first line of the product that is neither printed nor sent (-1 for
    // none): the line a product tap or an increase may add to.
    int findOpenLine(qint64 stokId) const;

    // A new line of the product at its priced unit price (card price, happy
    // hour, department price, rate). Index of the new line, or nothing when
    // refused (unknown product, price above the ceiling, closed check): a
    // refused line is never written.
    std::optional<int> AddProductLine(qint64 stokId, Decimal quantity = Decimal::fromInt(1),
                                      int marker = 0);

    // A new line at a given unit price (returns, wastage, a printed line
    // increased by adding a new one). The price passes the ceiling.
    struct NewLine
    {
        qint64 stokId = 0;
        Decimal quantity = Decimal::fromInt(1);
        Decimal unitPrice;
        QString note;
        int marker = 0;
        bool happyHour = false;
        // A return carries the discount of the line it takes back, so that
        // it cancels what was charged.
        Decimal discountRate;
        QString discountIds;
        // Nothing for the kitchen to prepare (a complimentary pair that
        // only moves money): the line is written as sent.
        bool sent = false;
    };
    std::optional<int> AddLine(const NewLine& line);

    // Adds `delta` to the quantity of a line that is neither printed nor
    // sent. False, with nothing changed and nothing shown, when the line is
    // printed or sent (also by another terminal a moment ago): the caller
    // then adds a new line.
    bool AddToQuantity(int index, Decimal delta);

    // Changes a line. A printed line refuses ("Yazılmış Adisyonda Satır
    // Değiştirilemez.") unless the complimentary operation lifted the guard;
    // a new unit price passes the ceiling. A note longer than its column is
    // cut at a whole character and the waiter is told.
    struct LineEdit
    {
        std::optional<Decimal> quantity;
        std::optional<Decimal> unitPrice;
        std::optional<QString> note;
        std::optional<Decimal> discountRate;
        std::optional<QString> discountIds;
    };
    bool EditLine(int index, const LineEdit& edit);

    // Deletes a line that is neither printed nor sent. A line printed or
    // sent meanwhile (another terminal sent the check a moment ago) stays,
    // and the waiter is told that what was ordered is taken back by a
    // return. With "Her Satırdan Sonra Toplamı Hesapla" on and no order
    // dispatch running, the totals follow at once.
    bool DeleteLine(int index);
    static QString orderedLineText()
    {
        return QStringLiteral("Siparişi Verilmiş Silinemez, -  Giriniz ");
    }

    // --- happy hour, dispatch, notices ------------------------------------
    // The manual happy hour of the check page, with its message. It holds
    // for the current check only.
    void StartManualHappyHour();
    void EndManualHappyHour();

    // The order dispatch marks itself running; deleting lines then leaves the
    // totals alone.
    void setDispatchRunning(bool running) { m_dispatchRunning = running; }
    bool dispatchRunning() const { return m_dispatchRunning; }

    // The terminal's modal message: 1 for OK, 2 for cancel. Size 0 means 10.
    int ShowNotice(const QString& text, bool withCancel = false, int fontSize = 20,
                   const QString& colour = QStringLiteral("red"));

    // The check and its lines with every column and derived field.
    QVariantMap checkMap() const;
    QList<QVariantMap> lineMaps() const;

    LinePricing& pricing() { return m_pricing; }
    LineStore& store() { return m_store; }
    int decimals() const;
    // The ceiling of unit prices ("Adisyon"/"Max Birim Fiyat").
    Decimal maxUnitPrice(QString* configured = nullptr);

private:
    // Drops the current check without leaving it (it is read again next).
    void forget();
    void leftCheck();
    // Tells the waiter that a note was longer than its column.
    void noteWasCut();
    bool loadCheck(const QString& where, const QVariantList& params);
    bool priceAllowed(Decimal price);
    std::optional<int> insertLine(CheckLine line);
    // After a change found no row: tells a closed check from a vanished line.
    void changeMissed();
    void failed(const DbError& e, const QString& suffix = QString());
    bool validIndex(int index) const { return index >= 0 && index < m_lines.size(); }

    TFSDM& m_sys;
    TerminalState& m_state;
    LineStore m_store;
    LinePricing m_pricing;
    CheckRow m_check;
    QList<CheckLine> m_lines;
    bool m_dispatchRunning = false;
};

} // namespace kavro
