// kavro-test: db
// The back-office login: first run, wrong code or password, the level of the
// group, a plain password of an older programme replaced by its hash (and
// found nowhere afterwards), and the passwords of guarded operations.
#include "data/norvanedb.h"
#include "data/passwordhasher.h"
#include "data/sqldialect.h"
#include "data/useraccounts.h"
#include "data/userlogin.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// The USER table name goes through the dialect's id() before being pasted into SQL text, as every
// query in this file does.
QString userTable(TFSDM& sys)
{
    return sys.DB().dialect().id(QStringLiteral("USER"));
}

// Reads the SIFRESI column for one user code, bound as a parameter.
QString storedPassword(TFSDM& sys, const QString& code)
{
    return sys.DB()
        .scalar(QStringLiteral("SELECT SIFRESI FROM %1 WHERE KODU=?").arg(userTable(sys)), {code})
        .toString();
}

// Inserts a user or a group row with the name code + " Adı" and the branch list ",A,". isGroup is
// stored as 1 or 0. Without a password the default QVariant is bound.
void addRow(TFSDM& sys, const QString& code, const QString& group, int level, bool isGroup,
            const QVariant& password = {})
{
    sys.DB().execute(QStringLiteral("INSERT INTO %1 (KODU,ADI,GRUBU,YETKISI,YGRUBU,SIFRESI,SKODU) "
                                    "VALUES (?,?,?,?,?,?,?)")
                         .arg(userTable(sys)),
                     {code, code + QStringLiteral(" Adı"), group, level, isGroup ? 1 : 0, password,
                      QStringLiteral(",A,")});
}

// Runs a one-value query and reads the result as an int.
int countWhere(TFSDM& sys, const QString& sql, const QVariantList& params = {})
{
    return sys.DB().scalar(sql, params).toInt();
}

} // namespace

// Tests of UserLogin and OperationPasswords against a TestSystem database and a scripted UI whose
// queued answers stand for typed input.
class TestUserLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // On first run, prepare and the first Login add the seed rows. The new password must be typed
    // the same way twice before anything is stored or anyone is logged in.
    void firstRunSeedsAndSetsAPassword()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        UserLogin login(sys);
        login.prepare();
        // Two different entries: nothing is stored and nobody is in.
        t.ui().queueAnswer(QStringLiteral("Yeni-1"));
        t.ui().queueAnswer(QStringLiteral("Yeni-2"));
        // Code "s" with two different entries fails. The seeded "S" keeps an empty password and
        // the session level stays at 0.
        QVERIFY(!login.Login(QStringLiteral("s"), QString(), QString()).loggedIn);
        QVERIFY(t.ui().shownTexts().contains(UserLogin::firstUserAddedText()));
        QCOMPARE(sys.session().userLevel, 0);
        QVERIFY(storedPassword(sys, QStringLiteral("S")).isEmpty());

        t.ui().clearEvents();
        t.ui().queueAnswer(QStringLiteral("Yeni-1"));
        t.ui().queueAnswer(QStringLiteral("Yeni-1"));
        // The second attempt gives matching entries. Language "TURKISH" ends up as "tr" in the
        // session.
        QVERIFY(login.Login(QStringLiteral("S"), QString(), QStringLiteral("TURKISH")).loggedIn);
        QVERIFY(!t.ui().shownTexts().contains(UserLogin::firstUserAddedText())); // seeded once
        // Every question event records its answer as "***", so typed passwords never reach the
        // event list.
        for (const auto& e : t.ui().events()) {
            if (e.kind == u"question")
                QCOMPARE(e.answer, QStringLiteral("***")); // asked masked
        }
        const SessionValues& s = sys.session();
        QCOMPARE(s.userCode, QStringLiteral("S"));
        QCOMPARE(s.userGroup, QStringLiteral("GENEL"));
        QCOMPARE(s.userName, QStringLiteral("Supervisor"));
        QCOMPARE(s.userLevel, 7);
        QCOMPARE(s.languageCode, QStringLiteral("tr"));
        // The stored value is a hash that verifies the chosen password, not the password itself.
        const QString hash = storedPassword(sys, QStringLiteral("S"));
        QVERIFY(PasswordHasher::isHash(hash) &&
                PasswordHasher::verify(hash, QStringLiteral("Yeni-1")));

        const QString user = userTable(sys);
        // Seeding leaves exactly two rows: group GENEL at level 7 with every module flag 1, and
        // user S in GENEL at level 7 with YGRUBU 0.
        QCOMPARE(countWhere(sys, QStringLiteral("SELECT COUNT(*) FROM %1").arg(user)), 2);
        const SqlResult group = sys.DB().query(
            QStringLiteral(
                "SELECT ADI,YETKISI,YGRUBU,SUBEID,STOK,SATINALMA,KRM FROM %1 WHERE KODU='GENEL'")
                .arg(user));
        QCOMPARE(group.rows().first(), (QVariantList{QStringLiteral("GENEL"), 7, 1, 1, 1, 1, 1}));
        const SqlResult s1 = sys.DB().query(
            QStringLiteral(
                "SELECT ADI,GRUBU,YETKISI,YGRUBU,SUBEID,ONBURO,KRM,PERSONEL,STOK FROM %1 "
                "WHERE KODU='S'")
                .arg(user));
        QVariantList sRow = s1.rows().first();
        // takeLast removes STOK, which must be NULL for S; the eight remaining values are compared
        // in select order.
        QVERIFY(sRow.takeLast().isNull()); // no other module
        QCOMPARE(sRow, (QVariantList{QStringLiteral("Supervisor"), QStringLiteral("GENEL"), 7, 0, 1,
                                     1, 1, 1}));

        // From now on the password is asked for like any other.
        t.ui().clearEvents();
        // An empty password is now refused with only the wrong-password text, and the chosen one
        // is accepted.
        QVERIFY(!login.Login(QStringLiteral("S"), QString(), QString()).loggedIn);
        QCOMPARE(t.ui().shownTexts(), QStringList{UserLogin::wrongPasswordText()});
        QVERIFY(login.Login(QStringLiteral("S"), QStringLiteral("Yeni-1"), QString()).loggedIn);
    }

    // Each refusal shows exactly one text. A group row gives the same text as an unknown code.
    // Passwords compare case-sensitively, so "DOGRU-1" fails against the hash of "dogru-1".
    void refusedLogins_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty code")
            << QString() << QString() << QStringLiteral("Kullanıcı Kodunu Giriniz");
        QTest::newRow("unknown code")
            << QStringLiteral("YOK") << QStringLiteral("x") << UserLogin::wrongCodeText();
        QTest::newRow("a group cannot log in")
            << QStringLiteral("KASA") << QString() << UserLogin::wrongCodeText();
        QTest::newRow("wrong password")
            << QStringLiteral("ali") << QStringLiteral("yanlis") << UserLogin::wrongPasswordText();
        QTest::newRow("password in other case")
            << QStringLiteral("ali") << QStringLiteral("DOGRU-1") << UserLogin::wrongPasswordText();
    }
    void refusedLogins()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TestSystem t;
        TFSDM& sys = t.sys();
        // KASA is a group row (isGroup true) with no password, and ali is a member of it with a
        // hashed password.
        addRow(sys, QStringLiteral("KASA"), QString(), 2, true);
        addRow(sys, QStringLiteral("ali"), QStringLiteral("KASA"), 7, false,
               PasswordHasher::hash(QStringLiteral("dogru-1")));
        // Starting from level 3 shows that a refused login resets the level to 0 and clears the
        // user code.
        sys.session().userLevel = 3; // from an earlier login
        UserLogin login(sys);
        login.prepare();
        t.ui().clearEvents();
        QVERIFY(!login.Login(code, password, QString()).loggedIn);
        QCOMPARE(t.ui().shownTexts(), QStringList{message});
        QCOMPARE(sys.session().userLevel, 0);
        QVERIFY(sys.session().userCode.isEmpty());
    }

    // Code "ALI" finds ali. The session keeps the stored case, and group "kasa" finds the group
    // row KASA, whose level 2 replaces ali's own 7.
    void levelComesFromTheGroup()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        addRow(sys, QStringLiteral("KASA"), QString(), 2, true);
        addRow(sys, QStringLiteral("ali"), QStringLiteral("kasa"), 7, false,
               PasswordHasher::hash(QStringLiteral("dogru-1")));
        addRow(sys, QStringLiteral("veli"), QString(), 4, false,
               PasswordHasher::hash(QStringLiteral("dogru-2")));
        UserLogin login(sys);

        QVERIFY(login.Login(QStringLiteral("ALI"), QStringLiteral("dogru-1"), QStringLiteral("EN"))
                    .loggedIn);
        const SessionValues& s = sys.session();
        QCOMPARE(s.userCode, QStringLiteral("ali")); // as stored
        QCOMPARE(s.userGroup, QStringLiteral("kasa"));
        QCOMPARE(s.userLevel, 2); // the group's, not the user's 7
        // The branch list comes from the user's SKODU, which addRow always sets to ",A,".
        QCOMPARE(s.branchList, QStringLiteral(",A,"));
        QCOMPARE(s.languageCode, QStringLiteral("EN"));
        // Language "EN" gives the three report folders with the lower-case "_en" suffix.
        QCOMPARE(sys.reportFolders(),
                 (QStringList{QStringLiteral("RPR_en"), QStringLiteral("FR3_en"),
                              QStringLiteral("FRF_en")}));
        // With the change log on, the database user code is the user code plus the session's host
        // name in brackets. An ERISIM row with STATU "A" is written for the user's USERID.
        QCOMPARE(sys.DB().eUserCode, QStringLiteral("ali (") + s.hostName + QLatin1Char(')'));
        const int id =
            sys.DB()
                .scalar(
                    QStringLiteral("SELECT USERID FROM %1 WHERE KODU='ali'").arg(userTable(sys)))
                .toInt();
        QCOMPARE(sys.DB()
                     .scalar(QStringLiteral("SELECT STATU FROM ERISIM WHERE USERID=?"), {id})
                     .toString(),
                 QStringLiteral("A"));

        // Without a group the user's own row gives the level; the change log
        // follows its switch.
        sys.config().WriteConfig(QStringLiteral("Log"), QStringLiteral("Database LogTut Aktif"),
                                 QStringLiteral("0"));
        // veli has no group, so the session group becomes veli's own code and the level is veli's
        // 4. The Log switch at "0" leaves eUserCode empty, and "tr" gives the report folder with
        // no suffix.
        QVERIFY(login.Login(QStringLiteral("veli"), QStringLiteral("dogru-2"), QStringLiteral("tr"))
                    .loggedIn);
        QCOMPARE(s.userGroup, QStringLiteral("veli"));
        QCOMPARE(s.userLevel, 4);
        QVERIFY(sys.DB().eUserCode.isEmpty());
        QCOMPARE(sys.reportFolders().first(), QStringLiteral("RPR"));

        // Turkish letters in other case are the same code on both engines.
        addRow(sys, QStringLiteral("ŞEF"), QString(), 5, true);
        addRow(sys, QStringLiteral("ayşe"), QStringLiteral("şef"), 1, false,
               PasswordHasher::hash(QStringLiteral("dogru-3")));
        QVERIFY(login.Login(QStringLiteral("AYŞE"), QStringLiteral("dogru-3"), QString()).loggedIn);
        QCOMPARE(s.userCode, QStringLiteral("ayşe"));
        QCOMPARE(s.userLevel, 5);
    }

    // Three messages go to "ALI", two of them unread. With the check switch on, the prompt gives
    // the count 2, and answering "yes" sets openMessages with a filter on the stored code "ali".
    void unreadMessagesAreOffered()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        addRow(sys, QStringLiteral("ali"), QString(), 3, false,
               PasswordHasher::hash(QStringLiteral("p")));
        for (int okundu : {0, 0, 1})
            sys.DB().execute(
                QStringLiteral("INSERT INTO MESAJ (GONDEREN,ALAN,MESAJ,OKUNDU) VALUES (?,?,?,?)"),
                {QStringLiteral("S"), QStringLiteral("ALI"), QStringLiteral("merhaba"), okundu});
        sys.config().WriteConfig(QStringLiteral("Mesaj"),
                                 QStringLiteral("Login Yaptığında Mesajları Kontrol Et"),
                                 QStringLiteral("1"));
        t.ui().queueAnswer(QStringLiteral("yes"));
        const UserLogin::Outcome o =
            UserLogin(sys).Login(QStringLiteral("ali"), QStringLiteral("p"), QString());
        QVERIFY(o.loggedIn && o.openMessages);
        QCOMPARE(o.messageFilter, QStringLiteral("ALAN = 'ali'"));
        QVERIFY(t.ui().shownTexts().contains(
            QStringLiteral("2 Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?")));
    }

    // A plain password stored by addRow is accepted once, then replaced by a hash that needs no
    // upgrade. Trace and slow-statement logging are on, with a threshold of -1 so every
    // statement's time exceeds it.
    void plainPasswordIsUpgradedAndKeptNowhere()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        // Everything that could record a statement or a value is on.
        sys.trace().setEnabled(true);
        sys.options().slowLogOn = true;
        sys.options().slowLogThresholdSeconds = -1;
        const QString plain = QStringLiteral("Eski-Parola-4711");
        addRow(sys, QStringLiteral("eski"), QString(), 5, false, plain);
        UserLogin login(sys);
        login.prepare();
        QVERIFY(login.Login(QStringLiteral("eski"), plain, QString()).loggedIn);
        const QString stored = storedPassword(sys, QStringLiteral("eski"));
        QVERIFY(PasswordHasher::isHash(stored));
        QVERIFY(!PasswordHasher::needsUpgrade(stored));
        // The hash works for the next login; the old value compared once only.
        QVERIFY(login.Login(QStringLiteral("eski"), plain, QString()).loggedIn);
        QCOMPARE(storedPassword(sys, QStringLiteral("eski")), stored);

        // No row's SIFRESI holds the plain text anywhere inside it.
        QCOMPARE(
            countWhere(
                sys,
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SIFRESI LIKE ?").arg(userTable(sys)),
                {QLatin1Char('%') + plain + QLatin1Char('%')}),
            0);
        // Neither the plain text nor the hash appears in the LOG columns, in any file found by
        // filesContaining, or in any shown text.
        for (const QString& needle : {plain, stored}) {
            QCOMPARE(countWhere(sys,
                                QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ICERIK1 LIKE ? OR "
                                               "DEGISIKLIK LIKE ? OR KAYITNO LIKE ?"),
                                {QLatin1Char('%') + needle + QLatin1Char('%'),
                                 QLatin1Char('%') + needle + QLatin1Char('%'),
                                 QLatin1Char('%') + needle + QLatin1Char('%')}),
                     0);
            QCOMPARE(t.filesContaining(needle), QStringList());
            for (const QString& text : t.ui().shownTexts())
                QVERIFY(!text.contains(needle));
        }
        // A non-empty LOG shows that the searches above looked at a log that was really written.
        QVERIFY(countWhere(sys, QStringLiteral("SELECT COUNT(*) FROM LOG")) > 0); // the log was on
        QVERIFY(!sys.session().userCode.isEmpty());
    }

    // Named passwords are kept in CONFIG under section "Sistem" with the operation name as key.
    // configValue reads that value directly, to see whether it is plain or hashed.
    void guardedOperations()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        OperationPasswords& p = sys.passwords();
        const QString name = QStringLiteral("Kasa Bolumu");
        auto configValue = [&](const QString& key) {
            return sys.DB().scalar(
                QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='Sistem' "
                               "AND KEYNAME=?"),
                {key});
        };
        // Never set: no prompt, and the key is there to be filled in.
        t.ui().clearEvents();
        // Never set: AskNamedPassword returns true without a prompt and adds the key with an empty
        // value.
        QVERIFY(p.AskNamedPassword(name));
        QCOMPARE(t.ui().shownTexts(), QStringList());
        QCOMPARE(configValue(name), QVariant(QString()));

        // A value set by hand is accepted once, then kept as its hash.
        sys.config().WriteConfig(QStringLiteral("Sistem"), name, QStringLiteral("1234"));
        t.ui().queueAnswer(QStringLiteral("4321"));
        QVERIFY(!p.AskNamedPassword(name));
        QCOMPARE(t.ui().shownTexts().last(), OperationPasswords::refusalText());
        QCOMPARE(configValue(name).toString(), QStringLiteral("1234"));
        t.ui().queueAnswer(QStringLiteral("1234"));
        QVERIFY(p.AskNamedPassword(name));
        QCOMPARE(t.ui().events().last().text, name + QStringLiteral(" Giriniz"));
        QCOMPARE(t.ui().events().last().answer, QStringLiteral("***"));
        QVERIFY(PasswordHasher::isHash(configValue(name).toString()));
        // The hash then accepts "1234" again, and a "cancel" answer refuses.
        t.ui().queueAnswer(QStringLiteral("1234"));
        QVERIFY(p.AskNamedPassword(name));
        t.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!p.AskNamedPassword(name));

        // The system password is always asked. Unset, nothing typed goes on
        // without one; the first use may choose one, typed twice.
        t.ui().queueAnswer(QString());
        QVERIFY(p.AskSystemPassword());
        QCOMPARE(t.ui().events().last().text, OperationPasswords::firstUsePrompt());
        QVERIFY(!p.systemPasswordSet());
        // Two different entries are refused with a mismatch text and store nothing; two equal
        // entries are stored as a hash.
        t.ui().queueAnswer(QStringLiteral("yeni-1"));
        t.ui().queueAnswer(QStringLiteral("yeni-2"));
        QVERIFY(!p.AskSystemPassword());
        QCOMPARE(t.ui().shownTexts().last(), QStringLiteral("Girilen şifreler aynı değil."));
        QVERIFY(!p.systemPasswordSet());
        t.ui().queueAnswer(QStringLiteral("yeni-1"));
        t.ui().queueAnswer(QStringLiteral("yeni-1"));
        QVERIFY(p.AskSystemPassword());
        QVERIFY(PasswordHasher::isHash(
            configValue(OperationPasswords::systemPasswordKey()).toString()));
        // Once set, a single answer to the ordinary system prompt is enough.
        t.ui().queueAnswer(QStringLiteral("yeni-1"));
        QVERIFY(p.AskSystemPassword());
        QCOMPARE(t.ui().events().last().text, OperationPasswords::systemPasswordPrompt());
        // A plain value written by hand refuses an empty answer, accepts the right one, and is
        // then replaced by its hash, which the next call accepts.
        sys.config().WriteConfig(QStringLiteral("Sistem"), OperationPasswords::systemPasswordKey(),
                                 QStringLiteral("sistem-9"));
        t.ui().queueAnswer(QString());
        QVERIFY(!p.AskSystemPassword());
        t.ui().queueAnswer(QStringLiteral("sistem-9"));
        QVERIFY(p.AskSystemPassword());
        QVERIFY(PasswordHasher::isHash(
            configValue(OperationPasswords::systemPasswordKey()).toString()));
        t.ui().queueAnswer(QStringLiteral("sistem-9"));
        QVERIFY(p.AskSystemPassword());
        // Neither system password text is left in any file.
        QCOMPARE(t.filesContaining(QStringLiteral("sistem-9")), QStringList());
        QCOMPARE(t.filesContaining(QStringLiteral("yeni-1")), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestUserLogin)
#include "tst_userlogin.moc"
