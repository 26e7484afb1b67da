#pragma once

#include <QString>

#include <stdexcept>

namespace kavro {

class PathError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The one folder below which the programme keeps everything on disk. Stored
// names come from a system with `\` separators and a case-insensitive file
// system: both are honoured here, and a relative name never leaves the folder.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString& root);

    // --home DIR, else $KAVRO_HOME, else ~/.local/share/kavro.
    static QString chooseRoot(const QString& homeOption);

    QString root() const { return m_root; }

    // Absolute path of a stored relative name ("DB\NORVANE.MDB", "tsr/adisyon.rpf").
    // Existing components are matched without regard to case. An absolute
    // name is returned as it is only when `allowAbsolute`; otherwise, like a
    // relative name that climbs out with "..", it throws PathError.
    QString path(const QString& stored, bool allowAbsolute = false) const;
    // Same, and creates the folder (and its parents) when missing.
    QString ensureFolder(const QString& stored) const;
    // Same, and the folder is readable by its owner only (also when it was
    // already there): for databases, keys and printed documents.
    QString ensurePrivateFolder(const QString& stored) const;

    static QString normaliseSeparators(QString stored);

private:
    QString m_root;
};

} // namespace kavro
