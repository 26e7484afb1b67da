// kavro-test: db
// The `x-report` and `z-report` verbs of session scripts on the demo outlet:
// a check paid through the payment verbs shows up in the printed report; a
// wrong password prints nothing; a bad window stops the script; the Z report
// takes the day away.
#include "sessionfixture.h"

using namespace kavro;
using namespace kavro::test;

namespace {

QString field(const QJsonObject& o, const char* name)
{
    return o.value(QString::fromLatin1(name)).toString();
}

const QString kPaidCheck =
    QStringLiteral("table 101\nproduct 1001 2\nproduct 2001\npayment\npayer room 101 2\n"
                   "tender cash=10 card=20,50 card-kind=91\npost\n");

} // namespace

class TestReportScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The report goes to the page printer as "&Yazdır" sends it: the one
    // answer after the password is the printer's (printed, or its reason);
    // a wrong password asks nothing of the printer.
    void printsTheReportOfTheDepartment()
    {
        SessionFixture f;
        const SessionRun r = f.run(f.login(QStringLiteral("03")) + kPaidCheck +
                                   QStringLiteral("answer \"\"\nx-report\n"
                                                  "answer 9\nx-report 08:00 23:59:59\n"));
        QCOMPARE(r.status, 0);
        QList<int> asked;
        for (int i = 0; i < r.events.size(); ++i)
            if (field(r.events[i], "text") == u"X Raporu Şifresini Giriniz")
                asked << i;
        QCOMPARE(asked.size(), 2);
        QCOMPARE(field(r.events[asked[1]], "answer"), QStringLiteral("***"));
        const auto printerAnswer = [](const QJsonObject& e) {
            return field(e, "event") == u"print" ||
                   (field(e, "event") == u"notice" && field(e, "level") == u"error");
        };
        int answers = 0;
        for (int i = asked[0] + 1; i < asked[1]; ++i) {
            QVERIFY2(field(r.events[i], "text") != u"X Raporu Almak İçin Adisyon Yok",
                     "the paid check is in the report");
            answers += printerAnswer(r.events[i]) ? 1 : 0;
        }
        QCOMPARE(answers, 1);
        QStringList afterRefusal;
        for (int i = asked[1] + 1; i < r.events.size(); ++i)
            if (printerAnswer(r.events[i]))
                afterRefusal << field(r.events[i], "text");
        QCOMPARE(afterRefusal, QStringList{QStringLiteral("Yetkiniz Yok")});
    }

    // The X password first, then the Z password and the notice, each from
    // `answer`; the day's checks of the department go to the archive.
    void zReportFromTheXReport()
    {
        SessionFixture f;
        const SessionRun r =
            f.run(f.login(QStringLiteral("03")) + kPaidCheck +
                  QStringLiteral("answer \"\"\nanswer 582\nanswer ok\nz-report\n"));
        QCOMPARE(r.status, 0);
        QList<QJsonObject> prints;
        for (const QJsonObject& e : r.all(QStringLiteral("print")))
            if (field(e, "document") == u"Z RAPORU")
                prints << e;
        QCOMPARE(prints.size(), 1);
        QVERIFY(field(prints.first(), "text").startsWith(QStringLiteral(" ***** NORVANE POS")));
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='01'"))
                     .toInt(),
                 0);
        QVERIFY(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FISARSIV")).toInt() > 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT XRAP FROM XRAP")).toString(),
                 field(prints.first(), "text"));
    }

    void badWindowStopsTheScript()
    {
        SessionFixture f;
        const SessionRun r =
            f.run(f.login(QStringLiteral("03")) + QStringLiteral("x-report 25:00 10:00\n"));
        QCOMPARE(r.status, 2);
        QVERIFY(r.all(QStringLiteral("print")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReportScript)
#include "tst_reportscript.moc"
