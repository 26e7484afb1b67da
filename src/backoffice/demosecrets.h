#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

// The secrets of a fresh demo outlet. They are shown once to whoever builds
// the outlet and kept only as hashes, so they are random rather than the same
// well-known values on every demo installation.
class DemoSecrets
{
public:
    // `count` distinct four-digit keypad codes, none of the kind people guess
    // first: one digit repeated, a run such as 1234 or 9876, or a year.
    static QStringList keypadCodes(int count);
    static bool isGuessable(const QString& code);
    // A password of three groups of four letters and digits ("Xk7f-Qm3p-Zw9a"),
    // without the characters that are easily misread (0/O, 1/l/I).
    static QString password();
};

} // namespace kavro
