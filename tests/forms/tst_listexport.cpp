// kavro-test: db
// The visible list written to each kind of file and read back: the shown
// columns in order, Turkish letters, hostile texts kept as values, and never
// a write-only column (a password or keypad code), whichever way it came.
#include "data/ddset.h"
#include "data/schemabuilder.h"
#include "forms/listexport.h"
#include "support/testsystem.h"
#include "support/zipentries.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

const QString kSecret = QStringLiteral("4711-gizli");
const QString kCard = QStringLiteral("5555-kart");
const QString kHostile = QStringLiteral("=HYPERLINK(\"http://x\";\"a\") <b>&amp;</b>");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fields of a ';' separated line with doubled quotes inside quoted fields.
QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // A quote opens a quoted field, where ';' and '\n' stay part of the text. A quote followed by
    // another quote inside the field adds one quote, and a lone quote closes the field. For
    // example, `x;"a""b"` followed by a newline gives the row {"x", "a\"b"}.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field adds a single quote. The index skips the
            // second quote so that it cannot close the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row << field;
            field.clear();
            // A row is added only when its '\n' arrives. A last line without a newline is dropped,
            // so the row counts the tests expect cover only terminated lines.
            rows << row;
            row.clear();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    return rows;
}

struct Fixture
{
    // The fixture builds GARSONX with two rows and opens it ordered by GID. It then builds the
    // columns from the dataset's fields, with overrides for AKTIF (a Boolean headed "Aktif") and
    // KARTNO (marked write-only). GSIFRE gets no override, yet every test expects its value to be
    // absent.
    TestSystem t;
    TNorvaneDB& db = t.sys().DB();
    TDDSet list{t.sys()};
    FormColumns columns;
    QTemporaryDir dir;

    Fixture()
    {
        using namespace col;
        SchemaBuilder(db).EnsureTable(
            {QStringLiteral("GARSONX"),
             {notNull(integer(QStringLiteral("GID"))), text(QStringLiteral("ADI"), 60),
              real(QStringLiteral("PRIM")), date(QStringLiteral("GIRIS")),
              smallint(QStringLiteral("AKTIF")), text(QStringLiteral("GSIFRE"), 60),
              text(QStringLiteral("KARTNO"), 20)},
             {QStringLiteral("GID")},
             {}});
        // Row 1 has Turkish letters, a fraction and a date. Row 2 has the hostile text, NULL PRIM
        // and GIRIS, and AKTIF 0, so empty cells and the false flag are covered. Both rows carry
        // kSecret in GSIFRE and kCard in KARTNO.
        db.execute(
            QStringLiteral("INSERT INTO GARSONX VALUES (1,?,1250.5,?,1,?,?),(2,?,NULL,NULL,0,?,?)"),
            {QStringLiteral("Şükrü Işık"), QDate(2024, 3, 1), kSecret, kCard, kHostile, kSecret,
             kCard});
        list.eTableName = QStringLiteral("GARSONX");
        list.eOrder = QStringLiteral("GID");
        list.Open();
        FormColumn active{QStringLiteral("AKTIF"), QStringLiteral("Aktif"), 30, FieldKind::Boolean};
        FormColumn card{QStringLiteral("KARTNO"), QStringLiteral("Kart"), 30, FieldKind::Text};
        card.writeOnly = true; // the form's own mark
        // The override list puts the Boolean caption on AKTIF and the write-only mark on KARTNO.
        // Fields without an override keep their field name as the caption, as kCaptions shows.
        columns = FormColumns::fromFields(list.fields(), {active, card});
    }

    // The table is built again from the open dataset on each call. A failed write only logs a
    // warning and still returns the path, so readAll then gives empty bytes and the content checks
    // fail. The title "Garson Listesi" is what the xlsx test finds among the shared strings.
    QString write(ListExport::Format format, const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QString error;
        const ListExport::Table table = ListExport::fromDataset(list, columns);
        if (!ListExport::write(table, format, path, QStringLiteral("Garson Listesi"),
                               QStringLiteral("Otel"), &error, QDateTime({2024, 3, 1}, {12, 0})))
            qWarning("%s", qPrintable(error));
        return path;
    }
};

// These are the five expected headings: the four field names plus the "Aktif" caption. GSIFRE and
// KARTNO are absent, so both write-only columns must be dropped.
const QStringList kCaptions = {QStringLiteral("GID"), QStringLiteral("ADI"), QStringLiteral("PRIM"),
                               QStringLiteral("GIRIS"), QStringLiteral("Aktif")};

} // namespace

class TestListExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csvReadsBack()
    {
        Fixture f;
        const QByteArray bytes = readAll(f.write(ListExport::Format::Csv, "l.csv"));
        // The CSV must start with the UTF-8 byte order mark. mid(3) skips those three bytes before
        // parsing.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> rows = parseCsv(QString::fromUtf8(bytes.mid(3)));
        // There are three rows: the heading plus the two data rows.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], kCaptions);
        // Row 1 must have exactly five fields, which is itself proof that no secret column was
        // written. It also expects the number in Turkish form (1250.5 written as "1.250,5"), the
        // date as dd.MM.yyyy and the flag 1 as "Evet".
        QCOMPARE(rows[1], (QStringList{QStringLiteral("1"), QStringLiteral("Şükrü Işık"),
                                       QStringLiteral("1.250,5"), QStringLiteral("01.03.2024"),
                                       QStringLiteral("Evet")}));
        // A text that a spreadsheet would run as a formula stays a text.
        QCOMPARE(rows[2][1], QLatin1Char('\'') + kHostile);
        // AKTIF 0 on row 2 must come out as "Hayır".
        QCOMPARE(rows[2][4], QStringLiteral("Hayır"));
        QVERIFY(!bytes.contains(kSecret.toUtf8()) && !bytes.contains(kCard.toUtf8()));
    }

    void htmlReadsBack()
    {
        Fixture f;
        const QString html =
            QString::fromUtf8(readAll(f.write(ListExport::Format::Html, "l.html")));
        // The non-greedy match takes each td or th cell separately. fromHtml then turns escaped
        // entities back into text, so a cell compares equal to the value as typed.
        static const QRegularExpression cell(QStringLiteral("<t[dh]>(.*?)</t[dh]>"));
        QStringList cells;
        for (auto it = cell.globalMatch(html); it.hasNext();)
            cells << QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText();
        // There are 15 cells: 5 headings plus 2 rows of 5. That makes cells[6] row 1's ADI (5 + 1)
        // and cells[11] row 2's ADI (10 + 1).
        QCOMPARE(cells.size(), 15);
        QCOMPARE(cells.mid(0, 5), kCaptions);
        QCOMPARE(cells[6], QStringLiteral("Şükrü Işık"));
        QCOMPARE(cells[11], kHostile); // escaped, so shown as typed
        // No literal "<b>" may appear, so the markup in kHostile must have been escaped rather
        // than written as a tag.
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(!html.contains(kSecret) && !html.contains(kCard));
    }

    void xmlReadsBack()
    {
        Fixture f;
        const QByteArray bytes = readAll(f.write(ListExport::Format::Xml, "l.xml"));
        QXmlStreamReader xml(bytes);
        QList<QMap<QString, QString>> rows;
        // Each ROW start element opens a new map. Every later start element becomes a key with its
        // element text, and readElementText reads through to the matching end tag.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("ROW"))
                rows << QMap<QString, QString>();
            else if (xml.isStartElement() && !rows.isEmpty())
                rows.last().insert(xml.name().toString(), xml.readElementText());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value(QStringLiteral("ADI")), QStringLiteral("Şükrü Işık"));
        // Unlike the CSV, the XML holds the plain forms: a point as the decimal sign and an ISO
        // date.
        QCOMPARE(rows[0].value(QStringLiteral("PRIM")), QStringLiteral("1250.5"));
        QCOMPARE(rows[0].value(QStringLiteral("GIRIS")), QStringLiteral("2024-03-01"));
        QCOMPARE(rows[1].value(QStringLiteral("ADI")), kHostile);
        QVERIFY(!rows[1].contains(QStringLiteral("PRIM"))); // empty values are left out
        // The write-only columns must have no element at all, not just an empty one.
        QVERIFY(!rows[0].contains(QStringLiteral("GSIFRE")) &&
                !rows[0].contains(QStringLiteral("KARTNO")));
        QVERIFY(!bytes.contains(kSecret.toUtf8()));
    }

    void textLinesUpTheColumns()
    {
        Fixture f;
        const QStringList lines =
            QString::fromUtf8(readAll(f.write(ListExport::Format::Text, "l.txt")))
                .split(QStringLiteral("\r\n"));
        // Splitting on CRLF after the final line end leaves an empty last piece, which is why two
        // data rows count as five.
        QCOMPARE(lines.size(), 5); // head, rule, two rows, the end
        QVERIFY(lines[0].startsWith(QStringLiteral("GID ADI")));
        // Numbers end where their column's rule ends.
        const QStringList rules = lines[1].split(QLatin1Char(' '));
        const int priceEnd = int(rules[0].size() + 1 + rules[1].size() + 1 + rules[2].size());
        QCOMPARE(lines[2].indexOf(QStringLiteral("1.250,5")) + 7, priceEnd);
        QCOMPARE(lines[0].indexOf(QStringLiteral("PRIM")) + 4, priceEnd);
        QVERIFY(!lines.join(QString()).contains(kSecret));
    }

    void xlsxHoldsTheValuesButNoSecret()
    {
        Fixture f;
        // zipEntries maps each entry name in the archive to its bytes.
        const QMap<QString, QByteArray> files =
            test::zipEntries(readAll(f.write(ListExport::Format::Xlsx, "l.xlsx")));
        QVERIFY(files.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
        const QString strings =
            QString::fromUtf8(files.value(QStringLiteral("xl/sharedStrings.xml")));
        QVERIFY(strings.contains(QStringLiteral("Şükrü Işık")));
        QVERIFY(strings.contains(QStringLiteral("Garson Listesi")));
        QVERIFY(strings.contains(QStringLiteral("Aktif")));
        QVERIFY(!strings.contains(kSecret) && !strings.contains(kCard));
        // The number is a number cell, not a text.
        QVERIFY(files.value(QStringLiteral("xl/worksheets/sheet1.xml")).contains("<v>1250.5</v>"));
    }

    void aSecretPassedInIsStillLeftOut()
    {
        // A caller that builds the table itself cannot export a secret either.
        ListExport::Table table;
        // GSIFRE here carries no write-only mark, so the test expects it left out by column name
        // alone.
        table.columns = {{QStringLiteral("KODU"), QStringLiteral("Kod"), 30, FieldKind::Text},
                         {QStringLiteral("GSIFRE"), QStringLiteral("Şifre"), 30, FieldKind::Text}};
        table.rows = {{QStringLiteral("A1"), kSecret}};
        QTemporaryDir dir;
        // formatOf picks the format from each file's extension; xlsx is not among the four. The
        // write must succeed for each, and "A1" in the output shows the rest of the row was
        // written.
        for (const char* name : {"s.csv", "s.html", "s.xml", "s.txt"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            QString error;
            QVERIFY2(ListExport::write(table, ListExport::formatOf(path), path, QStringLiteral("x"),
                                       QString(), &error),
                     qPrintable(error));
            const QByteArray bytes = readAll(path);
            QVERIFY(bytes.contains("A1"));
            QVERIFY2(!bytes.contains(kSecret.toUtf8()), name);
        }
    }
};

QTEST_GUILESS_MAIN(TestListExport)
#include "tst_listexport.moc"
