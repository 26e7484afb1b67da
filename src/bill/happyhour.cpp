/*
 * Reads the happy-hour switch and rules of the terminal's department and prices with them. lookup
 * reads the product's HHOUR rows in HHOURID order and turns the stored times into QTime through
 * timeOf. It returns the first row that holdsAt the terminal's time, or the first row at all while
 * the manual happy hour is on. apply then gives the happy price. startManual and endManual change
 * only flags in TerminalState, which lookup reads.
 */
#include "bill/happyhour.h"

#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"

namespace kavro {

HappyHour::HappyHour(TFSDM& sys, TerminalState& state)
    : m_sys(sys)
    , m_state(state)
{
}

bool HappyHour::activeForDepartment()
{
    // The switch is read under the department's code, so each department turns it on by itself;
    // any value other than "1" counts as off.
    return m_sys.config().ReadConfig(QStringLiteral("Urun"),
                                     m_state.departmentCode +
                                         QStringLiteral(" Nolu Departmanda Happy Hour Uygula"),
                                     QStringLiteral("0")) == QLatin1String("1");
}

std::optional<QTime> HappyHour::timeOf(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return std::nullopt;
    switch (stored.metaType().id()) {
    case QMetaType::QDateTime:
        return stored.toDateTime().time();
    case QMetaType::QTime:
        return stored.toTime();
    default:
        break;
    }
    QString text = stored.toString().trimmed();
    // "1899-12-30 17:00:00" or "1899-12-30T17:00:00": the date part means nothing.
    if (text.size() > 10 && text[4] == QLatin1Char('-'))
        text = text.mid(11);
    for (const char* format : {"HH:mm:ss", "HH:mm", "H:mm"}) {
        // left(8) drops anything after the seconds; the shorter formats are tried after the full
        // one.
        const QTime t = QTime::fromString(text.left(8), QString::fromLatin1(format));
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

bool HappyHour::holdsAt(const Rule& rule, const QDateTime& now)
{
    if (!rule.start || !rule.end)
        return false;
    // dayOfWeek gives Monday 1 to Sunday 7; % 7 + 1 makes Sunday "1", Monday "2" and Saturday "7",
    // as GUNLER counts.
    const QString weekday = QString::number(now.date().dayOfWeek() % 7 + 1);
    if (!rule.days.contains(weekday))
        return false;
    // Whole seconds: a stored 19:00 still holds at 19:00:00.
    const int at = QTime(0, 0).secsTo(now.time());
    const int from = QTime(0, 0).secsTo(*rule.start);
    const int to = QTime(0, 0).secsTo(*rule.end);
    return from <= at && at <= to;
}

Decimal HappyHour::apply(const Rule& rule, Decimal price)
{
    // HFIYAT wins over HORAN: HORAN 80 on a price of 50 gives 40, and both 0 keep the card price.
    if (!rule.price.isZero())
        return rule.price;
    if (!rule.percent.isZero())
        return rule.percent * price / Decimal::fromInt(100);
    return price;
}

std::optional<HappyHour::Rule> HappyHour::lookup(qint64 stokId)
{
    static const QString sql =
        QStringLiteral("SELECT HFIYAT,HORAN,HBASSAAT,HBITSAAT,GUNLER FROM HHOUR "
                       "WHERE STOKID=? AND DEPART=? ORDER BY HHOURID");
    SqlResult rows;
    try {
        rows = m_sys.DB().query(sql, {stokId, m_state.departmentCode});
    } catch (const DbError& e) {
        // Inside a transaction the error goes on to the caller, so its unit of work fails. Outside
        // one it is reported and the product gets no happy price.
        if (m_sys.DB().inTransaction())
            throw;
        m_sys.messages().ReportError(e.message());
        return std::nullopt;
    }
    const QDateTime now = m_state.now();
    for (int i = 0; i < rows.size(); ++i) {
        Rule r;
        r.price = Decimal::fromDouble(rows.value(i, 0).toDouble());
        r.percent = Decimal::fromDouble(rows.value(i, 1).toDouble());
        r.start = timeOf(rows.value(i, 2));
        r.end = timeOf(rows.value(i, 3));
        r.days = rows.value(i, 4).toString();
        if (m_state.manualHappyHour || holdsAt(r, now))
            return r;
    }
    return std::nullopt;
}

Notice HappyHour::startManual(TerminalState& state, bool checkHasLines)
{
    Notice n;
    n.fontSize = 20;
    // Only an empty check starts it; otherwise the notice only says whether it already runs.
    if (!checkHasLines) {
        state.manualHappyHour = true;
        n.text = QStringLiteral("Bu Adisyon için Happy Hour Uygulaması Başlatıldı.....");
        n.colour = QStringLiteral("maroon");
    } else if (state.manualHappyHour) {
        n.text = QStringLiteral("Happy Hour Uygulamasi Bu Adisyon İçin Devrede...");
        n.colour = QStringLiteral("blue");
    } else {
        n.text = QStringLiteral("Happy Hour Uygulamasını Adisyon Boş İken Başlatabilirsiniz...");
        n.colour = QStringLiteral("black");
    }
    return n;
}

void HappyHour::endManual(TerminalState& state)
{
    state.manualHappyHour = false;
    state.happyHourLabelVisible = false;
}

} // namespace kavro
