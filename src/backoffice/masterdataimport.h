#pragma once

#include "backoffice/masterdatacatalogue.h"
#include "backoffice/masterrowrules.h"
#include "data/textcodec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavro {

class TFSDM;
class CsvTable;

struct MasterImportReport
{
    struct Refusal
    {
        int line = 0; // 0: the file as a whole
        QString reason;
    };

    QString table;
    TextEncoding encoding = TextEncoding::Utf8;
    QChar separator = QLatin1Char(',');
    bool dryRun = false;
    bool written = false;
    int inserted = 0; // on a dry run: rows that would be added
    int updated = 0;  // on a dry run: rows that match a stored row
    int unchanged = 0;
    QList<Refusal> refusals;

    bool ok() const { return refusals.isEmpty(); }
    // The report as a person reads it, one line each.
    QStringList lines() const;
};

// Reads a CSV file into one master-data table. Every row is checked before
// anything is written: its cells against the column types, its key against
// the stored rows and the other rows of the file, and the rules of the
// table. One refused row and nothing is written. Otherwise the whole file is
// written through the dataset (bound values, a LOG row for each change) in
// one transaction. A row that names a stored row by its id or its key
// changes the columns the file carries; any other row is added.
class MasterDataImport
{
public:
    MasterDataImport(TFSDM& system, const MasterTable& table);

    // Throws UserRefusal when the user lacks the right to change the table.
    MasterImportReport run(const QByteArray& file, bool dryRun);

private:
    struct Plan
    {
        int line = 0;
        int stored = -1;            // index into m_stored; -1 for a new row
        MasterRowRules::Row values; // the file's columns only
    };
    struct Header
    {
        int record = -1;     // index of the header record
        QStringList columns; // per cell: a column name, or empty for a cell to ignore
    };

    Header findHeader(const CsvTable& csv, MasterImportReport& report) const;
    void loadStored();
    QString keyOf(const MasterRowRules::Row& row) const;
    QString idText(const QVariant& id) const;
    bool planRow(const Header& header, const MasterRowRules& rules, int line,
                 const QStringList& cells, Plan& plan, QStringList& reasons);
    void checkUniqueKeys(QHash<int, QStringList>& reasons) const;
    void write(MasterImportReport& report);

    TFSDM& m_system;
    const MasterTable& m_table;
    QList<MasterRowRules::Row> m_stored;
    QHash<QString, int> m_storedById;
    QMultiHash<QString, int> m_storedByKey;
    QList<Plan> m_plans;
};

} // namespace kavro
