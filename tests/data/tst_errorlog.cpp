// The error log file: one section per day, nothing lost in the same second,
// and a file that cannot be written is set aside.
#include "data/errorlog.h"
#include "data/inifile.h"
#include "data/programfolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;

class TestErrorLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoErrorsInOneSecondAreBothKept()
    {
        QTemporaryDir dir;
        ProgramFolder folder(dir.path());
        ErrorLog log(folder);
        const QDateTime when(QDate(2008, 12, 31), QTime(10, 20, 30));
        QVERIFY(log.append(QStringLiteral("birinci"), QStringLiteral("S"), when));
        QVERIFY(log.append(QStringLiteral("ikinci"), QStringLiteral("S"), when));
        const IniFile ini = IniFile::load(log.filePath());
        QCOMPARE(ini.keys(QStringLiteral("31.12.2008")),
                 QStringList({QStringLiteral("10:20:30 : S"), QStringLiteral("10:20:30 : S (2)")}));
        QCOMPARE(
            ini.value(QStringLiteral("31.12.2008"), QStringLiteral("10:20:30 : S (2)"), QString()),
            QStringLiteral("ikinci"));
    }

    void unwritableLogIsSetAsideAndANewOneStarts()
    {
        QTemporaryDir dir;
        ProgramFolder folder(dir.path());
        ErrorLog log(folder);
        // A folder where the file should be: it cannot be read or written.
        QVERIFY(QDir().mkpath(log.filePath()));
        const QDateTime when(QDate(2008, 12, 31), QTime(9, 0));
        QVERIFY(!log.append(QStringLiteral("kayıp"), QStringLiteral("S"), when));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Errors/31.12.2008ErrorLog.Txt"))));
        QVERIFY(log.append(QStringLiteral("yeni"), QStringLiteral("S"), when));
        QCOMPARE(
            IniFile::load(log.filePath())
                .value(QStringLiteral("31.12.2008"), QStringLiteral("09:00:00 : S"), QString()),
            QStringLiteral("yeni"));
    }
};

QTEST_GUILESS_MAIN(TestErrorLog)
#include "tst_errorlog.moc"
