#pragma once

#include "printing/textdocument.h"

#include <QString>

namespace kavro {

// Where a text template goes, decided from its name and kind, the session's
// list output mode, the per-computer target of folio and invoice printouts
// and the terminal switch that sends forms straight to the printer.
enum class OutputTarget {
    None,           // the combination has no target: nothing is output
    Window,         // the report output window
    Designer,       // handed to the report designer with the master data
    Spreadsheet,    // the detail data as a spreadsheet (or CSV)
    TextFile,       // the filled text saved to a file
    Editor,         // the template opened in the text editor (design mode)
    DesignedReport, // the designed layout of the same name (".FR3")
    Xml,            // the detail data as an XML file
    RawPrinter,     // printer choice and raw printing
};

// The list output modes of the session.
namespace OutputMode {
constexpr int ScreenI = 0;
constexpr int ScreenII = 1;
constexpr int Spreadsheet = 2;
constexpr int File = 3;
constexpr int Design = 4;
constexpr int Xml = 5;
constexpr int Printer = 9;
} // namespace OutputMode

struct OutputRoute
{
    struct Input
    {
        QString templateName;
        int listOutputMode = 0;
        // ("Printer", "Folyo ve Fatura Çıktısı ...") 0 screen, 1 DOS,
        // 2 Windows, 3 spreadsheet, 4 file
        int folioInvoiceTarget = 0;
        // ("Yazici", "Siparis ve Adisyon Direk Dos Ciktisi Ver")
        bool formsStraightToPrinter = true;
    };

    OutputTarget target = OutputTarget::None;
    bool fillTemplate = true; // false: the target works on the data alone
    // The session's mode afterwards: forms change it for the rest of the session.
    int listOutputMode = 0;

    static OutputRoute decide(const Input& in);
    // "TCIN.RPF", "FFATURA.RPF", "OZFAT.RPF"
    static bool isFolioOrInvoice(const QString& templateName);
    // The layout a list runs as in mode 5: ".LST" replaced by ".FR3", upper case.
    static QString designedLayoutFor(const QString& templateName);
};

} // namespace kavro
