#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

class ProgramFolder;

// A column of a grid that a default list template is built from.
struct ListColumn
{
    QString fieldName;
    QString caption;
    int widthPixels = 64;
    bool numeric = false; // integer, floating-point, currency, boolean, ... columns
};

// Writes a list template built from a grid's columns when the template does
// not exist yet; an existing template is never overwritten.
class DefaultListTemplate
{
public:
    // The template's lines (without writing anything).
    static QStringList build(const QList<ListColumn>& columns, const QString& title,
                             bool turkish = true);
    // Returns true when the file was written, false when it already existed.
    // Throws PathError for a name that leaves the programme folder.
    static bool write(const ProgramFolder& folder, const QList<ListColumn>& columns,
                      const QString& templateName, const QString& title, bool turkish = true);
};

} // namespace kavro
