#pragma once

#include "data/decimal.h"
#include "data/interaction.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace kavro {

class TFSDM;
struct TerminalState;

// The happy-hour rules of a department (table HHOUR): a fixed price or a
// per cent of the card price for a product, on some weekdays between two
// times of day. The terminal's clock decides, so that a training session or
// a test with a fixed time (kavro-cli --now) prices as it would at that time.
class HappyHour
{
public:
    struct Rule
    {
        Decimal price;   // HFIYAT: wins when not 0
        Decimal percent; // HORAN: per cent of the card price when HFIYAT is 0
        std::optional<QTime> start, end;
        QString days; // GUNLER: "1" Sunday … "7" Saturday
    };

    HappyHour(TFSDM& sys, TerminalState& state);

    // Whether the current department applies happy hours at all.
    bool activeForDepartment();
    // The first rule of the product in the current department that holds
    // now (any rule when the manual happy hour is on). Query failures are
    // reported and count as no rule.
    std::optional<Rule> lookup(qint64 stokId);

    // Both ends of the window count; a window that ends before it starts
    // (22:00–02:00) never holds, as the day's start and end are compared.
    static bool holdsAt(const Rule& rule, const QDateTime& now);
    static Decimal apply(const Rule& rule, Decimal price);
    // A time of day from a stored date-time, a time or their text forms.
    static std::optional<QTime> timeOf(const QVariant& stored);

    // The manual happy hour of the check page: it can only be started while
    // the check has no line. Returns the notice to show.
    static Notice startManual(TerminalState& state, bool checkHasLines);
    // Payment and start-up end it.
    static void endManual(TerminalState& state);

    static QString labelText() { return QStringLiteral("Happy Hour Devrede"); }

private:
    TFSDM& m_sys;
    TerminalState& m_state;
};

} // namespace kavro
