#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

class TFSDM;

// Page printing of a text from the output window: the lines are laid out on
// pages (the report head and the total lines bold, the column headers
// repeated, "Sayfa : n" at each foot), written as a PDF and handed to the
// named page printer with `lp`. Needs a graphical application (fonts).
class OutputPagePrinter
{
public:
    struct Options
    {
        int linesPerPage = 75; // the window's "Satir"
        int fontSize = 9;      // the window's "Font"
        QString fontName = QStringLiteral("Courier New");
        bool fixedPitch = true;
        bool landscape = false;
    };

    explicit OutputPagePrinter(TFSDM& sys);

    // The options from the window's two boxes and the settings.
    Options options(const QString& linesPerPage, const QString& fontSize);
    // Offers landscape for wide texts and portrait for narrow ones.
    void askOrientation(const QStringList& lines, Options& options);
    bool writePdf(const QStringList& lines, const Options& options, const QString& path,
                  QString* error) const;
    // The PDF below Temp/, then `lp -d PRINTER file` (an argument list).
    bool PrintTextWindows(const QStringList& lines, const Options& options, const QString& printer,
                          const QString& document, QString* error);

    static bool onlyBlanksAnd(const QString& line, QChar c);

private:
    TFSDM& m_sys;
};

} // namespace kavro
