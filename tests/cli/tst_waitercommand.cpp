// kavro-test: db
// kavro-cli waiter add / waiter code: the keypad code only from stdin, kept
// only as its keyed hash, refused when another waiter has it, and usable at
// the terminal's login at once.
#include "bill/checkmodule.h"
#include "data/keypadcodehasher.h"
#include "data/norvanedb.h"
#include "data/terminalstate.h"
#include "support/testsystem.h"
#include "tables/waitercodes.h"
#include "tables/waiterlogin.h"

#include <QRegularExpression>
#include <QTest>

using namespace kavro;
using kavro::test::CliRun;
using kavro::test::runCli;
using kavro::test::TestSystem;

namespace {

// Two five-digit keypad codes for two different waiters. None of the tests passes them as
// arguments; they go only on stdin.
const QString kCode = QStringLiteral("73915");
const QString kSecondCode = QStringLiteral("58264");

CliRun cli(const TestSystem& t, QStringList args, const QByteArray& input = {})
{
    return runCli(QStringList{QStringLiteral("--home"), t.home()} + args, input);
}

// Builds a full "waiter add" command with name, group id, departments (default "01") and rights 6.
// The keypad code is not among the arguments; callers send it on stdin.
QStringList addArgs(const QString& code, int group,
                    const QString& departments = QStringLiteral("01"))
{
    return {QStringLiteral("waiter"),
            QStringLiteral("add"),
            code,
            QStringLiteral("--name"),
            QStringLiteral("Deniz Ak"),
            QStringLiteral("--group"),
            QString::number(group),
            QStringLiteral("--departments"),
            departments,
            QStringLiteral("--rights"),
            QStringLiteral("6")};
}

// Where the code must never be: the rows of waiters, settings and the log,
// and every file below the programme folder but the database.
QStringList placesHolding(TestSystem& t, const QString& code)
{
    // The match needs no letter or digit right before or after the code. For 73915, " 73915,"
    // matches but "x73915" and "739150" do not, so digits inside a longer value or hash are not
    // counted.
    const QRegularExpression word(QStringLiteral("(?<![0-9A-Za-z])%1(?![0-9A-Za-z])").arg(code));
    QStringList found;
    TNorvaneDB& db = t.sys().DB();
    // Each column of each row in the three tables is turned to text and tested. A hit is reported
    // as table.column.
    for (const QString& table :
         {QStringLiteral("GARSON"), QStringLiteral("CONFIG"), QStringLiteral("LOG")}) {
        const SqlResult rows = db.query(QStringLiteral("SELECT * FROM ") + db.dialect().id(table));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.columns().size(); ++c)
                if (word.match(rows.value(r, c).toString()).hasMatch())
                    found << table + QLatin1Char('.') + rows.columns().at(c);
    }
    // Adds the files under the home folder that contain the code, as reported by the test system.
    return found + t.filesContaining(code);
}

} // namespace

class TestWaiterCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addAndChangeCodes()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        // Department 01 and its table 12 give the terminal login below a department to report. The
        // group id is passed to every add.
        db.execute(QStringLiteral(
            "INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU) VALUES ('01','RESTORAN','B',1)"));
        db.execute(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01','12')"));
        const int group =
            db.query(QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI) VALUES ('Garsonlar') "
                                    "RETURNING GGRUPID"))
                .scalar()
                .toInt();

        // The code is sent on stdin with a newline that ends the line.
        CliRun r = cli(t, addArgs(QStringLiteral("08"), group), kCode.toUtf8() + "\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("Garson eklendi: 08\n"));
        const SqlResult row = db.query(QStringLiteral(
            "SELECT GADI,GSIFRE,DEPKODU,GYETKI,GGRUPID FROM GARSON WHERE GKODU='08'"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row.text(0, QStringLiteral("GADI")), QStringLiteral("Deniz Ak"));
        QCOMPARE(row.text(0, QStringLiteral("DEPKODU")), QStringLiteral("01"));
        QCOMPARE(row.text(0, QStringLiteral("GYETKI")), QStringLiteral("6"));
        QCOMPARE(row.value(0, QStringLiteral("GGRUPID")).toInt(), group);
        // GSIFRE must hold a value the hasher recognises as its own hash.
        QVERIFY(KeypadCodeHasher::isHash(row.text(0, QStringLiteral("GSIFRE"))));

        // The code opens the terminal at once.
        {
            // A terminal login is built on the same system right after the CLI run. Entering kCode
            // must log in waiter 08 in department 01. The block ends these objects before the next
            // CLI run.
            TerminalState state;
            TFDM bill(t.sys(), state);
            WaiterLogin login(t.sys(), bill, state);
            login.Show();
            login.setSecret(kCode);
            QVERIFY(login.LoginStep());
            QCOMPARE(state.waiterCode, QStringLiteral("08"));
            QCOMPARE(state.departmentCode, QStringLiteral("01"));
        }

        // A second waiter may not have the same code; nothing is added.
        r = cli(t, addArgs(QStringLiteral("09"), group), kCode.toUtf8() + "\n");
        // The same code for a second waiter ends with 1.
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(WaiterCodes::duplicateCodeText()));
        // Whose code it is stays unsaid.
        QVERIFY2(!r.err.contains(QLatin1String("08")) && !r.err.contains(QLatin1String("Deniz")),
                 qPrintable(r.err));
        // No 09 row exists, so the refusal added nothing.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE GKODU='09'")).toInt(),
                 0);
        // Waiter 09 is accepted with a different code, so the earlier refusal was about the code
        // alone.
        r = cli(t, addArgs(QStringLiteral("09"), group), kSecondCode.toUtf8() + "\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));

        // Changing a code: to another waiter's code is refused, to a free one
        // (or the waiter's own) works.
        r = cli(t, {QStringLiteral("waiter"), QStringLiteral("code"), QStringLiteral("09")},
                kCode.toUtf8() + "\n");
        // Waiter 09 cannot take kCode, because waiter 08 holds it.
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(WaiterCodes::duplicateCodeText()));
        // Waiter 08 giving itself its own code again is accepted.
        r = cli(t, {QStringLiteral("waiter"), QStringLiteral("code"), QStringLiteral("08")},
                kCode.toUtf8() + "\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // After the change, 40617 finds waiter 08 and kCode finds nobody.
        r = cli(t, {QStringLiteral("waiter"), QStringLiteral("code"), QStringLiteral("08")},
                "40617\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("Garson şifresi değiştirildi: 08\n"));
        WaiterCodes codes(t.sys());
        QCOMPARE(codes.findByCode(QStringLiteral("40617"))->code, QStringLiteral("08"));
        QVERIFY(!codes.findByCode(kCode));

        // The codes were nowhere in clear, nor in what the command printed.
        for (const QString& code : {kCode, kSecondCode, QStringLiteral("40617")})
            QVERIFY2(placesHolding(t, code).isEmpty(),
                     qPrintable(placesHolding(t, code).join(QLatin1Char(' '))));
    }

    // Each row gives the arguments, stdin, the expected status and a piece of the error. %GROUP%
    // stands in for the group id, which refusals() only learns after creating the group.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        // The add lambda leaves --departments empty and passes no --rights.
        const auto add = [](const QString& code, const QString& group) {
            return QStringList{QStringLiteral("waiter"),
                               QStringLiteral("add"),
                               code,
                               QStringLiteral("--name"),
                               QStringLiteral("Deniz"),
                               QStringLiteral("--group"),
                               group,
                               QStringLiteral("--departments"),
                               QString()};
        };
        const QString group = QStringLiteral("%GROUP%");
        QTest::newRow("code on the command line (code)")
            << QStringList{QStringLiteral("waiter"), QStringLiteral("code"), QStringLiteral("08"),
                           kCode}
            << QByteArray() << 2 << QStringLiteral("standart girdiden");
        QTest::newRow("code on the command line (add)")
            << add(QStringLiteral("08"), group) + QStringList{kCode} << QByteArray() << 2
            << QStringLiteral("standart girdiden");
        // Without --name the command is malformed and ends with 2, even though a code is on stdin.
        QTest::newRow("name missing") << QStringList{QStringLiteral("waiter"),
                                                     QStringLiteral("add"),
                                                     QStringLiteral("08"),
                                                     QStringLiteral("--group"),
                                                     group,
                                                     QStringLiteral("--departments"),
                                                     QStringLiteral("01")}
                                      << QByteArray("1\n") << 2 << QStringLiteral("Kullanım");
        QTest::newRow("unknown group")
            << add(QStringLiteral("08"), QStringLiteral("999")) << QByteArray("48613\n") << 1
            << QStringLiteral("Garson grubu bulunamadı: 999");
        QTest::newRow("empty code") << add(QStringLiteral("08"), group) << QByteArray("\n") << 1
                                    << QStringLiteral("Garson şifresi boş olamaz.");
        // No stdin at all is told apart from an empty line: "Şifre okunamadı" instead of the
        // empty-code message.
        QTest::newRow("no input") << add(QStringLiteral("08"), group) << QByteArray() << 1
                                  << QStringLiteral("Şifre okunamadı");
        // The login keypad has the ten digits and nothing else.
        const QString format = WaiterCodes::codeFormatText();
        // Three digits are too short and nine too long. Both get the same format text.
        QTest::newRow("code too short")
            << add(QStringLiteral("08"), group) << QByteArray("486\n") << 1 << format;
        QTest::newRow("code too long")
            << add(QStringLiteral("08"), group) << QByteArray("486130000\n") << 1 << format;
        QTest::newRow("code with a letter")
            << add(QStringLiteral("08"), group) << QByteArray("486a3\n") << 1 << format;
        // Digits of another script are refused too, even though Unicode counts them as digits.
        QTest::newRow("code in other digits") << add(QStringLiteral("08"), group)
                                              << QStringLiteral("٤٨٦١٣\n").toUtf8() << 1 << format;
        // Leading bytes that are not valid UTF-8 make the input not text at all, so the digits
        // after them are never accepted.
        QTest::newRow("code that is not text")
            << QStringList{QStringLiteral("waiter"), QStringLiteral("code"), QStringLiteral("07")}
            << QByteArray("\xff\xfe"
                          "48613\n")
            << 1 << QStringLiteral("geçerli bir metin değil");
        // Waiter code 12 clashes with table 12, which refusals() inserts in department 01.
        QTest::newRow("waiter code of a table")
            << add(QStringLiteral("12"), group) << QByteArray("48613\n") << 1
            << QStringLiteral("masa numarasıyla");
        // A six-character waiter code is outside the allowed 1 to 5.
        QTest::newRow("waiter code too long")
            << add(QStringLiteral("123456"), group) << QByteArray("48613\n") << 1
            << QStringLiteral("1 ile 5 karakter");
        // 07 is the waiter that refusals() inserts before each row.
        QTest::newRow("existing waiter code")
            << add(QStringLiteral("07"), group) << QByteArray("48613\n") << 1
            << QStringLiteral("zaten var: 07");
        QTest::newRow("code for an unknown waiter")
            << QStringList{QStringLiteral("waiter"), QStringLiteral("code"), QStringLiteral("77")}
            << QByteArray("48613\n") << 1 << QStringLiteral("Garson bulunamadı: 77");
    }

    // Each row runs on a fresh system holding table 12, one group and waiter 07. Those are the
    // rows the clash cases above depend on.
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, message);

        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        db.execute(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01','12')"));
        const int group =
            db.query(QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI) VALUES ('Garsonlar') "
                                    "RETURNING GGRUPID"))
                .scalar()
                .toInt();
        db.execute(QStringLiteral("INSERT INTO GARSON (GKODU,GADI,GGRUPID) VALUES ('07','Elif',?)"),
                   {group});
        // Puts the real group id in place of %GROUP% in every argument.
        args.replaceInStrings(QStringLiteral("%GROUP%"), QString::number(group));

        const CliRun r = cli(t, args, input);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Exactly one newline: the refusal is a single line.
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        // Only waiter 07 remains, so none of the refused commands added a row.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GARSON")).toInt(), 1);
        // The code typed on stdin is never echoed in the error.
        QVERIFY(!r.err.contains(QStringLiteral("48613")));
    }
};

// Supplies main() for this test class, running it without a GUI application.
QTEST_GUILESS_MAIN(TestWaiterCommand)
#include "tst_waitercommand.moc"
