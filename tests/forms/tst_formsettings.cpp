// kavro-test: db
// A grid form's FORMLAR row: made from the design the first time (bound
// values, texts cut to their columns), read back into the form's settings,
// and changed by the settings actions.
#include "data/norvanedb.h"
#include "forms/formsettings.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Builds a design with values at the edges: a caption ending in a quote, a width of exactly 100, a
// 200-character filter and an order string longer than its column.
FormDesign design()
{
    FormDesign d;
    d.formName = QStringLiteral("FMasaTanim");
    d.caption = QStringLiteral("Masa Tanımları'");
    d.maximized = true;
    d.width = 100;
    d.height = 640;
    d.listEditable = true;
    d.tableName = QStringLiteral("MASALAR");
    // Only the first 150 characters reach EFILTER.
    d.filter = QString(200, QLatin1Char('x'));
    // Stored as its first 15 characters, "DEPART,MASANO,M".
    d.order = QStringLiteral("DEPART,MASANO,MASAID");
    d.dateBarCaption = QStringLiteral("TARIH");
    return d;
}

} // namespace

class TestFormSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstReadMakesTheRow()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        // With no FORMLAR row yet, read() inserts one from the design and returns settings built
        // from it. The 1000 becomes rowLimit here.
        const std::optional<FormSettings> s = FormSettings::read(
            db, design(), 1000, {QStringLiteral("MASAID"), QStringLiteral("TARIH")});
        QVERIFY(s);
        QCOMPARE(s->caption, QStringLiteral("Masa Tanımları'"));
        // With no titles of their own, the list, record and detail titles all take the caption.
        QCOMPARE(s->listTitle, s->caption);
        QCOMPARE(s->recordTitle, s->caption);
        QCOMPARE(s->detailTitle, s->caption);
        QVERIFY(s->maximized);
        QVERIFY(!s->width); // 100 or less keeps the designed width
        QCOMPARE(s->height, 640);
        QCOMPARE(s->rowLimit, 1000);
        QVERIFY(s->listEditable && !s->detailEditable);
        QVERIFY(s->designOn);
        QCOMPARE(s->dateColumn, QStringLiteral("TARIH"));
        const SqlResult row = db.query(
            QStringLiteral(
                "SELECT TASARIMAKTIF,WSTATE,EFILTER,EORDER FROM FORMLAR WHERE FORMADI = ?"),
            {QStringLiteral("FMasaTanim")});
        // TASARIMAKTIF is stored as 1, and the maximized design is stored as WSTATE 2.
        QCOMPARE(row.value(0, 0).toInt(), 1);
        QCOMPARE(row.value(0, 1).toInt(), 2);
        QCOMPARE(row.text(0, QStringLiteral("EFILTER")).size(), 150);
        QCOMPARE(row.text(0, QStringLiteral("EORDER")), QStringLiteral("DEPART,MASANO,M"));

        // A second read finds the row and inserts nothing.
        QVERIFY(FormSettings::read(db, design(), 50));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM FORMLAR")).toInt(), 1);
    }

    void rowValuesBecomeSettings()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        QVERIFY(FormSettings::read(db, design(), 1000));
        // The row gets awkward values: a trailing comma in ZORUNLUALAN, a label entry "bozuk"
        // without '=', a label with two '=' signs, and a detail title with an unknown placeholder
        // :YOK.
        db.execute(
            QStringLiteral("UPDATE FORMLAR SET ZORUNLUALAN='KODU,ADI,', "
                           "ETIKETLER='LKodu=Kod;LAdi=Ad=Soyad;bozuk;', "
                           "KBASLIK='Masa', DBASLIK='Masa :MASANO / :YOK Detay', TABALAN='SALON', "
                           "TABS='&1 BAHCE\nTERAS', MAXKAYIT=0, TASARIMAKTIF=0, WIDTH=101, "
                           "DETAYTABLO='MASADETAY', "
                           "DETAYKEY='MASAID', MASTERKEY='MASAID'"));
        const FormSettings s = *FormSettings::read(db, design(), 700);
        // isRequired ignores case and matches whole names only, so "AD" is not required although
        // "ADI" is.
        QVERIFY(s.isRequired(QStringLiteral("kodu")) && s.isRequired(QStringLiteral("ADI")));
        QVERIFY(!s.isRequired(QStringLiteral("AD")));
        // Each label splits at its first '='; an entry without '=' is dropped.
        QCOMPARE(s.labels, (QList<QPair<QString, QString>>{
                               {QStringLiteral("LKodu"), QStringLiteral("Kod")},
                               {QStringLiteral("LAdi"), QStringLiteral("Ad=Soyad")}}));
        QCOMPARE(s.recordTitle, QStringLiteral("Masa"));
        // MAXKAYIT 0 falls back to the row limit passed to read(), here 700.
        QCOMPARE(s.rowLimit, 700); // no row limit of its own: the session's
        QVERIFY(!s.designOn);
        QCOMPARE(s.width, 101);
        QCOMPARE(s.detailTable, QStringLiteral("MASADETAY"));
        // "&0 HEPSI" comes first, followed by the TABS lines as written.
        QCOMPARE(s.tabCaptions(db),
                 (QStringList{QStringLiteral("&0 HEPSI"), QStringLiteral("&1 BAHCE"),
                              QStringLiteral("TERAS")}));
        // :MASANO becomes "12" and the unknown :YOK becomes empty, which leaves two spaces: "Masa
        // 12 /  Detay".
        QCOMPARE(FormSettings::fillPlaceholders(s.detailTitle,
                                                [](const QString& name) -> std::optional<QString> {
                                                    if (name == QLatin1String("MASANO"))
                                                        return QStringLiteral("12");
                                                    return std::nullopt;
                                                }),
                 QStringLiteral("Masa 12 /  Detay"));
    }

    void tabStatementOnlyReads()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        FormSettings s;
        s.tabColumn = QStringLiteral("DEPART");
        s.tabSql = QStringLiteral("SELECT KODU FROM DEPART ORDER BY KODU");
        db.execute(
            QStringLiteral("INSERT INTO DEPART (KODU,ADI) VALUES ('1','Bar'),('2','Restoran')"));
        // With false, the first caption reads "&0 ALL". Each row of tabSql becomes "&n value",
        // numbered from 1.
        QCOMPARE(s.tabCaptions(db, false),
                 (QStringList{QStringLiteral("&0 ALL"), QStringLiteral("&1 1"),
                              QStringLiteral("&2 2")}));
        // A DELETE as tabSql yields no captions and removes nothing, so both departments remain.
        s.tabSql = QStringLiteral("DELETE FROM DEPART");
        QVERIFY(s.tabCaptions(db).isEmpty());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPART")).toInt(), 2);
    }

    void settingsActions()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        QVERIFY(FormSettings::read(db, design(), 1000));
        QStringList many;
        // Thirty names plus commas make 200 characters (10 × 6 + 20 × 7), more than the 100 the
        // stored list may hold.
        for (int i = 0; i < 30; ++i)
            many << QStringLiteral("ALAN%1").arg(i);
        FormSettings::saveRequiredFields(db, QStringLiteral("FMasaTanim"), many);
        const QString stored =
            db.scalar(QStringLiteral("SELECT ZORUNLUALAN FROM FORMLAR")).toString();
        QVERIFY(stored.size() <= 100);
        QVERIFY(stored.endsWith(QLatin1Char(','))); // whole names only
        FormSettings::saveSize(db, QStringLiteral("FMasaTanim"), 800, 600);
        QCOMPARE(FormSettings::read(db, design(), 1000)->width, 800);
        // resetDesign removes the form's FORMLAR row entirely.
        FormSettings::resetDesign(db, QStringLiteral("FMasaTanim"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM FORMLAR")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFormSettings)
#include "tst_formsettings.moc"
