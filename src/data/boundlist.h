#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace kavro {

// Lists of row ids bound into `IN (?,?,…)`: every value stays a bound
// parameter, and a long list is cut into statements that keep well inside
// every engine's limit of bound values.
class BoundList
{
public:
    static constexpr qsizetype kChunk = 400;

    // `n` copies of `one` joined by commas: "?,?,?" or "(?,?),(?,?)".
    static QString marks(qsizetype n, const QString& one = QStringLiteral("?"));

    // Calls `run` once per chunk of `ids` with the marks of the chunk and
    // the parameters: `leading`, then the chunk's ids.
    static void forEachChunk(const QList<qint64>& ids, const QVariantList& leading,
                             const std::function<void(const QString&, const QVariantList&)>& run);
};

} // namespace kavro
