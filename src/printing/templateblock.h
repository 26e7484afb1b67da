#pragma once

#include "printing/templatefield.h"

#include <QStringList>
#include <QVector>

namespace kavro {

class TemplateRun;

// The expansion of one block line: a row per detail record, group and
// subgroup breaks with their totals, the separator, the grand total line,
// the reserved empty lines and the "Listelenen" trailer. The rows go in
// front of the block line, which stays behind them as one blank line.
class TemplateBlock
{
public:
    // `index` is the block line's position; it is left on that line.
    TemplateBlock(TemplateRun& run, QStringList& lines, int& index);
    void expand();

private:
    struct Sums
    {
        QVector<double> row, subgroup, group, grand;
        void resize(int n)
        {
            row.fill(0, n);
            subgroup.fill(0, n);
            group.fill(0, n);
            grand.fill(0, n);
        }
    };

    void prepare();
    QString fillRecord();
    QString fieldValue(const BlockField& field, int m);
    void insert(const QString& line);
    void insertSplit(const QString& line, int prefix, int maxSecond = -1);
    void groupBreak(const QString& newKey);
    void subgroupBreak(bool header, bool footer);
    QString totalsLine(const QVector<double>& sums, bool euroToo, bool marks) const;
    int totalDecimals(const BlockField& field) const;
    QString bold(const QString& line) const;
    bool detailAtEnd() const;
    int templateLength() const { return int(m_text.size()); }
    static QString debitCredit(double value);

    TemplateRun& m_run;
    QStringList& m_lines;
    int& m_i;

    QString m_text; // the block line with "{" and "}" blanked
    int m_reserved = 0;
    int m_splitAt = -1; // where "é" stands in the template, if anywhere
    QList<BlockField> m_fields;
    Sums m_sums;

    int m_blockCount = 0;
    int m_groupCount = 0;
    int m_subgroupCount = 0;
    QString m_prevGroup;
    QString m_prevSubgroup;
    QString m_curSubgroup;
    bool m_groupsUsed = false;
    bool m_subgroupsUsed = false;
    bool m_errorAsked = false;
    bool m_lastNumeric = false;
    bool m_lastMoney = false;

    // Read once per block
    bool m_trialBalance = false;
    bool m_boldRows = false;
    QString m_boldOn, m_boldOff;
    bool m_blankPrinted = false;
    int m_fontColumn = -1;
    int m_printedColumn = -1;
    int m_codeColumn = -1;
    QVector<int> m_columns; // per field: detail column, -1 not found
};

} // namespace kavro
