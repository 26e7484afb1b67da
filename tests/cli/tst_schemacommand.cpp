// kavro-test: db
// kavro-cli schema status | upgrade, on a folder made by init and on a
// database that has never been upgraded.
#include "data/schemastep.h"
#include "support/testsystem.h"

#include <QTemporaryDir>
#include <QTest>

using kavro::test::runCli;
using kavro::test::TestSystem;

class TestSchemaCommand : public QObject
{
    Q_OBJECT

private:
    // The number of the last working schema step. The expected status lines are built from it, so
    // they stay right when steps are added.
    static int latest() { return kavro::workingSchemaSteps().last().number; }
    // Runs "schema <verb>" against the given home folder, with no stdin.
    static kavro::test::CliRun schema(const QString& home, const QString& verb)
    {
        return runCli({QStringLiteral("--home"), home, QStringLiteral("schema"), verb});
    }

private Q_SLOTS:
    void initLeavesNothingToDo()
    {
        // As upgradeReportsWhatItApplied shows, a TestSystem built with Options{false} starts at
        // schema version 0. Here init must bring it to the latest version.
        TestSystem ts(TestSystem::Options{false});
        const auto init = runCli({QStringLiteral("--home"), ts.home(), QStringLiteral("init")});
        QVERIFY2(init.status == 0, qPrintable(init.err));

        const auto upgrade = schema(ts.home(), QStringLiteral("upgrade"));
        QVERIFY2(upgrade.status == 0, qPrintable(upgrade.err));
        // After init, upgrade finds nothing to apply and says so on one line.
        QCOMPARE(upgrade.out.trimmed(), QStringLiteral("Şema güncel; yapılacak bir şey yok."));

        const auto status = schema(ts.home(), QStringLiteral("status"));
        QVERIFY2(status.status == 0, qPrintable(status.err));
        QVERIFY2(
            status.out.contains(
                QStringLiteral("Veritabanı şeması: sürüm %1, en son %1 (güncel)").arg(latest())),
            qPrintable(status.out));
    }

    void upgradeReportsWhatItApplied()
    {
        TestSystem ts(TestSystem::Options{false});
        // Before any upgrade, status reports version 0 and the number of pending steps, which
        // equals the latest step number.
        const auto before = schema(ts.home(), QStringLiteral("status"));
        QVERIFY2(before.status == 0, qPrintable(before.err));
        QVERIFY2(before.out.contains(
                     QStringLiteral("sürüm 0, en son %1 (%1 adım bekliyor)").arg(latest())),
                 qPrintable(before.out));

        const auto first = schema(ts.home(), QStringLiteral("upgrade"));
        QVERIFY2(first.status == 0, qPrintable(first.err));
        // Each working step must appear as its own "Uygulandı: number title" line.
        const QStringList lines = first.out.trimmed().split(QLatin1Char('\n'));
        for (const kavro::SchemaStep& step : kavro::workingSchemaSteps())
            QVERIFY2(
                lines.contains(QStringLiteral("Uygulandı: %1 %2").arg(step.number).arg(step.title)),
                qPrintable(first.out));

        // A second upgrade applies nothing, so repeating the command is harmless.
        const auto second = schema(ts.home(), QStringLiteral("upgrade"));
        QCOMPARE(second.out.trimmed(), QStringLiteral("Şema güncel; yapılacak bir şey yok."));
    }

    void refusals()
    {
        // An empty folder has no database. status ends with 1, and the error points the user to
        // init.
        QTemporaryDir empty;
        const auto none = schema(empty.path(), QStringLiteral("status"));
        QCOMPARE(none.status, 1);
        QVERIFY2(none.err.contains(QStringLiteral("kavro-cli init")), qPrintable(none.err));

        TestSystem ts(TestSystem::Options{false});
        // An unknown verb is a usage error, status 2, and the message lists both accepted verbs.
        const auto usage = schema(ts.home(), QStringLiteral("repair"));
        QCOMPARE(usage.status, 2);
        QVERIFY(usage.err.contains(QStringLiteral("schema status | schema upgrade")));
    }
};

// Supplies main() for this test class, running it without a GUI application.
QTEST_GUILESS_MAIN(TestSchemaCommand)
#include "tst_schemacommand.moc"
