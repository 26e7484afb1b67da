// kavro-test: db
// kavro-cli init --demo: the demo outlet holds together, its logins work and
// exist nowhere in clear, and it is never built over an outlet's data unless
// asked to replace it.
#include "data/keypadcodehasher.h"
#include "data/passwordhasher.h"
#include "data/programfolder.h"
#include "support/testsystem.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace kavro;
using kavro::test::runCli;
using kavro::test::TestSystem;

namespace {

struct Logins
{
    QString password;
    QMap<QString, QString> keypadCodes; // waiter code -> keypad code
};

Logins parseLogins(const QString& out)
{
    Logins l;
    const QRegularExpression password(QStringLiteral("^Arka ofis kullanıcısı: S  Şifre: (\\S+)$"),
                                      QRegularExpression::MultilineOption);
    l.password = password.match(out).captured(1);
    const QRegularExpression waiter(QStringLiteral("^  (\\d\\d)\\s+.+?\\s+(\\d{4})  \\S+$"),
                                    QRegularExpression::MultilineOption);
    for (auto it = waiter.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        l.keypadCodes.insert(m.captured(1), m.captured(2));
    }
    return l;
}

kavro::test::CliRun initDemo(const QString& home, bool force = false)
{
    QStringList args{QStringLiteral("--home"), home, QStringLiteral("init"),
                     QStringLiteral("--demo")};
    if (force)
        args << QStringLiteral("--force");
    return runCli(args);
}

int count(TFSDM& sys, const QString& sql, const QVariantList& params = {})
{
    return sys.DB().scalar(sql, params).toInt();
}

// A secret counts as found only as a whole word: a four-digit code inside a
// longer number or a run of hex digits of a hash is not the code.
QRegularExpression asWord(const QString& secret)
{
    return QRegularExpression(QStringLiteral("(?<![0-9A-Za-z])%1(?![0-9A-Za-z])")
                                  .arg(QRegularExpression::escape(secret)));
}

// Where a careless build would leave a secret: the rows of waiters and users,
// the settings and the audit log, and every file below the programme folder
// but the database itself.
QStringList placesHolding(TestSystem& ts, const QString& secret)
{
    const QRegularExpression word = asWord(secret);
    QStringList found;
    TNorvaneDB& db = ts.sys().DB();
    for (const QString& table :
         {QStringLiteral("GARSON"), QStringLiteral("GARSONGRUP"), QStringLiteral("USER"),
          QStringLiteral("CONFIG"), QStringLiteral("LOG")}) {
        const SqlResult rows = db.query(QStringLiteral("SELECT * FROM ") + db.dialect().id(table));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.columns().size(); ++c)
                if (word.match(rows.value(r, c).toString()).hasMatch())
                    found << table + QLatin1Char('.') + rows.columns().at(c);
    }
    QDirIterator it(ts.home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(ts.home()).relativeFilePath(path);
        if (relative.startsWith(QLatin1String("DB/")) || relative == u"Database.Ini")
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && word.match(QString::fromUtf8(f.readAll())).hasMatch())
            found << relative;
    }
    return found;
}

void verifyDemo(TestSystem& ts, const Logins& logins)
{
    TFSDM& sys = ts.sys();
    TNorvaneDB& db = sys.DB();

    // Every sales department has a hall of 12 to 24 tables; the cash and card
    // departments the postings go to exist.
    const SqlResult outlets = db.query(QStringLiteral(
        "SELECT D.KODU, (SELECT COUNT(*) FROM MASALAR M WHERE M.DEPART=D.KODU) AS MASA "
        "FROM DEPART D WHERE D.TUR='B' AND D.ISLEMTURU>0"));
    QCOMPARE(outlets.size(), 3);
    for (int i = 0; i < outlets.size(); ++i) {
        const int tables = outlets.value(i, QStringLiteral("MASA")).toInt();
        QVERIFY2(tables >= 12 && tables <= 24, qPrintable(outlets.text(i, QStringLiteral("KODU"))));
    }
    QCOMPARE(count(sys, QStringLiteral("SELECT COUNT(*) FROM DEPART WHERE KODU IN ('090','91')")),
             2);

    // Every product has its group, its revenue group (or it would never be
    // posted), and in each department that sells it a printer for its
    // preparation place, which has an address and a spool folder.
    const SqlResult products = db.query(QStringLiteral(
        "SELECT S.ADI, S.HYERI, S.SDEPART, G.KODU AS GRUPVAR, R.KODU AS GELIRVAR FROM STOK S "
        "LEFT JOIN STOKGRUP G ON G.KODU=S.GRUP LEFT JOIN GELIRGRUP R ON R.KODU=S.GGRUP "
        "WHERE S.TURU='Mamul'"));
    QVERIFY2(products.size() >= 50 && products.size() <= 70,
             qPrintable(QString::number(products.size())));
    for (int i = 0; i < products.size(); ++i) {
        const QString name = products.text(i, QStringLiteral("ADI"));
        QVERIFY2(!products.text(i, QStringLiteral("GRUPVAR")).isEmpty(), qPrintable(name));
        QVERIFY2(!products.text(i, QStringLiteral("GELIRVAR")).isEmpty(), qPrintable(name));
        const int place = products.value(i, QStringLiteral("HYERI")).toInt();
        QVERIFY2(place >= 1 && place <= 4, qPrintable(name));
        const QStringList soldIn =
            products.text(i, QStringLiteral("SDEPART")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QVERIFY2(!soldIn.isEmpty(), qPrintable(name));
        for (const QString& department : soldIn) {
            QCOMPARE(count(sys,
                           QStringLiteral("SELECT COUNT(*) FROM DEPART WHERE KODU=? AND TUR='B'"),
                           {department}),
                     1);
            const QString printer = sys.config().ReadConfig(
                QStringLiteral("Yazici Ayarlari"),
                QStringLiteral("%1 Nolu Departman %2.GrupYazicisi").arg(department).arg(place), {});
            QVERIFY2(!printer.isEmpty(), qPrintable(name + QLatin1Char('@') + department));
            const QString address = sys.config().ReadConfig(QStringLiteral("Yazıcılar"),
                                                            printer + QStringLiteral(" Adres"), {});
            QCOMPARE(address, QStringLiteral("dir:Spool/") + printer);
            QVERIFY(QFileInfo(sys.folder().path(address.mid(4))).isDir());
        }
    }
    for (const QString& code : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")})
        QVERIFY(!sys.config()
                     .ReadConfig(QStringLiteral("Yazici Ayarlari"),
                                 code + QStringLiteral(" Nolu Departman Adisyon Yazıcısı"), {})
                     .isEmpty());

    // Products priced in foreign currency have that currency's rates for the
    // programme date, above 1, or they would be charged as lira.
    const SqlResult currencies = db.query(
        QStringLiteral("SELECT DISTINCT SDOVIZ FROM STOK WHERE SDOVIZ IS NOT NULL AND SDOVIZ<>''"));
    QCOMPARE(currencies.size(), 2);
    for (int i = 0; i < currencies.size(); ++i) {
        const SqlResult rate =
            db.query(QStringLiteral("SELECT KUR3, KUR4 FROM DOVIZISL WHERE KODU=? AND TARIH=?"),
                     {currencies.value(i, 0), sys.programDate()});
        QCOMPARE(rate.size(), 1);
        QVERIFY(rate.value(0, 0).toDouble() > 1 && rate.value(0, 1).toDouble() > 1);
    }

    // One happy-hour rule on a product and department that exist.
    QCOMPARE(count(sys, QStringLiteral("SELECT COUNT(*) FROM HHOUR H JOIN STOK S ON "
                                       "S.STOKID=H.STOKID JOIN DEPART D ON D.KODU=H.DEPART")),
             1);

    // Guests in the house with limits and door cards that find their stay;
    // the cash room; a staff account with a card.
    QVERIFY(count(sys, QStringLiteral("SELECT COUNT(*) FROM CIN WHERE HLIMITI>0")) >= 5);
    QCOMPARE(count(sys, QStringLiteral("SELECT COUNT(*) FROM CIN WHERE ODANO='T9999'")), 1);
    QCOMPARE(count(sys, QStringLiteral("SELECT COUNT(*) FROM REZKISI R LEFT JOIN CIN C ON "
                                       "C.KNO=R.KNO WHERE C.KNO IS NULL OR R.MKARTNO IS NULL "
                                       "OR R.MKARTNO=''")),
             0);
    QCOMPARE(count(sys, QStringLiteral("SELECT COUNT(*) FROM CARI WHERE TIP='CARI' AND "
                                       "KARTTURU='PERSONEL' AND KARTNO<>''")),
             1);

    // Each printed code finds its waiter by one equality on the keypad hash;
    // the password printed for "S" is the one stored as a hash.
    QCOMPARE(logins.keypadCodes.size(), count(sys, QStringLiteral("SELECT COUNT(*) FROM GARSON")));
    KeypadCodeHasher keypad(sys.folder());
    for (auto it = logins.keypadCodes.cbegin(); it != logins.keypadCodes.cend(); ++it) {
        const SqlResult found = db.query(QStringLiteral("SELECT GKODU FROM GARSON WHERE GSIFRE=?"),
                                         {keypad.hash(it.value())});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.text(0, QStringLiteral("GKODU")), it.key());
    }
    QCOMPARE(count(sys, QStringLiteral("SELECT COUNT(*) FROM GARSONGRUP")), 2);
    const QString users = db.dialect().id(QStringLiteral("USER"));
    const SqlResult s = db.query(
        QStringLiteral("SELECT SIFRESI, GRUBU, YETKISI FROM %1 WHERE KODU='S'").arg(users));
    QCOMPARE(s.size(), 1);
    QVERIFY(PasswordHasher::isHash(s.text(0, QStringLiteral("SIFRESI"))));
    QVERIFY(PasswordHasher::verify(s.text(0, QStringLiteral("SIFRESI")), logins.password));
    QCOMPARE(s.text(0, QStringLiteral("GRUBU")), QStringLiteral("GENEL"));
    QCOMPARE(
        count(sys,
              QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KODU='GENEL' AND YGRUBU=1").arg(users)),
        1);

    // Neither the password nor a code is kept in clear anywhere.
    QCOMPARE(placesHolding(ts, logins.password), QStringList());
    for (const QString& code : logins.keypadCodes)
        QCOMPARE(placesHolding(ts, code), QStringList());

    // The templates the terminal prints with are in place.
    for (const QString& name :
         {QStringLiteral("Tsr/SIPARIS.RPF"), QStringLiteral("Tsr/ADISYON.RPF"),
          QStringLiteral("Tsr/TPFatura.RPF")})
        QVERIFY2(QFileInfo(sys.folder().path(name)).size() > 0, qPrintable(name));
}

} // namespace

class TestInitDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void demoFromTheCommandLine()
    {
        TestSystem ts(TestSystem::Options{false});
        const auto first = initDemo(ts.home());
        QVERIFY2(first.status == 0, qPrintable(first.err));
        const Logins logins = parseLogins(first.out);
        QVERIFY2(!logins.password.isEmpty() && logins.keypadCodes.size() == 7,
                 qPrintable(first.out));

        const auto upgrade = runCli({QStringLiteral("--home"), ts.home(), QStringLiteral("schema"),
                                     QStringLiteral("upgrade")});
        QVERIFY2(upgrade.status == 0, qPrintable(upgrade.err));
        QCOMPARE(upgrade.out.trimmed(), QStringLiteral("Şema güncel; yapılacak bir şey yok."));

        ts.sys().start();
        verifyDemo(ts, logins);
        if (QTest::currentTestFailed())
            return;
        const int products = count(ts.sys(), QStringLiteral("SELECT COUNT(*) FROM STOK"));

        // Built over itself: refused, nothing changes, no secret is shown.
        const auto again = initDemo(ts.home());
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.contains(QStringLiteral("DEPART")) &&
                     again.err.contains(QStringLiteral("--force")),
                 qPrintable(again.err));
        QVERIFY(!again.out.contains(QStringLiteral("Şifre")));
        QCOMPARE(count(ts.sys(), QStringLiteral("SELECT COUNT(*) FROM STOK")), products);

        // Replaced on request: the same outlet once, with new logins; the
        // old ones no longer work.
        const auto forced = initDemo(ts.home(), true);
        QVERIFY2(forced.status == 0, qPrintable(forced.err));
        const Logins fresh = parseLogins(forced.out);
        QVERIFY(fresh.password != logins.password);
        verifyDemo(ts, fresh);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(count(ts.sys(), QStringLiteral("SELECT COUNT(*) FROM STOK")), products);
        QCOMPARE(
            count(ts.sys(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KODU IN ('S','GENEL')")
                                .arg(ts.sys().DB().dialect().id(QStringLiteral("USER")))),
            2);
        const QString stored =
            ts.sys()
                .DB()
                .scalar(QStringLiteral("SELECT SIFRESI FROM %1 WHERE KODU='S'")
                            .arg(ts.sys().DB().dialect().id(QStringLiteral("USER"))))
                .toString();
        QVERIFY(!PasswordHasher::verify(stored, logins.password));
    }

    void anyOutletDataBlocksTheDemo()
    {
        // Not only a demo: one waiter or one check of a real outlet is enough.
        TestSystem ts;
        ts.sys().DB().execute(
            QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO) VALUES (1,'01','5')"));
        const auto r = initDemo(ts.home());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("ADISYON")), qPrintable(r.err));
        QCOMPARE(count(ts.sys(), QStringLiteral("SELECT COUNT(*) FROM DEPART")), 0);

        const auto usage = runCli({QStringLiteral("--home"), ts.home(), QStringLiteral("init"),
                                   QStringLiteral("--force")});
        QCOMPARE(usage.status, 2);
    }
};

QTEST_GUILESS_MAIN(TestInitDemo)
#include "tst_initdemo.moc"
