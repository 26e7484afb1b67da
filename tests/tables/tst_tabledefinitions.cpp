// kavro-test: db
// Table numbers wherever tables are defined or typed: never the mark of a
// closed check, never the code of a waiter whose own check would share the
// number.
#include "data/userrefusal.h"
#include "tables/tabledefinitions.h"
#include "waiterfixture.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Runs the action and returns the message of a UserRefusal it throws, or an empty string when it
// completes; other exceptions pass through to the test.
QString refusalOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const UserRefusal& e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestTableDefinitions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableNumbers_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("tableNo");
        QTest::addColumn<QString>("refusal"); // empty: added
        QTest::newRow("plain") << "01"
                               << "12"
                               << "";
        QTest::newRow("letters") << "01"
                                 << "B4"
                                 << "";
        // Upper and lower case Z are both refused, as the next row shows.
        QTest::newRow("the mark of a closed check") << "01"
                                                    << "Z5"
                                                    << "Masa No Z Harfi ile Başlayamaz.";
        QTest::newRow("the mark in lower case") << "01"
                                                << "z5"
                                                << "Masa No Z Harfi ile Başlayamaz.";
        // Sixteen characters, one past the limit of 15.
        QTest::newRow("too long") << "01"
                                  << "1234567890123456"
                                  << "Masa No En Fazla 15 Karakter Olabilir.";
        // A blank number is refused after trimming; the count below also looks the number up
        // trimmed.
        QTest::newRow("empty") << "01"
                               << " "
                               << "Masa No Boş Olamaz.";
        // Table 1 of department 01 is added before each row, so typing it again is a duplicate.
        QTest::newRow("twice") << "01"
                               << "1"
                               << "Bu masa zaten var: 1";
        QTest::newRow("unknown department") << "77"
                                            << "1"
                                            << "Departman bulunamadı: 77";
        // Waiter 21 works in 01 only, waiter 22 everywhere.
        QTest::newRow("a waiter code of the department")
            << "01"
            << "21"
            << "Masa No bu departmanın bir garson koduyla aynı olamaz: 21";
        // Waiter 21 is limited to 01, so his code is free as a table number in 10.
        QTest::newRow("a waiter code of another department") << "10"
                                                             << "21"
                                                             << "";
        // Waiter 22 has no department list and so counts in every department, 10 included.
        QTest::newRow("the code of a waiter of every department")
            << "10"
            << "22"
            << "Masa No bu departmanın bir garson koduyla aynı olamaz: 22";
    }
    void tableNumbers()
    {
        QFETCH(QString, department);
        QFETCH(QString, tableNo);
        QFETCH(QString, refusal);
        WaiterFixture f;
        // The last argument limits waiter 21 to department 01; waiter 22 gets no list.
        f.waiter(QStringLiteral("21"), QStringLiteral("AYŞE"), QStringLiteral("2121"),
                 QStringLiteral("01"));
        f.waiter(QStringLiteral("22"), QStringLiteral("CAN"), QStringLiteral("2222"));
        TableDefinitions tables(f.sys());
        tables.add({QStringLiteral("01"), QStringLiteral("1"), 4});
        QCOMPARE(refusalOf([&] { tables.add({department, tableNo, 2}); }), refusal);
        // An accepted number leaves exactly one row; a duplicate still leaves the earlier one, and
        // any other refusal leaves none.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM MASALAR WHERE DEPART=? AND "
                                            "MASANO=?"),
                             {department, tableNo.trimmed()})
                     .toInt(),
                 refusal.isEmpty() || refusal.startsWith(u"Bu masa") ? 1 : 0);
    }

    void waiterCodes()
    {
        WaiterFixture f;
        TableDefinitions(f.sys()).add({QStringLiteral("01"), QStringLiteral("3"), 4});
        // Each added waiter takes the next keypad code, 4001, 4002 and so on, so keypad codes
        // never clash between attempts.
        int keypad = 4000;
        auto add = [&f, &keypad](const QString& code, const QString& departments) {
            return refusalOf([&] {
                f.waiter(code, QStringLiteral("GARSON ") + code, QString::number(++keypad),
                         departments);
            });
        };
        // His own check would lie on table 3 of his department.
        QCOMPARE(add(QStringLiteral("3"), QStringLiteral("01")),
                 QStringLiteral("Garson kodu departmanındaki bir masa numarasıyla aynı olamaz: 3"));
        // No department list means every department, including 01 with its table 3.
        QCOMPARE(add(QStringLiteral("3"), QString()),
                 QStringLiteral("Garson kodu departmanındaki bir masa numarasıyla aynı olamaz: 3"));
        // Department 10 has no table 3.
        QCOMPARE(add(QStringLiteral("3"), QStringLiteral("10")), QString());
        // His own check would be closed from the start.
        QCOMPARE(add(QStringLiteral("Z1"), QStringLiteral("01")),
                 QStringLiteral("Garson kodu Z harfi ile başlayamaz."));
    }

    void typedTableNumbers()
    {
        // A table number typed for a new check keeps the same rules.
        WaiterFixture f;
        f.state.departmentCode = QStringLiteral("01");
        // CreateCheck applies the Z rule in either case and reports it as a red notice while
        // returning false rather than throwing.
        for (const QString& tableNo : {QStringLiteral("Z12"), QStringLiteral("z")}) {
            QVERIFY(!f.bill->CreateCheck(tableNo));
            QCOMPARE(f.notices().last(), QStringLiteral("red: Masa No Z Harfi ile Başlayamaz."));
        }
        // Neither refused number created a check.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(), 0);
        // A plain number in the same department is accepted.
        QVERIFY(f.bill->CreateCheck(QStringLiteral("12")));
    }
};

QTEST_GUILESS_MAIN(TestTableDefinitions)
#include "tst_tabledefinitions.moc"
