// The serial door-card reader: which frames give a card number, frames in
// pieces, the switch that drops everything, and the service commands, the
// reader played on the other side of a pseudo-terminal.
#include "support/testsystem.h"
#include "tables/cardreaderservice.h"
#include "tables/doorcardreader.h"
#include "tables/readerframe.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

using namespace kavro;
using namespace kavro::test;

namespace {

// kind + payload + check character + carriage return.
QByteArray framed(const QByteArray& kindAndPayload)
{
    // The check character is computed over kind and payload only, so a test that edits a byte
    // afterwards leaves it stale. The carriage return ends the frame.
    return kindAndPayload + ReaderFrame::checkCharacter(kindAndPayload) + '\r';
}

// A 25-character card frame of the reader's modes 4 to 6.
QByteArray cardFrame(const QByteArray& key, const QByteArray& data = "ODA-0101-XY")
{
    // 'K', a 10-character key and 12 dot-padded data characters give 23 characters, so index 23 is
    // the check character and index 24 the carriage return.
    return framed('K' + key + data.leftJustified(12, '.'));
}

// A service reply as long as mode 6 makes it.
QByteArray reply(char kind, const QByteArray& value)
{
    // A one-character kind and a 22-character value make 23 characters before the check character,
    // the same length as a card frame.
    return framed(kind + value.leftJustified(22, ' '));
}

// The master side of a pseudo-terminal: the reader as the port sees it.
// It answers each command it receives from its table, until destroyed.
class FakeReader
{
public:
    // Opens a pseudo-terminal master and keeps the slave device's path only when granting and
    // unlocking succeed. On any failure port() stays empty, which tests check before use.
    FakeReader()
    {
        m_fd = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_fd >= 0 && grantpt(m_fd) == 0 && unlockpt(m_fd) == 0)
            m_slave = QString::fromLocal8Bit(ptsname(m_fd));
    }
    // The serving thread is stopped and joined before the descriptor is closed, so it never polls
    // or reads a closed descriptor.
    ~FakeReader()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }

    QString port() const { return m_slave; }
    void send(const QByteArray& bytes)
    {
        QCOMPARE(::write(m_fd, bytes.data(), bytes.size()), bytes.size());
    }

    // Replies are stored before the thread starts, so serve() reads them without locking. Keys and
    // values are whole frames, carriage return included.
    void answer(std::map<QByteArray, QByteArray> replies)
    {
        m_replies = std::move(replies);
        m_thread = std::thread([this] { serve(); });
    }

private:
    // Collects bytes one at a time up to a carriage return, then looks up the whole command. An
    // unknown command gets no reply but still clears the buffer, so the next command starts fresh.
    void serve()
    {
        QByteArray command;
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            // The 50 ms timeout lets the loop see m_stop regularly even while the port stays
            // silent.
            if (poll(&p, 1, 50) <= 0)
                continue;
            char c = 0;
            if (::read(m_fd, &c, 1) != 1)
                continue;
            command += c;
            if (c != '\r')
                continue;
            const auto it = m_replies.find(command);
            if (it != m_replies.end())
                (void)::write(m_fd, it->second.data(), it->second.size());
            command.clear();
        }
    }

    int m_fd = -1;
    QString m_slave;
    std::atomic<bool> m_stop{false};
    std::map<QByteArray, QByteArray> m_replies;
    std::thread m_thread;
};

// The system member is declared first, so it exists before the reader is built from it. The reader
// starts switched on.
struct ReaderFixture
{
    TestSystem system;
    DoorCardReader reader{system.sys()};

    ReaderFixture() { active(true); }
    void active(bool on)
    {
        system.sys().config().WriteConfig(QStringLiteral("Haefele Okuyucu"),
                                          QStringLiteral("Aktif"),
                                          on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Only message events count, as "level: text", so tests compare just the errors shown to the
    // user.
    QStringList errors()
    {
        QStringList out;
        for (const ScriptedInteraction::Event& e : system.ui().events()) {
            if (e.kind == QLatin1String("message"))
                out << e.level + QStringLiteral(": ") + e.text;
        }
        return out;
    }
};

// The service defaults with the port replaced by the pseudo-terminal slave, so the code under test
// talks to FakeReader.
ReaderPortSettings on(const FakeReader& fake)
{
    ReaderPortSettings s = ReaderPortSettings::service();
    s.portName = fake.port();
    return s;
}

} // namespace

class TestDoorCardReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("card"); // empty: a bad frame
        QByteArray wrongCheck = cardFrame("0000012345");
        wrongCheck[23] = char(wrongCheck[23] ^ 1);
        // Index 5 is the fifth key digit. The check character is not recomputed, so the frame no
        // longer matches it.
        QByteArray changedKey = cardFrame("0000012345");
        changedKey[5] = '9';
        QTest::newRow("leading zeros dropped") << cardFrame("0000012345") << "12345";
        QTest::newRow("ten digits in full") << cardFrame("9876543210") << "9876543210";
        // Thirty payload characters instead of 22: the check covers the whole frame, and the key
        // still reads as 42.
        QTest::newRow("longer frame judged whole")
            << framed('K' + QByteArray("0000000042") + QByteArray(20, 'x')) << "42";
        QTest::newRow("wrong check character") << wrongCheck << "";
        QTest::newRow("a key character changed") << changedKey << "";
        QTest::newRow("letter in the key") << cardFrame("00000A2345") << "";
        QTest::newRow("blank in the key") << cardFrame("  12345678") << "";
        QTest::newRow("key of zeros") << cardFrame("0000000000") << "";
    }
    void frames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, card);
        ReaderFixture f;
        QSignalSpy spy(&f.reader, &DoorCardReader::cardRead);
        const std::optional<QString> got = f.reader.receive(bytes);
        QCOMPARE(got.value_or(QString()), card);
        // A bad frame gives no card and no signal, and its error ends in one asterisk per received
        // byte, for example 25 for a card frame.
        QCOMPARE(spy.size(), card.isEmpty() ? 0 : 1);
        // The error tells the length, never the characters of the key.
        const QStringList expected =
            card.isEmpty()
                ? QStringList{QStringLiteral("error: ") + DoorCardReader::badFrameText() +
                              QString(bytes.size(), QLatin1Char('*'))}
                : QStringList{};
        QCOMPARE(f.errors(), expected);
    }

    void frameInPiecesJudgedOnce()
    {
        ReaderFixture f;
        const QByteArray frame = cardFrame("0000012345");
        // The first ten bytes hold no carriage return, so nothing is judged and no error is shown.
        QVERIFY(!f.reader.receive(frame.left(10)));
        QCOMPARE(f.reader.receive(frame.mid(10)).value_or(QString()), QStringLiteral("12345"));
        QVERIFY(f.errors().isEmpty());
    }

    void switchedOffDropsEverything()
    {
        ReaderFixture f;
        f.active(false);
        // Were these twenty bytes kept, they would precede the next frame and spoil it. The 777
        // read after switching on shows they were dropped.
        QVERIFY(!f.reader.receive(cardFrame("0000012345").left(20)));
        QVERIFY(!f.reader.receive(cardFrame("0000012345")));
        f.active(true);
        // Nothing of what came before is left to spoil the next frame.
        QCOMPARE(f.reader.receive(cardFrame("0000000777")).value_or(QString()),
                 QStringLiteral("777"));
        QVERIFY(f.errors().isEmpty());
    }

    void portSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // An empty key writes nothing, so the row shows the defaults. Each expected string gives
        // port, speed, data bits, parity, stop bits and flow control, as integers.
        QTest::newRow("default") << ""
                                 << ""
                                 << "/dev/ttyS0 9600 8 0 1 0";
        QTest::newRow("second port") << "Port"
                                     << "COM2"
                                     << "/dev/ttyS1 9600 8 0 1 0";
        QTest::newRow("device path") << "Port"
                                     << "/dev/ttyUSB0"
                                     << "/dev/ttyUSB0 9600 8 0 1 0";
        // A port name that is neither a listed name nor a device path falls back to the first
        // serial port, just as an unlisted speed falls back to 9600.
        QTest::newRow("unknown port") << "Port"
                                      << "LPT1"
                                      << "/dev/ttyS0 9600 8 0 1 0";
        QTest::newRow("speed") << "Hız"
                               << "19200"
                               << "/dev/ttyS0 19200 8 0 1 0";
        QTest::newRow("unlisted speed") << "Hız"
                                        << "14400"
                                        << "/dev/ttyS0 9600 8 0 1 0";
        QTest::newRow("odd parity") << "Eşlik"
                                    << "TEK"
                                    << "/dev/ttyS0 9600 8 3 1 0";
        QTest::newRow("even parity") << "Eşlik"
                                     << "ÇİFT"
                                     << "/dev/ttyS0 9600 8 2 1 0";
        QTest::newRow("YOK as Yok") << "Eşlik"
                                    << "YOK"
                                    << "/dev/ttyS0 9600 8 0 1 0";
        QTest::newRow("seven bits") << "Veri Biti"
                                    << "7"
                                    << "/dev/ttyS0 9600 7 0 1 0";
        QTest::newRow("two stop bits") << "Durak Biti"
                                       << "2"
                                       << "/dev/ttyS0 9600 8 0 2 0";
        QTest::newRow("RTS handshake") << "CRTS"
                                       << "2"
                                       << "/dev/ttyS0 9600 8 0 1 1";
        QTest::newRow("XON/XOFF") << "CXOnXOff"
                                  << "1"
                                  << "/dev/ttyS0 9600 8 0 1 2";
    }
    void portSettings()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        TestSystem system;
        if (!key.isEmpty())
            system.sys().config().WriteConfig(QStringLiteral("Haefele Okuyucu"), key, value);
        const ReaderPortSettings s = ReaderPortSettings::fromConfig(system.sys().config());
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(s.portName)
                     .arg(s.baudRate)
                     .arg(int(s.dataBits))
                     .arg(int(s.parity))
                     .arg(int(s.stopBits))
                     .arg(int(s.flowControl)),
                 expected);
    }

    void framesThroughThePort()
    {
        ReaderFixture f;
        FakeReader fake;
        QVERIFY(!fake.port().isEmpty());
        QVERIFY(f.reader.open(on(fake)));
        QSignalSpy spy(&f.reader, &DoorCardReader::cardRead);
        const QByteArray frame = cardFrame("0001010101");
        // Sending seven bytes, waiting 50 ms and then sending the rest lets the reader get the
        // frame in two reads.
        fake.send(frame.left(7));
        QTest::qWait(50);
        fake.send(frame.mid(7));
        // QTRY_COMPARE runs the event loop until the signal arrives. The leading zeros of
        // 0001010101 drop, leaving 1010101.
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("1010101"));
        QByteArray bad = cardFrame("0001010101");
        // A letter in the key's second place makes the frame bad. The error must not show the
        // key's digits, which the absence of 101 checks.
        bad[2] = 'x';
        fake.send(bad);
        QTRY_COMPARE(f.errors().size(), 1);
        QVERIFY(!f.errors().first().contains(QStringLiteral("101")));
        QCOMPARE(spy.size(), 1);
        f.reader.close();
    }

    void serviceReadsTheSettings()
    {
        TestSystem system;
        FakeReader fake;
        // Each command is answered by its key. The "c" reply carries the wrong kind, so the
        // service reports it and goes on with "a", and the report lacks that line.
        fake.answer({{"m\r", reply('m', "6")},
                     {"v\r", reply('v', "1.02")},
                     {"c\r", reply('x', "PRJ7")}, // a wrong kind: said, and the next one follows
                     {"a\r", reply('a', "1")}});
        CardReaderService service(system.sys().messages(), on(fake));
        const QString report = service.ShowSettings();
        QCOMPARE(report, QStringLiteral("Mod No: 6\r\nYazılım Versiyonu: 1.02\r\n"
                                        "Otomatik Gönderim: True\r\n"));
        QStringList shown;
        for (const ScriptedInteraction::Event& e : system.ui().events())
            shown << e.level + QStringLiteral(": ") + e.text;
        // The error comes first, then the whole report as one info message.
        QCOMPARE(shown, (QStringList{QStringLiteral("error: Proje Kodu Okunamadı!"),
                                     QStringLiteral("info: ") + report}));
    }

    void serviceModeFailures_data()
    {
        QTest::addColumn<QByteArray>("modeReply");
        QTest::addColumn<QString>("error");
        QTest::newRow("another kind") << reply('v', "6") << "Mod No Okunamadı!";
        QTest::newRow("mode not a number") << reply('m', "X") << "Mod No Yanlış!";
        // An empty reply writes nothing, and the service reports the mode as unread, as it does
        // for a reply of another kind.
        QTest::newRow("no answer") << QByteArray() << "Mod No Okunamadı!";
    }
    void serviceModeFailures()
    {
        QFETCH(QByteArray, modeReply);
        QFETCH(QString, error);
        TestSystem system;
        FakeReader fake;
        fake.answer({{"m6\r", modeReply}});
        CardReaderService service(system.sys().messages(), on(fake), 300);
        // A failed mode read ends configuring with an empty result and exactly one message, the
        // error.
        QVERIFY(service.Configure().isEmpty());
        QCOMPARE(system.ui().events().size(), 1);
        QCOMPARE(system.ui().events().first().text, error);
    }

    void serviceSetsModeAndReadsCard()
    {
        TestSystem system;
        FakeReader fake;
        // The "?" command gets a whole card frame as its reply.
        fake.answer({{"m6\r", reply('m', "6")},
                     {"a1\r", reply('a', "1")},
                     {"?\r", cardFrame("0000012345")}});
        CardReaderService service(system.sys().messages(), on(fake));
        QCOMPARE(service.Configure(), QStringLiteral("Mod No: 6\r\nOtomatik Gönderim: True\r\n"));
        service.ReadCard();
        QStringList shown;
        for (const ScriptedInteraction::Event& e : system.ui().events())
            shown << e.text;
        // The first event is left out. The key text shows the frame without its check character
        // and carriage return, with the 11-character data padded by one dot.
        QCOMPARE(shown.mid(1),
                 (QStringList{QStringLiteral("Anahtar bilgisi: K0000012345ODA-0101-XY."),
                              QStringLiteral("Kart anahtar kodu: 12345")}));
    }
};

QTEST_GUILESS_MAIN(TestDoorCardReader)
#include "tst_doorcardreader.moc"
