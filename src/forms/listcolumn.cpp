/*
 * Builds list columns from a dataset's fields the same way the form columns are built, with one
 * difference: an override of a field's name replaces that column whole instead of merging into it.
 * The ListColumns constructor upper-cases every name and marks secret columns write-only, and this
 * holds for replacing and added overrides too. find and visible read the result without regard to
 * case.
 */
#include "forms/listcolumn.h"

namespace kavro {

FieldKind ListColumn::kindOf(ColumnType type)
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
    // Only for values outside the listed enumerators.
    return FieldKind::Other;
}

ListColumn ListColumn::fromField(const DDSetField& field)
{
    ListColumn c;
    c.name = field.name.toUpper();
    c.caption = field.label();
    c.kind = kindOf(field.type);
    c.writeOnly = isSecretColumn(field.name);
    c.hoursMinutes = c.kind == FieldKind::DateTime && c.name.contains(QLatin1String("SAAT"));
    return c;
}

ListColumns::ListColumns(QList<ListColumn> columns)
    : m_columns(std::move(columns))
{
    for (ListColumn& c : m_columns) {
        c.name = c.name.toUpper();
        if (isSecretColumn(c.name))
            c.writeOnly = true;
    }
}

ListColumns ListColumns::fromFields(const QList<DDSetField>& fields,
                                    const QList<ListColumn>& overrides)
{
    QList<ListColumn> columns;
    for (const DDSetField& f : fields)
        columns << ListColumn::fromField(f);
    for (const ListColumn& o : overrides) {
        bool replaced = false;
        for (ListColumn& c : columns) {
            if (c.name.compare(o.name, Qt::CaseInsensitive) == 0) {
                // The whole override takes the column's place, so any member it leaves at its
                // default loses the field's value.
                c = o;
                replaced = true;
            }
        }
        // An override that matched no field is appended at the end.
        if (!replaced)
            columns << o;
    }
    return ListColumns(columns);
}

const ListColumn* ListColumns::find(const QString& name) const
{
    for (const ListColumn& c : m_columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QList<ListColumn> ListColumns::visible() const
{
    QList<ListColumn> out;
    for (const ListColumn& c : m_columns) {
        if (!c.hidden())
            out << c;
    }
    return out;
}

} // namespace kavro
