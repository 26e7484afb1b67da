#pragma once

#include "data/tabledef.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace kavro {

// One column of an open dataset. Columns of the dataset's own table carry the
// table's facts (type, key, auto-numbering) and are written back on post;
// the others (expressions, joined columns) are read-only.
struct DDSetField
{
    QString name; // upper case
    ColumnType type = ColumnType::LongText;
    int length = 0;
    bool nullable = true;
    bool inTable = false;
    int keyPosition = 0; // position in the table's primary key, 0 = not in it
    QString displayLabel;

    bool isAutoIncrement() const { return type == ColumnType::Identity; }
    bool isBlob() const { return type == ColumnType::Blob; }
    bool isNumeric() const;
    // A plain integer column (not auto-numbered): one that NextRowId can fill.
    bool isPlainInteger() const;
    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
};

// Column kinds from a declared type ("VARCHAR(50)", "double precision",
// "character varying(50)"), the same words on every engine we speak.
void columnTypeFromDeclared(const QString& declared, ColumnType* type, int* length);
// For expression columns, which have no declared type.
ColumnType columnTypeFromMeta(QMetaType meta);

// A value as it came from the engine, brought to one C++ type per kind, so
// both engines give the same values (SQLite hands dates back as text).
QVariant normalizedValue(const QVariant& value, ColumnType type);
// A value set by code or typed into a grid, checked against the kind. Empty
// text for a non-text kind is null. Throws DbError for a value the kind
// cannot hold.
QVariant coercedValue(const QVariant& value, const DDSetField& field);
// The text of a value as the change log and the grids show it.
QString valueText(const QVariant& value, ColumnType type);
// Whether two values of a field count as the same (compared as text, as the
// change log compares them).
bool sameValue(const QVariant& a, const QVariant& b, ColumnType type);

// Columns that hold a password, a password hash or a keypad code. Their
// values never go to the change log or its summary.
bool isSecretColumn(const QString& name);
// A plain table or column name: letters, digits and underscores.
bool isPlainIdentifier(const QString& name);

} // namespace kavro
