// Passwords and keypad codes are kept as hashes.
#include "data/keypadcodehasher.h"
#include "data/passwordhasher.h"
#include "data/programfolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;

class TestHashing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passwords()
    {
        const QString h = PasswordHasher::hash(QStringLiteral("Şifre-1"));
        QVERIFY(PasswordHasher::isHash(h));
        QVERIFY(!h.contains(QStringLiteral("Şifre")));
        QVERIFY(PasswordHasher::verify(h, QStringLiteral("Şifre-1")));
        QVERIFY(!PasswordHasher::verify(h, QStringLiteral("şifre-1")));
        QVERIFY(PasswordHasher::hash(QStringLiteral("Şifre-1")) != h); // salted
        QVERIFY(!PasswordHasher::needsUpgrade(h));
        // A value stored by an older programme is compared as it is, once.
        QVERIFY(PasswordHasher::verify(QStringLiteral("1234"), QStringLiteral("1234")));
        QVERIFY(!PasswordHasher::verify(QStringLiteral("1234"), QStringLiteral("12345")));
        QVERIFY(PasswordHasher::needsUpgrade(QStringLiteral("1234")));
    }

    void keypadCodes()
    {
        QTemporaryDir dir;
        ProgramFolder folder(dir.path());
        KeypadCodeHasher a(folder);
        const QString h = a.hash(QStringLiteral("1234"));
        QVERIFY(KeypadCodeHasher::isHash(h));
        QVERIFY(!h.contains(QLatin1String("1234")));
        QCOMPARE(a.hash(QStringLiteral("1234")), h); // one equality finds it
        QVERIFY(a.hash(QStringLiteral("1235")) != h);
        QCOMPARE(QFile::permissions(a.keyPath()) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());

        // The same key gives the same hashes on another terminal; another
        // key gives other ones, and a different fingerprint.
        KeypadCodeHasher b(folder);
        QCOMPARE(b.hash(QStringLiteral("1234")), h);
        QTemporaryDir other;
        ProgramFolder otherFolder(other.path());
        KeypadCodeHasher c(otherFolder);
        QVERIFY(c.hash(QStringLiteral("1234")) != h);
        QVERIFY(c.fingerprint() != a.fingerprint());
        QCOMPARE(b.fingerprint(), a.fingerprint());
    }
};

QTEST_GUILESS_MAIN(TestHashing)
#include "tst_hashing.moc"
