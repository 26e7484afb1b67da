/*
 * Loads and saves one template below the template folder while keeping the encoding and line ends
 * it was found with. load turns the menu name into a path relative to that folder and resolves it
 * through SystemTemplateEnvironment. It reads at most the engine's byte limit, records whether CR
 * LF is used and the encoding TextCodec detected, and keeps the text with "\n" ends. save loads
 * first when no path has been resolved, restores the recorded line ends and encoding, and replaces
 * the file through QSaveFile.
 */
#include "printing/templatefile.h"

#include "data/programfolder.h"
#include "printing/systemtemplateenvironment.h"
#include "printing/templateengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kavro {

TemplateFile::TemplateFile(TFSDM& sys, const QString& name)
    : m_sys(sys)
    , m_name(name)
{
}

bool TemplateFile::load()
{
    QString inFolder = m_name;
    // Backslashes become slashes and a leading "Tsr/" in any case is dropped. So "Tsr\Siparis.Rpf"
    // and "Siparis.Rpf" name the same file.
    inFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (inFolder.startsWith(QLatin1String("Tsr/"), Qt::CaseInsensitive))
        inFolder = inFolder.mid(4);
    try {
        m_path = SystemTemplateEnvironment(m_sys).templatePath(inFolder);
    } catch (const PathError&) {
        m_error = QStringLiteral("Şablon, şablon klasörünün dışında olamaz: ") + m_name;
        return false;
    }
    QFile file(m_path);
    // A missing file still counts as loaded: the text is empty and the encoding and line ends keep
    // their defaults.
    m_exists = file.exists();
    if (!m_exists) {
        m_text.clear();
        return true;
    }
    if (file.size() > TemplateEngine::kMaxTemplateBytes) {
        m_error = m_path + QLatin1Char(' ') + TemplateEngine::tooLargeText();
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Şablon okunamadı: ") + m_path;
        return false;
    }
    // One byte more than the limit is read, so a file that grew after the size check is still
    // refused.
    const QByteArray bytes = file.read(TemplateEngine::kMaxTemplateBytes + 1);
    if (bytes.size() > TemplateEngine::kMaxTemplateBytes) {
        m_error = m_path + QLatin1Char(' ') + TemplateEngine::tooLargeText();
        return false;
    }
    // CR LF is kept when the file holds any CR LF, and also when it holds no LF at all, such as a
    // one-line or empty file. Only a file with bare LF ends is saved with LF.
    m_crlf = bytes.contains("\r\n") || !bytes.contains('\n');
    m_text = TextCodec::decode(bytes, &m_encoding);
    m_text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return true;
}

bool TemplateFile::save(const QString& text)
{
    if (m_path.isEmpty() && !load())
        return false;
    QString stored = text;
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (m_crlf)
        stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Creates the folder for a template that did not exist yet, so the first save of a new name
    // can succeed.
    QDir().mkpath(QFileInfo(m_path).path());
    // Written whole or not at all: a printer must never meet half a ticket.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(TextCodec::encode(stored, m_encoding)) < 0 ||
        !file.commit()) {
        m_error = QStringLiteral("Şablon yazılamadı: ") + m_path;
        return false;
    }
    m_text = text;
    m_exists = true;
    return true;
}

} // namespace kavro
