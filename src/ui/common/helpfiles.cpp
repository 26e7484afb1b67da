/*
 * Locates, reads and writes a dialog's two help files in the program folder's Help subfolder.
 * Every failure becomes an empty text, an empty path or false, never an exception.
 */
#include "ui/common/helpfiles.h"

#include "data/programfolder.h"

#include <QFile>
#include <QSaveFile>

namespace kavro {

namespace {

const QString kFolder = QStringLiteral("Help");

} // namespace

HelpFiles::HelpFiles(const ProgramFolder& folder, const QString& dialogName)
    : m_folder(folder)
    , m_name(dialogName)
    , m_valid(validName(dialogName))
{
}

bool HelpFiles::validName(const QString& name)
{
    // For example, "Kasa" passes, while "../Kasa", "a/b", "C:x" and a blank name are refused.
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        // Separators of either system, a drive letter's colon, and control
        // characters (a NUL would cut the name short).
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString HelpFiles::pathOf(const QString& fileName) const
{
    if (!m_valid)
        return {};
    try {
        m_folder.ensureFolder(kFolder);
        return m_folder.path(kFolder + QLatin1Char('/') + fileName);
    } catch (const std::exception&) {
        return {};
    }
}

QString HelpFiles::manualPath() const
{
    return pathOf(m_name);
}

QString HelpFiles::notesPath() const
{
    return pathOf(m_name + notesSuffix());
}

QString HelpFiles::read(const QString& path, TextEncoding* encoding)
{
    *encoding = TextEncoding::Utf8;
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return TextCodec::decode(file.readAll(), encoding);
}

bool HelpFiles::write(const QString& path, const QString& text, TextEncoding encoding)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(TextCodec::encode(text, encoding));
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file whole.
    return file.commit();
}

} // namespace kavro
