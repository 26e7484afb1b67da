#include "data/codematch.h"

namespace kavro {

CodeMatch::Condition CodeMatch::candidates(const QString& column, const QString& value)
{
    // Folding keeps the length of every code we meet, so equal length is a
    // safe first cut for both engines.
    return {QStringLiteral("LENGTH(%1) = ?").arg(column), {int(value.size())}};
}

bool CodeMatch::same(const QString& a, const QString& b)
{
    return fold(a) == fold(b);
}

} // namespace kavro
