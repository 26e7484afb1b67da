#pragma once

#include "printing/pagemodel.h"

#include <QList>
#include <QString>

namespace kavro {

// Writes prepared pages as a PDF file, each page in its own size.
class PdfExport
{
public:
    // `onlyPages` (0-based) limits the file to those pages; empty: all.
    static bool write(const PageModel& pages, const QString& path, QString* error = nullptr,
                      const QList<int>& onlyPages = {});
};

} // namespace kavro
