#pragma once

// A network printer on loopback for the print queue tests. It runs on its
// own thread, because the programme sends synchronously. It plays the
// printers a restaurant meets:
//   Accept        an ESC/POS printer: takes the job and answers the status
//                 request after it (a job without one is taken when the
//                 connection ends)
//   Silent        a printer that cannot answer: reads to the end, then
//                 closes
//   Drop          drops a job after its first bytes (a reset with most of
//                 the job unread)
//   TakeAllReset  takes the whole job, prints it, and resets the connection
//                 instead of answering
//   NeverRead     accepts the connection and never reads
// or is switched off (nothing listens, so connections are refused). A
// printer switched on again keeps its port. A job is recorded as the
// printer would print it: without the status requests.
#include <QByteArray>
#include <QList>

#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class FakeNetworkPrinter
{
public:
    enum class Mode { Accept, Silent, Drop, TakeAllReset, NeverRead };

    ~FakeNetworkPrinter() { switchOff(); }

    // Listens on 127.0.0.1, on the same port as before when there was one.
    bool switchOn(Mode mode = Mode::Accept)
    {
        switchOff();
        m_mode = mode;
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(m_port);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listener, 8) != 0) {
            ::close(m_listener);
            m_listener = -1;
            return false;
        }
        socklen_t len = sizeof addr;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_stop = false;
        m_thread = std::thread([this] { run(); });
        return true;
    }

    void switchOff()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        for (int fd : m_held)
            ::close(fd);
        m_held.clear();
    }

    // How long an answering printer takes before it answers (a busy one).
    void setAnswerDelayMs(int ms) { m_answerDelayMs = ms; }

    quint16 port() const { return m_port; }
    QList<QByteArray> jobs() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_jobs;
    }
    int connections() const { return m_connections; }
    int statusRequests() const { return m_statusRequests; }

private:
    void run()
    {
        while (!m_stop) {
            pollfd p{m_listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            ++m_connections;
            serve(fd);
        }
    }

    void record(const QByteArray& job)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs << job;
    }

    static void reset(int fd)
    {
        const linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(fd);
    }

    // The length of a status request (DLE EOT n) at the end of the bytes, or 0.
    static int endsWithStatusRequest(const QByteArray& b)
    {
        const qsizetype n = b.size();
        if (n >= 3 && b[n - 3] == '\x10' && b[n - 2] == '\x04' && b[n - 1] >= 1 && b[n - 1] <= 4)
            return 3;
        return 0;
    }

    void serve(int fd)
    {
        if (m_mode == Mode::NeverRead) {
            m_held << fd; // closed when the printer is switched off
            return;
        }
        timeval timeout{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char buffer[4096];
        if (m_mode == Mode::Drop) {
            // Wait until the whole job has arrived, take a few bytes of it and
            // reset the connection with the rest unread.
            ::usleep(50 * 1000);
            [[maybe_unused]] const ssize_t n = ::recv(fd, buffer, 8, 0);
            reset(fd);
            return;
        }
        QByteArray job;
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            job.append(buffer, n);
            const int request = endsWithStatusRequest(job);
            if (request == 0 || m_mode == Mode::Silent)
                continue;
            ++m_statusRequests;
            job.chop(request);
            record(job);
            job.clear();
            if (m_mode == Mode::TakeAllReset) {
                reset(fd);
                return;
            }
            if (m_answerDelayMs > 0)
                ::usleep(useconds_t(m_answerDelayMs) * 1000);
            const char online = 0x12;
            ::send(fd, &online, 1, MSG_NOSIGNAL);
        }
        if (!job.isEmpty())
            record(job);
        if (m_mode == Mode::TakeAllReset) {
            reset(fd);
            return;
        }
        ::close(fd);
    }

    Mode m_mode = Mode::Accept;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{true};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_statusRequests{0};
    std::atomic<int> m_answerDelayMs{0};
    std::thread m_thread;
    QList<int> m_held;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_jobs;
};
