#pragma once

#include "printing/pagemodel.h"

#include <QString>

class QPrinter;
class QWidget;

namespace kavro {

// The print preview of a designed layout: the prepared pages in a
// QPrintPreviewDialog, from which the user prints to any installed printer.
class LayoutPreview
{
public:
    // Shows the pages modally; `printer` is preselected when given.
    static void show(const PageModel& pages, const QString& printer = {},
                     QWidget* parent = nullptr);
    // Paints every page on a printer (or a PDF printer), each in its own size.
    static void paint(const PageModel& pages, QPrinter& printer);
    // Makes the designed report runs show their previews here.
    static void install(QWidget* parent = nullptr);
};

} // namespace kavro
