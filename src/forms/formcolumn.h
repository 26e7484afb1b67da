#pragma once

#include "data/ddsetfield.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavro {

// How a column's values are typed into a filter and compared.
enum class FieldKind { Text, Integer, Number, Date, DateTime, Boolean, Other };

// A column that shows a value of another table (a product's group name for
// its group code). Filters on it become a condition on that table. Every
// name here comes from the form's code, never from what a person typed.
struct ListLookup
{
    QStringList keyFields;       // columns of the list's own table
    QString table;               // the looked-up table
    QStringList lookupKeyFields; // its columns the keys match, in the same order
    QString resultField;         // its column the list shows
    FieldKind resultKind = FieldKind::Text;
};

// One column of a standard form's list. The list's columns are the only
// names a filter or a sort may use.
struct FormColumn
{
    QString name; // the dataset's field (upper case), or a lookup column's own name
    QString caption;
    int width = 30;
    FieldKind kind = FieldKind::Text;
    std::optional<ListLookup> lookup;
    // Passwords and keypad codes: typed in, never shown in a grid or written
    // to an export. A secret column is write-only whatever the form says.
    bool writeOnly = false;
    // A date-time whose name holds "SAAT" is a time of day, shown "HH:MM".
    bool hoursMinutes = false;

    QString label() const { return caption.isEmpty() ? name : caption; }
    bool isData() const { return !lookup.has_value(); }
    bool hidden() const { return writeOnly || isSecretColumn(name); }

    static FieldKind kindOf(ColumnType type);
    // A column for a dataset field, with its kind and display label.
    static FormColumn fromField(const DDSetField& field);
};

// The columns of a list, found by name without regard to case.
class FormColumns
{
public:
    FormColumns() = default;
    explicit FormColumns(QList<FormColumn> columns);

    // The dataset's fields, each as a column with the field's kind. An
    // override of the same name gives its caption, width, a flag kind, a
    // lookup or a write-only mark; one of another name adds a column.
    static FormColumns fromFields(const QList<DDSetField>& fields,
                                  const QList<FormColumn>& overrides = {});

    const QList<FormColumn>& all() const { return m_columns; }
    const FormColumn* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    // The columns a grid or an export may show (write-only ones left out).
    QList<FormColumn> visible() const;

private:
    QList<FormColumn> m_columns;
};

} // namespace kavro
