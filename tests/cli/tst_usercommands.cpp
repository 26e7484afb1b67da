// kavro-test: db
// kavro-cli user, login and date: passwords only from stdin, the first login
// that must choose one, the date questions answered by --yes, and bad input
// that ends with one line and a non-zero status.
#include "data/norvanedb.h"
#include "data/passwordhasher.h"
#include "data/sqldialect.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::CliRun;
using kavro::test::runCli;
using kavro::test::TestSystem;

namespace {

// Prepends --home for the test system. Stdin defaults to empty, so a command that needs a password
// gets none unless the call supplies it.
CliRun cli(const TestSystem& t, QStringList args, const QByteArray& input = {})
{
    return runCli(QStringList{QStringLiteral("--home"), t.home()} + args, input);
}

// Reads the stored SIFRESI for a user code. USER is an SQL keyword, so the table name goes through
// the dialect's id(), as in every USER query in this file.
QString stored(TestSystem& t, const QString& code)
{
    return t.sys()
        .DB()
        .scalar(QStringLiteral("SELECT SIFRESI FROM %1 WHERE KODU=?")
                    .arg(t.sys().DB().dialect().id(QStringLiteral("USER"))),
                {code})
        .toString();
}

} // namespace

class TestUserCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void usersAndLogin()
    {
        TestSystem t;
        // The first login seeds "S", which chooses its password on the next
        // two lines.
        CliRun r =
            cli(t, {QStringLiteral("login"), QStringLiteral("S")}, "\nIlk-Sifre\nIlk-Sifre\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // The first login prints three lines on stdout. The notice about the seeded user goes to
        // stderr.
        QCOMPARE(r.out, QStringLiteral("user: S\ngroup: GENEL\nlevel: 7\n"));
        QVERIFY(r.err.contains(QStringLiteral("As the first User Code \"S\" Added!")));

        // The KASA row has YGRUBU 1. "--group kasa" below is accepted while "--group YOK" in
        // badUserInput is refused, so this row is what the lowercase name is matched against.
        t.sys().DB().execute(
            QStringLiteral("INSERT INTO %1 (KODU,ADI,YETKISI,YGRUBU) VALUES ('KASA','Kasa',3,1)")
                .arg(t.sys().DB().dialect().id(QStringLiteral("USER"))));
        r = cli(t,
                {QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("ayse"),
                 QStringLiteral("--name"), QStringLiteral("Ayşe Kaya"), QStringLiteral("--group"),
                 QStringLiteral("kasa"), QStringLiteral("--level"), QStringLiteral("6")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // The code is given as AYSE, but the hash check reads the row of "ayse", so user codes
        // match regardless of case.
        r = cli(t, {QStringLiteral("user"), QStringLiteral("passwd"), QStringLiteral("AYSE")},
                "Kasa-Sifre-5\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Checks the stored value against the typed password through the hasher, not by comparing
        // text.
        QVERIFY(PasswordHasher::verify(stored(t, QStringLiteral("ayse")),
                                       QStringLiteral("Kasa-Sifre-5")));

        r = cli(t, {QStringLiteral("login"), QStringLiteral("ayse")}, "Kasa-Sifre-5\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Login reports level 3, the YETKISI of the KASA row. The list below still shows ayse's
        // own level of 6.
        QCOMPARE(r.out, QStringLiteral("user: ayse\ngroup: kasa\nlevel: 3\n"));
        r = cli(t, {QStringLiteral("login"), QStringLiteral("ayse")}, "yanlis\n");
        QCOMPARE(r.status, 1);
        // A failed login writes nothing to stdout; only the error line on stderr.
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains(QStringLiteral("Wrong User Password !")));

        r = cli(t, {QStringLiteral("user"), QStringLiteral("list")});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
        // The first line is a tab-separated header, and each user follows as one line with the
        // same five columns.
        QCOMPARE(lines.first(), QStringLiteral("KODU\tADI\tGRUBU\tYETKISI\tGRUP"));
        QVERIFY(lines.contains(QStringLiteral("ayse\tAyşe Kaya\tkasa\t6\t0")));
        QVERIFY(lines.contains(QStringLiteral("KASA\tKasa\t\t3\t1")));
        // The list must show no stored hash, so the word "argon2" never appears.
        QVERIFY(!r.out.contains(QStringLiteral("argon2")));
    }

    // Each row gives the arguments, the stdin bytes, the expected status and a piece of the error.
    // Status 2 marks a badly formed command; status 1 marks a well-formed one whose values are
    // refused.
    void badUserInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString user = QStringLiteral("user");
        QTest::newRow("no verb") << QStringList{user} << QByteArray() << 2
                                 << QStringLiteral("Kullanım");
        // A password given as an argument is refused before anything runs. The check in
        // badUserInput also makes sure it is not echoed.
        QTest::newRow("password on the command line")
            << QStringList{user, QStringLiteral("passwd"), QStringLiteral("S"),
                           QStringLiteral("gizli")}
            << QByteArray() << 2 << QStringLiteral("standart girdiden");
        QTest::newRow("login with a password argument")
            << QStringList{QStringLiteral("login"), QStringLiteral("S"), QStringLiteral("gizli")}
            << QByteArray() << 2 << QStringLiteral("standart girdiden");
        QTest::newRow("level not a number")
            << QStringList{user, QStringLiteral("add"), QStringLiteral("x"),
                           QStringLiteral("--level"), QStringLiteral("yedi")}
            << QByteArray() << 2 << QStringLiteral("yetki seviyesi");
        // "yedi" is not a number and ends with 2. A number outside 0 to 7, such as 9, ends with 1.
        QTest::newRow("level out of range")
            << QStringList{user, QStringLiteral("add"), QStringLiteral("x"),
                           QStringLiteral("--level"), QStringLiteral("9")}
            << QByteArray() << 1 << QStringLiteral("0 ile 7");
        QTest::newRow("unknown group")
            << QStringList{user, QStringLiteral("add"), QStringLiteral("x"),
                           QStringLiteral("--group"), QStringLiteral("YOK")}
            << QByteArray() << 1 << QStringLiteral("grubu bulunamadı");
        // "mevcut" clashes with the MEVCUT row that badUserInput inserts, so duplicate codes are
        // found regardless of case.
        QTest::newRow("duplicate in other case")
            << QStringList{user, QStringLiteral("add"), QStringLiteral("mevcut")} << QByteArray()
            << 1 << QStringLiteral("zaten var");
        QTest::newRow("unknown user")
            << QStringList{user, QStringLiteral("passwd"), QStringLiteral("YOK")}
            << QByteArray("a\n") << 1 << QStringLiteral("bulunamadı");
        // An empty line on stdin is read as an empty password and refused.
        QTest::newRow("empty password")
            << QStringList{user, QStringLiteral("passwd"), QStringLiteral("MEVCUT")}
            << QByteArray("\n") << 1 << QStringLiteral("boş olamaz");
        QTest::newRow("unknown login")
            << QStringList{QStringLiteral("login"), QStringLiteral("YOK")} << QByteArray("a\n") << 1
            << QStringLiteral("Wrong User Code !");
    }
    // Each row runs on a fresh system holding one user, MEVCUT. stderr must contain the message in
    // any case, be a single line, and never repeat "gizli".
    void badUserInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, message);
        TestSystem t;
        t.sys().DB().execute(
            QStringLiteral("INSERT INTO %1 (KODU,YETKISI,YGRUBU) VALUES ('MEVCUT',1,0)")
                .arg(t.sys().DB().dialect().id(QStringLiteral("USER"))));
        const CliRun r = cli(t, args, input);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message, Qt::CaseInsensitive), qPrintable(r.err));
        // After trimming, no newline may remain, so the whole error is one line.
        QCOMPARE(r.err.trimmed().count(QLatin1Char('\n')), 0);
        QVERIFY(!r.err.contains(QStringLiteral("gizli")));
    }

    void programDate()
    {
        TestSystem t;
        // With nothing set, date show prints today's date in dd.MM.yyyy.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        CliRun r = cli(t, {QStringLiteral("date"), QStringLiteral("show")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, today + QLatin1Char('\n'));

        // Without a terminal and without --yes the questions cannot be answered.
        r = cli(t, {QStringLiteral("date"), QStringLiteral("set"), QStringLiteral("31.12.2008")});
        // Status 3 means the confirmation could not be answered, and the program date is left as
        // it was.
        QCOMPARE(r.status, 3);
        QCOMPARE(t.sys().programDate(), QDate::currentDate());

        // With --yes after the verb, 31.12.2008 is accepted; the date goes to stdout and the
        // notice to stderr.
        r = cli(t, {QStringLiteral("date"), QStringLiteral("set"), QStringLiteral("31.12.2008"),
                    QStringLiteral("--yes")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("31.12.2008\n"));
        QVERIFY(r.err.contains(QStringLiteral("Program tarihi 31.12.2008 olarak değiştirildi")));
        QCOMPARE(t.sys().programDate(), QDate(2008, 12, 31));
        // The global --yes means the same.
        r = runCli({QStringLiteral("--home"), t.home(), QStringLiteral("--yes"),
                    QStringLiteral("date"), QStringLiteral("set"), QStringLiteral("01.01.2009")});
        // --yes placed before the command has the same effect.
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(t.sys().programDate(), QDate(2009, 1, 1));
        r = cli(t, {QStringLiteral("date"), QStringLiteral("show")});
        QCOMPARE(r.out, QStringLiteral("01.01.2009\n"));

        // The first use may choose a system password, typed twice; from then
        // on it guards the change.
        r = cli(t,
                {QStringLiteral("date"), QStringLiteral("set"), QStringLiteral("03.01.2009"),
                 QStringLiteral("--yes")},
                "sys-1\nsys-1\n");
        // Two identical lines set the system password and the date together.
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(t.sys().programDate(), QDate(2009, 1, 3));
        QVERIFY(t.sys().passwords().systemPasswordSet());
        r = cli(t,
                {QStringLiteral("date"), QStringLiteral("set"), QStringLiteral("02.01.2009"),
                 QStringLiteral("--yes")},
                "yanlis\n");
        // Once that password is set, a wrong one ends with status 1 and the date stays at
        // 03.01.2009.
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !")));
        r = cli(t,
                {QStringLiteral("date"), QStringLiteral("set"), QStringLiteral("02.01.2009"),
                 QStringLiteral("--yes")},
                "sys-1\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(t.sys().programDate(), QDate(2009, 1, 2));

        // 31.02 is not a real day, the ISO form has the wrong layout, and an empty argument has no
        // date. Each one is a usage error pointing to GG.AA.YYYY.
        for (const QString& bad :
             {QStringLiteral("31.02.2009"), QStringLiteral("2009-01-05"), QStringLiteral("")}) {
            r = cli(t,
                    {QStringLiteral("date"), QStringLiteral("set"), bad, QStringLiteral("--yes")});
            QCOMPARE(r.status, 2);
            QVERIFY(r.err.contains(QStringLiteral("GG.AA.YYYY")));
        }
        // An unknown date verb ends with 2 and leaves the date at 02.01.2009.
        r = cli(t, {QStringLiteral("date"), QStringLiteral("next")});
        QCOMPARE(r.status, 2);
        QCOMPARE(t.sys().programDate(), QDate(2009, 1, 2));
    }
};

// Supplies main() for this test class, running it without a GUI application.
QTEST_GUILESS_MAIN(TestUserCommands)
#include "tst_usercommands.moc"
