#include "terminal/turkishorder.h"

namespace kavro {

namespace {

// Letters in alphabet order, upper case; the Latin letters Turkish does not
// use (Q, W, X) stand where the Latin alphabet has them.
const QString kAlphabet = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");

QChar turkishUpper(QChar c)
{
    if (c == QLatin1Char('i'))
        return QChar(0x0130); // İ
    if (c == QChar(0x0131))   // ı
        return QLatin1Char('I');
    return c.toUpper();
}

// Blanks, digits and signs first (by code), then the alphabet, then any
// other letter (by code).
int slowWeight(QChar c)
{
    const QChar upper = turkishUpper(c);
    const int letter = int(kAlphabet.indexOf(upper));
    if (letter >= 0)
        return 0x10000 + letter;
    if (upper.isLetter())
        return 0x20000 + upper.unicode();
    return upper.unicode();
}

// Lists are sorted on every login: the weights of the plain ASCII
// characters, which table numbers and most names consist of, are looked up.
struct AsciiWeights
{
    int w[128];
    AsciiWeights()
    {
        for (int c = 0; c < 128; ++c)
            w[c] = slowWeight(QChar(c));
    }
};

int weight(QChar c)
{
    static const AsciiWeights ascii;
    return c.unicode() < 128 ? ascii.w[c.unicode()] : slowWeight(c);
}

} // namespace

int TurkishOrder::compare(const QString& a, const QString& b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int wa = weight(a[i]);
        const int wb = weight(b[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Equal but for case: a stable, total order all the same.
    return a.compare(b);
}

QByteArray TurkishOrder::sortKey(const QString& name)
{
    // Three bytes a character, most significant first: byte order is weight
    // order, and a name that is the start of another sorts first.
    QByteArray key;
    key.reserve(name.size() * 3);
    for (const QChar c : name) {
        const int w = weight(c);
        key.append(char((w >> 16) & 0xff)).append(char((w >> 8) & 0xff)).append(char(w & 0xff));
    }
    return key;
}

} // namespace kavro
