// Ini files are edited in place: what we do not change must survive.
#include "data/codepage.h"
#include "data/inifile.h"
#include "data/inistore.h"
#include "data/programfolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // Reads raw bytes so the tests can compare the exact encoding and line ends written to disk.
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Writes raw bytes, replacing the file, so the test fixes the exact encoding and line ends.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private Q_SLOTS:
    void roundTripKeepsEverythingElse()
    {
        // CRLF line ends, a comment, a blank line and blanks around '=' must all survive a round
        // trip.
        const QByteArray original = "; kept comment\r\n"
                                    "[Otel]\r\n"
                                    "Program Tarihi=39813\r\n"
                                    "\r\n"
                                    "[SQL Server Params]\r\n"
                                    "Server Name = KASA\r\n"
                                    "Login Name=SA\r\n";
        IniFile ini = IniFile::fromText(original);
        // Section and key lookup ignores case, and blanks around '=' are trimmed, so "Server Name
        // = KASA" yields KASA.
        QCOMPARE(ini.value(QStringLiteral("sql server params"), QStringLiteral("SERVER NAME")),
                 QStringLiteral("KASA"));
        // An unchanged file is written back byte for byte.
        QCOMPARE(ini.toBytes(), original);

        // Setting a key in different case rewrites the existing line and keeps its original
        // spelling. A new key goes at the end of its section, before the blank line. A new section
        // is appended at the end of the file, using the file's CRLF.
        ini.setValue(QStringLiteral("Otel"), QStringLiteral("program tarihi"),
                     QStringLiteral("40000"));
        ini.setValue(QStringLiteral("Otel"), QStringLiteral("Yeni Anahtar"), QStringLiteral("1"));
        ini.setValue(QStringLiteral("Yeni Bölüm"), QStringLiteral("Şifre Ğ"), QStringLiteral("İı"));
        QCOMPARE(ini.toBytes(), QByteArray("; kept comment\r\n"
                                           "[Otel]\r\n"
                                           "Program Tarihi=40000\r\n"
                                           "Yeni Anahtar=1\r\n"
                                           "\r\n"
                                           "[SQL Server Params]\r\n"
                                           "Server Name = KASA\r\n"
                                           "Login Name=SA\r\n"
                                           "[Yeni Bölüm]\r\n"
                                           "Şifre Ğ=İı\r\n"));
    }

    void windows1254FileStaysWindows1254()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Hotel.ini"));
        const QString text =
            QStringLiteral("[Otel]\nProgram Tarihi Gece Raporu Alınca Değişsin=1\n");
        // The file is written in Windows-1254 with LF line ends.
        write(path, CodePage::windows1254().encode(text));

        IniFile ini = IniFile::load(path);
        // Loading detects the encoding, and saving keeps it and the LF line ends for the added
        // line.
        QCOMPARE(ini.encoding(), TextEncoding::Windows1254);
        QCOMPARE(ini.value(QStringLiteral("Otel"),
                           QStringLiteral("Program Tarihi Gece Raporu Alınca Değişsin"), QString()),
                 QStringLiteral("1"));
        ini.setValue(QStringLiteral("Otel"), QStringLiteral("Şube"), QStringLiteral("Güneş"));
        QVERIFY(ini.save(path));
        QCOMPARE(readAll(path),
                 CodePage::windows1254().encode(text + QStringLiteral("Şube=Güneş\n")));
    }

    void storeWritesMissingDefaultsAndTreatsMarkerAsMissing()
    {
        QTemporaryDir dir;
        ProgramFolder folder(dir.path());
        IniStore store(folder);
        // Date.Ini does not exist yet, so the default is returned and also written into a new
        // file.
        QCOMPARE(store.ReadIniValue(QStringLiteral("Date"), QStringLiteral("Otel"),
                                    QStringLiteral("Program Tarihi"), QStringLiteral("39813")),
                 QStringLiteral("39813"));
        QVERIFY(readAll(dir.filePath(QStringLiteral("Date.Ini"))).contains("Program Tarihi=39813"));

        // The value stored here counts as missing. The default is returned and written over it.
        write(dir.filePath(QStringLiteral("Database.Ini")), "[Database]\nSQL Server 2000=xyz123\n");
        QCOMPARE(store.ReadIniValue(QStringLiteral("Database"), QStringLiteral("Database"),
                                    QStringLiteral("SQL Server 2000"), QStringLiteral("0")),
                 QStringLiteral("0"));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("Database.Ini"))),
                 QByteArray("[Database]\nSQL Server 2000=0\n"));
        // The connection file holds a password: only we may read it.
        QCOMPARE(QFile::permissions(dir.filePath(QStringLiteral("Database.Ini"))) &
                     (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    void tnmEmptyValueCountsAsMissing()
    {
        QTemporaryDir dir;
        ProgramFolder folder(dir.path());
        // An empty value in a Tnm file is treated as missing, and the default replaces it in the
        // file.
        folder.ensureFolder(QStringLiteral("Tnm"));
        write(dir.filePath(QStringLiteral("Tnm/FSTOK.Tnm")), "[Grid]\nSatir=\n");
        IniStore store(folder);
        QCOMPARE(store.ReadTnmValue(QStringLiteral("FSTOK"), QStringLiteral("Grid"),
                                    QStringLiteral("Satir"), QStringLiteral("20")),
                 QStringLiteral("20"));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("Tnm/FSTOK.Tnm"))),
                 QByteArray("[Grid]\nSatir=20\n"));
    }

    void storedNamesAreFoundAndConfined()
    {
        QTemporaryDir dir;
        ProgramFolder folder(dir.path());
        folder.ensureFolder(QStringLiteral("Tsr"));
        write(dir.filePath(QStringLiteral("Tsr/Adisyon.RPF")), "x");
        // The path lookup accepts backslashes and any letter case and resolves to the file that
        // exists on disk.
        QCOMPARE(folder.path(QStringLiteral("TSR\\ADISYON.rpf")),
                 dir.filePath(QStringLiteral("Tsr/Adisyon.RPF")));
        // Names that climb above the program folder, or are absolute, throw PathError.
        QVERIFY_THROWS_EXCEPTION(PathError, folder.path(QStringLiteral("..\\..\\etc\\passwd")));
        QVERIFY_THROWS_EXCEPTION(PathError, folder.path(QStringLiteral("/etc/passwd")));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
