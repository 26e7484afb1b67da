// kavro-test: db
// Printer addresses as the settings write them, what is refused, and the
// department printer assignments (per computer when so set).
#include "data/codepage.h"
#include "printing/printeraddress.h"
#include "printing/printerassignments.h"
#include "printing/printersettings.h"
#include "support/testsystem.h"

#include <QDir>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

// Each slot builds its own TestSystem, so settings written in one slot never reach another.
class TestPrinterSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each address is parsed against the program folder. For a valid kind the parsed parts are
    // joined into one detail string and compared; for an invalid one, only a non-empty error text
    // is required.
    void addresses()
    {
        TestSystem t;
        const ProgramFolder& folder = t.sys().folder();
        using K = PrinterAddress::Kind;
        struct Case
        {
            const char* url;
            K kind;
            // Host and port joined by a colon for Tcp, the queue name for Cups, and the path for
            // Device and Folder.
            QString detail; // host:port, path or queue
        };
        // A relative dir: address is expected to resolve under the test home, so the forward-slash
        // and backslash spellings below must both give this path.
        const QString spool = QDir(t.home()).filePath(QStringLiteral("Spool/BAR"));
        // A tcp address without a port comes back with 9100, and an IPv6 literal comes back
        // without its brackets. Ports 0 and 70000, a host with ';' or blanks, a device outside
        // /dev (even reached through ".."), a queue starting with '-' or holding a blank, and a
        // folder that escapes, is missing, is a system folder or is empty are all refused.
        const QList<Case> cases{
            {"tcp://192.168.1.50", K::Tcp, "192.168.1.50:9100"},
            {"TCP://printer-1.local:9101", K::Tcp, "printer-1.local:9101"},
            {"tcp://[::1]:9100", K::Tcp, "::1:9100"},
            {"tcp://host:0", K::Invalid, {}},
            {"tcp://host:70000", K::Invalid, {}},
            {"tcp://host;rm -rf /:9100", K::Invalid, {}},
            {"tcp:host", K::Invalid, {}},
            {"dev:/dev/usb/lp0", K::Device, "/dev/usb/lp0"},
            {"dev:/etc/passwd", K::Invalid, {}},
            {"dev:/dev/../etc/passwd", K::Invalid, {}},
            {"cups:Mutfak_1", K::Cups, "Mutfak_1"},
            {"cups:-oraw", K::Invalid, {}},
            {"cups:a b", K::Invalid, {}},
            {"dir:Spool/BAR", K::Folder, spool},
            {"dir:Spool\\BAR", K::Folder, spool},
            {"dir:../outside", K::Invalid, {}},
            {"dir:/nonexistent-folder-for-kavro", K::Invalid, {}},
            {"dir:/etc", K::Invalid, {}},
            {"dir:/usr/share/../../etc", K::Invalid, {}},
            {"dir:/", K::Invalid, {}},
            {"dir:", K::Invalid, {}},
            {"lpt1", K::Invalid, {}},
            {"", K::Invalid, {}},
        };
        // The detail is never compared for an Invalid result, because an invalid address sets none
        // of host, queue or path.
        for (const Case& c : cases) {
            const PrinterAddress a = PrinterAddress::parse(QString::fromUtf8(c.url), folder);
            QVERIFY2(a.kind == c.kind, c.url);
            QString detail;
            if (a.kind == K::Tcp)
                detail = a.host + QLatin1Char(':') + QString::number(a.port);
            else if (a.kind == K::Cups)
                detail = a.queue;
            else
                detail = a.path;
            if (a.kind != K::Invalid)
                QVERIFY2(detail == c.detail,
                         qPrintable(QString::fromUtf8(c.url) + " -> " + detail));
            else
                QVERIFY2(!a.error.isEmpty(), c.url);
        }
        // An absolute spool folder elsewhere is fine when it exists.
        QCOMPARE(PrinterAddress::parse(QStringLiteral("dir:") + QDir::tempPath(), folder).kind,
                 K::Folder);
    }

    void printersAndCodePages()
    {
        TestSystem t;
        PrinterSettings s(t.sys());
        QVERIFY(s.printerNames().isEmpty());
        // This printer gets no code page, so it should fall back to cp857, which is checked below.
        s.writePrinter(QStringLiteral("MUTFAK"), QStringLiteral("dir:Spool/M"));
        s.writePrinter(QStringLiteral("BAR"), QStringLiteral("tcp://10.0.0.9"),
                       QStringLiteral("CP1254"));
        // An unknown code page is refused when it is set, never replaced by
        // another one: the printer is not added.
        QVERIFY(!s.writePrinter(QStringLiteral("ESKI"), QStringLiteral("tcp://10.0.0.8"),
                                QStringLiteral("EBCDIC")));
        // The names come back sorted rather than in write order, and ESKI is absent because its
        // write was refused.
        QCOMPARE(s.printerNames(), (QStringList{"BAR", "MUTFAK"}));
        QCOMPARE(s.printer(QStringLiteral("MUTFAK"))->codePage->name(), CodePage::cp857().name());
        // The name CP1254 is matched to the windows1254 code page.
        QCOMPARE(s.printer(QStringLiteral("BAR"))->codePage->name(),
                 CodePage::windows1254().name());
        // Asking for a printer that was refused, or never written, gives a null result, not an
        // empty entry.
        QVERIFY(!s.printer(QStringLiteral("ESKI")));
        QVERIFY(!s.printer(QStringLiteral("YOK")));
    }

    void departmentPrintersPerComputer()
    {
        TestSystem t; // computer KASA1
        ConfigStore& c = t.sys().config();
        // With DOS output switched on, the assignment form reports the DOS mode label and shows a
        // notice, the first of the texts checked below.
        c.WriteConfig(QStringLiteral("Printer"), QStringLiteral("Dos Çıktısı Kullan"),
                      QStringLiteral("1"));
        // A temporary PrinterSettings is enough, because it writes into the configuration shared
        // through t.sys().
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("MUTFAK"), QStringLiteral("dir:M"));
        PrinterAssignments form(t.sys());
        QCOMPARE(form.modeLabel(), QStringLiteral("Dos Çıktı Modu"));
        QCOMPARE(form.printerChoices(), QStringList{QStringLiteral("MUTFAK")});

        // With this switch on, the assignments are stored under a section named after the
        // computer, here "KASA1 Yazici Ayarlari".
        c.WriteConfig(QStringLiteral("Yazici Ayarlari"),
                      QStringLiteral("Yazicilar Bilgisayar Ismine Gore Tanimlansin"),
                      QStringLiteral("1"));
        // Saving asks for confirmation first; the queued "yes" answers that question.
        t.ui().queueAnswer(QStringLiteral("yes"));
        // Only three of the six slots are given; the rest are read back as empty.
        QVERIFY(form.save(QStringLiteral("3"),
                          {QStringLiteral("MUTFAK"), {}, QStringLiteral("MUTFAK")}));
        QCOMPARE(c.ReadConfig(QStringLiteral("KASA1 Yazici Ayarlari"),
                              QStringLiteral("3 Nolu Departman Adisyon Yazıcısı"),
                              QStringLiteral("?")),
                 QStringLiteral("MUTFAK"));
        // The "?" default does not come back, so the empty slot is read back as an empty value,
        // not as a missing key.
        QCOMPARE(c.ReadConfig(QStringLiteral("KASA1 Yazici Ayarlari"),
                              QStringLiteral("3 Nolu Departman 4.GrupYazicisi"),
                              QStringLiteral("?")),
                 QString());
        QCOMPARE(form.load(QStringLiteral("3")), (QStringList{"MUTFAK", "", "MUTFAK", "", "", ""}));
        // A fresh PrinterSettings finds the saved group printer from the department number and the
        // key suffix.
        QCOMPARE(PrinterSettings(t.sys()).departmentPrinter(
                     QStringLiteral("3"), QStringLiteral("Nolu Departman 1.GrupYazicisi")),
                 QStringLiteral("MUTFAK"));
        // The notice, the question and the confirmation message, in the order they were shown.
        QCOMPARE(
            t.ui().shownTexts(),
            (QStringList{"Çalışma Paremetrelerine Göre Dos Çıktısı Kullanılacaktır",
                         "Yazıcı Ayarları Çalışma Parametrelerine Aktarılacaktır, Emin misiniz ?",
                         "Yazıcı Ayarları Çalışma Parametrelerine Kaydedilmiştir. Lütfen Konfig "
                         "den kontrol ediniz."}));

        // "No" writes nothing.
        t.ui().queueAnswer(QStringLiteral("no"));
        QVERIFY(!form.save(QStringLiteral("3"), QStringList(6, QString())));
        // The refused save left the earlier first slot in place.
        QCOMPARE(form.load(QStringLiteral("3")).first(), QStringLiteral("MUTFAK"));
    }
};

QTEST_GUILESS_MAIN(TestPrinterSetup)
#include "tst_printersetup.moc"
