#include "printing/outputroute.h"

namespace kavro {

bool OutputRoute::isFolioOrInvoice(const QString& templateName)
{
    const QString n = templateName.trimmed().toUpper();
    return n == QLatin1String("TCIN.RPF") || n == QLatin1String("FFATURA.RPF") ||
           n == QLatin1String("OZFAT.RPF");
}

QString OutputRoute::designedLayoutFor(const QString& templateName)
{
    QString n = templateName.toUpper();
    n.replace(QLatin1String(".LST"), QLatin1String(".FR3"));
    return n;
}

OutputRoute OutputRoute::decide(const Input& in)
{
    OutputRoute r;
    const TemplateKind kind = templateKindOf(in.templateName);
    int mode = in.listOutputMode;

    // A form document leaves a screen or file mode for the window, and the
    // terminal sends it to the printer; both stay for the rest of the session.
    if (kind == TemplateKind::Form && mode != OutputMode::Printer)
        mode = OutputMode::ScreenI;
    if (kind == TemplateKind::Form && in.formsStraightToPrinter)
        mode = OutputMode::Printer;
    r.listOutputMode = mode;

    auto to = [&r](OutputTarget t, bool fill = true) {
        r.target = t;
        r.fillTemplate = fill;
        return r;
    };

    if ((kind == TemplateKind::Form || kind == TemplateKind::List) && mode == OutputMode::Design)
        return to(OutputTarget::Editor, false);
    if (kind == TemplateKind::Report && mode == OutputMode::Spreadsheet)
        return to(OutputTarget::Spreadsheet, false);
    if (kind == TemplateKind::Report && mode == OutputMode::ScreenII)
        return to(OutputTarget::Designer, false);

    if (kind == TemplateKind::Form && isFolioOrInvoice(in.templateName)) {
        switch (in.folioInvoiceTarget) {
        case 0:
        case 2:
            return to(OutputTarget::Window);
        case 1:
            return to(OutputTarget::RawPrinter);
        case 3:
            return to(OutputTarget::Spreadsheet);
        case 4:
            return to(OutputTarget::TextFile);
        default:
            return to(OutputTarget::None);
        }
    }
    if (kind == TemplateKind::Form) {
        switch (mode) {
        case OutputMode::ScreenI:
        case OutputMode::ScreenII:
            return to(OutputTarget::Window);
        case OutputMode::Spreadsheet:
            return to(OutputTarget::Spreadsheet);
        case OutputMode::File:
            return to(OutputTarget::TextFile);
        case OutputMode::Printer:
            return to(OutputTarget::RawPrinter);
        default:
            return to(OutputTarget::None);
        }
    }
    // Lists and reports share their targets; the XML mode runs a list's
    // designed layout of the same name. Once a form has switched the session
    // to the printer, a list goes there too rather than silently nowhere.
    switch (mode) {
    case OutputMode::ScreenI:
        return to(OutputTarget::Window);
    case OutputMode::ScreenII:
        return to(OutputTarget::Designer);
    case OutputMode::Spreadsheet:
        return to(OutputTarget::Spreadsheet);
    case OutputMode::File:
        return to(OutputTarget::TextFile);
    case OutputMode::Xml:
        return to(kind == TemplateKind::List ? OutputTarget::DesignedReport : OutputTarget::Xml);
    case OutputMode::Printer:
        return to(OutputTarget::RawPrinter);
    default:
        return to(OutputTarget::None);
    }
}

} // namespace kavro
