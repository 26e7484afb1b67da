/*
 * Builds placeholder text for IN lists and splits id lists into chunks. Each chunk is run with the
 * caller's leading parameters followed by that chunk's ids.
 */
#include "data/boundlist.h"

#include <QStringList>

namespace kavro {

QString BoundList::marks(qsizetype n, const QString& one)
{
    QStringList list;
    list.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        list << one;
    return list.join(QLatin1Char(','));
}

void BoundList::forEachChunk(const QList<qint64>& ids, const QVariantList& leading,
                             const std::function<void(const QString&, const QVariantList&)>& run)
{
    // With 1000 ids the chunks hold 400, 400 and 200 ids, so run is called three times; an empty
    // list never calls run.
    for (qsizetype from = 0; from < ids.size(); from += kChunk) {
        const QList<qint64> part = ids.mid(from, kChunk);
        QVariantList params = leading;
        for (qint64 id : part)
            params << id;
        run(marks(part.size()), params);
    }
}

} // namespace kavro
