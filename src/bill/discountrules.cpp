/*
 * Derives the discounts of the current check's lines from the INDTANIM rules and keeps the check's
 * manual rule choice in ADISYON.SECINDID. ApplyAutomatic first holds the open check row, all in
 * one transaction. It then clears every line's discount, builds the payer's Profile and refreshes
 * each line's revenue group from STOK. For each group, discountFor picks and combines the fitting
 * rules and writeGroup stores them. Afterwards an automatic discount clears a manual choice, while
 * with no automatic discount the chosen rule's rate goes to the groups it names. ChooseManual and
 * RemoveManual only write SECINDID, through setManual.
 */
#include "bill/discountrules.h"

#include "bill/checkmodule.h"
#include "bill/checkrow.h"
#include "bill/rowshape.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sqltext.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "data/userrefusal.h"

#include <QDateTime>

namespace kavro {

namespace {

// The check's value occurs anywhere inside the rule's list column; the
// value's own wildcard characters count as themselves.
QString within(const QString& value)
{
    // For example, a department "B_1" is searched as "%B_1%" with the underscore escaped, so it
    // matches only a literal underscore inside the rule's list.
    return QLatin1Char('%') + sqltext::LikeEscaped(value) + QLatin1Char('%');
}

// A blank stay field is searched as filler() rather than as "%%", which would match any non-empty
// list; a rule with a NULL or empty list matches either way.
QString orFiller(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? DiscountRules::filler() : text;
}

// The rules that fit a check profile and a revenue group: the priority rules
// first (lowest ONCELIGI, then the highest rate), then the cumulative ones
// (highest rate first). A rule without a priority counts as cumulative; the
// rule number settles ties, so both engines give the same text of rules.
QString fittingRules(const SqlDialect& d)
{
    // Each clause takes one parameter, and discountFor binds them in this order: department,
    // MISGRUBU guest group, REZGRUBU reservation group, ACENTA, KAYNAK. Reordering here needs the
    // same change there.
    auto list = [](const char* column) {
        return QStringLiteral(" AND (%1 IS NULL OR %1='' OR %1 LIKE ? ESCAPE '\\')")
            .arg(QLatin1String(column));
    };
    // Dates and times bound the window only when set. GELISS 0 or NULL fits any stay count;
    // otherwise the count must equal GELISS or reach MINGELISS. URUNGRUBU has no empty allowance,
    // so a rule without product groups never fits. Priorities 2, 1 and 0 come out as 1, 2, then 0.
    return QStringLiteral("SELECT INDID,COALESCE(INDORAN,0),COALESCE(ONCELIGI,0) FROM INDTANIM "
                          "WHERE (BASTARIH IS NULL OR BASTARIH<=?) "
                          "AND (SONTARIH IS NULL OR SONTARIH>=?) "
                          "AND (SAAT1 IS NULL OR %1<=?) AND (SAAT2 IS NULL OR %2>=?)")
               .arg(d.timeOf(QStringLiteral("SAAT1")), d.timeOf(QStringLiteral("SAAT2"))) +
           list("DEPART") + list("MISGRUBU") + list("REZGRUBU") + list("ACENTA") + list("KAYNAK") +
           QStringLiteral(" AND (GELISS IS NULL OR GELISS=0 OR GELISS=? OR ?>=MINGELISS) "
                          "AND URUNGRUBU LIKE ? ESCAPE '\\' "
                          "ORDER BY CASE WHEN COALESCE(ONCELIGI,0)=0 THEN 1 ELSE 0 END,"
                          "COALESCE(ONCELIGI,0),COALESCE(INDORAN,0) DESC,INDID");
}

} // namespace

DiscountRules::DiscountRules(TFSDM& sys, TFDM& bill)
    : m_sys(sys)
    , m_bill(bill)
    , m_db(sys.DB())
{
}

// Passes the rate through 15 significant digits so binary tails drop: 0.1+0.2, held as
// 0.30000000000000004, comes back as 0.3.
double DiscountRules::stored(double rate)
{
    return QString::number(rate, 'g', 15).toDouble();
}

// Returns a fraction, not a percent; each cumulative rate compounds on what the earlier ones left,
// then the priority rate on that. Priority 10 with cumulative 10 and 20 gives c = 0.28 and 1 −
// 0.9×0.72 = 0.352.
double DiscountRules::combine(double priorityPercent, const QList<double>& cumulativePercents)
{
    const double p = priorityPercent / 100.0;
    double c = 0;
    for (double percent : cumulativePercents)
        c = 1.0 - (100.0 - percent) * (1.0 - c) / 100.0;
    return stored(1.0 - (1.0 - p) * (1.0 - c));
}

DiscountRules::Profile DiscountRules::profileFor(const PaymentPayer& payer)
{
    const CheckRow& check = m_bill.check();
    Profile profile;
    profile.date = RowShape::toDate(check.value(QStringLiteral("TARIH")));
    profile.time = RowShape::toDateTime(check.value(QStringLiteral("ASAATI")))
                       .time()
                       .toString(QStringLiteral("HH:mm:ss"));
    profile.department = check.departmentCode();

    QString kind = payer.tur;
    if (kind.isEmpty())
        kind = payer.kind == PaymentPayer::Kind::Account ? QStringLiteral("PERSONEL")
                                                         : QStringLiteral("SATIS");
    // Only SATIS reads a stay; every other kind, IKRAM included, takes the account branch below.
    if (kind == QLatin1String("SATIS")) {
        const SqlResult stay =
            m_db.query(QStringLiteral("SELECT EK2,ACENTA,GRUP,CCTYPE,RGUEST FROM CIN WHERE KNO=?"),
                       {payer.stay});
        // With no CIN row the stay fields keep their Profile defaults. Otherwise EK2 is the
        // source, GRUP the reservation group, CCTYPE the guest group and RGUEST the stay count
        // matched against GELISS.
        if (!stay.isEmpty()) {
            profile.source = orFiller(stay.value(0, 0));
            profile.agency = orFiller(stay.value(0, 1));
            profile.reservationGroup = orFiller(stay.value(0, 2));
            profile.guestGroup = orFiller(stay.value(0, 3));
            profile.stays = stay.value(0, 4).toInt();
        }
        return profile;
    }
    // An account has no stay: complimentary checks form the reservation
    // group "IKRAM", every other kind "PERSONEL".
    const bool known =
        m_db.scalar(QStringLiteral("SELECT 1 FROM CARI WHERE CARIID=?"), {payer.accountId})
            .isValid();
    // An invalid scalar is taken as no such account, leaving every stay field at its default.
    if (known) {
        const QString none = QStringLiteral("XXX");
        profile.source = profile.agency = profile.guestGroup = none;
        profile.reservationGroup =
            kind == QLatin1String("IKRAM") ? QStringLiteral("IKRAM") : QStringLiteral("PERSONEL");
    }
    return profile;
}

DiscountRules::GroupDiscount DiscountRules::discountFor(const Profile& profile,
                                                        const QString& group)
{
    GroupDiscount out;
    out.group = group;
    if (group.isEmpty())
        return out; // a rule must name the group: a line without one gets nothing
    // Date and time are each bound twice, for both ends of the window, and the stay count twice,
    // for GELISS and MINGELISS.
    const SqlResult rules = m_db.query(
        fittingRules(m_db.dialect()),
        {profile.date, profile.date, profile.time, profile.time, within(profile.department),
         within(profile.guestGroup), within(profile.reservationGroup), within(profile.agency),
         within(profile.source), profile.stays, profile.stays, within(group)});
    double priority = 0;
    // ids always starts with the priority slot, "#" alone when no priority rule fits: cumulative
    // rules 12 and 15 read "#12#15#", and with priority rule 7 "7#12#15#".
    QString priorityId = QStringLiteral("#");
    QList<double> cumulative;
    QString cumulativeIds;
    bool priorityTaken = false;
    for (int row = 0; row < rules.size(); ++row) {
        const QString id = QString::number(rules.value(row, 0).toLongLong());
        const double percent = rules.value(row, 1).toDouble();
        if (rules.value(row, 2).toLongLong() != 0) {
            // Rows come ordered, so the kept priority rule has the lowest ONCELIGI, then the
            // highest rate, then the lowest INDID.
            if (!priorityTaken) {
                priority = percent;
                priorityId = id + QLatin1Char('#');
                priorityTaken = true;
            }
            continue;
        }
        cumulative << percent;
        cumulativeIds += id + QLatin1Char('#');
    }
    // A group that fits no rule gets 0 here, and ApplyAutomatic then writes nothing for it.
    out.rate = combine(priority, cumulative);
    out.ids = priorityId + cumulativeIds;
    return out;
}

std::optional<qint64> DiscountRules::lockOpenCheck()
{
    // The check row is written before any line: two terminals looking up a
    // payer for one check take their turns instead of each holding the row
    // shared and waiting for the other's lines.
    const int open = m_db.execute(QStringLiteral("UPDATE ADISYON SET SECINDID=COALESCE(SECINDID,0) "
                                                 "WHERE FISCOUNTER=? AND %1")
                                      .arg(CheckRow::openCondition()),
                                  {m_bill.fisCounter()});
    if (open != 1)
        return std::nullopt;
    // The update above turned a NULL SECINDID into 0, so 0 reads as no manual rule chosen.
    return m_db
        .scalar(QStringLiteral("SELECT SECINDID FROM ADISYON WHERE FISCOUNTER=?"),
                {m_bill.fisCounter()})
        .toLongLong();
}

void DiscountRules::writeGroup(const QString& group, double rate, const QString& ids)
{
    // Happy-hour lines (HHOUR non-zero) never take a rule discount; every other line of the group
    // gets the same rate and ids.
    m_db.execute(
        QStringLiteral("UPDATE ADSSATIR SET INDID=?,INDORAN=? WHERE FISCOUNTER=? "
                       "AND COALESCE(HHOUR,0)=0 AND GGRUP=?"),
        {RowShape::lines().fitted(QStringLiteral("INDID"), ids), rate, m_bill.fisCounter(), group});
}

DiscountRules::Applied DiscountRules::ApplyAutomatic(const PaymentPayer& payer)
{
    Applied out;
    if (!m_bill.hasCheck())
        return out;
    const qint64 fis = m_bill.fisCounter();
    bool open = false;
    try {
        Transaction tx(m_db);
        const std::optional<qint64> chosen = lockOpenCheck();
        open = chosen.has_value();
        if (open) {
            // Discounts are derived: every lookup builds them from nothing.
            m_db.execute(
                QStringLiteral("UPDATE ADSSATIR SET INDID='',INDORAN=0 WHERE FISCOUNTER=?"), {fis});
            const Profile profile = profileFor(payer);
            // A line whose STOKID has no STOK row gets a NULL group, which the GGRUP<>'' test
            // below skips.
            m_db.execute(QStringLiteral("UPDATE ADSSATIR SET GGRUP=(SELECT S.GGRUP FROM STOK S "
                                        "WHERE S.STOKID=ADSSATIR.STOKID) WHERE FISCOUNTER=?"),
                         {fis});
            QStringList groups;
            for (const QVariantList& row :
                 m_db.query(QStringLiteral("SELECT DISTINCT GGRUP FROM ADSSATIR "
                                           "WHERE FISCOUNTER=? AND GGRUP<>'' ORDER BY GGRUP"),
                            {fis})
                     .rows())
                groups << row.value(0).toString();
            for (const QString& group : std::as_const(groups)) {
                const GroupDiscount d = discountFor(profile, group);
                if (d.rate == 0)
                    continue;
                writeGroup(group, d.rate, d.ids);
                out.groups << d;
            }
            m_bill.RecalcTotals();
            out.automatic = !m_bill.check().amount(QStringLiteral("INDTOPLAM")).isZero();
            // An automatic discount overrides a chosen manual rule: SECINDID goes back to 0 in
            // this transaction, and the notice follows the commit.
            if (out.automatic && *chosen != 0) {
                m_bill.UpdateCheck({{QStringLiteral("SECINDID"), 0}});
                out.manualDropped = true;
            } else if (!out.automatic && *chosen != 0) {
                const SqlResult rule =
                    m_db.query(QStringLiteral("SELECT URUNGRUBU,COALESCE(INDORAN,0) FROM INDTANIM "
                                              "WHERE INDID=?"),
                               {*chosen});
                // A rule deleted since it was chosen gives no groups and rate 0, so no line is
                // written. The rate is INDORAN/100, a fraction like combine's.
                const QString ruleGroups = rule.isEmpty() ? QString() : rule.value(0, 0).toString();
                const double rate = rule.isEmpty() ? 0 : stored(rule.value(0, 1).toDouble() / 100);
                const QString ids = QString::number(*chosen) + QLatin1Char('#');
                for (const QString& group : std::as_const(groups)) {
                    // A case-sensitive substring test on the rule's URUNGRUBU text.
                    if (ruleGroups.contains(group))
                        writeGroup(group, rate, ids);
                }
                m_bill.RecalcTotals();
                // True whenever the rule exists, even when it names none of the check's groups.
                out.manualApplied = !rule.isEmpty();
            }
            tx.commit();
        }
    } catch (...) {
        // Nothing was written: the bill module shows the check as stored.
        m_bill.ReloadCheck();
        throw;
    }
    // The closed check is refused only after the transaction ended uncommitted, with the check
    // reloaded as now stored.
    if (!open) {
        m_bill.ReloadCheck();
        throw UserRefusal(closedCheckText());
    }
    m_bill.ReloadLines();
    if (out.manualDropped)
        m_bill.ShowNotice(manualOverriddenText());
    return out;
}

QList<DiscountRules::ManualRule> DiscountRules::manualRules()
{
    QList<ManualRule> out;
    try {
        for (const QVariantList& row :
             m_db.query(QStringLiteral("SELECT INDID,INDADI FROM INDTANIM "
                                       "WHERE COALESCE(POSIND,0)<>0 ORDER BY INDID"))
                 .rows())
            out << ManualRule{row.value(0).toLongLong(), row.value(1).toString()};
    } catch (const DbError& e) {
        // Reported rather than thrown, so a caller cannot tell a failed read from having no manual
        // rules.
        m_sys.messages().ReportError(e.message());
    }
    return out;
}

std::optional<DiscountRules::ManualRule> DiscountRules::manualRuleNamed(const QString& name)
{
    const QList<ManualRule> rules = manualRules();
    // An exact name wins: with "Staff" and "STAFF" both defined, "STAFF" finds the second, and
    // "staff" finds the one with the lower INDID.
    for (const ManualRule& r : rules) {
        if (r.name == name)
            return r;
    }
    for (const ManualRule& r : rules) {
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return r;
    }
    return std::nullopt;
}

bool DiscountRules::setManual(const QString& assignments, const QVariantList& values)
{
    // Only an open check takes a choice; one closed meanwhile is refused.
    QVariantList params = values;
    // The check counter goes last, for the WHERE FISCOUNTER=? after the caller's placeholders.
    params << m_bill.fisCounter();
    const int changed =
        m_db.execute(QStringLiteral("UPDATE ADISYON SET %1 WHERE FISCOUNTER=? AND %2")
                         .arg(assignments, CheckRow::openCondition()),
                     params);
    // Reloaded whatever the outcome, before RefuseIfClosed is asked, so both see the row as stored
    // now.
    m_bill.ReloadCheck();
    if (changed == 1)
        return true;
    m_bill.RefuseIfClosed();
    return false;
}

bool DiscountRules::ChooseManual(qint64 ruleId, const QString& reason)
{
    if (!m_bill.hasCheck() || m_bill.RefuseIfClosed())
        return false;
    if (reason.trimmed().size() < minimumReasonLength()) {
        m_bill.ShowNotice(reasonTooShortText(), false, 20, QStringLiteral("maroon"));
        return false;
    }
    try {
        const SqlResult rule = m_db.query(QStringLiteral("SELECT INDADI FROM INDTANIM "
                                                         "WHERE INDID=? AND COALESCE(POSIND,0)<>0"),
                                          {ruleId});
        // Only a rule still marked POSIND can be chosen; the lines keep their rates until the next
        // ApplyAutomatic reads SECINDID.
        if (rule.isEmpty() ||
            !setManual(QStringLiteral("SECINDID=?,INDSEBEP=?"),
                       {ruleId, RowShape::checks().fitted(QStringLiteral("INDSEBEP"), reason)}))
            return false;
        m_bill.ShowNotice(rule.text(0, QStringLiteral("INDADI")) + chosenSuffix(), false, 20,
                          QStringLiteral("maroon"));
        return true;
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return false;
    }
}

bool DiscountRules::RemoveManual()
{
    if (!m_bill.hasCheck() || m_bill.RefuseIfClosed())
        return false;
    try {
        // Only SECINDID is cleared; the rates the rule gave stay on the lines until the next
        // ApplyAutomatic rebuilds them.
        if (!setManual(QStringLiteral("SECINDID=0"), {}))
            return false;
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return false;
    }
    m_bill.ShowNotice(removedText(), false, 20, QStringLiteral("maroon"));
    return true;
}

} // namespace kavro
