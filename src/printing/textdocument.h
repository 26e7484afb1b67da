#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

// The kind of a text template follows from its file name: ".RPF" forms
// (checks, order tickets, invoices), ".LST" lists and ".RPR" reports.
enum class TemplateKind { Form, List, Report, Other };

// ".RPF", ".LST" or ".RPR" anywhere in the name, without regard to case.
TemplateKind templateKindOf(const QString& templateName);

// A filled template: its lines as they go to a printer, a window or a file.
// Printer control bytes are carried as PrinterCodes markers.
struct TextDocument
{
    QString templateName;
    TemplateKind kind = TemplateKind::Other;
    QStringList lines;
    QString error; // why nothing (or not everything) could be filled

    bool ok() const { return error.isEmpty(); }
    // The lines joined with "\r\n", as raw printers expect them.
    QString text() const;
};

} // namespace kavro
