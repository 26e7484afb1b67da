// kavro-test: db
// The verbs of session scripts that open checks on typed tables, set table
// states, transfer and merge checks and change covers, waiter and table, on
// the demo outlet: the events they end with and what the database holds.
#include "sessionfixture.h"
#include "terminal/tablepage.h"

using namespace kavro;
using namespace kavro::test;

namespace {

QString field(const QJsonObject& o, const char* name)
{
    return o.value(QString::fromLatin1(name)).toVariant().toString();
}

// What the script showed, without the printed documents.
QString shown(const SessionRun& r)
{
    QStringList out;
    for (const QJsonObject& e : r.events) {
        if (field(e, "event") != u"print" && field(e, "event") != u"tables")
            out << QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact));
    }
    return out.join(u'\n');
}

QJsonObject tile(const SessionRun& r, const QString& table)
{
    for (const QJsonValue& v :
         r.last(QStringLiteral("tables")).value(QStringLiteral("tables")).toArray()) {
        if (field(v.toObject(), "table") == table)
            return v.toObject();
    }
    return {};
}

} // namespace

class TestTransferScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newCheckStatesAndTransfer()
    {
        SessionFixture f;
        const SessionRun r = f.run(
            f.login(QStringLiteral("03")) +
            QStringLiteral("new-check 999\n"
                           "new-check 105 3 A-7\nproduct 1001 2\ninterim\n"
                           "table-state reserve 106\nanswer Vazgeç\ntable-state close 107\ntables\n"
                           "table 105\nanswer ok\nanswer ok\ntransfer table=108 waiter=04\n"
                           "table 108\nanswer ok\nchange covers=5\n"
                           "new-check 110 2\nproduct 2001\ninterim\ntable 110\n"
                           "answer Var Olanla Birleştir\nanswer ok\nanswer ok\n"
                           "transfer table=108\ntable 108\nshow\n"));
        QVERIFY2(r.status == 0, qPrintable(shown(r) + r.err));
        const QList<QJsonObject> opened = r.all(QStringLiteral("new-check"));
        QCOMPARE(field(opened.at(0), "result"), QStringLiteral("refused"));
        QVERIFY(r.notices().contains(QStringLiteral(
            "maroon: Masa Numarası Bu Departmanda Tanımlı Değil.Kontrol Ediniz...")));
        QCOMPARE(field(opened.at(1), "result"), QStringLiteral("created"));
        const QString first = field(opened.at(1), "check");
        // A waiter of this group may reserve, but not close, a table.
        const QList<QJsonObject> states = r.all(QStringLiteral("table-state"));
        QCOMPARE(field(states.at(0), "result"), QStringLiteral("done"));
        QCOMPARE(field(states.at(1), "result"), QStringLiteral("no-right"));
        QCOMPARE(tile(r, QStringLiteral("106")).value(QStringLiteral("state")).toInt(), 4);
        QCOMPARE(tile(r, QStringLiteral("105")).value(QStringLiteral("state")).toInt(), 0);
        QCOMPARE(field(tile(r, QStringLiteral("106")), "colour"), TableTile::reservedColour());

        const QList<QJsonObject> transfers = r.all(QStringLiteral("transfer"));
        QCOMPARE(field(transfers.at(0), "result"), QStringLiteral("moved"));
        QCOMPARE(field(transfers.at(1), "result"), QStringLiteral("merged"));
        QCOMPARE(field(r.last(QStringLiteral("change")), "result"), QStringLiteral("changed"));
        // Both checks' lines are on the first check, now on table 108.
        const QJsonObject check = r.check();
        QCOMPARE(field(check, "FISCOUNTER"), first);
        QCOMPARE(field(check, "MASANO"), QStringLiteral("108"));
        QCOMPARE(field(check, "GARSONKODU"), QStringLiteral("04"));
        QCOMPARE(check.value(QStringLiteral("KISI")).toInt(), 5);
        QCOMPARE(r.lines().size(), 2);
        // Two order tickets, one per interim check before the moves: what
        // the kitchen and the bar had stays sent through the move and the
        // merge and is never ordered again.
        int tickets = 0;
        for (const QJsonObject& p : r.all(QStringLiteral("print")))
            tickets += field(p, "document") == u"SIPARIS.RPF" ? 1 : 0;
        QCOMPARE(tickets, 2);
        // The emptied check is gone: nothing else refers to it.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER=?"),
                             {field(opened.at(2), "check").toLongLong()})
                     .toInt(),
                 0);
        const QStringList questions = [&r] {
            QStringList out;
            for (const QJsonObject& q : r.all(QStringLiteral("question")))
                out << field(q, "text");
            return out;
        }();
        QVERIFY2(questions.contains(QStringLiteral("Yapılacak Değişiklikleri Onaylayınız\r"
                                                   "Grs:04/Masa:108")),
                 qPrintable(questions.join(u'\n')));
    }

    void badLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("transfer with an unknown key") << "transfer masa=5";
        QTest::newRow("transfer of a check number that is no number") << "transfer from=12a";
        QTest::newRow("table-state without a table") << "table-state reserve";
        QTest::newRow("table-state of an unknown kind") << "table-state free 105";
        QTest::newRow("change without a value") << "change covers";
        QTest::newRow("new-check with too much") << "new-check 105 2 A 03 x";
    }
    void badLines()
    {
        QFETCH(QString, line);
        SessionFixture f;
        const SessionRun r = f.run(f.login(QStringLiteral("03")) + line + u'\n');
        QCOMPARE(r.status, 2);
        QCOMPARE(r.all(QStringLiteral("error")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTransferScript)
#include "tst_transferscript.moc"
