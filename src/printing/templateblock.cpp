/*
 * Expands one block line of a template into printed rows, one per detail record, while keeping
 * per-field sums at row, subgroup, group and grand level. The object holds references to the run,
 * the shared line list and the current index. Every insert goes in at that index and then advances
 * it, so all output lands in front of the block line. expand sets the order: it reads the reserved
 * row count, calls prepare for columns and print options, and fills each record through fillRecord
 * and fieldValue, which start breaks as keys change. It then closes the last subgroup and group
 * and writes the separator, grand totals, reserved blank lines and the count trailer.
 */
#include "printing/templateblock.h"

#include "printing/printercodes.h"
#include "printing/templateenvironment.h"
#include "printing/templaterun.h"

namespace kavro {

namespace tf = templateformat;

namespace {

// Templates, matched against the run's upper-cased name, whose numeric data fields add to the
// grand and group sums only on rows where the KODU value has three characters; on these templates
// row and subgroup sums are never fed by data fields.
const QStringList& trialBalanceTemplates()
{
    static const QStringList names = {
        QStringLiteral("FMIZAN.LST"),  QStringLiteral("FMIZAN0.LST"),
        QStringLiteral("FMIZAN1.LST"), QStringLiteral("FMIZANKUM0.LST"),
        QStringLiteral("FMIZAN2.LST"), QStringLiteral("FMIZAN3.LST"),
        QStringLiteral("FMIZANX.LST"), QStringLiteral("FMUHFISI.RPF"),
        QStringLiteral("YEVDEF.RPR")};
    return names;
}

// Trial balances whose balance columns (fields 5 and 6) are worked out from
// the debit and credit totals (fields 3 and 4) when the setting asks for it.
const QStringList& balanceDifferenceTemplates()
{
    static const QStringList names = {QStringLiteral("FMIZAN.LST"), QStringLiteral("FMIZAN2.LST"),
                                      QStringLiteral("FMIZANKUM0.LST"),
                                      QStringLiteral("FMIZAN3.LST"), QStringLiteral("FMIZANX.LST")};
    return names;
}

// Builds a printer control sequence: the marker for byte 27, then the marker for the setting's
// integer masked to one byte; a setting that does not read as an integer yields the byte-27 marker
// alone.
QString controlCodes(const QString& setting)
{
    bool ok = false;
    const int code = setting.trimmed().toInt(&ok);
    return QString(PrinterCodes::marker(27)) +
           (ok ? QString(PrinterCodes::marker(uchar(code & 0xFF))) : QString());
}

} // namespace

// The line list and index are the run's own, so rows inserted here and the index's final position
// are seen by the caller.
TemplateBlock::TemplateBlock(TemplateRun& run, QStringList& lines, int& index)
    : m_run(run)
    , m_lines(lines)
    , m_i(index)
{
}

// The mark follows the sign only: 150.0 gives " (B)", -3 gives " (A)", and zero (or NaN, which
// fails both tests) gives " (-)".
QString TemplateBlock::debitCredit(double value)
{
    if (value > 0)
        return QStringLiteral(" (B)");
    if (value < 0)
        return QStringLiteral(" (A)");
    return QStringLiteral(" (-)");
}

void TemplateBlock::expand()
{
    TemplateEnvironment& env = m_run.env();
    TemplateSession& session = m_run.session();
    QString line = m_lines.at(m_i);

    // Two digits after "}" reserve that many rows on the form (only when a
    // third character follows); nothing after "}" belongs to the block.
    const qsizetype close = line.indexOf(QLatin1Char('}'));
    // Example: "...}05X" has three characters after "}", so 5 rows are reserved; "...}05" has only
    // two and reserves nothing; non-digits give 0.
    if (line.size() - close - 1 >= 3) {
        bool ok = false;
        const int reserved = line.mid(close + 1, 2).toInt(&ok);
        m_reserved = ok ? qBound(0, reserved, 99) : 0;
    }
    // Everything after "}" is dropped before the fields are read.
    line.truncate(close + 1);

    // The two lines above the block become the session's page header lines; a block on the first
    // or second line gets empty strings in their place.
    session.pageHeaderLines = {m_i >= 2 ? m_lines.at(m_i - 2) : QString(),
                               m_i >= 1 ? m_lines.at(m_i - 1) : QString()};

    const TemplateKind kind = m_run.kind();
    const QString conditions = session.reportConditions.trimmed();
    // The conditions go two lines above the block, cut to the block width minus one so that with
    // the leading space they match its width; m_i moves by 2 so it still points at the block line.
    if ((kind == TemplateKind::List || kind == TemplateKind::Report) && !conditions.isEmpty()) {
        const int at = qMax(0, m_i - 2);
        m_lines.insert(at, QLatin1Char(' ') + conditions.left(qMax(0, int(line.size()) - 1)));
        m_lines.insert(at + 1, QString());
        m_i += 2;
    }

    // The block line is reduced to one space; with no open detail dataset this is all that prints.
    m_lines[m_i] = QStringLiteral(" ");
    TemplateData& detail = m_run.detail();
    if (!detail.isOpen())
        return;

    const int bracePos = int(line.indexOf(QLatin1Char('{')));
    m_text = line;
    // Braces become spaces so every field keeps its column position in m_text.
    m_text.replace(QLatin1Char('{'), QLatin1Char(' '));
    m_text.replace(QLatin1Char('}'), QLatin1Char(' '));
    m_splitAt = int(m_text.indexOf(TemplateRun::kSplitChar));
    m_fields = BlockField::fieldsOf(m_text);
    // Fields past the 200th are blanked in the text, so they print as spaces, and dropped from the
    // list.
    if (m_fields.size() > 200) {
        env.showError(QStringLiteral("Blok satırında en çok 200 alan olabilir; fazlası boş kalır"));
        for (qsizetype k = 200; k < m_fields.size(); ++k)
            m_text.replace(m_fields[k].start, m_fields[k].width,
                           QString(m_fields[k].width, QLatin1Char(' ')));
        m_fields.resize(200);
    }
    // Field numbers m run from 1, so each sum vector has one slot more than there are fields and
    // slot 0 stays unused.
    m_sums.resize(int(m_fields.size()) + 1);
    prepare();

    // Puts the detail cursor back on its first row however expand leaves, including when
    // fieldValue throws TemplateStop.
    struct Rewind
    {
        TemplateData& data;
        ~Rewind() { data.first(); }
    } rewind{detail};

    // fillRecord runs first because it sets the current subgroup key and may already have closed a
    // group, which clears the previous subgroup.
    for (detail.first(); !detail.atEnd(); detail.next()) {
        QString row = fillRecord();
        // After a group break m_groupCount is 0, so the new subgroup gets a header but no footer
        // for a subgroup already closed.
        if (m_subgroupsUsed && m_curSubgroup != m_prevSubgroup) {
            subgroupBreak(true, m_groupCount > 0);
            m_prevSubgroup = m_curSubgroup;
        }
        int prefix = 0;
        // Only rows whose Font value equals 1 are bolded; prefix is the length of the bold-on
        // codes, which moves the split position to the right.
        if (m_boldRows && m_fontColumn >= 0) {
            const QVariant font = detail.value(m_fontColumn);
            if (!font.isNull() && font.toDouble() == 1.0) {
                row = bold(row);
                prefix = int(m_boldOn.size());
            }
        }
        // The row is emptied but still inserted and counted, so it keeps its place.
        if (m_blankPrinted && m_printedColumn >= 0) {
            const QVariant printed = detail.value(m_printedColumn);
            if (!printed.isNull() && printed.toDouble() != 0)
                row.clear();
        }
        insertSplit(row, prefix);
        ++m_blockCount;
        ++m_groupCount;
        ++m_subgroupCount;
    }

    // Row sums are cleared so the closing breaks subtract nothing: the last record's values belong
    // to the last group.
    m_sums.row.fill(0);
    if (m_subgroupsUsed && m_subgroupCount > 0)
        subgroupBreak(false, true);
    // Closes the final group; no header follows because the detail is at its end, and with no
    // group key nothing prints.
    groupBreak(QString());

    // The separator runs from the block's first column to its end (or to
    // where the row continues on a second line).
    const int length = templateLength();
    QString run;
    // With a split the rule is m_splitAt+1 characters long; without one it runs the full width,
    // e.g. width 40 and "{" at 3 give 3 spaces and 35 "=" between the leading space and the final
    // "=".
    if (m_splitAt >= 0) {
        run = QString(qMax(0, m_splitAt - 1), QLatin1Char('='));
    } else {
        run = QString(qMax(0, bracePos), QLatin1Char(' '));
        if (run.size() < length - 2)
            run += QString(length - 2 - run.size(), QLatin1Char('='));
    }
    insert(QLatin1Char(' ') + run + QLatin1Char('='));

    // Example: debit total g[3]=1000 and credit total g[4]=400 give g[5]=600 and g[6]=0.
    if (m_trialBalance && balanceDifferenceTemplates().contains(m_run.upperName()) &&
        m_fields.size() >= 6 &&
        env.setting(QStringLiteral("Genel Tanimlar"),
                    QStringLiteral("Mizanda Bakiye Sutunlarini Fark Alarak Hesapla"),
                    QStringLiteral("0")) == u"1") {
        QVector<double>& g = m_sums.grand;
        g[5] = qMax(0.0, g[3] - g[4]);
        g[6] = qMax(0.0, g[4] - g[3]);
    }
    // Grand totals use the summed fields, with debit/credit marks; a continuation line is cut to
    // 255 characters.
    insertSplit(totalsLine(m_sums.grand, false, true), 0, 255);

    // Example: 12 reserved rows and 9 records add 3 empty lines; group and subgroup lines do not
    // count toward the reservation.
    for (int k = m_blockCount; k < m_reserved; ++k)
        insert(QString());

    // Forms never get the trailer; other kinds get it unless the computer setting is other than
    // "1", and the count is right-aligned in five columns.
    if (kind != TemplateKind::Form && env.computerSetting(QStringLiteral("Rapor Ciktisi"),
                                                          QStringLiteral("Listelenen Kismi Yazsin"),
                                                          QStringLiteral("1")) == u"1") {
        insert(QStringLiteral(" "));
        insert(QStringLiteral(" _______________"));
        insert(env.translate(QStringLiteral(" Listelenen")) +
               QString::asprintf("%5d", m_blockCount));
    }
}

// Runs once per block before any record is read, caching everything that does not change from row
// to row.
void TemplateBlock::prepare()
{
    TemplateEnvironment& env = m_run.env();
    const TemplateData& detail = m_run.detail();
    const TemplateData& master = m_run.master();
    m_trialBalance = trialBalanceTemplates().contains(m_run.upperName());
    m_codeColumn = detail.columnIndex(QStringLiteral("KODU"));

    m_columns.clear();
    for (const BlockField& f : m_fields) {
        int column = -1;
        // Record-number and calculated fields have no column (-1); a name holding "." is a column
        // number once the dots are removed, so "3." maps to column 3 if that column exists.
        if (!f.recordNumber && !f.calculated) {
            if (f.name.contains(QLatin1Char('.'))) {
                bool ok = false;
                const int number = QString(f.name).remove(QLatin1Char('.')).toInt(&ok);
                column = ok && number >= 0 && number < detail.columnCount() ? number : -1;
            } else {
                column = detail.columnIndex(f.name);
            }
        }
        m_columns << column;
    }

    m_fontColumn = detail.columnIndex(QStringLiteral("Font"));
    // Bold rows need both this computer setting set to "1" and a Font column, which expand checks
    // per row.
    m_boldRows =
        env.computerSetting(QStringLiteral("Printer"), QStringLiteral("FONT Alanina Göre Koyu Yaz"),
                            QStringLiteral("0")) == u"1";
    if (m_boldRows) {
        m_boldOn = controlCodes(env.computerSetting(QStringLiteral("Printer"),
                                                    QStringLiteral("Dos Çıktısında Koyu Yazı Modu"),
                                                    QStringLiteral("71")));
        m_boldOff = controlCodes(env.computerSetting(
            QStringLiteral("Printer"), QStringLiteral("Dos Çıktısında Koyu Yazı Modu İptali"),
            QStringLiteral("72")));
    }

    // Lines already printed on an earlier check print keep their place but
    // print blank; the kitchen ticket always shows its lines.
    m_printedColumn = detail.columnIndex(QStringLiteral("YAZ"));
    // Blanking needs YAZ in the detail, YAZCOUNT in the master, a template other than SIPARIS.RPF,
    // a non-null non-zero YAZCOUNT and the setting at "1", which is its default.
    const int countColumn = master.columnIndex(QStringLiteral("YAZCOUNT"));
    m_blankPrinted = false;
    if (countColumn >= 0 && m_printedColumn >= 0 && m_run.upperName() != u"SIPARIS.RPF") {
        const QVariant count = master.value(countColumn);
        m_blankPrinted =
            !count.isNull() && count.toDouble() != 0 &&
            env.setting(QStringLiteral("Adisyon"), QStringLiteral("Adisyonu Yazdırıp Masaya Bırak"),
                        QStringLiteral("1")) == u"1";
    }
}

// Each record starts from a fresh copy of m_text and zeroed row sums, and each value is aligned
// into its field's width, so no column shifts.
QString TemplateBlock::fillRecord()
{
    m_sums.row.fill(0);
    QString work = m_text;
    for (int m = 1; m <= m_fields.size(); ++m) {
        const BlockField& f = m_fields.at(m - 1);
        const QString key = fieldValue(f, m);
        work.replace(f.start, f.width, tf::aligned(key, f.width, f.align));
        // The break happens in the middle of the row: fields before the key have already been
        // added to row and group sums, which is why the breaks subtract row sums.
        if (f.groupKey) {
            m_groupsUsed = true;
            // m_prevGroup starts empty, so the first non-empty key opens a group header without a
            // footer, while an empty key causes no break.
            if (key != m_prevGroup) {
                if (m_subgroupsUsed && m_subgroupCount > 0)
                    subgroupBreak(false, true);
                groupBreak(key);
                if (m_subgroupsUsed)
                    m_prevSubgroup.clear();
                m_prevGroup = key;
            }
        } else if (f.subgroupKey) {
            // The subgroup key is only recorded here; expand acts on it once the whole row is
            // filled.
            m_subgroupsUsed = true;
            m_curSubgroup = key;
        }
    }
    return work;
}

// Returns the text for field m (1-based), adds its number to the sums and notes for later fields
// whether the last data field was numeric or money.
QString TemplateBlock::fieldValue(const BlockField& f, int m)
{
    TemplateEnvironment& env = m_run.env();
    const TemplateData& detail = m_run.detail();
    const int n = int(m_fields.size());
    const auto valid = [n](int k) { return k >= 1 && k <= n; };
    Sums& s = m_sums;

    // Numbers are kept as numbers until they are written; `value` holds the
    // text of everything else.
    QString value;
    double number = 0;
    bool isNumber = false;
    bool money = false;
    bool format = false;
    if (f.recordNumber) {
        // The record number is formatted with decimals only when the last data field read was
        // numeric.
        number = m_blockCount + 1;
        isNumber = true;
        value = QString::number(m_blockCount + 1);
        format = m_lastNumeric;
    } else if (f.calculated) {
        // Operands must name fields of this line; anything else stays unfilled.
        if (!valid(f.left) || !valid(f.right))
            return {};
        const int x = f.left;
        const int y = f.right;
        // A difference field is worked out from running sums, not from the row: grand[3]=500 and
        // grand[4]=200 give 300, and it shows the subgroup balance, else the group balance, else
        // the grand one.
        if (f.difference) {
            s.grand[m] = s.grand[x] - s.grand[y];
            s.group[m] = s.group[x] - s.group[y];
            s.subgroup[m] = s.subgroup[x] - s.subgroup[y];
            number = m_subgroupsUsed ? s.subgroup[m] : m_groupsUsed ? s.group[m] : s.grand[m];
        } else {
            double result = 0;
            const double a = s.row[x];
            const double b = s.row[y];
            if (f.op == u'+')
                result = a + b;
            else if (f.op == u'-')
                result = a - b;
            else if (f.op == u'*')
                result = a * b;
            else if (f.op == u'/')
                result = b == 0 ? 0 : a / b;
            s.row[m] = result;
            s.grand[m] += result;
            s.group[m] += result;
            s.subgroup[m] += result;
            number = result;
        }
        isNumber = true;
        format = true;
    } else {
        const int column = m_columns.at(m - 1);
        if (column < 0) {
            // The question is asked at most once per block, and never for names starting with "3";
            // a "no" ends the fill with TemplateStop, otherwise the field stays empty.
            if (!m_errorAsked && !f.name.startsWith(QLatin1Char('3'))) {
                m_errorAsked = true;
                const QString question =
                    f.name +
                    env.translate(QStringLiteral(" isimli alan hatali ; Devam Edilsin mi ?"));
                if (!env.askYesNo(question))
                    throw TemplateStop(question);
            }
            return {};
        }
        const TemplateData::ValueKind kind = detail.kindOf(column);
        const bool numeric = kind == TemplateData::ValueKind::Integer ||
                             kind == TemplateData::ValueKind::Float ||
                             kind == TemplateData::ValueKind::Money;
        // A field counts as money when its column is a money column or its name holds "$" or the
        // euro sign; this also sets the decimals of the totals.
        money = kind == TemplateData::ValueKind::Money || f.name.contains(QLatin1Char('$')) ||
                f.name.contains(TemplateRun::kEuro);
        m_lastNumeric = numeric;
        m_lastMoney = money;
        const QVariant v = detail.value(column);
        if (f.timeName) {
            const QString hm = tf::hourMinute(v);
            value = hm.isEmpty() ? tf::valueText(v) : hm;
        } else if (!numeric || v.isNull()) {
            value = tf::valueText(v);
        } else {
            isNumber = true;
        }
        // A null numeric value adds nothing to any sum.
        if (numeric && !v.isNull()) {
            number = v.toDouble();
            if (m_trialBalance) {
                // Only the three-character main accounts add up; sub-accounts
                // would count their amounts twice.
                if (m_codeColumn >= 0 && tf::valueText(detail.value(m_codeColumn)).size() == 3) {
                    s.grand[m] += number;
                    s.group[m] += number;
                }
            } else {
                s.grand[m] += number;
                s.group[m] += number;
                s.subgroup[m] += number;
                s.row[m] = number;
            }
        }
        format = numeric;
    }

    // The unscaled value is kept for the debit/credit mark.
    const double raw = number;
    // A numeric field whose value ended up as text, such as a time, is read back as a number when
    // the text parses as one.
    if (!isNumber && format && !value.isEmpty())
        isNumber = tf::readNumber(value, &number);
    if (isNumber && format) {
        double scaled = number;
        if (f.multiply)
            scaled *= 1'000'000.0;
        if (f.divide)
            scaled /= 1'000'000.0;
        int decimals = f.decimals;
        // Money and calculated fields with 0 decimals print 2, so 12.5 becomes 12.50 in
        // tf::number's form.
        if ((money || f.calculated) && decimals == 0)
            decimals = 2;
        value = tf::number(scaled, decimals);
    } else if (isNumber && value.isEmpty()) {
        value = tf::shortest(number);
    }
    if (f.calculated && f.debitCredit)
        value += debitCredit(raw);
    return value;
}

// Each insert lands just before the block line and moves the index past it, so lines appear in the
// order they are inserted.
void TemplateBlock::insert(const QString& line)
{
    m_lines.insert(m_i, line);
    ++m_i;
}

// The split only happens when the split character still stands at the template position shifted by
// the bold prefix; a value written over it leaves a single line, e.g. a split at 40 gives left(40)
// and mid(41).
void TemplateBlock::insertSplit(const QString& line, int prefix, int maxSecond)
{
    // The row continues on a second line where the template has its "é";
    // an "é" inside a value (a "Crème brûlée") is just a letter.
    const int at = m_splitAt < 0 ? -1 : m_splitAt + prefix;
    if (at < 0 || at >= line.size() || line.at(at) != TemplateRun::kSplitChar) {
        insert(line);
        return;
    }
    insert(line.left(at));
    const QString second = line.mid(at + 1);
    insert(maxSecond >= 0 ? second.left(maxSecond) : second);
}

// The control codes take up characters in the line, which is why callers pass their length as a
// split prefix.
QString TemplateBlock::bold(const QString& line) const
{
    return m_boldOn + line + m_boldOff;
}

bool TemplateBlock::detailAtEnd() const
{
    return m_run.detail().atEnd();
}

// Explicit written decimals win; "~" or "$" written marks, debit/credit calculated fields or a
// money last data field give 2, and anything else gives 0.
int TemplateBlock::totalDecimals(const BlockField& f) const
{
    if (f.writtenDecimals >= 0)
        return f.writtenDecimals;
    if (f.written == u'~' || f.written == u'$' || (f.calculated && f.debitCredit) || m_lastMoney)
        return 2;
    return 0;
}

// Every field slot is overwritten, so fields that are not totalled come out blank; euroToo picks
// the group-summed set instead of the summed set.
QString TemplateBlock::totalsLine(const QVector<double>& sums, bool euroToo, bool marks) const
{
    QString line = m_text;
    for (int m = 1; m <= m_fields.size(); ++m) {
        const BlockField& f = m_fields.at(m - 1);
        const bool shown = euroToo ? f.groupSummed() : f.summed();
        const bool markOnly = marks && f.calculated && f.debitCredit;
        QString value;
        if (shown || markOnly) {
            // Euro-written totals always take 2 decimals.
            const int decimals = f.written == TemplateRun::kEuro ? 2 : totalDecimals(f);
            value = tf::number(sums.at(m), decimals);
            if (marks && f.calculated && f.debitCredit)
                value += debitCredit(sums.at(m));
        }
        line.replace(f.start, f.width, tf::aligned(value, f.width, tf::Align::Right));
    }
    return line;
}

void TemplateBlock::groupBreak(const QString& newKey)
{
    const int length = templateLength();
    // The footer closes the previous group; an empty previous key means no group is open yet.
    if (!m_prevGroup.isEmpty()) {
        const int ruleEnd = m_splitAt >= 0 ? m_splitAt + 1 : length;
        insert(QLatin1Char(' ') + QString(qMax(0, ruleEnd - 3), QLatin1Char('_')) +
               QLatin1Char('_'));
        // The current row's already added fields belong to the new group, so they are taken off
        // the group totals.
        QVector<double> totals(m_sums.group.size());
        for (int m = 0; m < totals.size(); ++m)
            totals[m] = m_sums.group[m] - m_sums.row[m];
        const QString line = totalsLine(totals, true, true);
        // " Adet : %4d" is exactly 12 characters and replaces the first 12 columns of the totals
        // line.
        insertSplit(QString::asprintf(" Adet : %4d", m_groupCount) + line.mid(12), 0);
        insert(QString());
    }
    if (!detailAtEnd()) {
        QString header;
        if (m_run.upperName().contains(QLatin1String("YEVDEF")))
            header = QLatin1Char(' ') + tf::printable(newKey.left(qMax(0, length - 4)));
        else
            header = QStringLiteral(" Grup : ") + tf::printable(newKey.left(qMax(0, length - 12)));
        // The dotted underline matches the header's visible length, measured before any bold codes
        // are added.
        const int visible = int(header.size());
        insert(m_boldRows && m_run.upperName().contains(QLatin1String("YEVDEF")) ? bold(header)
                                                                                 : header);
        insert(QLatin1Char(' ') + QString(qMax(0, visible - 1), QLatin1Char('.')));
    }
    // The new group starts with the row values already added, and its count restarts at 0.
    m_sums.group = m_sums.row;
    m_groupCount = 0;
}

void TemplateBlock::subgroupBreak(bool header, bool footer)
{
    const int length = templateLength();
    if (footer && !m_prevSubgroup.isEmpty()) {
        // Repeats "  ." across the width, giving a dotted rule with a dot every third column.
        static const QString pattern = QStringLiteral("  .");
        QString middle;
        for (int k = 0; k < length - 3; ++k)
            middle += pattern.at(k % 3);
        insert(QLatin1Char(' ') + middle + QLatin1Char('.'));
        QVector<double> totals(m_sums.subgroup.size());
        for (int m = 0; m < totals.size(); ++m)
            totals[m] = m_sums.subgroup[m] - m_sums.row[m];
        const QString line = totalsLine(totals, true, false);
        // "   Adet:%4d" also fills 12 columns, the same width that line.mid(12) drops; subgroup
        // totals carry no debit/credit marks.
        insert(QString::asprintf("   Adet:%4d", m_subgroupCount) + line.mid(12));
        insert(QString());
    }
    if (header && !detailAtEnd()) {
        QString h = QStringLiteral("   Alt Grup : ") +
                    tf::printable(m_curSubgroup.left(qMax(0, length - 12)));
        // The subgroup header is padded with dots to the width minus one.
        if (h.size() < length - 1)
            h += QString(length - 1 - h.size(), QLatin1Char('.'));
        insert(h);
    }
    // Like the group, the new subgroup starts from the current row's sums.
    m_sums.subgroup = m_sums.row;
    m_subgroupCount = 0;
}

} // namespace kavro
