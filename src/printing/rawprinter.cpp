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
using Outcome = RawPrinter::Outcome;

Result printed()
{
    return {Outcome::Printed, {}};
}

Result notPrinted(const QString& text)
{
    return {Outcome::NotPrinted, text};
}

Result unconfirmed(const QString& text)
{
    return {Outcome::Unconfirmed, text};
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

int connectTo(const PrinterAddress& a, const QDeadlineTimer& deadline, QString* error)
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

// Writes everything to a non-blocking descriptor before the deadline. A
// printer that stops taking bytes halfway may be printing what it took (a
// slow printer reads as it prints); one that resets the connection has
// dropped the job.
Result writeAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline, bool socket)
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
                const QString text = QStringLiteral("Yazıcı veriyi zamanında almadı");
                return done > 0 ? unconfirmed(text) : notPrinted(text);
            }
            continue;
        }
        return notPrinted((errno == EPIPE || errno == ECONNRESET)
                              ? QStringLiteral("Yazıcı bağlantıyı yazdırma sırasında kesti")
                              : QStringLiteral("Yazıcıya yazılamadı: ") + systemError(errno));
    }
    return printed();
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

QByteArray RawPrinter::statusRequest()
{
    return QByteArray("\x10\x04\x01", 3);
}

bool RawPrinter::isStatusAnswer(char byte)
{
    // The printer status byte: bits 1 and 4 set, bits 0 and 7 clear. The
    // first byte of an automatic status message has bit 1 clear.
    return (uchar(byte) & 0x93) == 0x12;
}

Result RawPrinter::send(const PrinterInfo& printer, const QByteArray& bytes, const QString& jobName,
                        const PrinterTimeouts& timeouts)
{
    const PrinterAddress& address = printer.address;
    switch (address.kind) {
    case PrinterAddress::Kind::Tcp:
        return sendTcp(address, bytes, timeouts, printer.answersStatus);
    case PrinterAddress::Kind::Device:
        return sendDevice(address, bytes, timeouts, printer.answersStatus);
    case PrinterAddress::Kind::Cups:
        return sendCups(address, bytes, jobName, timeouts);
    case PrinterAddress::Kind::Folder:
        return sendFolder(address, bytes, jobName);
    case PrinterAddress::Kind::Invalid:
        break;
    }
    return notPrinted(address.error.isEmpty() ? QStringLiteral("Yazıcı adresi geçersiz")
                                              : address.error);
}

namespace {

const QString kNoAnswer =
    QStringLiteral("Yazıcı işi aldığını bildirmedi (durum sorgusuna yanıt yok)");
const QString kCut = QStringLiteral("Yazıcı bağlantıyı yazdırma sırasında kesti");
const QString kSlow = QStringLiteral("Yazıcı veriyi zamanında almadı");

// Reads what the printer sends back until its answer to the status request
// comes, the connection ends or the deadline passes.
Result awaitStatusAnswer(int fd, const QDeadlineTimer& deadline, bool socket)
{
    char buffer[64];
    for (;;) {
        if (!waitFor(fd, POLLIN, deadline))
            return unconfirmed(kNoAnswer);
        const ssize_t n =
            socket ? ::recv(fd, buffer, sizeof buffer, 0) : ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                if (RawPrinter::isStatusAnswer(buffer[i]))
                    return printed();
            }
            continue; // automatic status messages and the like
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // Every byte went out before this: the printer may hold the job.
        if (n == 0)
            return unconfirmed(kNoAnswer);
        return unconfirmed(socket ? kCut : kNoAnswer);
    }
}

} // namespace

Result RawPrinter::sendTcp(const PrinterAddress& a, const QByteArray& bytes,
                           const PrinterTimeouts& t, bool askStatus)
{
    const QDeadlineTimer deadline(t.waitMs);
    QString error;
    const QDeadlineTimer connectDeadline(qMin<qint64>(t.connectMs, deadline.remainingTime()));
    Descriptor fd(connectTo(a, connectDeadline, &error));
    if (fd.get() < 0)
        return notPrinted(error);
    // A printer that resets the connection while the job is written has
    // not printed it; one that resets after every byte went out may have.
    const Result written =
        writeAll(fd.get(), askStatus ? bytes + statusRequest() : bytes, deadline, true);
    if (!written.ok())
        return written;
    if (askStatus)
        return awaitStatusAnswer(fd.get(), deadline, true);
    // The job ends with our half of the connection. A printer that dropped
    // the job answers the rest with a reset; one that took it closes its
    // half, or at least acknowledges every byte.
    ::shutdown(fd.get(), SHUT_WR);
    QDeadlineTimer settle = deadline;
    bool acknowledged = false;
    char buffer[512];
    for (;;) {
        if (!acknowledged && unacknowledged(fd.get()) == 0) {
            acknowledged = true;
            settle = QDeadlineTimer(qMin<qint64>(t.closeMs, deadline.remainingTime()));
        }
        short revents = 0;
        // Poll in short steps while bytes are unacknowledged: their
        // acknowledgement raises no event of its own.
        const QDeadlineTimer step(acknowledged ? remainingMs(settle)
                                               : qMin(20, remainingMs(settle)));
        if (!waitFor(fd.get(), POLLIN, step, &revents)) {
            if (settle.hasExpired())
                break;
            continue;
        }
        const ssize_t n = ::recv(fd.get(), buffer, sizeof buffer, 0);
        if (n > 0)
            continue; // status bytes some printers send back: not ours to read
        if (n == 0)
            return printed(); // an orderly close: the printer read to the end
        if (errno == EINTR || errno == EAGAIN)
            continue;
        // Whether it read the job first cannot be told from here.
        return unconfirmed(kCut);
    }
    if (!acknowledged && unacknowledged(fd.get()) > 0)
        return unconfirmed(kSlow);
    return printed();
}

Result RawPrinter::sendDevice(const PrinterAddress& a, const QByteArray& bytes,
                              const PrinterTimeouts& t, bool askStatus)
{
    const QDeadlineTimer deadline(t.waitMs);
    const QByteArray path = QFile::encodeName(a.path);
    const int mode = askStatus ? O_RDWR : O_WRONLY;
    Descriptor fd(::open(path.constData(), mode | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return notPrinted(QStringLiteral("Yazıcı aygıtı açılamadı: ") + systemError(errno));
    const Result written =
        writeAll(fd.get(), askStatus ? bytes + statusRequest() : bytes, deadline, false);
    if (!written.ok())
        return written;
    if (askStatus)
        return awaitStatusAnswer(fd.get(), deadline, false);
    return printed();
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
        return notPrinted(QStringLiteral("lp çalıştırılamadı"));
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(t.waitMs)) {
        lp.kill();
        lp.waitForFinished(1000);
        return notPrinted(QStringLiteral("lp zamanında bitmedi"));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        return notPrinted(
            QStringLiteral("CUPS kuyruğu işi almadı") +
            (why.isEmpty() ? QString() : QStringLiteral(": ") + why.section('\n', 0, 0)));
    }
    return printed();
}

Result RawPrinter::sendFolder(const PrinterAddress& a, const QByteArray& bytes,
                              const QString& jobName)
{
    if (!QDir().mkpath(a.path))
        return notPrinted(QStringLiteral("Yazıcı klasörü oluşturulamadı: ") + a.path);
    const QString name = spoolFileName(jobName);
    const QString finalPath = QDir(a.path).filePath(name);
    // Written under a hidden name and renamed: whoever collects the folder
    // never sees half a job, and a job written again replaces its own file.
    const QString partPath =
        QDir(a.path).filePath(QLatin1Char('.') + name + QStringLiteral(".part"));
    QFile part(partPath);
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return notPrinted(QStringLiteral("Yazıcı dosyası yazılamadı: ") + part.errorString());
    const bool written =
        part.write(bytes) == bytes.size() && part.flush() && ::fsync(part.handle()) == 0;
    part.close();
    if (!written) {
        QFile::remove(partPath);
        return notPrinted(QStringLiteral("Yazıcı dosyası yazılamadı"));
    }
    const QByteArray from = QFile::encodeName(partPath);
    const QByteArray to = QFile::encodeName(finalPath);
    if (::rename(from.constData(), to.constData()) != 0) {
        const int code = errno;
        QFile::remove(partPath);
        return notPrinted(QStringLiteral("Yazıcı dosyası yazılamadı: ") + systemError(code));
    }
    return printed();
}

} // namespace kavro
