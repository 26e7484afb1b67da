// kavro-test: db
// kavro-cli export and import: the user's password from stdin, a file
// edited and read back, a refused file that ends with a non-zero status and
// changes nothing, and a waiter imported without a code who gets one from
// "waiter code".
#include "data/norvanedb.h"
#include "support/testsystem.h"
#include "tables/waitercodes.h"

#include <QFile>
#include <QTest>

using namespace kavro;
using kavro::test::CliRun;
using kavro::test::runCli;
using kavro::test::TestSystem;

namespace {

// The password every later command types on stdin. It is the one chosen at the first login in
// exportEditImport, and the trailing newline ends the line the CLI reads.
const QByteArray kPassword = "Ilk-Sifre\n";

// Prepends --home with the test system's folder, so each run works on that system's database.
// Stdin defaults to kPassword, so commands that ask for S's password get the right one unless a
// call passes other bytes.
CliRun cli(const TestSystem& t, QStringList args, const QByteArray& input = kPassword)
{
    return runCli(QStringList{QStringLiteral("--home"), t.home()} + args, input);
}

// Writes the bytes to a file in the home folder and returns its path. qFatal stops the whole run
// if the file cannot be opened or fully written, so no later check ever reads a short file.
QString writeFile(const TestSystem& t, const QString& name, const QByteArray& bytes)
{
    const QString path = t.home() + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestMasterDataCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportEditImport()
    {
        TestSystem t;
        // The first login seeds "S" and chooses its password.
        CliRun r =
            cli(t, {QStringLiteral("login"), QStringLiteral("S")}, "\nIlk-Sifre\nIlk-Sifre\n");
        // Every later command logs in as S with kPassword, so this first login must succeed before
        // anything else.
        QVERIFY2(r.status == 0, qPrintable(r.err));
        TNorvaneDB& db = t.sys().DB();
        // Rows go straight into the database, not through the CLI. Group '10' and product 1001
        // give the export exactly one row and give the import's group check a group to find.
        db.execute(QStringLiteral("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('10','Çorbalar')"));
        db.execute(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,GRUP,SFIYAT1,TURU) VALUES "
                                  "(1,'1001','Mercimek','10',45,'Mamul')"));
        // RETURNING hands back the new group's id, which the waiter file at the end refers to.
        const int group = db.query(QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI) VALUES "
                                                  "('Garsonlar') RETURNING GGRUPID"))
                              .scalar()
                              .toInt();

        const QString out = t.home() + QStringLiteral("/stok.csv");
        // The export writes the STOK table to out and reports the row count on stdout.
        r = cli(t, {QStringLiteral("export"), QStringLiteral("--user"), QStringLiteral("S"),
                    QStringLiteral("STOK"), out});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("STOK: 1 kayıt yazıldı: %1\n").arg(out));
        QFile exported(out);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QByteArray bytes = exported.readAll();
        // A substring check: these four columns must be adjacent, in this order, separated by
        // commas.
        QVERIFY(bytes.contains("STOKID,GRUP,KODU,ADI"));
        QVERIFY(bytes.contains("1,10,1001,Mercimek"));

        // The edited file uses semicolons and a decimal comma (55,00) and has no STOKID or TURU
        // column. KODU 1001 already exists and 1002 does not, which gives the "1 yeni, 1 mevcut"
        // counted below.
        const QString edited = writeFile(t, QStringLiteral("menu.csv"),
                                         "KODU;ADI;GRUP;SFIYAT1\n"
                                         "1001;Mercimek;10;55,00\n"
                                         "1002;Yayla;10;40\n");
        const QStringList importArgs = {QStringLiteral("import"), QStringLiteral("--user"),
                                        QStringLiteral("S"), QStringLiteral("STOK"), edited};
        // With --dry-run the counts are reported, but the count query right after shows STOK still
        // has only its one row.
        r = cli(t, importArgs + QStringList{QStringLiteral("--dry-run")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("deneme; 1 yeni, 1 mevcut")), qPrintable(r.out));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt(), 1);

        // The real import adds 1002 and updates 1001, whose price goes from 45 to 55.0, read from
        // "55,00".
        r = cli(t, importArgs);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("1 kayıt eklendi, 1 kayıt güncellendi")),
                 qPrintable(r.out));
        QCOMPARE(db.scalar(QStringLiteral("SELECT SFIYAT1 FROM STOK WHERE KODU='1001'")).toDouble(),
                 55.0);

        // A refused row: a non-zero status, the line named, nothing written.
        const QString bad = writeFile(t, QStringLiteral("bad.csv"),
                                      "KODU;ADI;GRUP;SFIYAT1\n"
                                      "1001;Mercimek;10;60\n"
                                      "1003;Tarhana;99;30\n");
        r = cli(t, {QStringLiteral("import"), QStringLiteral("--user"), QStringLiteral("S"),
                    QStringLiteral("STOK"), bad});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Satır 3: Ürün grubu bulunamadı: 99")),
                 qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("hiçbir kayıt yazılmadı")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT SFIYAT1 FROM STOK WHERE KODU='1001'")).toDouble(),
                 55.0);

        // A wrong password, an unknown table, a password on the command line.
        r = cli(t, importArgs, "yanlis\n");
        // A wrong password ends with status 1.
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("Wrong User Password !")));
        r = cli(t, {QStringLiteral("export"), QStringLiteral("--user"), QStringLiteral("S"),
                    QStringLiteral("USER"), out});
        // A table the command will not handle ends with status 2, apart from the status 1 of a
        // refused login.
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains(QStringLiteral("Bu tablo aktarılamaz: USER")));
        // The same import without --user ends with status 2.
        r = cli(t, {QStringLiteral("import"), QStringLiteral("STOK"), edited});
        QCOMPARE(r.status, 2);

        // A waiter comes without a code and logs in once "waiter code" gave
        // him one.
        const QString waiters = writeFile(
            t, QStringLiteral("garson.csv"),
            QStringLiteral("GKODU,GADI,DEPKODU,GGRUPID\n09,Ece,01,%1\n").arg(group).toUtf8());
        // The waiter file is comma-separated and has no GSIFRE column. After the import that
        // column is null for waiter 09.
        r = cli(t, {QStringLiteral("import"), QStringLiteral("--user"), QStringLiteral("S"),
                    QStringLiteral("GARSON"), waiters});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(db.scalar(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='09'")).isNull());
        // Only the new code is on stdin here; no user password is read. The lookup then finds
        // waiter 09 by that code.
        r = cli(t, {QStringLiteral("waiter"), QStringLiteral("code"), QStringLiteral("09")},
                "58264\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(WaiterCodes(t.sys()).findByCode(QStringLiteral("58264"))->code,
                 QStringLiteral("09"));
    }
};

// QTEST_GUILESS_MAIN supplies main() and runs the private slots without a GUI application. The
// .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestMasterDataCommands)
#include "tst_masterdatacommands.moc"
