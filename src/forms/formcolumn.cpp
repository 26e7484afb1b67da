/*
 * Builds the column list of a standard form from a dataset's fields. fromField turns one field
 * into a column with an upper-case name, a kind taken from its type and a write-only mark for
 * secret names. fromFields merges a form's overrides into those columns. The FormColumns
 * constructor then upper-cases every name again and forces secret columns to write-only, so no
 * override can make a secret visible. find and visible read the finished list by name without
 * regard to case.
 */
#include "forms/formcolumn.h"

namespace kavro {

FieldKind FormColumn::kindOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::BigInt:
        return FieldKind::Integer;
    case ColumnType::Float:
        return FieldKind::Number;
    case ColumnType::Text:
    case ColumnType::LongText:
        return FieldKind::Text;
    case ColumnType::Date:
        return FieldKind::Date;
    case ColumnType::DateTime:
        return FieldKind::DateTime;
    case ColumnType::Blob:
        return FieldKind::Other;
    }
    // Reached only for a value outside the listed enumerators, which is then treated like a blob.
    return FieldKind::Other;
}

FormColumn FormColumn::fromField(const DDSetField& field)
{
    FormColumn c;
    c.name = field.name.toUpper();
    c.caption = field.label();
    c.kind = kindOf(field.type);
    c.writeOnly = isSecretColumn(field.name);
    // For example a DateTime field "saat_giris" becomes "SAAT_GIRIS" and is shown as hours and
    // minutes; a Date field of that name is not.
    c.hoursMinutes = c.kind == FieldKind::DateTime && c.name.contains(QLatin1String("SAAT"));
    return c;
}

FormColumns::FormColumns(QList<FormColumn> columns)
    : m_columns(std::move(columns))
{
    for (FormColumn& c : m_columns) {
        c.name = c.name.toUpper();
        if (isSecretColumn(c.name))
            c.writeOnly = true;
    }
}

FormColumns FormColumns::fromFields(const QList<DDSetField>& fields,
                                    const QList<FormColumn>& overrides)
{
    QList<FormColumn> columns;
    for (const DDSetField& f : fields)
        columns << FormColumn::fromField(f);
    for (const FormColumn& o : overrides) {
        bool matched = false;
        // Every column of that name is merged, not only the first.
        for (FormColumn& c : columns) {
            if (c.name.compare(o.name, Qt::CaseInsensitive) != 0)
                continue;
            matched = true;
            // The field knows its own kind; a form only adds what the table
            // cannot say: a flag, a lookup, a caption, a width, a secret.
            if (!o.caption.isEmpty())
                c.caption = o.caption;
            // The width is always taken, so an override that sets none gives the column the
            // default 30.
            c.width = o.width;
            if (o.kind == FieldKind::Boolean)
                c.kind = FieldKind::Boolean;
            if (o.lookup)
                c.lookup = o.lookup;
            c.writeOnly = c.writeOnly || o.writeOnly;
        }
        // An override that names no field, such as a lookup column, is appended after the fields.
        if (!matched)
            columns << o;
    }
    return FormColumns(columns);
}

const FormColumn* FormColumns::find(const QString& name) const
{
    for (const FormColumn& c : m_columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QList<FormColumn> FormColumns::visible() const
{
    QList<FormColumn> out;
    for (const FormColumn& c : m_columns) {
        if (!c.hidden())
            out << c;
    }
    return out;
}

} // namespace kavro
