#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

class OutputRouter;
class TFSDM;

// The report output window ("Rapor Çiktisi") without its widgets: the text,
// the settings it shows and the work behind its keys. The window in the
// user interface draws it and calls these.
class TFCikti
{
public:
    TFCikti(TFSDM& sys, QString caption, QStringList lines, QStringList pageHeaderLines = {});

    static QString windowCaption() { return QStringLiteral("Rapor Çiktisi"); }
    TFSDM& system() const { return m_sys; }
    QString caption() const { return m_caption; }
    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList& pageHeaderLines() const { return m_headers; }

    // What the window shows when it opens: "Satir" and "Font" of Windows
    // printing, the screen font, and whether the text may be edited.
    struct View
    {
        QString linesPerPage;  // "Satir"
        QString printFontSize; // "Font"
        QString fontName;
        int fontSize = 9;
        bool readOnly = true;
    };
    View loadView();
    // F2 and the pop-up menu: the chosen screen font, kept for this computer.
    void storeScreenFont(const QString& name, int size);

    // F1: writes the text to a file; F3: replaces the text by a saved one.
    bool saveTo(const QString& path, QString* error = nullptr) const;
    bool openFrom(const QString& path, QString* error = nullptr);
    // The start folder of the save and open dialogs (created when missing).
    QString textFolder() const;

    // F5: the printer choice, then raw printing of the text.
    bool printRaw(OutputRouter& router);
    // The double click on the tool bar.
    QString pageCountText() const;
    // F6
    static QString spreadsheetHint()
    {
        return QStringLiteral("Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz");
    }

private:
    TFSDM& m_sys;
    QString m_caption;
    QStringList m_lines;
    QStringList m_headers;
};

} // namespace kavro
