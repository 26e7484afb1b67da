#pragma once

#include <QString>

#include <optional>

namespace kavro {

class ProgramFolder;

// The database server's password, in a file of its own below the programme
// folder that only its owner may read. The connection file names the server
// but never holds the password, so it can be copied to another terminal (or
// shown to someone) without giving the password away.
class ServerPasswordFile
{
public:
    static constexpr auto storedName = "Keys/database.password";

    explicit ServerPasswordFile(const ProgramFolder& folder);

    QString path() const;
    // Nothing when no password is stored. A file others could read is made
    // private first.
    std::optional<QString> read() const;
    // An empty password removes the file. Written whole or not at all, and
    // never readable by anyone but the owner.
    bool write(const QString& password) const;

private:
    const ProgramFolder& m_folder;
};

} // namespace kavro
