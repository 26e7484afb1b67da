#pragma once

#include "bill/paymentpayer.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace kavro {

class TFDM;
class TFSDM;
class TNorvaneDB;

// The discount rules of INDTANIM on the current check.
//
// Automatic: each time the payment desk has found who pays, every line
// loses its discount and each revenue group of the check gets the rules that
// fit the check and the payer — the best priority rule (lowest ONCELIGI, of
// those the highest rate) combined with every cumulative rule (ONCELIGI 0,
// highest rate first). Lines priced by happy hour never get a rule discount.
// A hand-picked rule (SECINDID) counts only when no automatic rule applies;
// otherwise it is dropped and the waiter told.
//
// Manual: the rules marked POSIND may be chosen with a written reason
// ("İndirim Tanımları"); the desk then looks the payer up again, which
// applies the choice. The caller checks the right "INDIRIM SEC" first.
class DiscountRules
{
public:
    // What the automatic selection knows of a check and its payer. A value
    // the payer does not have is the filler, which no rule names, so a rule
    // that restricts that column misses.
    struct Profile
    {
        QDate date;
        QString time; // the check's opening time, "HH:mm:ss"
        QString department;
        int stays = 0;
        QString agency = filler();
        QString source = filler();
        QString guestGroup = filler();
        QString reservationGroup = filler();
    };

    // One group's discount: the combined rate as a fraction and the rules
    // applied, each followed by "#".
    struct GroupDiscount
    {
        QString group;
        double rate = 0;
        QString ids;
    };

    struct Applied
    {
        QList<GroupDiscount> groups; // groups with a rate other than 0
        bool automatic = false;      // a rule discount stands on the check
        bool manualDropped = false;  // a hand-picked rule gave way to it
        bool manualApplied = false;  // the hand-picked rule was applied
    };

    struct ManualRule
    {
        qint64 id = 0;
        QString name;
    };

    DiscountRules(TFSDM& sys, TFDM& bill);

    // Applies the automatic discounts (or the hand-picked rule) to the
    // current check for `payer`, in one transaction, with the totals after
    // it; then tells the waiter when a hand-picked rule gave way. Throws
    // DbError when the database fails and UserRefusal when the check was
    // closed meanwhile; nothing is written then.
    Applied ApplyAutomatic(const PaymentPayer& payer);

    // The rules a waiter may pick by hand, as the tiles show them.
    QList<ManualRule> manualRules();
    // The manual rule whose name is `name` (exactly, else without regard to
    // letter case).
    std::optional<ManualRule> manualRuleNamed(const QString& name);
    // "İndirimi Seç": the rule `ruleId` with `reason` on the current check.
    // A reason shorter than six characters is refused with a notice and
    // nothing is stored. False when refused.
    bool ChooseManual(qint64 ruleId, const QString& reason);
    // "İndirimi Sil": the check keeps no hand-picked rule.
    bool RemoveManual();

    // The combined rate of one priority rule (its rate in per cent, 0 for
    // none) and cumulative rules in the order given, each rate in per cent;
    // written with 15 significant digits, as it is stored.
    static double combine(double priorityPercent, const QList<double>& cumulativePercents);
    static double stored(double rate);
    static QString filler() { return QStringLiteral("ZZZZZZZZZZ"); }
    static int minimumReasonLength() { return 6; }

    static QString manualOverriddenText()
    {
        return QStringLiteral("Manual İndirim Uygulanmaz Rezervasyondan Gelen Kullanılacak...");
    }
    static QString reasonTooShortText()
    {
        return QStringLiteral("İndirim Sebebini Yazınız \rLütfen En Az 6 Harf Giriniz");
    }
    static QString chosenSuffix() { return QStringLiteral(" Seçilmiştir "); }
    static QString removedText()
    {
        return QStringLiteral("Adisyonda Önceden Seçilmiş Olan İndirim Silinmiştir");
    }
    static QString closedCheckText() { return QStringLiteral("Kapanmış Çekte Ödeme Alınamaz."); }

    // The profile the automatic selection uses for the current check and
    // `payer`. Throws DbError.
    Profile profileFor(const PaymentPayer& payer);
    // The discount of revenue group `group` under `profile`. Throws DbError.
    GroupDiscount discountFor(const Profile& profile, const QString& group);

private:
    // Whether the check is still open, holding its row for writing until
    // the transaction ends; its SECINDID when it is.
    std::optional<qint64> lockOpenCheck();
    // Writes the hand-picked rule's columns (`assignments`, SQL from this
    // class) on the check while it is open. False, with the refusal shown,
    // when it was closed meanwhile.
    bool setManual(const QString& assignments, const QVariantList& values);
    void writeGroup(const QString& group, double rate, const QString& ids);

    TFSDM& m_sys;
    TFDM& m_bill;
    TNorvaneDB& m_db;
};

} // namespace kavro
