#pragma once

#include "bill/checkmodule.h"
#include "data/decimal.h"

#include <QList>
#include <QString>

#include <functional>

namespace kavro {

class TFDM;
class TFSDM;
struct TerminalState;

// A priced choice a waiter adds to a line ("Ek"): table OZELLIK.
struct LineExtra
{
    qint64 id = 0; // OZELLIKID; 0 for a note typed in the dialog
    QString name;
    Decimal price; // added to (or taken from) the unit price
    QString code;
};

// The operations by which a waiter builds a check, each on the current check
// of the bill module and on its selected line. Every refusal is a notice; a
// guarded operation asks the waiter group's right first and does nothing
// when it is refused. Totals are recalculated after every change, so what is
// stored and shown always adds up.
class LineOperations
{
public:
    using RightCheck = std::function<bool(const QString& action)>;

    LineOperations(TFSDM& sys, TerminalState& state, TFDM& bill);
    // How a guarded operation asks for its right (none: always allowed).
    void setRightCheck(RightCheck rights) { m_rights = std::move(rights); }

    // The line the buttons act on: an index into the visible lines, -1 when
    // there is none.
    int selected() const;
    bool select(int index);
    // After the line list changed (a check opened, a line deleted).
    void lineListChanged();

    // A tap on a product. Without a current check the waiter's own check is
    // used (the open check whose table number is the waiter code, or a new
    // one). A line that is neither printed nor sent grows; otherwise a new
    // line is added.
    // `quantity`: what was typed on the quantity keypad before the tap.
    bool AddProduct(qint64 stokId, Decimal quantity = Decimal::fromInt(1));
    // Set when the tapped product has extras and "Urunun Ek Ozelliklerini
    // Goster" is on: the screen then opens the extras dialog for the line.
    bool extrasDialogRequested() const { return m_extrasRequested; }
    void clearExtrasRequest() { m_extrasRequested = false; }

    bool Increase();
    bool Decrease();
    // Deletes a line that is neither printed nor sent; a printed or sent one
    // (also one on a ticket still waiting for its printer) is taken back by
    // a return ("&İptal") or wastage ("&Zayii"). Right "SATIR IADE IPTAL".
    bool DeleteOrReturn();
    // "Satır Sil": a line neither printed nor sent goes without a right; any
    // other goes through the return dialog and its right.
    bool DeleteLine();
    // A unit price typed into the line grid where the department lets prices
    // be typed by hand, read the way the grid shows numbers ("1.500" is
    // fifteen hundred, "1.200,50", "12,5"); a form that could mean two things
    // ("12.5", "1,500") is refused with a message. A printed line keeps its
    // price; the ceiling of unit prices holds.
    bool TypeUnitPrice(int index, const QString& text);
    // "İkram Et": the line's price becomes 0, printed or not; a printed line
    // needs the right of a return and is logged as one. Of a product with
    // returns only what is left is given away.
    bool Complimentary();
    // The same within the department's happy-hour hours, for unprinted lines
    // (a printed line is refused before anything is asked).
    bool HappyHourComplimentary();
    // "Vazgeç": every line neither printed nor sent goes, after a question;
    // an empty check goes too. The check is released afterwards. Right
    // "CEKTE VAZGEC".
    bool Discard();
    // The manual happy hour of the check. Right "HAPPY HOUR".
    bool ManualHappyHour();

    // The extras dialog "Ek" on the selected line.
    QList<LineExtra> extras();
    // "Ekle" / "Çıkar" with the extra of that name; a name the product has no
    // extra for is a note at no charge.
    bool AddExtra(const QString& name);
    bool RemoveExtra(const QString& name);
    // "Sıfırla": the notes go; the unit price keeps what the extras added.
    bool ResetExtras();

    static QString ownCheckText(const QString& waiterCode)
    {
        return QStringLiteral("Masa Seçilmedi: Ürün Garsonun Kendi Adisyonuna (%1) Yazıldı.")
            .arg(waiterCode);
    }
    static QString discardQuestion(int lines)
    {
        return QStringLiteral("Yazılmamış %1 Satır Silinecek. Emin misiniz ?").arg(lines);
    }
    static QString complimentaryQuestion()
    {
        return QStringLiteral("Bu ürünün fiyatı sıfırlanacaktır, Emin misiniz ? ");
    }

private:
    bool hasLine() const;
    bool returnLine(int index);
    // How much of the line a return or a complimentary may take: `wanted`,
    // but never more than the check still holds of the product at that price.
    // Nothing (with the refusal shown) when nothing is left.
    std::optional<Decimal> takeable(const CheckLine& line, Decimal wanted);
    // Two lines in one unit of work (a return and its wastage); the index of
    // the first, nothing when neither was written.
    std::optional<int> addPair(const TFDM::NewLine& first, const TFDM::NewLine* second);
    void logLineChange(const QString& operation, const CheckLine& line, Decimal quantity);
    static QString nothingLeftText(const CheckLine& line);
    bool changeExtra(const QString& name, int sign);
    bool extrasAllowed();
    LineExtra extraNamed(const QString& name);
    bool makeComplimentary(const QString& note, bool evenPrinted);
    bool right(const QString& action) { return !m_rights || m_rights(action); }

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    RightCheck m_rights;
    int m_selected = -1;
    bool m_extrasRequested = false;
};

} // namespace kavro
