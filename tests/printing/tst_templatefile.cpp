// kavro-test: db
// Templates read from the programme folder, query lines run on the working
// database with the programme date bound, and kavro-cli print.
#include "data/codepage.h"
#include "data/norvanedb.h"
#include "printing/templateengine.h"
#include "support/testsystem.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kavro;
using kavro::test::CliRun;
using kavro::test::runCli;
using kavro::test::TestSystem;

namespace {

const QDate kToday(2026, 12, 14);

void writeTemplate(TestSystem& t, const QString& name, const QByteArray& bytes)
{
    QDir(t.home()).mkpath(QStringLiteral("Tsr"));
    QFile f(t.home() + QStringLiteral("/Tsr/") + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void makeSales(TestSystem& t)
{
    TNorvaneDB& db = t.sys().DB();
    const SqlDialect& d = db.dialect();
    db.execute(QStringLiteral("CREATE TABLE SATISLAR (ADI %1, TARIH %2, TUTAR %3)")
                   .arg(d.text(30), d.dateType, d.floatType));
    const QString insert =
        QStringLiteral("INSERT INTO SATISLAR (ADI, TARIH, TUTAR) VALUES (?, ?, ?)");
    db.execute(insert, {QStringLiteral("Çay"), kToday, 10.0});
    db.execute(insert, {QStringLiteral("Kek"), kToday.addDays(-1), 5.0});
    db.execute(insert, {QStringLiteral("BUGUN"), kToday, 1.0});
    db.execute(insert, {QStringLiteral("Su"), kToday, 2.5});
    t.sys().setProgramDateProvider([] { return kToday; });
}

int salesCount(TestSystem& t)
{
    return t.sys().DB().scalar(QStringLiteral("SELECT COUNT(*) FROM SATISLAR")).toInt();
}

QByteArray queryTemplate(const QString& statement)
{
    return (QStringLiteral(">>>>>>>>>>>>>>>\n") + statement +
            QStringLiteral("\n{[ADI    ] [$TUTAR  ]}\n"))
        .toUtf8();
}

} // namespace

class TestTemplateFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void queryLineBindsTheProgrammeDate()
    {
        TestSystem t;
        makeSales(t);
        // "BUGUN" inside quotes is text, not the date.
        writeTemplate(
            t, QStringLiteral("GUNLUK.LST"),
            queryTemplate(QStringLiteral("SELECT ADI, TUTAR FROM SATISLAR WHERE TARIH = BUGUN AND "
                                         "ADI <> 'BUGUN' ORDER BY TUTAR DESC")));
        TemplateEngine engine(t.sys());
        const TextDocument doc = engine.fill(QStringLiteral("gunluk.lst"), {}, {});
        QVERIFY2(doc.ok(), qPrintable(doc.error));
        QCOMPARE(doc.lines,
                 QStringList({QStringLiteral(" Çay            10,00 "),
                              QStringLiteral(" Su              2,50 "),
                              QStringLiteral(" ") + QString(21, QLatin1Char('=')),
                              QString(11, QLatin1Char(' ')) + QStringLiteral("     12,50 "),
                              QStringLiteral(" "), QStringLiteral(" _______________"),
                              QStringLiteral(" Listelenen    2"), QStringLiteral(" ")}));
    }

    void reportFilterGoesAfterEveryWhere()
    {
        TestSystem t;
        makeSales(t);
        writeTemplate(t, QStringLiteral("FILTRE.RPR"),
                      queryTemplate(QStringLiteral(
                          "SELECT ADI, TUTAR FROM SATISLAR WHERE TARIH = BUGUN ORDER BY ADI")));
        TemplateEngine engine(t.sys());
        engine.session().activeFilterCondition = QStringLiteral("TUTAR > 3");
        TextDocument doc = engine.fill(QStringLiteral("FILTRE.RPR"), {}, {});
        QVERIFY2(doc.ok(), qPrintable(doc.error));
        QCOMPARE(doc.lines.first(), QStringLiteral(" Çay            10,00 "));
        QCOMPARE(doc.lines.last(), QStringLiteral(" "));
        QCOMPARE(doc.lines.at(doc.lines.size() - 2), QStringLiteral(" Listelenen    1"));

        // A condition with a WHERE of its own is refused, not repeated.
        engine.session().activeFilterCondition = QStringLiteral("1=1 WHERE TUTAR > 3");
        doc = engine.fill(QStringLiteral("FILTRE.RPR"), {}, {});
        QVERIFY(!doc.ok());
        QVERIFY(doc.lines.isEmpty());
    }

    void onlyOneSelectRuns_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("delete") << "DELETE FROM SATISLAR";
        QTest::newRow("second statement")
            << "SELECT ADI, TUTAR FROM SATISLAR; DELETE FROM SATISLAR";
        QTest::newRow("select into") << "SELECT ADI, TUTAR INTO YEDEK FROM SATISLAR";
        QTest::newRow("comment hides the rest") << "SELECT ADI, TUTAR FROM SATISLAR --";
    }
    void onlyOneSelectRuns()
    {
        QFETCH(QString, statement);
        TestSystem t;
        makeSales(t);
        writeTemplate(t, QStringLiteral("KOTU.LST"), queryTemplate(statement));
        TemplateEngine engine(t.sys());
        const TextDocument doc = engine.fill(QStringLiteral("KOTU.LST"), {}, {});
        QVERIFY(!doc.ok());
        QVERIFY(doc.lines.isEmpty());
        QCOMPARE(salesCount(t), 4);
        QVERIFY(!t.sys().DB().tableExists(QStringLiteral("YEDEK")));
    }

    void failingQueryStopsTheOutput()
    {
        TestSystem t;
        writeTemplate(t, QStringLiteral("YOK.LST"),
                      queryTemplate(QStringLiteral("SELECT ADI FROM OLMAYANTABLO")));
        TemplateEngine engine(t.sys());
        const TextDocument doc = engine.fill(QStringLiteral("YOK.LST"), {}, {});
        QVERIFY(!doc.ok());
        QVERIFY(doc.lines.isEmpty());
    }

    void templatesAreFoundLikeStoredNames()
    {
        TestSystem t;
        // A Windows-1254 file, named in another case and with "\".
        writeTemplate(t, QStringLiteral("Fis.Rpf"),
                      CodePage::windows1254().encode(QStringLiteral("Şişli [ADI  ] İğne\n")));
        TemplateEngine engine(t.sys());
        const TemplateData master =
            TemplateData::record({{QStringLiteral("ADI"), QStringLiteral("Çay")}});
        TextDocument doc = engine.fill(QStringLiteral("FIS.RPF"), master, {});
        QVERIFY2(doc.ok(), qPrintable(doc.error));
        QCOMPARE(doc.kind, TemplateKind::Form);
        QCOMPARE(doc.lines, QStringList{QStringLiteral("Şişli Çay     İğne")});

        doc = engine.fill(QStringLiteral("YOK.RPF"), master, {});
        QCOMPARE(doc.error, t.home() + QStringLiteral("/Tsr/YOK.RPF Form Dosyasi Bulunamadi"));
        QVERIFY(doc.lines.isEmpty());
        // Only templates: the connection file beside the folder stays unread.
        for (const QString& name :
             {QStringLiteral("../Database.Ini"), QStringLiteral("..\\database.ini"),
              QStringLiteral("/etc/hostname")}) {
            doc = engine.fill(name, master, {});
            QVERIFY2(!doc.ok(), qPrintable(name));
            QVERIFY(doc.lines.isEmpty());
        }
    }

    void sessionFieldsComeFromTheSystem()
    {
        TestSystem t;
        t.sys().setProgramDateProvider([] { return kToday; });
        t.sys().session().userName = QStringLiteral("Deniz Ak");
        t.sys().ini().WriteIniValue(QStringLiteral("Database"), QStringLiteral("Rapor Tasarim"),
                                    QStringLiteral("Raporda Standart Unvan2"),
                                    QStringLiteral("Ege Mavi"));
        TemplateEngine engine(t.sys());
        const TextDocument doc = engine.fillLines(
            {QStringLiteral("[PYETKILI ]|[UNVAN2  ]|[BUGUN+1 ]|[NORVANE                    ]")},
            TemplateKind::Form, {}, {});
        const QStringList parts = doc.lines.first().split(QLatin1Char('|'));
        QCOMPARE(parts.mid(0, 3),
                 QStringList({QStringLiteral("Deniz Ak   "), QStringLiteral("Ege Mavi  "),
                              QStringLiteral("15.12.2026")}));
        QVERIFY(!parts.at(3).trimmed().isEmpty());
    }

    void cliPrintsTheFilledText()
    {
        TestSystem t;
        makeSales(t);
        t.sys().DB().execute(
            QStringLiteral("CREATE TABLE FIS (MASANO %1, TOPLAM %2)")
                .arg(t.sys().DB().dialect().text(10), t.sys().DB().dialect().floatType));
        t.sys().DB().execute(QStringLiteral("INSERT INTO FIS VALUES ('12', 12.5)"));
        writeTemplate(t, QStringLiteral("DENEME.RPF"),
                      "<027064>\nMasa: [MASANO]\n{[ADI    ] [$TUTAR  ]}\nYaz\xc4\xb1yla: [%TOPLAM  "
                      "          ]\n");
        const QString out = t.home() + QStringLiteral("/cikti.txt");
        const QStringList base = {
            QStringLiteral("--home"),   t.home(),
            QStringLiteral("print"),    QStringLiteral("deneme.rpf"),
            QStringLiteral("--master"), QStringLiteral("SELECT MASANO, TOPLAM FROM FIS")};
        const QStringList detail = {
            QStringLiteral("--detail"),
            QStringLiteral("SELECT ADI, TUTAR FROM SATISLAR WHERE ADI = 'Çay'")};
        CliRun run = runCli(base + detail);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString expected = QStringLiteral("        \n"
                                                "Masa: 12      \n"
                                                " Çay            10,00 \n"
                                                " =====================\n"
                                                "                10,00 \n"
                                                " \n"
                                                "Yazıyla: OnİkiTL-ElliKR       \n");
        QCOMPARE(run.out, expected);

        run = runCli(base + detail + QStringList{QStringLiteral("--out"), out});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), expected);

        run = runCli(
            base + QStringList{QStringLiteral("--detail"), QStringLiteral("DELETE FROM SATISLAR")});
        QCOMPARE(run.status, 2);
        QCOMPARE(salesCount(t), 4);

        run = runCli({QStringLiteral("--home"), t.home(), QStringLiteral("print"),
                      QStringLiteral("YOK.RPF")});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains(QLatin1String("Form Dosyasi Bulunamadi")));
    }
};

QTEST_GUILESS_MAIN(TestTemplateFile)
#include "tst_templatefile.moc"
