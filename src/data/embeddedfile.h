#pragma once

#include <QString>

namespace kavro {

// The file of an embedded database. It holds every check of the outlet, so it
// is readable by its owner only, and a file that cannot be a database (left
// empty by a crash or a full disk, or something else copied over it) is
// refused by name instead of being opened as a new, empty outlet.
class EmbeddedFile
{
public:
    // Throws DbError naming the file when it is empty or not a database.
    static void check(const QString& path);
    // An empty file for a new database, readable by its owner only; a folder
    // made for it is private too.
    static void create(const QString& path);
    // Takes every right away from others (a file made by an older version,
    // or copied in).
    static void makePrivate(const QString& path);
};

} // namespace kavro
