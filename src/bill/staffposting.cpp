#include "bill/staffposting.h"

namespace kavro {

QString StaffPosting::upperLimitText(Decimal total, Decimal upper)
{
    return QStringLiteral("Folyo Üst Sınırı Geçildi : ") + total.toShortString() +
           QLatin1Char('>') + upper.toShortString();
}

QString StaffPosting::missingQuestion(Decimal missing)
{
    return QStringLiteral("Ödenmez Limiti ") + missing.toShortString() +
           QStringLiteral(" Kadar Eksik ; Hepsi Folyoya İşlensin mi ?");
}

StaffPosting::Decision StaffPosting::decide(const Figures& f)
{
    Decision d;
    // Wastage is the outlet's own loss: it all goes to the staff folio and
    // no account is debited or measured against its limit.
    if (f.wastage) {
        d.route = {false, true, true};
        return d;
    }
    const Decimal accountTotal = f.payable + f.balance;
    if (f.accountOnly) {
        // Products staff do not pay are not posted at all in this mode.
        if (!f.negative && accountTotal > f.limit) {
            d.outcome = Outcome::Refuse;
            d.text = limitPassedText();
            return d;
        }
        d.route = {true, false, false};
        return d;
    }
    if (f.negative) {
        d.route = {true, false, true};
        return d;
    }
    const Decimal folioTotal = f.folio + f.free;
    if (folioTotal > f.upperLimit) {
        d.outcome = Outcome::Refuse;
        d.text = upperLimitText(folioTotal, f.upperLimit);
        return d;
    }
    if (accountTotal <= f.limit) {
        d.route = {true, false, true};
        return d;
    }
    const Decimal everything = f.folio + f.payable + f.free;
    if (everything > f.upperLimit) {
        d.outcome = Outcome::Refuse;
        d.text = upperLimitText(everything, f.upperLimit);
        return d;
    }
    const Decimal missing = f.balance <= f.limit ? accountTotal - f.limit : f.payable;
    d.outcome = Outcome::Ask;
    d.route = allToFolio();
    d.text = missingQuestion(missing);
    return d;
}

} // namespace kavro
