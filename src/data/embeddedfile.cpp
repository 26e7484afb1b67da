/*
 * Guards the database file on disk. check refuses an unreadable, empty or non-SQLite file with a
 * DbError naming it. create makes a new empty file, and its folder when missing, with owner-only
 * rights. makePrivate narrows the rights of a file already there.
 */
#include "data/embeddedfile.h"

#include "data/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kavro {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The 16-byte SQLite file header, its closing zero byte included, compared with the file's first
// bytes.
const QByteArray kHeader = QByteArrayLiteral("SQLite format 3\0");

} // namespace

void EmbeddedFile::check(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Veritabanı dosyası okunamıyor: %1").arg(path));
    if (file.size() == 0)
        throw DbError(QStringLiteral("Veritabanı dosyası boş: %1. Boş bir dosya yeni bir işletme "
                                     "olarak açılmaz; dosyayı yedekten geri yükleyin ya da "
                                     "silip yeni bir veritabanı için 'kavro-cli init' çalıştırın.")
                          .arg(path));
    if (file.read(kHeader.size()) != kHeader)
        throw DbError(QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı değil: %1. "
                                     "Dosyayı yedekten geri yükleyin.")
                          .arg(path));
}

void EmbeddedFile::create(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        // The folder also gets the owner's execute right, without which its files could not be
        // reached.
        QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
    }
    QFile file(path);
    // NewOnly makes the open fail when the file exists, so an existing database is never
    // truncated. The permissions apply to the file being created.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        throw DbError(QStringLiteral("Veritabanı dosyası oluşturulamadı: %1").arg(path));
}

void EmbeddedFile::makePrivate(const QString& path)
{
    // Any right beyond read and write for the owner or user, execute included, resets the set to
    // owner read and write.
    if ((QFile::permissions(path) &
         ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
        QFile::setPermissions(path, kOwnerOnly);
}

} // namespace kavro
