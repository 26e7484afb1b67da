/*
 * Computes list footer figures with single-value SQL: a row count, or the difference of two column
 * sums formatted as a balance. Table and column names are checked against a plain identifier
 * pattern before they are spliced into the SQL text. The condition is spliced in verbatim, and its
 * values travel separately in params. The public methods catch DbError, show it through the
 * Messenger and return 0 in place of a result.
 */
#include "data/tableaggregates.h"

#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/sqlrunner.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace kavro {

namespace {

// Letters, digits and underscores, not starting with a digit: CARI_HAR passes, while "A B" and
// "1X" fail.
bool plainName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

void requirePlain(const QString& name)
{
    if (!plainName(name))
        throw DbError(QStringLiteral("Geçersiz tablo ya da alan adı: %1").arg(name));
}

} // namespace

TableAggregates::TableAggregates(TNorvaneDB& db, Messenger& messages)
    : m_db(db)
    , m_messages(messages)
{
}

int TableAggregates::CountRows(const QString& table, const QString& condition,
                               const QVariantList& params)
{
    // requirePlain sits inside the try, so a bad table name also ends in the message and a count
    // of 0.
    try {
        requirePlain(table);
        return m_db
            .scalar(QStringLiteral("SELECT COUNT(*) AS KAYITSAYISI FROM %1 %2")
                        .arg(m_db.dialect().id(table), condition),
                    params)
            .toInt();
    } catch (const DbError& e) {
        m_messages.ShowInfo(QStringLiteral("Kayıt sayısı hesaplanamadı. ") + e.message());
    }
    return 0;
}

double TableAggregates::sum(const QString& table, const QString& column, const QString& condition,
                            const QVariantList& params)
{
    // This check runs before the name checks, so an empty column gives 0 without touching the
    // database. The table is quoted via the dialect, but the column is used as written.
    if (column.isEmpty())
        return 0.0;
    requirePlain(table);
    requirePlain(column);
    return m_db
        .scalar(QStringLiteral("SELECT SUM(%1) AS TUTAR FROM %2 %3")
                    .arg(column, m_db.dialect().id(table), condition),
                params)
        .toDouble();
}

double TableAggregates::SumDifference(const QString& table, const QString& debitColumn,
                                      const QString& creditColumn, const QString& condition,
                                      const QVariantList& params)
{
    // If either sum throws, neither value is used; the message is shown and the whole difference
    // becomes 0.
    try {
        return sum(table, debitColumn, condition, params) -
               sum(table, creditColumn, condition, params);
    } catch (const DbError& e) {
        m_messages.ShowInfo(m_messages.translate(SqlRunner::queryFailedPrefix()) +
                            QStringLiteral(" : ") + e.message());
    }
    return 0.0;
}

QString TableAggregates::balanceText(double balance)
{
    // The sign picks the mark and the absolute value is written in Turkish format: -1234.5 gives
    // "1.234,50 (A)", and 0 gives "0,00 ".
    const QString mark = balance > 0   ? QStringLiteral(" (B)")
                         : balance < 0 ? QStringLiteral(" (A)")
                                       : QStringLiteral(" ");
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(std::fabs(balance), 'f', 2) + mark;
}

QString TableAggregates::BalanceText(const QString& table, const QString& debitColumn,
                                     const QString& creditColumn, const QString& condition,
                                     const QVariantList& params)
{
    return balanceText(SumDifference(table, debitColumn, creditColumn, condition, params));
}

} // namespace kavro
