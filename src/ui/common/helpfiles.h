#pragma once

#include "data/textcodec.h"

#include <QString>

namespace kavro {

class ProgramFolder;

// The two help files of a dialog, without the window: the manual
// "Help/<name>" and the user's notes "Help/<name>Ek" below the programme
// folder. A name is the dialog's name, a plain file name; one that could
// reach another folder is refused and reads and writes nothing.
class HelpFiles
{
public:
    HelpFiles(const ProgramFolder& folder, const QString& dialogName);

    static bool validName(const QString& name);
    bool valid() const { return m_valid; }
    QString name() const { return m_name; }

    // Creates the folder "Help" when missing; "" when the name is refused.
    QString manualPath() const;
    QString notesPath() const;

    // A missing or unreadable file reads as empty.
    QString readManual() { return read(manualPath(), &m_manualEncoding); }
    QString readNotes() { return read(notesPath(), &m_notesEncoding); }
    // Each file keeps the encoding it was read in (a new one is UTF-8).
    bool writeManual(const QString& text) const
    {
        return write(manualPath(), text, m_manualEncoding);
    }
    bool writeNotes(const QString& text) const { return write(notesPath(), text, m_notesEncoding); }

    static QString notesSuffix() { return QStringLiteral("Ek"); }

private:
    QString pathOf(const QString& fileName) const;
    static QString read(const QString& path, TextEncoding* encoding);
    static bool write(const QString& path, const QString& text, TextEncoding encoding);

    const ProgramFolder& m_folder;
    QString m_name;
    bool m_valid = false;
    TextEncoding m_manualEncoding = TextEncoding::Utf8;
    TextEncoding m_notesEncoding = TextEncoding::Utf8;
};

} // namespace kavro
