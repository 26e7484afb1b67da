#include "ui/common/startupprobe.h"

#include <QEvent>
#include <QFile>
#include <QWidget>

#include <ctime>
#include <unistd.h>

namespace kavro {

StartupProbe::StartupProbe(QWidget* target)
    : QObject(target)
{
    target->installEventFilter(this);
}

qint64 StartupProbe::sinceProcessStart()
{
    // The 22nd field of /proc/self/stat is the start time in clock ticks
    // after boot; the command name before it may hold blanks, so the fields
    // are counted from its closing parenthesis.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // After the name: state is field 3, so start time (22) is index 19.
    if (fields.size() < 20)
        return -1;
    bool ok = false;
    const qint64 ticks = fields.at(19).toLongLong(&ok);
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ok || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const qint64 startMs = ticks * 1000 / perSecond;
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return nowMs - startMs;
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_done && event->type() == QEvent::Paint) {
        m_done = true;
        // After the paint itself has run, not before.
        const bool result = QObject::eventFilter(watched, event);
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT painted(sinceProcessStart()); }, Qt::QueuedConnection);
        return result;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kavro
