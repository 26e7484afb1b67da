// kavro-test: db
// The `x-report` and `z-report` verbs of session scripts on the demo outlet:
// a check paid through the payment verbs shows up in the printed report; a
// wrong password prints nothing; a bad window stops the script; the Z report
// takes the day away.
#include "sessionfixture.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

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
    // The report goes to the page printer as "&Yazdır" sends it (here an
    // `lp` that takes every job, then one that takes none); a wrong
    // password asks nothing of the printer.
    void printsTheReportOfTheDepartment()
    {
        SessionFixture f;
        QTemporaryDir tools;
        QFile lp(tools.filePath(QStringLiteral("lp")));
        QVERIFY(lp.open(QIODevice::WriteOnly));
        lp.write("#!/bin/sh\nexit \"${KAVRO_LP_EXIT:-0}\"\n");
        lp.close();
        lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools.path()) + ':' + path);
        auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            qunsetenv("KAVRO_LP_EXIT");
        });

        const SessionRun r = f.run(f.login(QStringLiteral("03")) + kPaidCheck +
                                   QStringLiteral("answer \"\"\nx-report\n"
                                                  "answer 9\nx-report 08:00 23:59:59\n"));
        QCOMPARE(r.status, 0);
        QList<QJsonObject> prints;
        for (const QJsonObject& e : r.all(QStringLiteral("print")))
            if (field(e, "document") == u"Rapor")
                prints << e;
        QCOMPARE(prints.size(), 1);
        const QStringList lines = field(prints.first(), "text").split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral(" ***** NORVANE POS SISTEM *****"));
        QCOMPARE(lines.filter(QStringLiteral("NAKIT   :         10,00")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("K KARTI :         20,50")).size(), 1);
        const QJsonObject asked = r.all(QStringLiteral("question")).last();
        QCOMPARE(field(asked, "text"), QStringLiteral("X Raporu Şifresini Giriniz"));
        QCOMPARE(field(asked, "answer"), QStringLiteral("***"));
        QCOMPARE(field(r.all(QStringLiteral("notice")).last(), "text"),
                 QStringLiteral("Yetkiniz Yok"));

        qputenv("KAVRO_LP_EXIT", "1");
        const SessionRun refused =
            f.run(QStringLiteral("login ") + f.codes.value(QStringLiteral("03")) +
                  QStringLiteral("\nanswer \"\"\nx-report\n"));
        QCOMPARE(refused.status, 0);
        QVERIFY(refused.all(QStringLiteral("print")).isEmpty());
        QCOMPARE(field(refused.all(QStringLiteral("notice")).last(), "text"),
                 QStringLiteral("Sayfa yazıcısı işi almadı: varsayılan yazıcı"));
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
