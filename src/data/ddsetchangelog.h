#pragma once

#include "data/ddsetfield.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace kavro {

class TNorvaneDB;

// The change log of the datasets: one LOG row per insert, change and delete,
// with every field's value (old and new for a change), so a deleted row can
// be put back. Secret columns and blobs are never written.
class DDSetChangeLog
{
public:
    struct Entry
    {
        QString operation; // EKLE, YENILE, SIL
        QString table;
        QString recordNo; // the first field's value
        QString summary;  // DEGISIKLIK
        QString content;  // ICERIK1: one line per field, each ended by "\r"
    };

    // Nothing when no field's text changed.
    static std::optional<Entry> forEdit(const QList<DDSetField>& fields, const QVariantList& before,
                                        const QVariantList& after, const QString& table);
    static Entry forInsert(const QList<DDSetField>& fields, const QVariantList& row,
                           const QString& table);
    static Entry forDelete(const QList<DDSetField>& fields, const QVariantList& row,
                           const QString& table);

    // Writes the LOG row for `userCode`; throws DbError.
    static void write(TNorvaneDB& db, const Entry& entry, const QString& userCode);

    static constexpr int kLabelWidth = 12;
    static constexpr int kSummaryLimit = 100;
    static constexpr int kLineLimit = 1000; // longer lines are left out
};

} // namespace kavro
