// kavro-test: db
// Names and settings come from the database, which anyone with a back-office
// login fills: a control character among them never reaches the terminal
// that shows kavro-cli's output (an escape sequence would be obeyed there),
// while the JSON lines still carry the data unchanged.
#include "terminal/sessionfixture.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// An escape sequence, a bell and the one-character CSI of the C1 range.
const QString kHostile = QStringLiteral("Ayran\x1b[2J\x07") + QChar(0x9B) + QStringLiteral("31m");

bool holdsControl(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u <= 0x9F))
            return true;
    }
    return false;
}

} // namespace

class TestConsoleText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlCharactersNeverReachTheTerminal()
    {
        SessionFixture f;
        const QStringList home{QStringLiteral("--home"), f.system.home()};
        f.exec(QStringLiteral("UPDATE STOK SET ADI=? WHERE KODU='1001'"), {kHostile});
        f.exec(QStringLiteral("UPDATE %1 SET ADI=? WHERE KODU='S'")
                   .arg(f.db().dialect().id(QStringLiteral("USER"))),
               {kHostile});

        // A list, a setting and an error line.
        CliRun r = runCli(home + QStringList{QStringLiteral("user"), QStringLiteral("list")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QLatin1String("Ayran?[2J??31m")));
        QVERIFY(!holdsControl(r.out));
        QVERIFY(f.sys().config().WriteConfig(QStringLiteral("Terminal"), QStringLiteral("Not"),
                                             kHostile));
        r = runCli(home + QStringList{QStringLiteral("config"), QStringLiteral("get"),
                                      QStringLiteral("Terminal"), QStringLiteral("Not")});
        QCOMPARE(r.status, 0);
        QVERIFY(!holdsControl(r.out));
        r = runCli(home + QStringList{QStringLiteral("waiter"), QStringLiteral("code"), kHostile},
                   "48613\n");
        QCOMPARE(r.status, 1);
        QVERIFY(!holdsControl(r.err));

        // The session's JSON lines: escaped on the way out, the same text
        // once read back.
        const QString script =
            f.login(QStringLiteral("03")) + QStringLiteral("table 105\nproduct 1001\nshow\n");
        const CliRun raw = runCli(f.arguments(f.now), script.toUtf8());
        QCOMPARE(raw.status, 0);
        QVERIFY(!holdsControl(raw.out));
        const SessionRun parsed = parseSession(raw.status, raw.out, raw.err);
        QCOMPARE(parsed.status, 0);
        QVERIFY2(parsed.out.contains(QLatin1String("\\u009b")), qPrintable(parsed.out));
        bool found = false;
        for (const QJsonObject& line : parsed.lines())
            for (const QJsonValue& v : line)
                found = found || v.toString() == kHostile;
        QVERIFY2(found, qPrintable(parsed.out));
    }
};

QTEST_GUILESS_MAIN(TestConsoleText)
#include "tst_consoletext.moc"
