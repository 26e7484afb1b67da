#include "printing/rawprinter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kavro {

namespace {

using Result = RawPrinter::Result;

Result failed(const QString& text)
{
    return {false, text};
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Closes a descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

// Waits for `events` on `fd`; false on time-out. EINTR restarts the wait.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline, short* revents = nullptr)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, remainingMs(deadline));
        if (r < 0 && errno == EINTR)
            continue;
        if (revents)
            *revents = p.revents;
        return r > 0;
    }
}

int connectTo(const PrinterAddress& a, const PrinterTimeouts& t, QString* error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray host = a.host.toUtf8();
    const QByteArray port = QByteArray::number(a.port);
    const int gai = ::getaddrinfo(host.constData(), port.constData(), &hints, &found);
    if (gai != 0) {
        *error = QStringLiteral("Yazıcı adresi bulunamadı: ") + a.host;
        return -1;
    }
    const QDeadlineTimer deadline(t.connectMs);
    int result = -1;
    for (addrinfo* ai = found; ai && result < 0; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                ai->ai_protocol);
        if (fd < 0)
            continue;
        int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
        if (rc < 0 && errno == EINPROGRESS) {
            if (!waitFor(fd, POLLOUT, deadline)) {
                *error = QStringLiteral("Yazıcıya bağlanılamadı (zaman aşımı)");
                ::close(fd);
                continue;
            }
            int soError = 0;
            socklen_t len = sizeof soError;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
            rc = soError == 0 ? 0 : -1;
            errno = soError;
        }
        if (rc == 0) {
            result = fd;
        } else {
            *error = errno == ECONNREFUSED
                         ? QStringLiteral("Yazıcı bağlantıyı reddetti")
                         : QStringLiteral("Yazıcıya bağlanılamadı: ") + systemError(errno);
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    return result;
}

// Writes everything to a non-blocking descriptor before the deadline.
bool writeAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline, bool socket,
              QString* error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            socket ? ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL)
                   : ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd, POLLOUT, deadline)) {
                *error = QStringLiteral("Yazıcı veriyi zamanında almadı");
                return false;
            }
            continue;
        }
        *error = (errno == EPIPE || errno == ECONNRESET)
                     ? QStringLiteral("Yazıcı bağlantıyı yazdırma sırasında kesti")
                     : QStringLiteral("Yazıcıya yazılamadı: ") + systemError(errno);
        return false;
    }
    return true;
}

// Bytes the peer has not acknowledged yet (Linux).
int unacknowledged(int fd)
{
    int pending = 0;
    if (::ioctl(fd, SIOCOUTQ, &pending) < 0)
        return 0;
    return pending;
}

QString safeName(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('-') || c == QLatin1Char('_') ||
                           (c == QLatin1Char('.') && !out.isEmpty());
        out += plain ? c : QLatin1Char('_');
    }
    if (out.isEmpty())
        out = QStringLiteral("job");
    return out.left(120);
}

} // namespace

QString RawPrinter::spoolFileName(const QString& jobName)
{
    return safeName(jobName) + QStringLiteral(".prn");
}

Result RawPrinter::send(const PrinterAddress& address, const QByteArray& bytes,
                        const QString& jobName, const PrinterTimeouts& timeouts)
{
    switch (address.kind) {
    case PrinterAddress::Kind::Tcp:
        return sendTcp(address, bytes, timeouts);
    case PrinterAddress::Kind::Device:
        return sendDevice(address, bytes, timeouts);
    case PrinterAddress::Kind::Cups:
        return sendCups(address, bytes, jobName, timeouts);
    case PrinterAddress::Kind::Folder:
        return sendFolder(address, bytes, jobName);
    case PrinterAddress::Kind::Invalid:
        break;
    }
    return failed(address.error.isEmpty() ? QStringLiteral("Yazıcı adresi geçersiz")
                                          : address.error);
}

Result RawPrinter::sendTcp(const PrinterAddress& a, const QByteArray& bytes,
                           const PrinterTimeouts& t)
{
    QString error;
    Descriptor fd(connectTo(a, t, &error));
    if (fd.get() < 0)
        return failed(error);
    const QDeadlineTimer writeDeadline(t.writeMs);
    if (!writeAll(fd.get(), bytes, writeDeadline, true, &error))
        return failed(error);
    // The job ends with our half of the connection. A printer that dropped
    // the job answers the rest with a reset; one that took it closes its
    // half, or at least acknowledges every byte.
    ::shutdown(fd.get(), SHUT_WR);
    QDeadlineTimer settle(t.closeMs);
    bool acknowledged = false;
    char buffer[512];
    for (;;) {
        if (!acknowledged && unacknowledged(fd.get()) == 0) {
            acknowledged = true;
            settle = QDeadlineTimer(t.closeMs);
        }
        const QDeadlineTimer& deadline = acknowledged ? settle : writeDeadline;
        short revents = 0;
        // Poll in short steps while bytes are unacknowledged: their
        // acknowledgement raises no event of its own.
        const QDeadlineTimer step(acknowledged ? remainingMs(deadline)
                                               : qMin(20, remainingMs(deadline)));
        if (!waitFor(fd.get(), POLLIN, step, &revents)) {
            if (deadline.hasExpired())
                break;
            continue;
        }
        const ssize_t n = ::recv(fd.get(), buffer, sizeof buffer, 0);
        if (n > 0)
            continue; // status bytes some printers send back: not ours to read
        if (n == 0) {
            // An orderly close: the printer read to the end of the job.
            return {true, {}};
        }
        if (errno == EINTR || errno == EAGAIN)
            continue;
        return failed(QStringLiteral("Yazıcı bağlantıyı yazdırma sırasında kesti"));
    }
    if (unacknowledged(fd.get()) > 0)
        return failed(QStringLiteral("Yazıcı veriyi zamanında almadı"));
    return {true, {}};
}

Result RawPrinter::sendDevice(const PrinterAddress& a, const QByteArray& bytes,
                              const PrinterTimeouts& t)
{
    const QByteArray path = QFile::encodeName(a.path);
    Descriptor fd(::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return failed(QStringLiteral("Yazıcı aygıtı açılamadı: ") + systemError(errno));
    QString error;
    if (!writeAll(fd.get(), bytes, QDeadlineTimer(t.writeMs), false, &error))
        return failed(error);
    return {true, {}};
}

Result RawPrinter::sendCups(const PrinterAddress& a, const QByteArray& bytes,
                            const QString& jobName, const PrinterTimeouts& t)
{
    // An argument list, never a shell: the queue name and the title stay
    // single arguments whatever they hold.
    QProcess lp;
    lp.setProgram(QStringLiteral("lp"));
    lp.setArguments({QStringLiteral("-d"), a.queue, QStringLiteral("-o"), QStringLiteral("raw"),
                     QStringLiteral("-t"), safeName(jobName), QStringLiteral("-")});
    lp.start();
    if (!lp.waitForStarted(t.connectMs))
        return failed(QStringLiteral("lp çalıştırılamadı"));
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(t.writeMs)) {
        lp.kill();
        lp.waitForFinished(1000);
        return failed(QStringLiteral("lp zamanında bitmedi"));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        return failed(QStringLiteral("CUPS kuyruğu işi almadı") +
                      (why.isEmpty() ? QString() : QStringLiteral(": ") + why.section('\n', 0, 0)));
    }
    return {true, {}};
}

Result RawPrinter::sendFolder(const PrinterAddress& a, const QByteArray& bytes,
                              const QString& jobName)
{
    if (!QDir().mkpath(a.path))
        return failed(QStringLiteral("Yazıcı klasörü oluşturulamadı: ") + a.path);
    const QString name = spoolFileName(jobName);
    const QString finalPath = QDir(a.path).filePath(name);
    // Written under a hidden name and renamed: whoever collects the folder
    // never sees half a job, and a job written again replaces its own file.
    const QString partPath =
        QDir(a.path).filePath(QLatin1Char('.') + name + QStringLiteral(".part"));
    QFile part(partPath);
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(QStringLiteral("Yazıcı dosyası yazılamadı: ") + part.errorString());
    const bool written =
        part.write(bytes) == bytes.size() && part.flush() && ::fsync(part.handle()) == 0;
    part.close();
    if (!written) {
        QFile::remove(partPath);
        return failed(QStringLiteral("Yazıcı dosyası yazılamadı"));
    }
    const QByteArray from = QFile::encodeName(partPath);
    const QByteArray to = QFile::encodeName(finalPath);
    if (::rename(from.constData(), to.constData()) != 0) {
        const int code = errno;
        QFile::remove(partPath);
        return failed(QStringLiteral("Yazıcı dosyası yazılamadı: ") + systemError(code));
    }
    return {true, {}};
}

} // namespace kavro
