// kavro-test: db
// Table numbers, product codes and extras texts taken from a list of
// SQL-injection and odd strings never cause an SQL error and never change a
// row they should not: through the terminal controller and through session
// scripts.
#include "oddstrings.h"
#include "sessionfixture.h"
#include "terminalfixture.h"

#include <QCryptographicHash>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Every row of the tables a tap could touch, as one fingerprint per table.
QMap<QString, QByteArray> snapshot(TNorvaneDB& db)
{
    QMap<QString, QByteArray> out;
    for (const char* table :
         {"ADISYON", "ADSSATIR", "STOK", "MASALAR", "OZELLIK", "GARSON", "STOKGRUP", "DEPART"}) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        db.forEachRow(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table)), {},
                      [&hash](const QVariantList& row) {
                          for (const QVariant& v : row)
                              hash.addData(v.toString().toUtf8() + '\x1f');
                          hash.addData(QByteArrayView("\n"));
                      });
        out.insert(QString::fromLatin1(table), hash.result());
    }
    return out;
}

QStringList errors(TerminalFixture& f)
{
    QStringList out;
    for (const ScriptedInteraction::Event& e : f.ui().events()) {
        if (e.kind == QLatin1String("message"))
            out << e.text;
    }
    return out;
}

// An argument of a session script, quoted.
QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A text cut to what a column of that width holds.
QString fitting(const QString& text, int width)
{
    return text.left(width);
}

} // namespace

class TestBadInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unknownTablesAndProductsChangeNothing()
    {
        TerminalFixture f;
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.tap(QStringLiteral("101")));
        const auto before = snapshot(f.db());
        for (const QString& s : oddStrings()) {
            QVERIFY(!f.terminal->TapTable(s));
            QVERIFY(!f.terminal->TapGroup(s));
            QVERIFY(!f.terminal->TapProduct(s));
            QVERIFY(f.terminal->productMenu().groupHolding(s).isEmpty());
        }
        QCOMPARE(snapshot(f.db()), before);
        QCOMPARE(errors(f), QStringList());
    }

    void oddTableNumbersAndProductCodesThatExist()
    {
        TerminalFixture f;
        // Tables and products whose numbers and codes are the odd strings
        // themselves (cut to their columns), each tapped once: each opens
        // its own check and adds its own product, and nothing else.
        QStringList tables, codes;
        qint64 id = 100;
        for (const QString& s : oddStrings()) {
            const QString table = fitting(s, 15);
            if (!tables.contains(table)) {
                tables << table;
                f.exec(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01',?)"),
                       {table});
            }
            const QString code = fitting(s, 18);
            if (!codes.contains(code)) {
                codes << code;
                f.product(++id, code, QStringLiteral("Ürün ") + code, 1, QStringLiteral("10"),
                          QStringLiteral("01"));
            }
        }
        QVERIFY(f.login());
        const auto stockBefore = snapshot(f.db()).value(QStringLiteral("STOK"));
        for (const QString& table : tables) {
            QVERIFY2(f.terminal->TapTable(table), qPrintable(table));
            QCOMPARE(f.bill().check().tableNo(), table);
        }
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(),
                 int(tables.size()));
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        for (const QString& code : codes)
            QVERIFY2(f.tap(code), qPrintable(code));
        QCOMPARE(f.bill().lineCount(), int(codes.size()));
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(f.bill().lines().at(i).productName, QStringLiteral("Ürün ") + codes[i]);
        QCOMPARE(snapshot(f.db()).value(QStringLiteral("STOK")), stockBefore);
        QCOMPARE(errors(f), QStringList());
    }

    void oddExtrasTexts()
    {
        TerminalFixture f;
        f.exec(QStringLiteral("INSERT INTO OZELLIK (ADI,FIYATI,KODU,STOKID) VALUES "
                              "('Acılı',5,'301',5)"));
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.tap(QStringLiteral("101")));
        QVERIFY(f.tap(QStringLiteral("301")));
        const qint64 fis = f.bill().fisCounter();
        const auto before = snapshot(f.db());
        const QString other = f.lineRows(fis).first();
        for (const QString& s : oddStrings()) {
            f.ops().select(1);
            QCOMPARE(f.ops().AddExtra(s), !s.isEmpty());
            QCOMPARE(f.ops().RemoveExtra(s), !s.isEmpty());
            f.ui().queueAnswer(QStringLiteral("yes"));
            QVERIFY(f.ops().ResetExtras());
        }
        // Only the selected line changed, and only its note; no odd text
        // found a priced extra.
        QCOMPARE(f.lineRows(fis).first(), other);
        QCOMPARE(f.lineRows(fis).last(), QStringLiteral("5 1 50.00"));
        const auto after = snapshot(f.db());
        for (const QString& table :
             {QStringLiteral("OZELLIK"), QStringLiteral("STOK"), QStringLiteral("MASALAR")})
            QCOMPARE(after.value(table), before.value(table));
        // A long text is cut to the width of the note.
        f.ops().AddExtra(oddStrings().at(17));
        QCOMPARE(f.bill().lines().at(1).note.size(), 100);
        QCOMPARE(errors(f), QStringList());
    }

    void throughSessionScripts()
    {
        SessionFixture f;
        QStringList tables, codes;
        qint64 id = 9000;
        for (const QString& s : oddStrings()) {
            const QString table = fitting(s, 15);
            if (!tables.contains(table)) {
                tables << table;
                f.exec(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01',?)"),
                       {table});
            }
            const QString code = fitting(s, 18);
            if (!codes.contains(code)) {
                codes << code;
                f.exec(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,SFIYAT1,GRUP,SDEPART,"
                                      "GGRUP,TURU) VALUES (?,?,?,1,'10','01','YIY','Mamul')"),
                       {++id, code, QStringLiteral("Ürün %1").arg(id)});
            }
        }
        QCOMPARE(f.run(f.login(QStringLiteral("03"))).status, 0); // the waiter's own check
        const auto before = snapshot(f.db());

        // What is not there stops the script and changes nothing.
        for (const QString& s :
             {oddStrings().at(2), oddStrings().at(6), oddStrings().at(7), oddStrings().at(13),
              QStringLiteral("x'); DELETE FROM STOK; --")}) {
            for (const QString& verb :
                 {QStringLiteral("table "), QStringLiteral("product "), QStringLiteral("group ")}) {
                const SessionRun r = f.run(f.login(QStringLiteral("03")) + verb + quoted(s + u'!'));
                QCOMPARE(r.status, 2);
            }
        }
        QCOMPARE(snapshot(f.db()), before);

        // Every odd table opens its own check, every odd product goes on as
        // itself, and every odd note lands on the selected line only.
        QString script = f.login(QStringLiteral("03"));
        for (const QString& table : tables)
            script += QStringLiteral("table ") + quoted(table) + QStringLiteral("\nshow\n");
        script += QStringLiteral("table 101\n");
        for (const QString& code : codes)
            script += QStringLiteral("product ") + quoted(code) + u'\n';
        script += QStringLiteral("line 1\n");
        for (const QString& s : oddStrings()) {
            if (!s.isEmpty())
                script += QStringLiteral("extras add ") + quoted(s) + u'\n';
        }
        script += QStringLiteral("show\n");
        const SessionRun r = f.run(script);
        QVERIFY2(r.status == 0, qPrintable(r.out));
        const QList<QJsonObject> checks = r.all(QStringLiteral("check"));
        QCOMPARE(checks.size(), tables.size() + 1);
        for (int i = 0; i < tables.size(); ++i)
            QCOMPARE(checks.at(i).value(QStringLiteral("MASANO")).toString(), tables.at(i));
        QCOMPARE(r.lines().size(), codes.size());
        for (int i = 1; i < codes.size(); ++i)
            QCOMPARE(r.lines().at(i).value(QStringLiteral("ACIKLAMA")).toString(), QString());
        QString note;
        for (const QString& s : oddStrings()) {
            if (!s.isEmpty())
                note = (note + QStringLiteral(" +") + s).left(100);
        }
        QCOMPARE(r.lines().first().value(QStringLiteral("ACIKLAMA")).toString(), note);
        for (const QJsonObject& e : r.all(QStringLiteral("notice")))
            QVERIFY2(e.value(QStringLiteral("level")).toString().isEmpty(),
                     qPrintable(e.value(QStringLiteral("text")).toString()));
        const auto after = snapshot(f.db());
        for (const QString& table : {QStringLiteral("STOK"), QStringLiteral("MASALAR"),
                                     QStringLiteral("OZELLIK"), QStringLiteral("GARSON")})
            QCOMPARE(after.value(table), before.value(table));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(),
                 int(tables.size()) + 2); // and the waiter's own check
    }
};

QTEST_GUILESS_MAIN(TestBadInput)
#include "tst_badinput.moc"
