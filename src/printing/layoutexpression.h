#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace kavro {

// What an expression can ask for while a band is being filled.
class LayoutValues
{
public:
    virtual ~LayoutValues() = default;
    // A field of the current row of a dataset; an empty dataset name means
    // the band's own dataset. Invalid when there is no such field.
    virtual QVariant field(const QString& dataset, const QString& field) const = 0;
    // A named variable ("@NAME"), including PAGE, DATE and TIME.
    virtual QVariant variable(const QString& name) const = 0;
    // SUM, COUNT, MIN, MAX or AVG over the rows the band stands for.
    virtual QVariant aggregate(const QString& function, const QString& dataset,
                               const QString& field) const = 0;
};

// The text of a text object: literal text with expressions in square
// brackets. Inside the brackets:
//   [FIELD]  [frDB2.FIELD]  [frDB."FIELD"]     a field
//   [@NAME]                                   a variable
//   [SUM(frDB2.TUTAR)]  [COUNT(frDB2)]        an aggregate (also MIN, MAX, AVG)
// and after "|" an optional format: N2 (grouped, two decimals), F0 (fixed,
// no grouping), D, T, DT, or a date pattern such as dd.MM.yyyy. "[[" is a
// literal "[".
class LayoutExpression
{
public:
    struct Part
    {
        enum class Kind { Literal, Field, Variable, Aggregate };
        Kind kind = Kind::Literal;
        QString text; // the literal, or the field or variable name
        QString dataset;
        QString function;
        QString format;
    };

    static LayoutExpression parse(const QString& source);
    // Text that shows exactly as written.
    static QString literal(const QString& text);

    // `allEmpty`, when given, tells whether every field, variable and
    // aggregate came out empty (literal text aside); `allZero` whether each
    // was empty or the number 0.
    QString evaluate(const LayoutValues& values, const QLocale& locale, bool* allEmpty = nullptr,
                     bool* allZero = nullptr) const;
    bool isLiteral() const;
    const QList<Part>& parts() const { return m_parts; }

    static QString format(const QVariant& value, const QString& format, const QLocale& locale);

private:
    QList<Part> m_parts;
};

} // namespace kavro
