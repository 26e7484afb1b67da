// The demo's shipped templates fit a 40-column receipt and name only fields
// the check, its lines or the engine know; its keypad codes are not the ones
// people guess first.
#include "backoffice/demosecrets.h"
#include "data/schema/schematables.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace kavro;

namespace {

QSet<QString> columnsOf(const TableDef& table)
{
    QSet<QString> names;
    for (const ColumnDef& c : table.columns)
        names << c.name;
    return names;
}

// The fields a plain line may name: the check row with its derived fields,
// and the engine's own names.
QSet<QString> checkFields()
{
    QSet<QString> names = columnsOf(schema::checkTable());
    for (const char* n :
         {"DEPADI", "GADI", "KASADI", "INDTANIM", "ALTINDIRIM", "USDTOPLAM", "EUROTOPLAM", "BUGUN",
          "GTARIH", "BUSAAT", "PYETKILI", "UNVAN1", "UNVAN2", "FILITRE", "NORVANE"})
        names << QString::fromLatin1(n);
    return names;
}

// The fields a block line may name: a line with its derived fields.
QSet<QString> lineFields()
{
    QSet<QString> names = columnsOf(schema::checkLineTable());
    for (const char* n :
         {"URUNADI", "TUTAR", "INDTUTAR", "IORAN", "ADI2", "ADI3", "ADI4", "ADI5", "GRUBU", "DKOD"})
        names << QString::fromLatin1(n);
    return names;
}

// "[$TUTAR   ]" -> "TUTAR": the marker (with the digit some markers take)
// and the blanks go.
QString fieldName(QString field)
{
    field = field.mid(1, field.size() - 2);
    static const QString markers = QStringLiteral("$>:%^_+");
    if (!field.isEmpty() && (field.at(0) == u'~' || field.at(0) == u'|'))
        field = field.mid(field.size() > 1 && field.at(1).isDigit() ? 2 : 1);
    else if (!field.isEmpty() && markers.contains(field.at(0)))
        field = field.mid(1);
    return field.remove(QLatin1Char(' '));
}

} // namespace

class TestDemoFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void templatesFitTheReceipt()
    {
        const QDir tsr(QStringLiteral(KAVRO_SOURCE_DIR "/demo/Tsr"));
        const QStringList files = tsr.entryList(QDir::Files);
        for (const QString& expected :
             {QStringLiteral("SIPARIS.RPF"), QStringLiteral("ADISYON.RPF"),
              QStringLiteral("TPFatura.RPF")})
            QVERIFY2(files.contains(expected), qPrintable(expected));

        const QSet<QString> plain = checkFields();
        const QSet<QString> block = lineFields();
        const QRegularExpression printerCode(QStringLiteral("^<\\d+>$"));
        const QRegularExpression field(QStringLiteral("\\[[^\\[\\]]*\\]"));
        for (const QString& name : files) {
            // The designed layouts beside the templates are not text templates.
            if (name.endsWith(QStringLiteral(".FR3"), Qt::CaseInsensitive))
                continue;
            QFile f(tsr.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            QVERIFY2(!text.contains(QLatin1Char('\r')), qPrintable(name));
            int blocks = 0;
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                if (printerCode.match(line).hasMatch())
                    continue;
                const bool isBlock = line.contains(u'{') && line.contains(u'}');
                blocks += isBlock ? 1 : 0;
                // A block line prints one row per line, split where it holds
                // the line-break letter.
                for (const QString& printed : isBlock ? line.split(u'é') : QStringList{line})
                    QVERIFY2(printed.size() <= 40, qPrintable(name + QStringLiteral(": ") + line));
                for (auto it = field.globalMatch(line); it.hasNext();) {
                    const QString n = fieldName(it.next().captured());
                    QVERIFY2((isBlock ? block : plain).contains(n),
                             qPrintable(name + QStringLiteral(": ") + n));
                }
            }
            QCOMPARE(blocks, 1);
        }
    }

    void keypadCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("guessable");
        QTest::newRow("repeated") << QStringLiteral("7777") << true;
        QTest::newRow("run up") << QStringLiteral("0123") << true;
        QTest::newRow("run down") << QStringLiteral("9876") << true;
        QTest::newRow("a year") << QStringLiteral("1987") << true;
        QTest::newRow("this century") << QStringLiteral("2031") << true;
        QTest::newRow("too short") << QStringLiteral("482") << true;
        QTest::newRow("plain") << QStringLiteral("4821") << false;
        QTest::newRow("leading zero") << QStringLiteral("0837") << false;
        QTest::newRow("almost a run") << QStringLiteral("1235") << false;
    }

    void keypadCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, guessable);
        QCOMPARE(DemoSecrets::isGuessable(code), guessable);
    }

    void freshSecrets()
    {
        const QStringList codes = DemoSecrets::keypadCodes(40);
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 40);
        for (const QString& c : codes) {
            QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}$")).match(c).hasMatch());
            QVERIFY(!DemoSecrets::isGuessable(c));
        }
        const QString password = DemoSecrets::password();
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z2-9]{4}-[A-Za-z2-9]{4}-[A-Za-z2-9]{4}$"))
                    .match(password)
                    .hasMatch());
        QVERIFY(DemoSecrets::password() != password);
    }
};

QTEST_GUILESS_MAIN(TestDemoFiles)
#include "tst_demofiles.moc"
