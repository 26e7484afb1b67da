#include "data/serverpasswordfile.h"

#include "data/programfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kavro {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

ServerPasswordFile::ServerPasswordFile(const ProgramFolder& folder)
    : m_folder(folder)
{
}

QString ServerPasswordFile::path() const
{
    return m_folder.path(QString::fromLatin1(storedName));
}

std::optional<QString> ServerPasswordFile::read() const
{
    QFile file(path());
    if (!file.exists())
        return std::nullopt;
    // Copied in by hand, it may have come with the copier's permissions.
    if ((file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
        file.setPermissions(kOwnerOnly);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // One line; an editor may have added the line end.
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

bool ServerPasswordFile::write(const QString& password) const
{
    const QString target = path();
    if (password.isEmpty())
        return !QFile::exists(target) || QFile::remove(target);
    m_folder.ensurePrivateFolder(QFileInfo(QString::fromLatin1(storedName)).path());
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The temporary file gets the permissions before the secret goes in.
    file.setPermissions(kOwnerOnly);
    const QByteArray bytes = password.toUtf8() + '\n';
    if (file.write(bytes) != bytes.size() || !file.commit())
        return false;
    QFile::setPermissions(target, kOwnerOnly);
    return true;
}

} // namespace kavro
