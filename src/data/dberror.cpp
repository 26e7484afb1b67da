#include "data/dberror.h"

namespace kavro {

QString DbError::lostConnectionText(const QString& detail)
{
    QString text = QStringLiteral("Veritabanı bağlantısı koptu. Son işlem yapılamadı; bağlantı "
                                  "geri gelince yeniden deneyin.");
    const QString why = detail.simplified();
    if (!why.isEmpty())
        text += QStringLiteral(" (") + why + QLatin1Char(')');
    return text;
}

bool DbError::isUniqueViolation() const
{
    // PostgreSQL: SQLSTATE 23505. SQLite: extended codes 2067 (UNIQUE) and
    // 1555 (PRIMARY KEY); older drivers report only 19 with the text.
    if (m_nativeCode == QLatin1String("23505") || m_nativeCode == QLatin1String("2067") ||
        m_nativeCode == QLatin1String("1555"))
        return true;
    return m_message.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
           m_message.contains(QLatin1String("duplicate key"), Qt::CaseInsensitive);
}

} // namespace kavro
