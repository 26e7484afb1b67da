// kavro-test: db
// The X report over a day of checks of every kind and payment: its figures,
// its text line by line, the time window's edges and the receipted-only run.
#include "data/configstore.h"
#include "data/norvanedb.h"
#include "data/passwordhasher.h"
#include "data/programdatestore.h"
#include "data/scriptedinteraction.h"
#include "data/systemdatamodule.h"
#include "printing/outputrouter.h"
#include "printing/xreport.h"
#include "support/testsystem.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Each entry of kChecks fills these fields in declaration order and leaves the later ones at their
// defaults. Reordering or inserting a field would shift every column of the table without any
// compile error.
struct Check
{
    // FISCOUNTER of the check. kLines uses it to attach sale lines to their check, and Day builds
    // the table name MASANO as "Z" followed by this number.
    int fc;
    const char* dept;
    const char* kind;
    const char* closed; // KSAATI time of day
    double total;
    // Stored as ONAKIT, OKK, OACIK, INDTOPLAM and SERVISTUTAR. For each sale of dept 01, cash +
    // card + account equals total: 92, 90 and 44, which sum to the 226,00 collected.
    double cash = 0, card = 0, account = 0, discount = 0, service = 0;
    // KISI. The three sales of dept 01 give 2 + 1 + 3 = 6 persons, and 226 / 6 = 37,67 is the
    // average per person.
    int persons = 0;
    // FISLI. In dept 01, 1 marks checks 1 and 3, so the receipted-only run sums 92 + 44 = 136 over
    // 2 checks.
    int receipted = 0;
    const char* cardKind = "";
    const char* currency = "";
    double currencyTotal = 0;
    const char* customer = "";
    const char* customerName = "";
    // GARSONKODU. Every check except check 3 keeps "07". So 07 is credited with 92 + 90 + 20 + 30
    // + 50 + 3 = 285 and 08 with 44, including the non-sale kinds.
    const char* waiter = "07";
};

// Dept 01: three sales (cash with a returned line and dollars, card with a
// discounted line, room account with service closed in the last minute of
// the day), then staff, complimentary, wastage (the longer spelling) and
// non-paying. Dept 02 has a sale that must never count for 01; dept 11 only
// complimentary checks.
const Check kChecks[] = {
    {1, "01", "SATIS", "12:00:00", 92, 92, 0, 0, 0, 0, 2, 1, "", "USD", 3},
    {2, "01", "SATIS", "13:00:00", 90, 0, 90, 0, 10, 0, 1, 0, "Visa"},
    {3, "01", "SATIS", "23:59:30", 44, 0, 0, 44, 0, 4, 3, 1, "", "", 0, "", "", "08"},
    {4, "01", "PERSONEL", "14:00:00", 20, 0, 0, 0, 0, 0, 1, 0, "", "", 0, "PER1", "Emre Yıldız"},
    {5, "01", "IKRAM", "15:00:00", 30, 0, 0, 0, 0, 0, 1, 0, "", "", 0, "IKR", "Misafir"},
    {6, "01", "ZAYII", "16:00:00", 50},
    {7, "01", "ODENMEZ", "17:00:00", 3, 0, 0, 0, 0, 0, 1, 0, "", "", 0, "OD1", "Otel"},
    {8, "02", "SATIS", "12:30:00", 500, 500, 0, 0, 0, 0, 4, 1},
    {9, "11", "IKRAM", "12:30:00", 25},
};

// A sale line of a check. Day stores its amount as quantity × price, and the INDORAN discount is
// left for the report to apply.
struct Line
{
    int fc;
    int product;
    double quantity;
    double price;
    double discount = 0;
};

// Per product in dept 01: Kebap is 2 + 1 = 3 for 150,00. Kola is 2 + 1 = 3 for 60,00. Ayran's -1
// line is the return. Ayran's 10 units and the Çay lines belong to checks 8 and 9 of other
// departments, so they stay out.
const Line kLines[] = {
    {1, 5, 2, 50}, {1, 4, -1, 8}, {2, 1, 10, 10, 0.10}, {3, 6, 2, 20},  {4, 6, 1, 20},
    {5, 2, 1, 30}, {6, 5, 1, 50}, {7, 7, 1, 3},         {8, 4, 10, 50}, {9, 3, 5, 5},
};

// One business day seeded into a fresh TestSystem. Each test builds its own Day, so database rows
// and config switches never carry over between tests.
struct Day
{
    TestSystem system;
    // The fixed clock handed to every report. It appears as TARIH 15.05.2024 and SAAT 18:00:05 in
    // the header and as 15052024180005 in the saved file's name.
    QDateTime now = QDateTime(QDate(2024, 5, 15), QTime(18, 0, 5));

    TNorvaneDB& db() { return system.sys().DB(); }
    void exec(const QString& sql, const QVariantList& params = {}) { db().execute(sql, params); }

    // Seeds revenue groups, stock, one recipe, waiters, checks and lines in that order. Each table
    // gets its rows before any report query reads them.
    Day()
    {
        exec(QStringLiteral("INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('YIY','Yiyecek'),"
                            "('ICK','Icecek')"));
        // SALISFIYAT carries a cost only for the raw material Et (200). The sold products are
        // priced by their lines instead.
        const struct
        {
            int id;
            const char *code, *name, *group;
            double cost;
        } stock[] = {{1, "101", "Mercimek", "YIY", 0}, {2, "102", "Ezogelin", "YIY", 0},
                     {3, "201", "Çay", "ICK", 0},      {4, "202", "Ayran", "ICK", 0},
                     {5, "301", "Kebap", "YIY", 0},    {6, "203", "Kola", "ICK", 0},
                     {7, "204", "Su", "ICK", 0},       {100, "900", "Et", "", 200}};
        for (const auto& s : stock)
            exec(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,GGRUP,SALISFIYAT) "
                                "VALUES (?,?,?,?,?)"),
                 {s.id, QString::fromUtf8(s.code), QString::fromUtf8(s.name),
                  QString::fromUtf8(s.group), s.cost});
        // Each Kebap consumes 0.2 of Et. The 3 Kebaps of dept 01 give 0,600, and at 200 that costs
        // 120,00 in the raw material analysis.
        exec(QStringLiteral("INSERT INTO RECETE (URUNID,STOKID,ORAN) VALUES (5,100,0.2)"));
        exec(QStringLiteral("INSERT INTO GARSON (GKODU,GADI) VALUES ('07','AYŞE'),"
                            "('08','MEHMET')"));
        // TARIH gets the day's date and KSAATI the date combined with the check's closing time.
        // The three ticket amounts are 0 and TICKETTURU is empty, so the ticket analysis prints
        // only its two rules.
        for (const Check& c : kChecks)
            exec(QStringLiteral(
                     "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,KSAATI,TUR,TOPLAM,"
                     "INDTOPLAM,SERVISTUTAR,ONAKIT,OKK,OTICKET,OTICKET3,OTICKET4,OACIK,KISI,"
                     "FISLI,KKTURU,TICKETTURU,DTURU,DTOPLAM,MUSTERIKODU,MUSTERIADI,GARSONKODU) "
                     "VALUES (?,?,?,?,?,?,?,?,?,?,?,0,0,0,?,?,?,?,'',?,?,?,?,?)"),
                 {c.fc,
                  QString::fromUtf8(c.dept),
                  QStringLiteral("Z%1").arg(c.fc),
                  now.date(),
                  QDateTime(now.date(), QTime::fromString(QString::fromUtf8(c.closed))),
                  QString::fromUtf8(c.kind),
                  c.total,
                  c.discount,
                  c.service,
                  c.cash,
                  c.card,
                  c.account,
                  c.persons,
                  c.receipted,
                  QString::fromUtf8(c.cardKind),
                  QString::fromUtf8(c.currency),
                  c.currencyTotal,
                  QString::fromUtf8(c.customer),
                  QString::fromUtf8(c.customerName),
                  QString::fromUtf8(c.waiter)});
        // TUTAR is stored before the discount. Mercimek is 10 × 10 = 100 with INDORAN 0.10, and
        // the revenue groups count 90 of it.
        for (const Line& l : kLines)
            exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR,"
                                "INDORAN) VALUES (?,?,?,?,?,?)"),
                 {l.fc, l.product, l.quantity, l.price, l.quantity * l.price, l.discount});
    }

    // Writes a switch under the "X Raporu" config section. The first test uses it to turn on the
    // waiter performance section.
    void setSwitch(const char* key, const char* value)
    {
        system.sys().config().WriteConfig(QStringLiteral("X Raporu"), QString::fromUtf8(key),
                                          QString::fromUtf8(value));
    }

    // The default 00:00:01–23:59:59 window is the "whole day" case, which, per timeWindowEdges,
    // puts no time condition on the checks.
    XReport report(const QString& dept, const QTime& from = QTime(0, 0, 1),
                   const QTime& to = QTime(23, 59, 59))
    {
        XReport r(system.sys());
        r.setDepartment(dept, dept.isEmpty() ? QString() : QStringLiteral("RESTORAN"));
        r.setWindow(from, to);
        r.setClock(now);
        return r;
    }

    // The program date comes from the store and need not be the clock's date, so the expected
    // P.TARIH line is built from it rather than written out.
    QString programDate()
    {
        return system.sys().programDates().ProgramDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
};

// Compares the shared length first and fails at the first differing line, giving its 1-based
// number. The count is checked only afterwards, so a missing or extra line still shows where the
// texts part.
void compareLines(const QStringList& actual, const QStringList& expected)
{
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (actual[i] != expected[i])
            QFAIL(qPrintable(QStringLiteral("line %1:\n  got  [%2]\n  want [%3]")
                                 .arg(i + 1)
                                 .arg(actual[i], expected[i])));
    }
    QCOMPARE(actual.size(), expected.size());
}

} // namespace

// Drives XReport over the seeded Day through its whole text, time window, receipted-only mode,
// account payments, password access, saving and the empty case.
class TestXReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Shares in the collection block are taken against sales 226: 92 → 41, 90 → 40, 44 → 19. The
    // same holds in the all-operations block, e.g. wastage 50 / 226 → 22, while TOPLAM 329 adds
    // every kind of check.
    void departmentReportLineByLine()
    {
        Day day;
        day.setSwitch("Garson Performans Analizi", "1");
        XReport r = day.report(QStringLiteral("01"));
        QVERIFY(r.run());
        const QStringList expected = {
            QStringLiteral(" ***** NORVANE POS SISTEM *****"),
            QString(),
            QStringLiteral("            TARIH   :15.05.2024"),
            QStringLiteral("            P.TARIH :") + day.programDate(),
            QStringLiteral("            SAAT    :18:00:05"),
            QString(),
            QStringLiteral("RESTORAN"),
            QString(),
            QStringLiteral("  S A T I S     A N A L I Z I  "),
            QStringLiteral("-------------------------------"),
            QString(),
            QStringLiteral("TAHSILAT TOPLAMLARI       ORAN%"),
            QStringLiteral("------------------------- -----"),
            QStringLiteral("NAKIT   :         92,00   41"),
            QStringLiteral("K KARTI :         90,00   40"),
            QStringLiteral("KREDI   :         44,00   19"),
            QStringLiteral("------------------------- -----"),
            QStringLiteral("ALINAN  :        226,00  100%"),
            QStringLiteral("------------------------- -----"),
            QStringLiteral("TOPLAM  :        226,00"),
            QStringLiteral("------------------------- -----"),
            QStringLiteral("KALAN   :          0,00"),
            QStringLiteral("ALINAN DÖVİZ ANALİZİ "),
            QStringLiteral("-------------------------------"),
            QStringLiteral("USD                      3,00"),
            QStringLiteral("-------------------------------"),
            QString(),
            QStringLiteral("KREDİ KARTI    ANALİZİ "),
            QStringLiteral("-------------------------------"),
            QStringLiteral("Visa                    90,00"),
            QStringLiteral("-------------------------------"),
            QString(),
            QStringLiteral("TİCKET    ANALİZİ              "),
            QStringLiteral("-------------------------------"),
            QStringLiteral("-------------------------------"),
            QString(),
            QStringLiteral("INDIRIM VE SERVIS ANALIZI ORT.%"),
            QStringLiteral("------------------------- -----"),
            QStringLiteral("SERVIS  :          4,00    2%"),
            QStringLiteral("INDIRIM :         10,00    4%"),
            QStringLiteral("------------------------- -----"),
            QString(),
            QString(),
            QStringLiteral("KISI-ADISYON       ORTALAMA(TL)"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("KISI    :      6        37,67"),
            QStringLiteral("ADISYON :      3        75,33"),
            QStringLiteral("-------------------------------"),
            QString(),
            QString(),
            QStringLiteral("      TUM ISLEMLER ANALIZI"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("ISLEM TOPLAMLARI          ORAN%"),
            QStringLiteral("------------------------- -----"),
            QStringLiteral("SATIS   :        226,00  100%"),
            QStringLiteral("PERS/UYE:         20,00    9%"),
            QStringLiteral("ODENMEZ :          3,00    1%"),
            QStringLiteral("IKRAM   :         30,00   13%"),
            QStringLiteral("ZAYI    :         50,00   22%"),
            QStringLiteral("------------------------- -----"),
            QStringLiteral("TOPLAM  :        329,00  100%"),
            QString(),
            QString(),
            QStringLiteral("       IADE URUNLER ANALIZI"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("URUN ADI       MIKT      TUTARI"),
            QStringLiteral("-------------- ---- -----------"),
            QStringLiteral("Ayran          -1,0     -8,00"),
            QString(),
            QString(),
            QStringLiteral("       URUNLER ANALIZI"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("URUN ADI       MIKT      TUTARI"),
            QStringLiteral("-------------- ---- -----------"),
            QStringLiteral("Mercimek       10,0    100,00"),
            QStringLiteral("Ezogelin        1,0     30,00"),
            QStringLiteral("Ayran          -1,0     -8,00"),
            QStringLiteral("Kola            3,0     60,00"),
            QStringLiteral("Su              1,0      3,00"),
            QStringLiteral("Kebap           3,0    150,00"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("SERVIS         +         4,00"),
            QStringLiteral("INDIRIM        -        10,00"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("TUKETILEN URUN:        226,00"),
            QString(),
            QStringLiteral("   GELIR GRUPLARI ANALIZI    "),
            QStringLiteral("-------------------------------"),
            QStringLiteral("Icecek                  55,00"),
            // The discounted line counts 90 % of its 100,00.
            QStringLiteral("Yiyecek                270,00"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("TOPLAM:                325,00"),
            QString(),
            QStringLiteral("   HAMMADDE MALİYET ANALIZI"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("STOK ADI     MIKT       TUTARI"),
            QStringLiteral("------------ ---- ------------"),
            QStringLiteral("Et            0,600    120,00"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("TUKETILEN HAM.:        120,00"),
            QString(),
            QStringLiteral("   GARSON PERFORMANS ANALIZI"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("GARSON             SATIS TUTARI"),
            QStringLiteral("--------------- ---------------"),
            QStringLiteral("07  AYŞE             285,00"),
            QStringLiteral("08  MEHMET            44,00"),
            QStringLiteral("--------------- ---------------"),
            QStringLiteral("SATIS TOPLAMI :        226,00"),
            QString(),
            QString(),
            QString(),
            QStringLiteral("PERSONEL  ODENMEZ IKRAM TOPLAMI"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("PERSONEL           HARCA.TUTARI"),
            QStringLiteral("------------------ ------------"),
            QStringLiteral("                             50"),
            QStringLiteral("IKR Misafir                  30"),
            QStringLiteral("OD1 Otel                      3"),
            QStringLiteral("PER1Emre Yıldız              20"),
            QStringLiteral("------------------ ------------"),
            QStringLiteral("PERSONEL TOPLAM        103,00"),
            QString(31, QLatin1Char(' ')),
            QStringLiteral(" ***** NORVANE POS SISTEM *****"),
        };
        // compareLines pinpoints the first wrong line. The comparison of text() then checks that
        // the text is exactly the lines joined by '\n' with no trailing newline.
        compareLines(r.lines(), expected);
        QCOMPARE(r.text(), expected.join(QLatin1Char('\n')));
        // Figures are compared through toString(2) with a dot, while the printed text uses a
        // comma.
        QCOMPARE(r.figures().wastage.toString(2), QStringLiteral("50.00"));
        // Z3 is the table of check 3, whose 23:59:30 is the latest closing time in dept 01,
        // although counters there run up to 7.
        QCOMPARE(r.figures().lastTable, QStringLiteral("Z3"));
    }
    // Expected sales per window, all in dept 01. "prefilled" loses check 3 (226 − 44 = 182).
    // 12:00–12:00 keeps only check 1 (92). 12:00:01–13:00 keeps only check 2 (90). An empty value
    // means no check falls inside.
    void timeWindowEdges_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<QString>("sales");
        // The whole day puts no condition; any other window compares full
        // times with both ends in, so the check closed at 23:59:30 is out of
        // the prefilled 00:00–23:59 and in a window ending 23:59:59.
        QTest::newRow("whole day") << QTime(0, 0, 1) << QTime(23, 59, 59) << "226.00";
        QTest::newRow("prefilled") << QTime(0, 0) << QTime(23, 59) << "182.00";
        QTest::newRow("to the last second") << QTime(0, 0) << QTime(23, 59, 59) << "226.00";
        QTest::newRow("one instant") << QTime(12, 0) << QTime(12, 0) << "92.00";
        QTest::newRow("just after") << QTime(12, 0, 1) << QTime(13, 0) << "90.00";
        QTest::newRow("nothing closed") << QTime(18, 0) << QTime(19, 0) << "";
    }
    void timeWindowEdges()
    {
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(QString, sales);
        Day day;
        XReport r = day.report(QStringLiteral("01"), from, to);
        // run() reports false when the window holds no check, so the figures are read only when it
        // succeeds.
        QCOMPARE(r.run(), !sales.isEmpty());
        if (!sales.isEmpty())
            QCOMPARE(r.figures().salesTotal.toString(2), sales);
    }

    // What the user types is parsed as the start and end of the window. Empty, out-of-range or
    // incomplete input falls back to 00:00 for the start and 23:59 for the end.
    void windowEdits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::newRow("hour and minute") << "08:30" << QTime(8, 30) << QTime(8, 30);
        QTest::newRow("with seconds") << "23:59:30" << QTime(23, 59, 30) << QTime(23, 59, 30);
        QTest::newRow("one digit hour") << "8:05" << QTime(8, 5) << QTime(8, 5);
        QTest::newRow("empty") << "" << QTime(0, 0) << QTime(23, 59);
        QTest::newRow("no such hour") << "25:00" << QTime(0, 0) << QTime(23, 59);
        QTest::newRow("not a time") << "8:" << QTime(0, 0) << QTime(23, 59);
    }
    void windowEdits()
    {
        QFETCH(QString, typed);
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QCOMPARE(XReport::windowStart(typed), start);
        QCOMPARE(XReport::windowEnd(typed), end);
    }

    // Only checks 1 and 3 are receipted, giving 92 + 44 = 136 over 2 checks. The staff,
    // complimentary and wastage checks have FISLI 0, so staff and wastage come out zero.
    void receiptedOnlyLeavesOutTheStaffList()
    {
        Day day;
        XReport r = day.report(QStringLiteral("01"));
        r.setReceiptedOnly(true);
        QVERIFY(r.run());
        const XReportFigures& f = r.figures();
        QCOMPARE(f.salesTotal.toString(2), QStringLiteral("136.00"));
        QCOMPARE(f.checks, 2);
        QVERIFY(f.staff.isZero());
        QVERIFY(f.wastage.isZero());
        QVERIFY(!r.lines().contains(QStringLiteral("PERSONEL  ODENMEZ IKRAM TOPLAMI")));
        // In the full report the banner both opens and closes the text. Here the closing banner
        // goes along with the staff list, so it appears once.
        QCOMPARE(r.lines().count(QStringLiteral(" ***** NORVANE POS SISTEM *****")), 1);
        // The analyses still read every check of the window.
        QVERIFY(r.lines().contains(QStringLiteral("Kebap           3,0    150,00")));
    }

    // Dept 11 holds only check 9, a complimentary 25,00 with no sale. Every average or share
    // divided by sales, persons or checks therefore has a zero divisor, and the expected lines
    // show 0 or 0,00 there.
    void withoutSalesNothingDividesByZero()
    {
        Day day;
        XReport r = day.report(QStringLiteral("11"));
        QVERIFY(r.run());
        const QStringList l = r.lines();
        for (const char* line : {"NAKIT   :          0,00    0", "ALINAN  :          0,00    0%",
                                 "TOPLAM  :          0,00", "KISI    :      0         0,00",
                                 "ADISYON :      0         0,00", "SERVIS  :          0,00    0%",
                                 "IKRAM   :         25,00 2500%", "TOPLAM  :         25,00  100%"})
            QVERIFY2(l.contains(QString::fromUtf8(line)), line);
    }

    // The report without a department adds account payments (MUSTISL, ALACAK) dated on the program
    // date: 40 cash, 60 card and 5 with a blank kind. The 1000 from the day before must stay out.
    void allDepartmentsAddTheAccountPayments()
    {
        Day day;
        const QDate programDate = day.system.sys().programDates().ProgramDate();
        for (const auto& [kind, amount] : {std::pair{"NAKIT", 40.0}, {"KK", 60.0}, {"", 5.0}})
            day.exec(QStringLiteral("INSERT INTO MUSTISL (KODU,TARIH,ENO,BORC,ALACAK) "
                                    "VALUES ('C1',?,?,0,?)"),
                     {programDate, QString::fromUtf8(kind), amount});
        // Dated the previous day, so it must not appear in CARI TOPLAM 105,00 or in the cash
        // totals.
        day.exec(QStringLiteral("INSERT INTO MUSTISL (KODU,TARIH,ENO,BORC,ALACAK) "
                                "VALUES ('C1',?,'NAKIT',0,1000)"),
                 {programDate.addDays(-1)});
        // Across all departments, sales cash is 92 + 500 = 592 (check 8 of dept 02 included).
        // Account cash is 40 + 5 = 45, since the blank kind counts as cash. The cash total is 592
        // + 45 = 637.
        XReport r = day.report(QString());
        QVERIFY(r.run());
        const QStringList l = r.lines();
        QCOMPARE(l.at(6), QStringLiteral("Genel X Raporu"));
        const qsizetype at = l.indexOf(QStringLiteral("CARI ODEMELER "));
        QVERIFY(at > 0);
        const QStringList expected = {
            QString(),
            QString(),
            QStringLiteral("CARI ODEMELER "),
            QStringLiteral("-------------------------------"),
            QStringLiteral("                         5,00"),
            QStringLiteral("KK                      60,00"),
            QStringLiteral("NAKIT                   40,00"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("CARI TOPLAM            105,00"),
            QString(),
            QString(),
            QStringLiteral("NAKIT KASA TOPLAM "),
            QStringLiteral("-------------------------------"),
            QStringLiteral("SATIS NAKIT  :         592,00"),
            QStringLiteral("CARI NAKIT   :          45,00"),
            QStringLiteral("-------------------------------"),
            QStringLiteral("TOPLAM NAKIT :         637,00"),
            QString(),
            QString(),
            QStringLiteral("ALINAN DÖVİZ ANALİZİ "),
        };
        // The block starts two blank lines above its header, hence at - 2. It ends at the foreign
        // currency header, which shows what follows it.
        compareLines(l.mid(at - 2, expected.size()), expected);
        QCOMPARE(r.figures().accountCash.toString(2), QStringLiteral("45.00"));
    }

    // The receipted and full passwords are stored under QPOS. With neither set, an empty entry
    // grants receipted-only access. With the full one unset, an empty entry grants full access. A
    // hashed full password still matches its plain text, and "cancel" is refused.
    void passwords_data()
    {
        QTest::addColumn<QString>("receipted");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("access");
        const int refused = int(XReport::Access::Refused);
        const int receipted = int(XReport::Access::ReceiptedOnly);
        const int full = int(XReport::Access::Full);
        QTest::newRow("none set, nothing typed") << ""
                                                 << ""
                                                 << "" << receipted;
        QTest::newRow("none set, something typed") << ""
                                                   << ""
                                                   << "1" << refused;
        QTest::newRow("receipted password") << "11"
                                            << "22"
                                            << "11" << receipted;
        QTest::newRow("full password") << "11"
                                       << "22"
                                       << "22" << full;
        QTest::newRow("full one unset") << "11"
                                        << ""
                                        << "" << full;
        QTest::newRow("wrong") << "11"
                               << "22"
                               << "33" << refused;
        QTest::newRow("stored hashed")
            << "11" << PasswordHasher::hash(QStringLiteral("22")) << "22" << full;
        QTest::newRow("cancelled") << ""
                                   << ""
                                   << "cancel" << refused;
    }
    void passwords()
    {
        QFETCH(QString, receipted);
        QFETCH(QString, full);
        QFETCH(QString, typed);
        QFETCH(int, access);
        Day day;
        ConfigStore& config = day.system.sys().config();
        config.WriteConfig(QStringLiteral("QPOS"), QStringLiteral("X Raporu Sadece Fişli"),
                           receipted);
        config.WriteConfig(QStringLiteral("QPOS"), QStringLiteral("X Raporu"), full);
        ScriptedInteraction& ui = day.system.ui();
        // Clearing first makes events().at(0) the password prompt of AskAndRun rather than
        // anything recorded while Day was set up.
        ui.clearEvents();
        ui.queueAnswer(typed);
        XReport r = day.report(QStringLiteral("01"));
        QCOMPARE(r.AskAndRun(), access != int(XReport::Access::Refused));
        QCOMPARE(r.receiptedOnly(), access == int(XReport::Access::ReceiptedOnly));
        const ScriptedInteraction::Event asked = ui.events().at(0);
        QCOMPARE(asked.text, QStringLiteral("X Raporu Şifresini Giriniz"));
        // Every row expects "***" as the recorded answer, whatever was typed, including an empty
        // entry and a cancel.
        QCOMPARE(asked.answer, QStringLiteral("***"));
        const bool told = ui.shownTexts().contains(QStringLiteral("Yetkiniz Yok"));
        // A refusal shows "Yetkiniz Yok" only for a wrong password. A cancel is refused without
        // that message.
        QCOMPARE(told, access == int(XReport::Access::Refused) && typed != "cancel");
    }

    // The same Day is saved twice: once for dept 01 and once for all departments, whose files are
    // prefixed GX. Both names carry the fixed clock and go into a ZRAP folder.
    void filedAndShown()
    {
        Day day;
        for (const QString& dept : {QStringLiteral("01"), QString()}) {
            XReport r = day.report(dept);
            QVERIFY(r.run());
            const QString path = r.SaveFile();
            const QString name = (dept.isEmpty() ? QStringLiteral("GX") : dept) +
                                 QStringLiteral("15052024180005.ZRP");
            QCOMPARE(QFileInfo(path).fileName(), name);
            QCOMPARE(QFileInfo(QFileInfo(path).path()).fileName(), QStringLiteral("ZRAP"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // On disk every line, the last one included, ends with CRLF, while text() joins with
            // '\n' alone.
            QCOMPARE(QString::fromUtf8(file.readAll()),
                     r.lines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            OutputRouter router(day.system.sys());
            r.ShowInWindow(router);
            QCOMPARE(router.lastWindowLines(), r.lines());
            QCOMPARE(day.system.ui().shownTexts().last(),
                     QStringLiteral("Rapor Kaydedildi : ") + name);
        }
    }

    // The empty answer passes the prompt, since no password is set. The refusal then comes from
    // dept 02 having no check between 20:00 and 21:00; its only check closed at 12:30.
    void nothingToReport()
    {
        Day day;
        day.system.ui().queueAnswer(QString());
        XReport r = day.report(QStringLiteral("02"), QTime(20, 0), QTime(21, 0));
        QVERIFY(!r.AskAndRun());
        QVERIFY(r.text().isEmpty());
        QVERIFY(day.system.ui().shownTexts().contains(
            QStringLiteral("X Raporu Almak İçin Adisyon Yok")));
    }
};

QTEST_GUILESS_MAIN(TestXReport)
#include "tst_xreport.moc"
