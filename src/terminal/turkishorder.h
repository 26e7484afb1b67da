#pragma once

#include <QString>

namespace kavro {

// The order in which names are listed on the touch screen: the Turkish
// alphabet (C before Ç, I before İ, O before Ö …), without regard to case.
// The engines each sort by their own collation (SQLite by bytes, PostgreSQL
// by the server's locale, which may even skip blanks), so menus are ordered
// here to look the same on every engine.
class TurkishOrder
{
public:
    // Negative, zero or positive, as QString::compare.
    static int compare(const QString& a, const QString& b);
    static bool less(const QString& a, const QString& b) { return compare(a, b) < 0; }
};

} // namespace kavro
