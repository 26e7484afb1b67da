// kavro-test: gui
// kavro-test: db
// The list page of the standard form widgets driven as a person drives it:
// the filter row (text, number, date, a looked-up name), a grid filter
// with an OR inside a date range, sort by header, tabs, the row limit
// label, the record history and the exports.
#include "stdformfixture.h"

using namespace kavro;
using namespace kavro::test;

class TestStdForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filterRowListsByEachKindOfColumn()
    {
        Fixture f;
        TFStdDao form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        show(&form);
        QCOMPARE(form.listGrid()->model()->rowCount(), 5);
        // The secret column has neither a grid column nor a filter box.
        QVERIFY(!form.filterBox(QStringLiteral("SIFRESI")));
        QVERIFY(form.filterBox(QStringLiteral("MASANO"))->isVisible());

        struct Case
        {
            QList<QPair<QString, QString>> entries;
            QStringList rows; // MASANO of the rows listed
        };
        const QList<Case> cases = {
            {{{QStringLiteral("MASANO"), QStringLiteral("b")}},
             {QStringLiteral("B1"), QStringLiteral("B2")}},
            {{{QStringLiteral("KISI"), QStringLiteral(">=4")}},
             {QStringLiteral("T1"), QStringLiteral("B2"), QStringLiteral("I1")}},
            {{{QStringLiteral("ACILIS"), QStringLiteral("15.12.2026")}},
             {QStringLiteral("I1"), QStringLiteral("T2")}},
            // The hall's name, looked up in SALON: "Ter" finds Teras and
            // Terasın Üstü, so the tables of both.
            {{{QStringLiteral("SALON"), QStringLiteral("ter")}},
             {QStringLiteral("T1"), QStringLiteral("T2")}},
            {{{QStringLiteral("MASANO"), QStringLiteral("B")},
              {QStringLiteral("KISI"), QStringLiteral(">4")}},
             {QStringLiteral("B2")}},
            // A quote is a value like any other.
            {{{QStringLiteral("MASANO"), QStringLiteral("x' OR '1'='1")}}, {}},
        };
        for (const Case& c : cases) {
            for (const QString& field : {QStringLiteral("MASANO"), QStringLiteral("KISI"),
                                         QStringLiteral("ACILIS"), QStringLiteral("SALON")})
                form.filterBox(field)->clear();
            for (const auto& [field, entry] : c.entries)
                typeInto(form.filterBox(field), entry, false);
            QTest::keyClick(form.filterBox(c.entries.first().first), Qt::Key_Return);
            QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")), c.rows);
            QCOMPARE(form.countLabel()->text(),
                     QStringLiteral("Toplam : %1 Kayıt").arg(c.rows.size()));
        }

        // A number that is none is refused and the list stays as it was.
        form.filterBox(QStringLiteral("MASANO"))->clear();
        typeInto(form.filterBox(QStringLiteral("KISI")), QStringLiteral("bir"));
        QCOMPARE(f.lastShown(), QStringLiteral("KISI Alanı İçin Geçerli Bir Sayı Giriniz : bir"));
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")), QStringList());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM GMASA")), 5);
    }

    void dateBarKeepsAnOrGroupInside()
    {
        Fixture f;
        f.writeTnm(QStringLiteral("FGMasa"),
                   {{QStringLiteral("Genel"), QStringLiteral("Tarih Filitresi Aktif"),
                     QStringLiteral("1")},
                    {QStringLiteral("Genel"), QStringLiteral("Tablodaki Tarih Alaninin Adi"),
                     QStringLiteral("ACILIS")}});
        TFStdDao form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        show(&form);
        QVERIFY(form.dateSwitch() && form.dateSwitch()->isVisible());

        // The grid's filter: tables T1 or of 6 seats and more.
        GridFilterGroup any;
        any.join = GridFilterGroup::Join::Or;
        any.conditions = {{QStringLiteral("MASANO"), FilterOperator::Equal, {QStringLiteral("T1")}},
                          {QStringLiteral("KISI"), FilterOperator::GreaterOrEqual, {6}}};
        QVERIFY(form.model().setGridFilter(any));
        click(form.button(TFStdForm::Action::Refresh));
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")),
                 (QStringList{QStringLiteral("T1"), QStringLiteral("B2")}));

        // Within 10–15 December the OR must not let T1 (1 December) back in.
        form.dateFrom()->setDate(QDate(2026, 12, 10));
        form.dateTo()->setDate(QDate(2026, 12, 15));
        QTest::mouseClick(form.dateSwitch(), Qt::LeftButton);
        QVERIFY(form.dateSwitch()->isChecked());
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")),
                 QStringList{QStringLiteral("B2")});
        QTest::mouseClick(form.dateSwitch(), Qt::LeftButton);
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")),
                 (QStringList{QStringLiteral("T1"), QStringLiteral("B2")}));
    }

    void sortTabsAndRowLimit()
    {
        Fixture f;
        f.t.sys().options().listRowLimit = 3;
        f.writeTnm(QStringLiteral("FGMasa"),
                   {{QStringLiteral("Ilk Formdaki Tab Ayarlari"),
                     QStringLiteral("Tab de kullanilacak Alan"), QStringLiteral("KAT")},
                    {QStringLiteral("Ilk Formdaki Tab Ayarlari"), QStringLiteral("1"),
                     QStringLiteral("ZEMIN")},
                    {QStringLiteral("Ilk Formdaki Tab Ayarlari"), QStringLiteral("2"),
                     QStringLiteral("UST")}});
        TFStdDao form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        show(&form);
        QCOMPARE(form.listGrid()->model()->rowCount(), 3);
        QCOMPARE(form.countLabel()->text(),
                 QStringLiteral("İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));

        // A header click sorts on the server: the first three by MASANO of
        // all five, not the first three rows sorted.
        QHeaderView* header = form.listGrid()->horizontalHeader();
        int masano = 0;
        while (form.listGrid()->model()->headerData(masano, Qt::Horizontal).toString() !=
               QStringLiteral("MASANO"))
            ++masano;
        const QPoint at(header->sectionViewportPosition(masano) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QStringList sorted = column(form.listGrid(), QStringLiteral("MASANO"));
        QStringList expected{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("I1")};
        if (sorted != expected) { // the first click may sort descending
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            sorted = column(form.listGrid(), QStringLiteral("MASANO"));
        }
        QCOMPARE(sorted, expected);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")),
                 (QStringList{QStringLiteral("T2"), QStringLiteral("T1"), QStringLiteral("I1")}));

        // "%" in a box lists beyond the limit.
        typeInto(form.filterBox(QStringLiteral("MASANO")), QStringLiteral("%"));
        QCOMPARE(form.countLabel()->text(), QStringLiteral("Toplam : 5 Kayıt"));

        QTabBar* tabs = form.tabBar();
        QVERIFY(tabs && tabs->isVisible());
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("&0 HEPSI"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")),
                 (QStringList{QStringLiteral("T2"), QStringLiteral("T1")}));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(form.listGrid()->model()->rowCount(), 5);
    }

    void historyAndExports()
    {
        Fixture f;
        TFStdDao form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        show(&form);
        // A change through the list, then its history.
        QVERIFY(form.model().locate(QStringLiteral("B2")) >= 0);
        QVERIFY(form.model().edit());
        QVERIFY(form.model().setValue(QStringLiteral("KISI"), 8));
        QVERIFY(form.model().save());
        typeInto(form.searchBox(), QStringLiteral("B2"));
        click(form.button(TFStdForm::Action::History));
        auto* history = form.findChild<QDialog*>(QStringLiteral("KayitGecmisi"));
        QVERIFY(history && history->isVisible());
        auto* log = history->findChild<QTableView*>();
        QCOMPARE(log->model()->rowCount(), 1);
        QCOMPARE(column(log, QStringLiteral("ISLEM")), QStringList{QStringLiteral("YENILE")});
        QCOMPARE(column(log, QStringLiteral("KAYITNO")), QStringList{QStringLiteral("3")});

        // Each export through its menu entry, the file named through the
        // session's question; the keypad column never reaches a file.
        QTemporaryDir dir;
        const QList<QPair<int, QString>> files = {{0, QStringLiteral("masa.xlsx")},
                                                  {1, QStringLiteral("masa.csv")},
                                                  {2, QStringLiteral("masa.html")},
                                                  {3, QStringLiteral("masa.xml")},
                                                  {4, QStringLiteral("masa.txt")}};
        for (const auto& [entry, name] : files) {
            const QString path = dir.filePath(name);
            f.t.ui().queueAnswer(path);
            form.exportMenu()->actions().at(entry)->trigger();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            const QByteArray bytes = file.readAll();
            QVERIFY(!bytes.contains("gizli"));
            if (name.endsWith(QLatin1String(".xlsx"))) {
                QVERIFY(bytes.startsWith("PK\x03\x04"));
                continue;
            }
            for (const char* value : {"MASANO", "T1", "B2", "I1", "T2"})
                QVERIFY2(bytes.contains(value), qPrintable(name + QLatin1Char(' ') + value));
        }
        // No file name, no file.
        f.t.ui().queueAnswer(QString());
        QVERIFY(!form.exportList(ListExport::Format::Csv));
    }
};

QTEST_MAIN(TestStdForms)
#include "tst_stdforms.moc"
