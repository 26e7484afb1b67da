#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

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

    // Sorts `items` by the name `nameOf` gives, stably. Each name is turned
    // into its weights once, not at every comparison: a department's three
    // hundred tables are sorted at every login.
    template <typename T, typename NameOf>
    static void sort(QList<T>& items, NameOf nameOf)
    {
        QList<std::pair<QByteArray, qsizetype>> keys;
        keys.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            keys.emplaceBack(sortKey(nameOf(items[i])), i);
        std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
            if (a.first != b.first)
                return a.first < b.first;
            return nameOf(items[a.second]).compare(nameOf(items[b.second])) < 0;
        });
        QList<T> sorted;
        sorted.reserve(items.size());
        for (const auto& key : std::as_const(keys))
            sorted << std::move(items[key.second]);
        items = std::move(sorted);
    }

    // The weights of a name as bytes that compare as `compare` does, but for
    // names that differ only in case.
    static QByteArray sortKey(const QString& name);
};

} // namespace kavro
