/*
 * Turns the bracketed text of a text object into parts and evaluates them against a LayoutValues
 * source. parse walks the source once, collecting literal characters and handing the inside of
 * each bracket to expressionPart, which splits off a trailing "|format" and classifies the rest as
 * a variable, an aggregate or a field. evaluate asks the value source for each non-literal part,
 * formats it through format, and tracks whether every value came out blank or zero, for hiding
 * objects. format chooses date, time or number text by the value's type, and parses text values
 * when a number or date format asks for one.
 */
#include "printing/layoutexpression.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace kavro {

namespace {

// Strips whitespace and one enclosing pair of double quotes, so ' "TUTAR" ' gives TUTAR; a lone
// '"' has size 1 and is kept.
QString unquoted(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// "frDB2.TUTAR" -> dataset frDB2, field TUTAR; "TUTAR" -> field only.
void splitField(const QString& reference, QString& dataset, QString& field)
{
    // Only the first dot splits, so "a.b.c" gives dataset a and field "b.c".
    const int dot = reference.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        dataset.clear();
        field = unquoted(reference);
    } else {
        dataset = reference.left(dot).trimmed();
        field = unquoted(reference.mid(dot + 1));
    }
}

LayoutExpression::Part expressionPart(const QString& inside)
{
    using Part = LayoutExpression::Part;
    Part part;
    QString body = inside;
    // The last bar starts the format, so "A|B|N2" leaves body "A|B" and format N2.
    const int bar = body.lastIndexOf(QLatin1Char('|'));
    if (bar >= 0) {
        part.format = body.mid(bar + 1).trimmed();
        body = body.left(bar);
    }
    body = body.trimmed();
    // Anchored and greedy: "SUM(x)" matches with argument x, while "SUM(x) + 1" does not and is
    // read as a field name.
    static const QRegularExpression aggregate(
        QStringLiteral("^(SUM|COUNT|MIN|MAX|AVG)\\s*\\((.*)\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    // Tested before the aggregate pattern, so "@SUM(x)" is a variable named "SUM(x)".
    if (body.startsWith(QLatin1Char('@'))) {
        part.kind = Part::Kind::Variable;
        part.text = body.mid(1).trimmed();
    } else if (const auto m = aggregate.match(body); m.hasMatch()) {
        part.kind = Part::Kind::Aggregate;
        part.function = m.captured(1).toUpper();
        const QString argument = m.captured(2).trimmed();
        // COUNT(frDB2) names only a dataset and leaves text empty, which the value source reads as
        // counting rows; COUNT(frDB2.A) is split like the other functions.
        if (part.function == QLatin1String("COUNT") && !argument.contains(QLatin1Char('.')))
            part.dataset = argument;
        else
            splitField(argument, part.dataset, part.text);
    } else {
        part.kind = Part::Kind::Field;
        splitField(body, part.dataset, part.text);
    }
    return part;
}

QString numberText(double value, const QString& format, const QLocale& locale)
{
    // N keeps the locale's grouping and F drops it. The digits after the letter give the decimals:
    // a bare "N" gives 2, an unreadable suffix such as "Nx" gives 0, and the result is clamped to
    // 0..9; 1234.5 with N2 under tr_TR gives "1.234,50".
    if (format.size() >= 1 && (format[0] == QLatin1Char('N') || format[0] == QLatin1Char('F'))) {
        bool ok = false;
        int decimals = format.mid(1).toInt(&ok);
        if (!ok)
            decimals = format.size() == 1 ? 2 : 0;
        decimals = std::clamp(decimals, 0, 9);
        QLocale l = locale;
        l.setNumberOptions(format[0] == QLatin1Char('N') ? QLocale::DefaultNumberOptions
                                                         : QLocale::OmitGroupSeparator);
        return l.toString(value, 'f', decimals);
    }
    // Without a number format: no grouping and the shortest text that reads back as the same
    // double, so 2.50 shows as "2,5" under tr_TR.
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

LayoutExpression LayoutExpression::parse(const QString& source)
{
    LayoutExpression expression;
    QString literalText;
    // Turns the pending literal characters into one Literal part; it runs before each expression
    // part and once at the end, so literal runs keep their places between expressions.
    const auto flush = [&] {
        if (!literalText.isEmpty()) {
            expression.m_parts << Part{Part::Kind::Literal, literalText, {}, {}, {}};
            literalText.clear();
        }
    };
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c != QLatin1Char('[')) {
            literalText += c;
            continue;
        }
        // "[[" adds a single "[" and skips the second bracket; a "]" outside brackets needs no
        // escape because it is plain text already.
        if (i + 1 < source.size() && source[i + 1] == QLatin1Char('[')) {
            literalText += c;
            ++i;
            continue;
        }
        // The first "]" closes the expression, so "[A[B]" yields the expression "A[B" and an
        // expression can never contain "]".
        const qsizetype close = source.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0) { // an unclosed bracket is text
            // Everything from the bracket on, later brackets included, becomes literal text.
            literalText += source.mid(i);
            break;
        }
        flush();
        expression.m_parts << expressionPart(source.mid(i + 1, close - i - 1));
        i = close;
    }
    flush();
    return expression;
}

// Doubles every "[" so that parse reads the text back unchanged: "a[b]" becomes "a[[b]".
QString LayoutExpression::literal(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1String("["), QLatin1String("[["));
    return escaped;
}

// An expression with no parts also counts as literal.
bool LayoutExpression::isLiteral() const
{
    for (const Part& p : m_parts)
        if (p.kind != Part::Kind::Literal)
            return false;
    return true;
}

QString LayoutExpression::evaluate(const LayoutValues& values, const QLocale& locale,
                                   bool* allEmpty, bool* allZero) const
{
    QString out;
    bool empty = true;
    bool zero = true;
    for (const Part& p : m_parts) {
        QVariant value;
        switch (p.kind) {
        case Part::Kind::Literal:
            out += p.text;
            continue;
        case Part::Kind::Field:
            value = values.field(p.dataset, p.text);
            break;
        case Part::Kind::Variable:
            value = values.variable(p.text);
            break;
        case Part::Kind::Aggregate:
            value = values.aggregate(p.function, p.dataset, p.text);
            break;
        }
        const QString text = format(value, p.format, locale);
        const bool blank = text.trimmed().isEmpty();
        bool number = false;
        // The zero test reads the raw value, not the formatted text, so 0.004 shown as "0,00" with
        // N2 is not zero, and a date is never zero.
        const double x = blank ? 0 : value.toString().trimmed().toDouble(&number);
        empty = empty && blank;
        zero = zero && (blank || (number && x == 0));
        out += text;
    }
    // For text with no fields, both flags fall back to whether the whole output is blank, so fixed
    // text hides only when it is whitespace.
    if (allEmpty)
        *allEmpty = isLiteral() ? out.trimmed().isEmpty() : empty;
    if (allZero)
        *allZero = isLiteral() ? out.trimmed().isEmpty() : zero;
    return out;
}

QString LayoutExpression::format(const QVariant& value, const QString& format,
                                 const QLocale& locale)
{
    // Invalid and null values give empty text, which evaluate counts as empty.
    if (!value.isValid() || value.isNull())
        return {};
    const QString f = format.trimmed();
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        // No format or "D" gives dd.MM.yyyy; any other format is used as a Qt date pattern.
        return d.toString(f.isEmpty() || f == QLatin1String("D") ? QStringLiteral("dd.MM.yyyy")
                                                                 : f);
    }
    case QMetaType::QTime:
        return value.toTime().toString(
            f.isEmpty() || f == QLatin1String("T") ? QStringLiteral("HH:mm") : f);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (f.isEmpty() || f == QLatin1String("DT"))
            return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        if (f == QLatin1String("D"))
            return dt.toString(QStringLiteral("dd.MM.yyyy"));
        if (f == QLatin1String("T"))
            return dt.toString(QStringLiteral("HH:mm"));
        return dt.toString(f);
    }
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Integers go through numberText too, so 5 with no format prints "5" and with N2 prints
        // "5,00" under tr_TR.
        return numberText(value.toDouble(), f, locale);
    default:
        break;
    }
    // Text that holds a number (engines hand some numbers over as text) is
    // formatted like a number when a number format asks for it.
    if (!f.isEmpty() && (f[0] == QLatin1Char('N') || f[0] == QLatin1Char('F'))) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return numberText(number, f, locale);
    }
    // Only the exact names D, T and DT convert text; if QVariant reads it as a valid date-time,
    // the recursive call takes the QDateTime case.
    if (!f.isEmpty() &&
        (f == QLatin1String("D") || f == QLatin1String("T") || f == QLatin1String("DT"))) {
        const QDateTime dt = value.toDateTime();
        if (dt.isValid())
            return LayoutExpression::format(dt, f, locale);
    }
    // Strings and any other type that no rule above formatted show as QVariant's own text.
    return value.toString();
}

} // namespace kavro
