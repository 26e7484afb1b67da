// kavro-test: db
// Templates opened for editing keep their encoding and line ends, new ones
// are created, and no name leads outside the template folder.
#include "data/systemdatamodule.h"
#include "data/textcodec.h"
#include "printing/templateengine.h"
#include "printing/templatefile.h"
#include "support/testsystem.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Creates the parent folders first; a failed open makes QVERIFY return from this helper only, so
// the calling test goes on and fails later on the content.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns empty bytes when the file can't be opened, so a comparison shows a difference rather
// than stopping.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestTemplateFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an encoding with the line end written into the file; save must reproduce
    // both.
    void keepsEncodingAndLineEnds_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("Windows-1254, CR LF")
            << int(TextEncoding::Windows1254) << QByteArray("\r\n");
        QTest::newRow("UTF-8, LF") << int(TextEncoding::Utf8) << QByteArray("\n");
        QTest::newRow("UTF-8 with BOM, CR LF")
            << int(TextEncoding::Utf8WithBom) << QByteArray("\r\n");
    }
    void keepsEncodingAndLineEnds()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, lineEnd);
        TestSystem t;
        const QString path = t.home() + QStringLiteral("/Tsr/SIPARIS.RPF");
        // The Turkish letters encode differently in each encoding, so a wrong codec on load or
        // save changes the text or the bytes.
        const QString original = QStringLiteral("ŞİŞ ÇÖĞÜ ı\nMasa : [MASANO]\n");
        QByteArray bytes = TextCodec::encode(original, TextEncoding(encoding));
        // Line ends are swapped after encoding, so the file holds exactly the row's line end.
        bytes.replace("\n", lineEnd);
        writeBytes(path, bytes);

        // The menus name it with a backslash and another case.
        TemplateFile file(t.sys(), QStringLiteral("Tsr\\Siparis.Rpf"));
        QVERIFY(file.load());
        QVERIFY(file.exists());
        // The loaded text has plain \n line ends whatever the file used.
        QCOMPARE(file.text(), original);
        const QString edited = original + QStringLiteral("Garson : [GADI]\n");
        QVERIFY(file.save(edited));
        QByteArray expected = TextCodec::encode(edited, TextEncoding(encoding));
        expected.replace("\n", lineEnd);
        QCOMPARE(readBytes(path), expected);
    }

    void newTemplatesAndNamesOutside()
    {
        TestSystem t;
        TemplateFile fresh(t.sys(), QStringLiteral("Tsr\\ADISBAS.Rpf"));
        // A template that isn't there still loads, as empty text with exists() false, so it can be
        // saved as a new one.
        QVERIFY(fresh.load());
        QVERIFY(!fresh.exists());
        QVERIFY(fresh.text().isEmpty());
        QVERIFY(fresh.save(QStringLiteral("BAŞLIK\n")));
        // A new file is written as UTF-8 without a byte order mark and with CR LF line ends.
        QCOMPARE(readBytes(t.home() + QStringLiteral("/Tsr/ADISBAS.Rpf")),
                 QStringLiteral("BAŞLIK\r\n").toUtf8());

        for (const QString& name :
             {QStringLiteral("..\\Database.Ini"), QStringLiteral("Tsr\\..\\Database.Ini")}) {
            // Both names climb out of the template folder with ..; load and save must both refuse
            // them.
            TemplateFile outside(t.sys(), name);
            QVERIFY2(!outside.load(), qPrintable(name));
            QVERIFY(!outside.save(QStringLiteral("x")));
        }
        // A rooted name is a name below the folder all the same.
        TemplateFile rooted(t.sys(), QStringLiteral("/etc/passwd"));
        QVERIFY(rooted.load());
        // path() shows where the name resolved: under the home's Tsr folder, not at /etc.
        QVERIFY(rooted.path().startsWith(t.home() + QStringLiteral("/Tsr/")));
    }

    void databaseNameFieldGivesTheFileNameOnly()
    {
        TestSystem t;
        // The field is 19 wide, so the expected name is padded or cut to 19 characters before the
        // closing bar.
        const TextDocument doc = TemplateEngine(t.sys()).fillLines(
            {QStringLiteral("[NORVANE          ]|")}, TemplateKind::Form, {}, {});
        // On PostgreSQL the field gives the database name; otherwise the SQLite file name without
        // its folder.
        const QString expected =
            TestSystem::onPostgres() ? t.databaseName() : QStringLiteral("KAVRO.SQLITE");
        QCOMPARE(doc.lines, QStringList{expected.leftJustified(19, QLatin1Char(' '), true) +
                                        QLatin1Char('|')});
    }

    void oversizedTemplateSaysItIsTooLarge()
    {
        TestSystem t;
        const QString path = t.home() + QStringLiteral("/Tsr/BUYUK.RPF");
        // One byte over kMaxTemplateBytes is refused; the write below at exactly the limit shows
        // the limit itself is allowed.
        writeBytes(path, QByteArray(TemplateEngine::kMaxTemplateBytes + 1, 'x'));
        // Neither for printing nor for editing is it taken for a missing one.
        const TextDocument doc = TemplateEngine(t.sys()).fill(QStringLiteral("BUYUK.RPF"), {}, {});
        QVERIFY(!doc.ok());
        QVERIFY2(doc.error.contains(TemplateEngine::tooLargeText()), qPrintable(doc.error));
        QVERIFY(!doc.error.contains(QLatin1String("Bulunamadi")));
        TemplateFile edited(t.sys(), QStringLiteral("BUYUK.RPF"));
        QVERIFY(!edited.load());
        QVERIFY2(edited.error().contains(TemplateEngine::tooLargeText()),
                 qPrintable(edited.error()));
        // At the limit it is read.
        writeBytes(path, QByteArray(TemplateEngine::kMaxTemplateBytes, 'x'));
        // The same TemplateFile loads after an earlier failed load, once the file is back within
        // the limit.
        QVERIFY(edited.load());
    }
};

QTEST_GUILESS_MAIN(TestTemplateFile)
#include "tst_templatefile.moc"
