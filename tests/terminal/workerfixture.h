#pragma once
// Terminals in processes of their own (tests/tools/terminalworker) on the
// demo outlet, with every printer a CUPS queue whose `lp` is a stand-in that
// keeps each job it is given as a file named after the job. What the tests
// ask afterwards: is every line on exactly one ticket, with its quantity;
// did the printers get each job once; does YAZCOUNT count each printed line
// once.

#include "printing/printersettings.h"
#include "sessionfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kavro::test {

// The stand-in for `lp`: the job is kept (under the title the terminal gave
// it, which begins with the job's number in the queue) once all of it has
// arrived; then it lingers, as a printer does before it says it is done, so
// that a terminal killed now has printed the job without knowing it.
inline const char* lpStandIn()
{
    return "#!/bin/sh\n"
           "title=job\n"
           "while [ $# -gt 0 ]; do\n"
           "  if [ \"$1\" = \"-t\" ]; then title=\"$2\"; shift; fi\n"
           "  shift\n"
           "done\n"
           "tmp=\"$KAVRO_LP_LOG/.$$\"\n"
           "cat > \"$tmp\"\n"
           "mv \"$tmp\" \"$KAVRO_LP_LOG/$title.$$\"\n"
           "sleep \"${KAVRO_LP_DELAY:-0}\"\n";
}

class Worker
{
public:
    Worker(const QProcessEnvironment& env, const QString& home, const QString& terminal)
    {
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(KAVRO_TERMINALWORKER_PATH));
        m_process.setArguments({home, terminal});
    }
    ~Worker()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Started and set up in the restaurant, ready for operations.
    bool start()
    {
        m_process.start();
        return m_process.waitForStarted(10000) && readUntil(QStringLiteral("ready"), 60000);
    }
    // Hands the operation over at once (QProcess would keep it until the
    // next wait on this process).
    void post(const QString& operation)
    {
        m_process.write(operation.toUtf8() + '\n');
        m_process.waitForBytesWritten(10000);
    }
    // The outcome of the operation posted first and not yet answered.
    bool answer(int ms = 120000)
    {
        QString last;
        if (!readUntil({}, ms, &last))
            return false;
        return last == QLatin1String("ok");
    }
    bool run(const QString& operation)
    {
        post(operation);
        return answer();
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    void quit()
    {
        post(QStringLiteral("quit"));
        m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
    }
    // What the waiter was shown, one line each ("notice red: ...").
    const QStringList& shown() const { return m_shown; }
    // Texts a waiter should never see when all goes well.
    QStringList alarms() const
    {
        QStringList out;
        for (const QString& s : m_shown) {
            if (s.startsWith(QLatin1String("notice red")) ||
                s.startsWith(QLatin1String("message error")) ||
                s.startsWith(QLatin1String("message warning")))
                out << s;
        }
        return out;
    }

private:
    // Reads lines until `wanted` (or, without it, an "ok"/"no"), keeping
    // what was shown.
    bool readUntil(const QString& wanted, int ms, QString* last = nullptr)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                const bool end = wanted.isEmpty()
                                     ? line == QLatin1String("ok") || line == QLatin1String("no")
                                     : line == wanted;
                if (end) {
                    if (last)
                        *last = line;
                    return true;
                }
                m_shown << line;
            }
            const qint64 left = ms - timer.elapsed();
            if (left <= 0 || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(int(qMin<qint64>(left, 1000)));
        }
    }

    QProcess m_process;
    QStringList m_shown;
};

struct WorkerFixture : SessionFixture
{
    QTemporaryDir tools;
    QString printedFolder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    WorkerFixture()
    {
        const QString lp = tools.filePath(QStringLiteral("lp"));
        QFile stub(lp);
        if (!stub.open(QIODevice::WriteOnly) || stub.write(lpStandIn()) < 0)
            qFatal("the stand-in for lp could not be written");
        stub.close();
        stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        printedFolder = tools.filePath(QStringLiteral("printed"));
        QDir().mkpath(printedFolder);
        env.insert(QStringLiteral("PATH"),
                   tools.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("KAVRO_LP_LOG"), printedFolder);
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        PrinterSettings printers(sys());
        for (const char* name : {"MUTFAK", "BAR", "PASTANE", "KASA"})
            printers.writePrinter(QString::fromLatin1(name),
                                  QStringLiteral("cups:") + QString::fromLatin1(name));
    }

    std::unique_ptr<Worker> worker(const QString& terminal)
    {
        return std::make_unique<Worker>(env, system.home(), terminal);
    }

    // How many times the printers got each job, by its number in the queue.
    QMap<qint64, int> received() const
    {
        static const QRegularExpression job(QStringLiteral("^(\\d+)-"));
        QMap<qint64, int> out;
        for (const QString& name : QDir(printedFolder).entryList(QDir::Files)) {
            const QRegularExpressionMatch m = job.match(name);
            out[m.hasMatch() ? m.captured(1).toLongLong() : -1] += 1;
        }
        return out;
    }

    int count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toInt();
    }

    // Everything wrong with what was sent and printed, empty when all is
    // well. With `settled`, nothing may be left unsent or unprinted.
    // `resent` counts jobs a printer got twice because the queue sent them
    // again after a terminal died while sending.
    QStringList faults(bool settled, int* resent = nullptr)
    {
        QStringList out;
        // Each line of a preparation place: on one ticket with all of its
        // quantity once sent, on none while new.
        db().forEachRow(
            QStringLiteral("SELECT A.COUNTER,A.ADET,COALESCE(A.SIP,0),COUNT(DISTINCT L.PRINTJOBID),"
                           "SUM(L.ADET) FROM ADSSATIR A JOIN STOK S ON S.STOKID=A.STOKID "
                           "LEFT JOIN PRINTJOBSATIR L ON L.SATIRCOUNTER=A.COUNTER AND L.TUR=0 "
                           "WHERE S.HYERI BETWEEN 1 AND 4 GROUP BY A.COUNTER,A.ADET,A.SIP"),
            {}, [&](const QVariantList& r) {
                const QString line = QStringLiteral("satır %1 (adet %2)")
                                         .arg(r[0].toLongLong())
                                         .arg(r[1].toDouble());
                const int tickets = r[3].toInt();
                if (r[2].toInt() == 0) {
                    if (tickets != 0)
                        out << line + QStringLiteral(": gönderilmemiş ama fişte");
                    else if (settled)
                        out << line + QStringLiteral(": hiç gönderilmedi");
                } else if (tickets != 1) {
                    out << line + QStringLiteral(": %1 fişte").arg(tickets);
                } else if (r[4].toDouble() != r[1].toDouble()) {
                    out << line + QStringLiteral(": fişte %1 adet").arg(r[4].toDouble());
                }
            });
        // Each printed line of an interim check counted once.
        db().forEachRow(
            QStringLiteral("SELECT A.FISCOUNTER,COALESCE(A.YAZCOUNT,0),(SELECT COUNT(*) "
                           "FROM ADSSATIR L WHERE L.FISCOUNTER=A.FISCOUNTER AND "
                           "COALESCE(L.YAZ,0)<>0) FROM ADISYON A"),
            {}, [&](const QVariantList& r) {
                if (r[1].toInt() != r[2].toInt())
                    out << QStringLiteral("adisyon %1: YAZCOUNT %2, yazılmış satır %3")
                               .arg(r[0].toLongLong())
                               .arg(r[1].toInt())
                               .arg(r[2].toInt());
            });
        // The printers got each job once, a job the queue sent again after a
        // cut-short send aside, and nothing that is not a job.
        const QMap<qint64, int> got = received();
        if (got.contains(-1))
            out << QStringLiteral("kuyrukta olmayan bir belge basıldı");
        int twice = 0;
        db().forEachRow(
            QStringLiteral("SELECT PRINTJOBID,DURUM FROM PRINTJOB"), {},
            [&](const QVariantList& r) {
                const qint64 job = r[0].toLongLong();
                const int times = got.value(job);
                if (r[1].toInt() == 2 && times == 0)
                    out << QStringLiteral("iş %1 basıldı sayılıyor, yazıcıya gitmedi").arg(job);
                if (settled && r[1].toInt() != 2)
                    out << QStringLiteral("iş %1 basılmadı").arg(job);
                if (times > 1)
                    ++twice;
            });
        if (resent)
            *resent = twice;
        else if (twice > 0)
            out << QStringLiteral("%1 iş iki kez basıldı").arg(twice);
        return out;
    }
};

} // namespace kavro::test
