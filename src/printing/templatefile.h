#pragma once

#include "data/textcodec.h"

#include <QString>

namespace kavro {

class TFSDM;

// A text template of Tsr/ opened for editing: read in the encoding it was
// written in and written back in the same one, with its own line ends, so
// that the other programmes of the suite still read it. A template that does
// not exist yet starts empty and is written as UTF-8 with CR LF.
class TemplateFile
{
public:
    // `name` as the menus store it ("Tsr\Siparis.Rpf" or "Siparis.Rpf").
    TemplateFile(TFSDM& sys, const QString& name);

    // False (and error()) when the name leads outside the template folder or
    // the file cannot be read; a missing file is an empty new template.
    bool load();
    bool save(const QString& text);

    QString text() const { return m_text; } // lines end in "\n"
    bool exists() const { return m_exists; }
    QString path() const { return m_path; }
    QString name() const { return m_name; }
    QString error() const { return m_error; }

private:
    TFSDM& m_sys;
    QString m_name;
    QString m_path;
    QString m_text;
    QString m_error;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_crlf = true;
    bool m_exists = false;
};

} // namespace kavro
