/*
 * Maps a template file name to its kind, and joins a filled document's lines into one text for
 * printing.
 */
#include "printing/textdocument.h"

namespace kavro {

TemplateKind templateKindOf(const QString& templateName)
{
    // The names are checked in this order, so a name holding both ".RPF" and ".LST" counts as a
    // form.
    if (templateName.contains(QLatin1String(".RPF"), Qt::CaseInsensitive))
        return TemplateKind::Form;
    if (templateName.contains(QLatin1String(".LST"), Qt::CaseInsensitive))
        return TemplateKind::List;
    if (templateName.contains(QLatin1String(".RPR"), Qt::CaseInsensitive))
        return TemplateKind::Report;
    return TemplateKind::Other;
}

QString TextDocument::text() const
{
    QString out;
    for (const QString& line : lines) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

} // namespace kavro
