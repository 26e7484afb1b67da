/*
 * Spells whole numbers and lira-kuruş amounts in Turkish words joined without blanks. A number is
 * split into three-digit groups from the right, and groupWords spells each group before its scale
 * word is added. AmountInWords spells the whole part and the kuruş separately, around "TL-" and
 * "KR".
 */
#include "printing/amountinwords.h"

#include <cmath>

namespace kavro {

namespace {

const char16_t* const kUnits[] = {u"",    u"Bir",  u"İki",  u"Üç",    u"Dört",
                                  u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t* const kTens[] = {u"",     u"On",     u"Yirmi",  u"Otuz",   u"Kırk",
                                 u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};

// Spells 0 to 999. For example, 125 gives Yüz, Yirmi and Beş, so "YüzYirmiBeş".
QString groupWords(int group)
{
    const int hundreds = group / 100;
    const int tens = group / 10 % 10;
    const int units = group % 10;
    QString out;
    if (hundreds == 1)
        out += QStringLiteral("Yüz");
    else if (hundreds >= 2)
        out += QString::fromUtf16(kUnits[hundreds]) + QStringLiteral("Yüz");
    out += QString::fromUtf16(kTens[tens]);
    out += QString::fromUtf16(kUnits[units]);
    return out;
}

} // namespace

QString NumberInWords(qint64 number)
{
    if (number <= 0)
        return {};
    // Fifteen digits: trillions, billions, millions, thousands, units.
    number %= 1'000'000'000'000'000LL;
    static const char16_t* const kScale[] = {u"", u"Bin", u"Milyon", u"Milyar", u"Trilyon"};
    QString out;
    // Example: 2001 gives group 1 at i=0 ("Bir") and group 2 at i=1 ("İkiBin"), which prepend to
    // "İkiBinBir". Groups of zero are skipped.
    for (int i = 0; i < 5 && number > 0; ++i, number /= 1000) {
        const int group = int(number % 1000);
        if (group == 0)
            continue;
        // "Bin", never "BirBin".
        const QString words = (i == 1 && group == 1) ? QString() : groupWords(group);
        out.prepend(words + QString::fromUtf16(kScale[i]));
    }
    return out;
}

QString AmountInWords(double amount)
{
    if (!std::isfinite(amount))
        return NumberInWords(0) + QStringLiteral("TL-KR");
    double whole = std::trunc(amount);
    // The kuruş are the fraction in hundredths, ties to even (0.125 → 12).
    double cents = std::nearbyint((amount - whole) * 100.0);
    // For example, 1.999 gives 100 kuruş, which carries into the whole part as "İkiTL-KR".
    if (cents >= 100) {
        whole += 1;
        cents = 0;
    }
    // Values at or above 9.2e18 would overflow qint64, so they are spelled as zero. Negative parts
    // also come out without words.
    const auto clamp = [](double v) { return v >= 9.2e18 ? qint64(0) : qint64(v); };
    return NumberInWords(clamp(whole)) + QStringLiteral("TL-") + NumberInWords(clamp(cents)) +
           QStringLiteral("KR");
}

} // namespace kavro
