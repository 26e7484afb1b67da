#pragma once

#include "data/decimal.h"
#include "forms/stdformmodel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace kavro {

class TFSDM;

// "Adisyon Listesi": the checks of the outlet, read-only, from one of three
// sources, and the lines of the check chosen. The day's checks live in
// ADISYON until the Z report moves them into FISARSIV, so the widest source
// reads both tables; it is built here from the tables themselves, so the
// list works on a database whose views of the two were never made.
class CheckArchiveList
{
public:
    enum class Source {
        OpenOnly,     // "Sadece Açık": every closed check ("Z…") left out
        OpenAndDay,   // "Açık+Günlük": everything in ADISYON
        DayAndArchive // "Günlük+Arşiv": ADISYON and FISARSIV
    };

    struct Line
    {
        qint64 stockId = 0;
        QString productName; // STOKADI
        QString note;        // ACIKLAMA
        Decimal quantity;
        Decimal unitPrice;
        Decimal amount;     // TUTAR as stored
        Decimal listAmount; // TTUTAR: unit price × quantity
    };

    explicit CheckArchiveList(TFSDM& system);

    // The same rules on a model a window owns.

    CheckArchiveList(TFSDM& system, StdFormModel& model);

    static QString caption() { return QStringLiteral("Adisyon Listesi"); }
    static QString formName() { return QStringLiteral("FAdisyonListesi"); }
    static QStringList sourceCaptions();
    static StdFormDefinition definition(Source source);
    // The table expression of a source's checks (a plain table or a union).
    static QString checksOf(Source source);

    StdFormModel& form() { return m_form; }
    // After the model opened: the list is never written.
    void opened();
    Source source() const { return m_source; }
    // Opens the list on the first source, as the form starts.
    bool open();
    // Switches the list to another source, keeping the person's filters.
    bool setSource(Source source);

    // The lines of the list's current check, comment lines left out.
    QList<Line> lines();
    // The sum of the lines' TUTAR.
    static Decimal total(const QList<Line>& lines);
    // "Toplam : 1.234,50" as the detail shows it.
    static QString totalText(const Decimal& total);

private:
    void attach();
    QString linesOf() const;

    TFSDM& m_system;
    Source m_source = Source::OpenOnly;
    std::unique_ptr<StdFormModel> m_own;
    StdFormModel& m_form;
};

} // namespace kavro
