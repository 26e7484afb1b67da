/*
 * Produces the one-time secrets of a demo outlet: keypad codes drawn from the system random source
 * and filtered through isGuessable, and a password of three hyphen-joined groups.
 */
#include "backoffice/demosecrets.h"

#include <QRandomGenerator>

namespace kavro {

bool DemoSecrets::isGuessable(const QString& code)
{
    // Any length other than four counts as guessable, so keypadCodes keeps only four-digit codes.
    if (code.size() != 4)
        return true;
    bool same = true;
    bool up = true;
    bool down = true;
    // A flag survives only if every step between neighbouring digits matches it: 7777 keeps same,
    // 3456 keeps up, 8765 keeps down.
    for (int i = 1; i < code.size(); ++i) {
        const int step = code.at(i).digitValue() - code.at(i - 1).digitValue();
        same = same && step == 0;
        up = up && step == 1;
        down = down && step == -1;
    }
    const int asNumber = code.toInt();
    // 1987 is refused as a year; 2100 is not.
    const bool year = asNumber >= 1900 && asNumber <= 2099;
    return same || up || down || year;
}

QStringList DemoSecrets::keypadCodes(int count)
{
    QRandomGenerator* random = QRandomGenerator::system();
    QStringList codes;
    // A count of zero or less returns an empty list at once.
    while (codes.size() < count) {
        const QString code =
            QStringLiteral("%1").arg(random->bounded(10000), 4, 10, QLatin1Char('0'));
        if (!isGuessable(code) && !codes.contains(code))
            codes << code;
    }
    return codes;
}

QString DemoSecrets::password()
{
    static const QString alphabet =
        QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QRandomGenerator* random = QRandomGenerator::system();
    QString out;
    for (int group = 0; group < 3; ++group) {
        if (group > 0)
            out += QLatin1Char('-');
        for (int i = 0; i < 4; ++i)
            out += alphabet.at(int(random->bounded(quint32(alphabet.size()))));
    }
    return out;
}

} // namespace kavro
