/*
 * Turns a printer address from the settings into a PrinterAddress by the scheme before its first
 * colon, and each scheme is checked by its own parser. A refused address comes back as kind
 * Invalid with the reason in error, never as an exception. toUrl writes a parsed address back in
 * the same forms.
 */
#include "printing/printeraddress.h"

#include "data/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kavro {

namespace {

PrinterAddress refused(const QString& why)
{
    PrinterAddress a;
    a.error = why;
    return a;
}

// True when any segment, after native separators become '/', is exactly "..": "a/../b" climbs,
// "a..b" does not.
bool climbs(const QString& path)
{
    const QStringList parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

// Spool files never go among the system's own files.
bool isSystemFolder(const QString& path)
{
    static const QStringList roots{QStringLiteral("/bin"),  QStringLiteral("/boot"),
                                   QStringLiteral("/dev"),  QStringLiteral("/etc"),
                                   QStringLiteral("/lib"),  QStringLiteral("/lib64"),
                                   QStringLiteral("/proc"), QStringLiteral("/sbin"),
                                   QStringLiteral("/sys"),  QStringLiteral("/usr")};
    // The string is compared as given, so callers pass a cleaned path: "/usr" and "/usr/x" are
    // refused, "/usrdata" is not.
    if (path == QLatin1String("/"))
        return true;
    for (const QString& root : roots) {
        if (path == root || path.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

PrinterAddress parseTcp(const QString& rest)
{
    // host, host:port, [v6]:port
    static const QRegularExpression form(
        QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9._-]+)(?::(\\d{1,5}))?/?$"));
    const auto m = form.match(rest);
    if (!m.hasMatch())
        return refused(QStringLiteral("Yazıcı adresi okunamadı: tcp://") + rest);
    PrinterAddress a;
    a.kind = PrinterAddress::Kind::Tcp;
    a.host = m.captured(1);
    // The brackets are stripped here; toUrl puts them back round any host that contains a colon.
    if (a.host.startsWith(QLatin1Char('[')))
        a.host = a.host.mid(1, a.host.size() - 2);
    a.port = PrinterAddress::defaultPort;
    if (!m.captured(2).isEmpty()) {
        const int port = m.captured(2).toInt();
        // Five digits allow values up to 99999, so the range is checked here; port 0 is refused as
        // well.
        if (port < 1 || port > 65535)
            return refused(QStringLiteral("Yazıcı portu geçersiz: ") + m.captured(2));
        a.port = quint16(port);
    }
    return a;
}

PrinterAddress parseDevice(const QString& rest)
{
    // Only device files: a printer address must not turn into a way of
    // writing over ordinary files.
    const QString path = QDir::cleanPath(rest);
    // The cleaned path must lie below /dev/, and the raw text must not hold a ".." segment even
    // when cleaning would remove it, so "/dev/../etc/x" is refused.
    if (!path.startsWith(QLatin1String("/dev/")) || climbs(rest))
        return refused(QStringLiteral("Yazıcı aygıtı /dev altında olmalı: ") + rest);
    PrinterAddress a;
    a.kind = PrinterAddress::Kind::Device;
    a.path = path;
    return a;
}

PrinterAddress parseCups(const QString& rest)
{
    // CUPS queue names: printable characters without blanks, '/' or '#';
    // a leading '-' would read as an option of lp.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_.@][A-Za-z0-9_.@+-]{0,126}$"));
    if (!form.match(rest).hasMatch())
        return refused(QStringLiteral("CUPS kuyruk adı geçersiz: ") + rest);
    PrinterAddress a;
    a.kind = PrinterAddress::Kind::Cups;
    a.queue = rest;
    return a;
}

PrinterAddress parseFolder(const QString& rest, const ProgramFolder& folder)
{
    if (rest.trimmed().isEmpty())
        return refused(QStringLiteral("Yazıcı klasörü boş"));
    PrinterAddress a;
    a.kind = PrinterAddress::Kind::Folder;
    const QString stored = ProgramFolder::normaliseSeparators(rest.trimmed());
    // An absolute folder must hold no "..", lie outside the system roots and already exist as a
    // directory; it is stored as its absolute path.
    if (QDir::isAbsolutePath(stored)) {
        if (climbs(stored) || isSystemFolder(QDir::cleanPath(stored)))
            return refused(QStringLiteral("Yazıcı klasörü geçersiz: ") + rest);
        const QFileInfo info(stored);
        if (!info.isDir())
            return refused(QStringLiteral("Yazıcı klasörü yok: ") + rest);
        a.path = info.absoluteFilePath();
        return a;
    }
    // A relative folder is mapped through ProgramFolder::path, and its PathError becomes a
    // refusal.
    try {
        a.path = folder.path(stored);
    } catch (const PathError&) {
        return refused(QStringLiteral("Yazıcı klasörü programın klasörü dışında: ") + rest);
    }
    return a;
}

} // namespace

QString PrinterAddress::toUrl() const
{
    switch (kind) {
    case Kind::Tcp:
        return QStringLiteral("tcp://%1:%2")
            .arg(host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']')
                                                 : host)
            .arg(port);
    case Kind::Device:
        return QStringLiteral("dev:") + path;
    case Kind::Cups:
        return QStringLiteral("cups:") + queue;
    case Kind::Folder:
        return QStringLiteral("dir:") + path;
    case Kind::Invalid:
        break;
    }
    return {};
}

PrinterAddress PrinterAddress::parse(const QString& url, const ProgramFolder& folder)
{
    const QString u = url.trimmed();
    const qsizetype colon = u.indexOf(QLatin1Char(':'));
    // No colon, or a colon as the first character, leaves no scheme to read.
    if (colon <= 0)
        return refused(u.isEmpty() ? QStringLiteral("Yazıcı adresi tanımlı değil")
                                   : QStringLiteral("Yazıcı adresi okunamadı: ") + u);
    const QString scheme = u.left(colon).toLower();
    QString rest = u.mid(colon + 1);
    if (scheme == QLatin1String("tcp")) {
        if (!rest.startsWith(QLatin1String("//")))
            return refused(QStringLiteral("Yazıcı adresi okunamadı: ") + u);
        return parseTcp(rest.mid(2));
    }
    if (scheme == QLatin1String("dev"))
        return parseDevice(rest);
    if (scheme == QLatin1String("cups"))
        return parseCups(rest);
    if (scheme == QLatin1String("dir"))
        return parseFolder(rest, folder);
    return refused(QStringLiteral("Yazıcı adresi okunamadı: ") + u);
}

} // namespace kavro
