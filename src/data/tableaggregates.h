#pragma once

#include <QString>
#include <QVariantList>

namespace kavro {

class Messenger;
class TNorvaneDB;

// Footer figures of lists: row counts and debit/credit balances of a table
// under a condition. The table and column names come from code and are
// checked to be plain names; the condition is SQL text from code with its
// values bound.
class TableAggregates
{
public:
    TableAggregates(TNorvaneDB& db, Messenger& messages);

    int CountRows(const QString& table, const QString& condition = {},
                  const QVariantList& params = {});
    // SUM(debit) − SUM(credit); an empty column name counts 0.
    double SumDifference(const QString& table, const QString& debitColumn,
                         const QString& creditColumn, const QString& condition = {},
                         const QVariantList& params = {});
    // The absolute balance with thousands separators and 2 decimals, then
    // " (B)" for a debit balance, " (A)" for a credit one, " " for none.
    QString BalanceText(const QString& table, const QString& debitColumn,
                        const QString& creditColumn, const QString& condition = {},
                        const QVariantList& params = {});
    static QString balanceText(double balance);

private:
    double sum(const QString& table, const QString& column, const QString& condition,
               const QVariantList& params);

    TNorvaneDB& m_db;
    Messenger& m_messages;
};

} // namespace kavro
