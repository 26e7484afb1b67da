#pragma once

#include "data/sqlresult.h"
#include "printing/layoutdocument.h"
#include "printing/pagemodel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace kavro {

// The rows a layout is filled from, under the names its expressions use.
// A report binds its datasets in order as "frDB", "frDB2" ... "frDB6"; a
// caller may give a dataset further names of its own.
struct LayoutDataSet
{
    QStringList names;
    SqlResult rows;

    static QString slotName(int slot); // 1 -> "frDB", 2 -> "frDB2", ...
};

struct LayoutInput
{
    QList<LayoutDataSet> datasets;
    QVariantMap variables; // "@NAME" in the layout; names compared without case
    // Turns a picture's stored file name into a path (the programme folder
    // resolves them); without it, names are used as they are.
    std::function<QString(const QString&)> resolveFile;
};

// Lays the bands of a layout out on pages: title, page header, header, the
// data band once per row with its group headers and footers and detail rows,
// footer, page footer. A page with automatic height (a receipt) becomes one
// page exactly as long as its content.
class LayoutRenderer
{
public:
    static PageModel render(const LayoutDocument& layout, const LayoutInput& input);

    // Height in millimetres that `text` needs in a box `widthMm` wide.
    static double textHeight(const QString& text, const QFont& font, double widthMm, bool wrap);
};

} // namespace kavro
