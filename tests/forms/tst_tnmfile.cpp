// The definition files of the plain-grid forms: read and written back with
// their order, comments, letter case and Windows-1254 encoding, defaults
// written where keys are missing, and paths that stay below the programme
// folder.
#include "data/programfolder.h"
#include "data/textcodec.h"
#include "forms/tnmfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;

namespace {

// An empty array is returned when the file cannot be opened, so a missing file reads as empty
// text.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed open records a failure and returns from writeAll only; the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestTnmFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsOrderCaseAndEncoding()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FUrun.tnm"));
        // The [ALANLAR] section holds a width of 60, a missing width, a width that is not a number
        // and a width of 8. The second section keeps one key in lower case, and the first line is
        // a comment.
        const QString text = QStringLiteral("; ürün listesi\r\n"
                                            "[ALANLAR]\r\n"
                                            "KODU=Kodu,60\r\n"
                                            "LADI=Adı\r\n"
                                            "FIYAT=Fiyatı,geniş\r\n"
                                            "GRUP=Grup,8\r\n"
                                            "[Zorunlu Alanlar]\r\n"
                                            "KODU=Kodu\r\n"
                                            "ladi=Adı\r\n");
        // In Windows-1254, letters such as ı, ş and ü are single bytes, so the file is not valid
        // UTF-8.
        writeAll(path, TextCodec::encode(text, TextEncoding::Windows1254));

        TnmFile f = TnmFile::load(path);
        QVERIFY(f.exists());
        const QList<TnmFile::Column> columns = f.columns(); // [Alanlar] in any case
        QCOMPARE(columns.size(), 4);
        QCOMPARE(columns[0].field, QStringLiteral("KODU"));
        QCOMPARE(columns[0].width, 60);
        QCOMPARE(columns[1].caption, QStringLiteral("Adı"));
        // A missing width and one that is not a number both fall back to 30.
        QCOMPARE(columns[1].width, 30); // no width
        QCOMPARE(columns[2].width, 30); // not a number
        // Required field keys keep the case they were written in: ladi stays lower case.
        QCOMPARE(f.requiredFields(), (QStringList{QStringLiteral("KODU"), QStringLiteral("ladi")}));

        // Storing the list columns drops those narrowed to 10 pixels or less,
        // and keeps the order it is given.
        f.setColumns(TnmFile::kColumns,
                     {{QStringLiteral("LADI"), QStringLiteral("Adı"), 120},
                      {QStringLiteral("KODU"), QStringLiteral("Kodu"), 60},
                      {QStringLiteral("GRUP"), QStringLiteral("Grup"), 10}},
                     10);
        // When the key is missing, listTitle returns the default given, and the saved text later
        // holds it under Liste Başlığı.
        QCOMPARE(f.listTitle(QStringLiteral("Ürün Giriş")), QStringLiteral("Ürün Giriş"));
        QVERIFY(f.save());

        const QByteArray bytes = readAll(path);
        // The saved bytes are still not valid UTF-8, so the encoding found on load was kept.
        QVERIFY(!TextCodec::isValidUtf8(bytes)); // still Windows-1254
        const QString back = TextCodec::decode(bytes);
        QVERIFY(back.startsWith(QStringLiteral("; ürün listesi\r\n[ALANLAR]\r\n")));
        QVERIFY(back.contains(QStringLiteral("LADI=Adı,120\r\nKODU=Kodu,60\r\n")));
        // GRUP, at exactly 10 pixels, meets the limit of 10 and is dropped.
        QVERIFY(!back.contains(QStringLiteral("GRUP=")));
        QVERIFY(back.contains(QStringLiteral("Liste Başlığı=Ürün Giriş")));

        TnmFile again = TnmFile::load(path);
        QCOMPARE(again.columns().size(), 2);
        QCOMPARE(again.columns()[0].width, 120);
        // A freshly loaded file counts as unchanged.
        QVERIFY(!again.changed());
    }

    void missingKeysAreWrittenWithTheirDefaults()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.tnm"));
        // Loading a path with no file still gives an object; reading keys with defaults marks it
        // changed, so save writes those defaults.
        TnmFile f = TnmFile::load(path);
        QVERIFY(!f.exists());
        QCOMPARE(f.dateColumn(), QStringLiteral("TARIH"));
        QVERIFY(!f.dateFilterActive());
        QCOMPARE(f.rowLimit(1000), 1000);
        QVERIFY(f.changed());
        QVERIFY(f.save());
        // It is read as UTF-8 because a file that did not exist before is written in UTF-8, unlike
        // the Windows-1254 file above.
        const QString text = QString::fromUtf8(readAll(path));
        QVERIFY(text.contains(QStringLiteral("Tablodaki Tarih Alaninin Adi=TARIH")));
        QVERIFY(text.contains(QStringLiteral("Açılırken Max Kayıt=1000")));

        // The row limit lives in section Max, key Açılırken Max Kayıt; a value that is not a
        // number gives back the default passed in.
        f.setValue(QStringLiteral("max"), QStringLiteral("AÇILIRKEN MAX KAYIT"),
                   QStringLiteral("çok"));
        QCOMPARE(f.rowLimit(1000), 1000); // not a number
        f.setValue(QStringLiteral("Max"), QStringLiteral("Açılırken Max Kayıt"),
                   QStringLiteral("250"));
        QCOMPARE(f.rowLimit(1000), 250);
    }

    void tabsAndRecordGridParameters()
    {
        // A path that cannot exist still yields an object, with no tab column.
        TnmFile f = TnmFile::load(QStringLiteral("/nonexistent/x.tnm"));
        QVERIFY(f.tabs().column.isEmpty());
        // Keys 1 and 3 become the captions &1 IZMIR and &3 ANKARA; the missing key 2 leaves no gap
        // in the list.
        f.setValue(QStringLiteral("Ilk Formdaki Tab Ayarlari"),
                   QStringLiteral("Tab de kullanilacak Alan"), QStringLiteral("SEHIR"));
        f.setValue(QStringLiteral("Ilk Formdaki Tab Ayarlari"), QStringLiteral("1"),
                   QStringLiteral("IZMIR"));
        f.setValue(QStringLiteral("Ilk Formdaki Tab Ayarlari"), QStringLiteral("3"),
                   QStringLiteral("ANKARA"));
        const TnmFile::Tabs tabs = f.tabs();
        QCOMPARE(tabs.column, QStringLiteral("SEHIR"));
        QCOMPARE(tabs.captions,
                 (QStringList{QStringLiteral("&1 IZMIR"), QStringLiteral("&3 ANKARA")}));

        // STOKID, the first record column, becomes the edit-button column and MIKTAR, the second,
        // the auto-open column; both are upper-cased.
        f.setColumns(TnmFile::kRecordColumns,
                     {{QStringLiteral("stokid"), QStringLiteral("Ürün"), 40},
                      {QStringLiteral("miktar"), QStringLiteral("Miktar"), 40}});
        QCOMPARE(f.editButtonColumn(), QStringLiteral("STOKID"));
        QCOMPARE(f.autoOpenColumn(), QStringLiteral("MIKTAR"));
    }

    void designAndChosenColumns()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("d.tnm"));
        TnmFile f = TnmFile::load(path);
        // The design is written because the file does not exist, and the call returns true.
        QVERIFY(f.writeDesignIfMissing({{QStringLiteral("KODU"), QStringLiteral("Kodu"), 60},
                                        {QStringLiteral("ADI"), QStringLiteral("Adı"), 200}},
                                       {{QStringLiteral("KODU"), QStringLiteral("Kodu")}}));
        QVERIFY(f.save());
        TnmFile again = TnmFile::load(path);
        // Once a file exists, it is not overwritten and the call returns false.
        QVERIFY(!again.writeDesignIfMissing({}, {})); // an existing file is the user's
        QCOMPARE(again.columns().size(), 2);
        // Each chosen field gets the caption made by the callback, here the lower-cased name, and
        // a width of 200.
        QCOMPARE(again.requiredFields(), QStringList{QStringLiteral("KODU")});
        // Three chosen fields on a 640 pixel grid: (640 - 40) / 3 each, in the
        // chosen order; ADI is no longer chosen.
        again.setChosenColumns(
            {QStringLiteral("FIYAT"), QStringLiteral("KODU"), QStringLiteral("GRUP")}, 640,
            [](const QString& f) { return f.toLower(); });
        const QList<TnmFile::Column> c = again.columns();
        QCOMPARE(c.size(), 3);
        QCOMPARE(c[0].field, QStringLiteral("FIYAT"));
        QCOMPARE(c[0].caption, QStringLiteral("fiyat"));
        QCOMPARE(c[2].width, 200);
    }

    void pathsStayBelowTheProgrammeFolder()
    {
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        // The file name is the first eight characters of the form name, so FUrunGiris becomes
        // FUrunGir. With a caption given, the caption is cut to eight characters instead, so Ödeme
        // Tipleri becomes Ödeme Ti.
        QCOMPARE(TnmFile::pathFor(folder, QStringLiteral("FUrunGiris")),
                 dir.filePath(QStringLiteral("Tnm/FUrunGir.tnm")));
        QCOMPARE(
            TnmFile::pathFor(folder, QStringLiteral("FGeneric"), QStringLiteral("Ödeme Tipleri")),
            dir.filePath(QStringLiteral("Tnm/Ödeme Ti.tnm")));
        // With true, the layout goes into a folder named after the user, which is created, and the
        // file name gets the suffix 2.
        QCOMPARE(
            TnmFile::layoutPathFor(folder, QStringLiteral("ALI"), QStringLiteral("FUrun"), true),
            dir.filePath(QStringLiteral("Tnm/ALI/FUrun2.tnm")));
        QVERIFY(QDir(dir.filePath(QStringLiteral("Tnm/ALI"))).exists());
        // With false, the same name sits directly in Tnm, with no user folder.
        QCOMPARE(
            TnmFile::layoutPathFor(folder, QStringLiteral("ALI"), QStringLiteral("FUrun"), false),
            dir.filePath(QStringLiteral("Tnm/FUrun2.tnm")));
        // A user code is data: it never climbs out of its folder.
        const QString hostile = TnmFile::layoutPathFor(folder, QStringLiteral("../../etc"),
                                                       QStringLiteral("FUrun"), true);
        // The hostile code ends up below Tnm with no .. left in the path.
        QVERIFY(hostile.startsWith(dir.filePath(QStringLiteral("Tnm/"))));
        QVERIFY(!hostile.contains(QStringLiteral("..")));
    }
};

QTEST_GUILESS_MAIN(TestTnmFile)
#include "tst_tnmfile.moc"
