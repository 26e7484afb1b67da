/*
 * Fills one template into a TextDocument. run walks a copy of the template lines and changes it in
 * place. A line holding kQueryMarker is removed and the line after it goes to runQuery, which
 * replaces the detail data. Other non-block lines get their printer codes converted, then their
 * bracket fields filled from specialValue or the master row. A block line goes to TemplateBlock,
 * which expands it in the same list. A TemplateStop from a bad query, filter or "BUGUN+" offset
 * ends the run with its message as the document's error and no lines.
 */
#include "printing/templaterun.h"

#include "printing/amountinwords.h"
#include "printing/printercodes.h"
#include "printing/templateblock.h"
#include "printing/templateengine.h"
#include "printing/templateenvironment.h"
#include "printing/templateformat.h"

#include <QRegularExpression>

namespace kavro {

namespace tf = templateformat;

// Fifteen ">" characters; a line holding them anywhere is a query marker.
const QString TemplateRun::kQueryMarker = QString(15, QLatin1Char('>'));

TemplateRun::TemplateRun(TemplateEnvironment& env, TemplateSession& session, TemplateKind kind,
                         QString templateName, const TemplateData& master,
                         const TemplateData& detail)
    : m_env(env)
    , m_session(session)
    , m_kind(kind)
    , m_name(std::move(templateName))
    , m_master(master)
    , m_detail(detail)
{
    QString base = m_name;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the part after the last slash or backslash, upper-cased. For example, "Tsr\Siparis.Rpf"
    // gives "SIPARIS.RPF".
    m_upperName = base.mid(base.lastIndexOf(QLatin1Char('/')) + 1).toUpper();
}

TextDocument TemplateRun::run(const QStringList& templateLines)
{
    TextDocument doc;
    doc.templateName = m_name;
    doc.kind = m_kind;
    QStringList lines = templateLines;
    try {
        // The count is read on every pass: query lines take lines out and
        // blocks put their rows in.
        for (int i = 0; i < lines.size(); ++i) {
            // Consecutive marker and query pairs are all run before the next line is looked at. A
            // marker on the last line is removed and runs nothing.
            while (i < lines.size() && lines.at(i).contains(kQueryMarker)) {
                lines.removeAt(i);
                if (i < lines.size()) {
                    const QString sql = lines.takeAt(i);
                    runQuery(sql);
                }
            }
            if (i >= lines.size())
                break;
            // Whether a line is a block is decided by the template, never by
            // a value filled into it.
            const QString typed = lines.at(i);
            if (!isBlockLine(typed)) {
                // Codes are converted before fields are filled, so a "<...>" inside a filled value
                // is never sent as a code.
                lines[i] = fillPlainLine(convertPrinterCodes(typed));
                continue;
            }
            TemplateBlock block(*this, lines, i);
            block.expand();
        }
    } catch (const TemplateStop& stop) {
        doc.error = stop.message();
        return doc;
    }
    doc.lines = lines;
    return doc;
}

// Blanks are removed and the digits are read three at a time. For example, "027 015" gives the
// bytes 27 and 15 as PrinterCodes markers. A trailing group shorter than three digits is read as
// it stands: "0271" gives 27, then 1.
QString TemplateRun::codeBytes(QStringView code)
{
    QString digits;
    for (const QChar c : code)
        if (c != QLatin1Char(' '))
            digits += c;
    QString bytes;
    for (qsizetype k = 0; k < digits.size(); k += 3) {
        const QStringView group = QStringView(digits).mid(k, 3);
        int value = 0;
        bool valid = true;
        for (const QChar c : group) {
            valid = valid && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            // Non-digits are still added up; valid alone decides whether the group counts.
            value = value * 10 + (c.unicode() - u'0');
        }
        // Three digits may spell more than a byte holds: that is no code
        // either, and never a byte cut down to another one.
        if (!valid || value > 255) {
            m_env.showError(m_env.translate(
                QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı")));
            // Bytes already made are kept and the rest of the code is dropped. The run goes on,
            // because only showError is called here.
            break;
        }
        bytes += PrinterCodes::marker(uchar(value));
    }
    return bytes;
}

QString TemplateRun::convertPrinterCodes(const QString& line)
{
    // Each code is a "<" with the first ">" behind it, taken from the left;
    // the line is walked once, whatever it holds.
    const QStringView text(line);
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), pos);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('>'), open + 1);
        // A "<" with no ">" after it ends the walk; the rest of the line is copied unchanged.
        if (close < 0)
            break;
        if (out.isEmpty())
            out.reserve(line.size() + 16);
        out += text.mid(pos, open - pos);
        // The bytes where "<" stood, then a blank for every character of the
        // code: the columns behind it keep their template positions.
        out += codeBytes(text.mid(open + 1, close - open - 1));
        out += QString(close - open + 1, QLatin1Char(' '));
        pos = close + 1;
    }
    // No code was found, so the line is returned without being copied.
    if (pos == 0)
        return line;
    out += text.mid(pos);
    return out;
}

QString TemplateRun::fillPlainLine(QString line)
{
    for (;;) {
        const qsizetype open = line.indexOf(QLatin1Char('['));
        if (open < 0)
            break;
        const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        const int width = int(close - open + 1);
        int align = int(tf::Align::Left);
        const QString value = plainFieldValue(line.mid(open, width), &align);
        // aligned returns exactly width characters with brackets blanked. The next search from the
        // start therefore finds the next unfilled field, and the columns after it do not move.
        line.replace(open, width, tf::aligned(value, width, tf::Align(align)));
    }
    return line;
}

QString TemplateRun::specialValue(const QString& name, bool* special)
{
    *special = true;
    const QString upper = name.toUpper();
    // Names are compared case-sensitively, except UNVAN1 and NORVANE, which are compared
    // upper-cased.
    if (name == u"BUGUN")
        return tf::shortDate(m_env.programDate());
    if (name.startsWith(QLatin1String("BUGUN+"))) {
        bool ok = false;
        // toInt accepts a sign, so "BUGUN+-3" goes three days back. Text that is not a number
        // stops the whole run.
        const int days = name.mid(6).toInt(&ok);
        if (!ok)
            throw TemplateStop(
                QStringLiteral("\"%1\" geçerli bir tam sayı değil").arg(name.mid(6)));
        return tf::shortDate(m_env.programDate().addDays(days));
    }
    if (name == u"GTARIH")
        return tf::shortDate(m_env.now().date());
    if (name == u"BUSAAT")
        return tf::longTime(m_env.now().time());
    if (name == u"PYETKILI")
        return m_env.sessionUser();
    // These names are special but print as empty fields.
    if (upper == u"UNVAN1" || name == u"FILITRE")
        return {};
    if (name == u"UNVAN2")
        return m_env.secondTitle();
    if (upper == u"NORVANE")
        return m_env.reportTitle();
    *special = false;
    return {};
}

// A "%" first asks for the amount in words and is blanked. A following marker is then read from
// the same, now blank, position. "$", ">", "~" and the euro sign right-align; ":" centres only
// when it is still the first character.
QString TemplateRun::plainFieldValue(const QString& field, int* align)
{
    static const QString kUndefined = QStringLiteral("UNDEFINED");
    QString inner = field.mid(1, field.size() - 2);
    const bool multiply = inner.contains(QLatin1String("*M"));
    const bool divide = inner.contains(QLatin1String("/M"));
    inner.replace(QLatin1String("*M"), QLatin1String("  "));
    inner.replace(QLatin1String("/M"), QLatin1String("  "));

    bool words = false;
    int decimals = 0;
    if (inner.startsWith(QLatin1Char('%'))) {
        words = true;
        inner[0] = QLatin1Char(' ');
    }
    if (!inner.isEmpty()) {
        const QChar marker = inner.at(0);
        if (marker == u'$' || marker == u'>' || marker == u'~' || marker == kEuro) {
            *align = int(tf::Align::Right);
            if (marker == u'~') {
                // The character after "~" is always the decimals, a digit or not.
                decimals = 2;
                if (inner.size() > 1) {
                    if (inner.at(1).isDigit() && inner.at(1).unicode() < 128)
                        decimals = inner.at(1).digitValue();
                    inner[1] = QLatin1Char(' ');
                }
            }
            if (marker == u'$' || marker == kEuro)
                decimals = 2;
            inner[0] = QLatin1Char(' ');
        }
        if (inner.at(0) == u':') {
            *align = int(tf::Align::Centre);
            inner[0] = QLatin1Char(' ');
        }
    }
    // The first colon and the character after it are removed, so "ADI:1" reads as "ADI".
    const qsizetype colon = inner.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        inner.remove(colon, 2);
    inner.remove(QLatin1Char(' '));
    const QString name = inner;

    bool special = false;
    // Special names are looked up before master columns, so a column sharing a special name can
    // only be reached by its number.
    const QString specialText = specialValue(name, &special);
    if (special)
        return specialText;

    if (!m_master.isOpen())
        return kUndefined;
    int column = -1;
    // A name with a dot is a column number with every dot removed; for example, ".3" is column 3.
    if (name.contains(QLatin1Char('.'))) {
        bool ok = false;
        column = QString(name).remove(QLatin1Char('.')).toInt(&ok);
        if (!ok)
            return kUndefined;
    } else {
        column = m_master.columnIndex(name);
    }
    if (column < 0 || column >= m_master.columnCount())
        return kUndefined;

    const QVariant value = m_master.value(column);
    const TemplateData::ValueKind kind = m_master.kindOf(column);
    const bool money = kind == TemplateData::ValueKind::Money || name.contains(QLatin1Char('$')) ||
                       name.contains(kEuro);
    const bool numeric =
        kind == TemplateData::ValueKind::Float || kind == TemplateData::ValueKind::Money;
    const QString upper = name.toUpper();
    // Time names are checked before words and numbers. When no hour and minute can be found, the
    // value prints as ordinary text.
    if (upper.contains(QLatin1String("SAAT")) || upper.contains(QLatin1String("TIME"))) {
        const QString hm = tf::hourMinute(value);
        return hm.isEmpty() ? tf::valueText(value) : hm;
    }
    if (words)
        return AmountInWords(value.toDouble());
    if (!numeric || value.isNull())
        return tf::valueText(value);
    double number = value.toDouble();
    // A field with both "*M" and "/M" is multiplied and divided, so the scaling cancels out.
    if (multiply)
        number *= 1'000'000.0;
    if (divide)
        number /= 1'000'000.0;
    // Money defaults to two decimals. A "~0" also ends up with 2 here, because 0 reads as unset;
    // for example, 1234.5 prints "1.234,50".
    if (money && decimals == 0)
        decimals = 2;
    return tf::number(number, decimals);
}

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

void TemplateRun::runQuery(const QString& sqlText)
{
    QString sql = sqlText.trimmed();
    // Trailing semicolons and blanks are removed, so the single-SELECT check sees the statement
    // without them.
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    if (!TemplateEngine::isSingleSelect(sql)) {
        const QString message =
            QStringLiteral("Şablondaki sorgu tek bir SELECT olmalı: %1").arg(sql.left(80));
        m_env.showError(message);
        throw TemplateStop(message);
    }

    // The programme date is bound, never pasted: each "BUGUN" outside a
    // quoted text becomes a parameter.
    QString bound;
    QVariantList params;
    QChar quote;
    // Quote tracking: a ' or " opens a text and the same character closes it. A doubled quote
    // closes and reopens at once, so it stays inside. For example, "WHERE T = BUGUN" becomes
    // "WHERE T = ?" with one date parameter, while "'BUGUN'" and "BUGUNX" stay as they are.
    for (qsizetype k = 0; k < sql.size(); ++k) {
        const QChar c = sql.at(k);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            bound += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            bound += c;
            continue;
        }
        if (c == u'B' && sql.mid(k, 5) == u"BUGUN" && (k == 0 || !isWordChar(sql.at(k - 1))) &&
            (k + 5 >= sql.size() || !isWordChar(sql.at(k + 5)))) {
            bound += QLatin1Char('?');
            params << m_env.programDate();
            // Together with the loop's ++k, this skips all five letters.
            k += 4;
            continue;
        }
        bound += c;
    }

    // The filter goes behind each whole-word WHERE, in any case, and a statement without WHERE
    // runs unfiltered. Example: "SELECT * FROM T WHERE A=1" with condition "C" gives "SELECT *
    // FROM T WHERE C AND A=1". The character after WHERE is kept, and a blank is added when WHERE
    // ends the text.
    const QString condition = m_session.activeFilterCondition.trimmed();
    if (!condition.isEmpty()) {
        static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        // A condition with its own WHERE would be put in front of itself
        // again and again; it is refused instead.
        if (condition.contains(where) || condition.contains(QLatin1Char(';'))) {
            const QString message =
                QStringLiteral("Rapor filtresi geçersiz: koşul WHERE ya da ; içeremez");
            m_env.showError(message);
            throw TemplateStop(message);
        }
        QString finished;
        QString rest = bound;
        for (;;) {
            const QRegularExpressionMatch m = where.match(rest);
            if (!m.hasMatch())
                break;
            const qsizetype cut = qMin(rest.size(), m.capturedEnd() + 1);
            finished += rest.left(cut);
            if (cut == m.capturedEnd())
                finished += QLatin1Char(' ');
            rest = condition + QStringLiteral(" AND ") + rest.mid(cut);
            // The condition holds no WHERE, so the search moves past it.
            finished += rest.left(condition.size() + 5);
            rest = rest.mid(condition.size() + 5);
        }
        bound = finished + rest;
    }

    try {
        // The result becomes the detail data for the lines that follow.
        m_detail = TemplateData(m_env.runQuery(bound, params));
    } catch (const TemplateStop&) {
        throw;
    } catch (const std::exception& e) {
        const QString message = QString::fromStdString(e.what());
        m_env.showError(message);
        throw TemplateStop(message);
    }
}

} // namespace kavro
