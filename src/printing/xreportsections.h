#pragma once

#include "data/decimal.h"
#include "printing/xreportfigures.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kavro {

class TFSDM;

// The sections of the X report text, each appended to the report's lines
// from the figures already added up and from reads of its own. A section
// whose read is optional (the payment kinds, revenue groups, raw materials
// and waiters) stops short when that read fails; any other failing read
// throws DbError and stops the report.
class XReportSections
{
public:
    // The checks a report covers: a condition on ADISYON and its values.
    struct Selection
    {
        QString where;
        QVariantList params;
    };

    XReportSections(TFSDM& system, XReportFigures& figures, QStringList& lines);

    // A section switch of the "X Raporu" settings.
    bool on(const QString& key, const char* defaultValue = "1") const;

    void head(const QDateTime& now, const QString& title);
    void salesAnalysis();
    // Payments into current accounts on the programme date and the cash
    // they add to the till; fills the figures' account cash.
    void accounts();
    void kindAnalyses(const Selection& sel);
    void discountAndService();
    void checkKinds();
    void products(const Selection& sel);
    void revenueGroups(const Selection& sel);
    void rawMaterials(const Selection& sel);
    void waiters(const Selection& sel);
    // Bills of every kind but sales by customer, and the closing banner;
    // fills the figures' staff list total.
    void staffList(const Selection& sel);

    void add(const QString& line) { m_lines << line; }

private:
    // One "%-15S%14.2N" line per row of (label, amount); false when the read
    // failed and the section was cut short.
    bool amountLines(const QString& sql, const QVariantList& params, bool optional);
    Decimal share(Decimal part, Decimal whole) const;
    void rule() { add(QString(31, QLatin1Char('-'))); }

    TFSDM& m_system;
    XReportFigures& m_figures;
    QStringList& m_lines;
};

} // namespace kavro
