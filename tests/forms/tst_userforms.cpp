// kavro-test: db
// Users, groups and rights on a real database: users and groups in one
// table, passwords typed twice and kept as the login's hash, the levels one
// may give, deleting a user with its rights rows, filling rights from the
// list of forms and the rights editor's bulk rows.
#include "data/norvanedb.h"
#include "data/passwordhasher.h"
#include "data/programfolder.h"
#include "data/sessionvalues.h"
#include "data/sqldialect.h"
#include "data/startupoptions.h"
#include "data/userlogin.h"
#include "forms/logform.h"
#include "forms/rightsform.h"
#include "forms/userforms.h"
#include "support/testsystem.h"

#include <QFile>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

struct Fixture
{
    TestSystem t;
    TNorvaneDB& db = t.sys().DB();

    Fixture()
    {
        const QString user = db.dialect().id(QStringLiteral("USER"));
        db.execute(QStringLiteral("INSERT INTO %1 (KODU,ADI,YETKISI,YGRUBU) VALUES "
                                  "('YONETIM','Yönetim',7,1),('MUTFAK','Mutfak',3,1)")
                       .arg(user));
        db.execute(QStringLiteral("INSERT INTO %1 (KODU,ADI,YETKISI,YGRUBU,GRUBU) VALUES "
                                  "('S','Supervisor',7,0,'YONETIM'),('ALI','Ali',2,0,'')")
                       .arg(user));
        logIn(QStringLiteral("S"), QStringLiteral("YONETIM"), 7);
        db.eUserCode = QStringLiteral("S (KASA1)"); // the change log is on
        t.ui().clearEvents();
    }

    void logIn(const QString& code, const QString& group, int level)
    {
        SessionValues& s = t.sys().session();
        s.userCode = code;
        s.userGroup = group;
        s.userLevel = level;
    }

    int count(const QString& sql, const QVariantList& params = {})
    {
        return db.scalar(sql, params).toInt();
    }
    int users(const QString& where, const QVariantList& params = {})
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                         .arg(db.dialect().id(QStringLiteral("USER")), where),
                     params);
    }
    QStringList codes(StdFormModel& form)
    {
        QStringList out;
        for (int r = 0; r < form.list().RecordCount(); ++r)
            out << form.list()
                       .rowValue(r, form.list().fieldIndex(QStringLiteral("KODU")))
                       .toString();
        return out;
    }
    bool shown(const QString& text) { return t.ui().shownTexts().join(u'\n').contains(text); }
    void writeFormList(const QByteArray& lines)
    {
        QFile f(t.sys().folder().path(UserRights::formListFile()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines);
    }
};

} // namespace

class TestUserForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A group and a user made on the forms; the user logs in with the
    // password typed twice and gets the group's level.
    void userAddedLogsIn()
    {
        Fixture f;
        UserForms groups(f.t.sys(), UserForms::Kind::Groups);
        QVERIFY(groups.open());
        QCOMPARE(f.codes(groups.form()), (QStringList{"MUTFAK", "YONETIM"}));
        QVERIFY(groups.form().add());
        groups.form().setValue(QStringLiteral("KODU"), QStringLiteral("BAR"));
        groups.form().setValue(QStringLiteral("ADI"), QStringLiteral("Bar"));
        groups.form().setValue(QStringLiteral("YETKISI"), 4);
        QVERIFY(groups.form().save());

        UserForms users(f.t.sys(), UserForms::Kind::Users);
        QVERIFY(users.open());
        QCOMPARE(f.codes(users.form()), (QStringList{"ALI", "S"}));
        QVERIFY(users.form().add());
        users.form().setValue(QStringLiteral("KODU"), QStringLiteral(" AYSE "));
        users.form().setValue(QStringLiteral("ADI"), QStringLiteral("Ayşe"));
        users.form().setValue(QStringLiteral("GRUBU"), QStringLiteral("bar"));
        QVERIFY(!users.setNewPassword(QStringLiteral("gizli-1"), QStringLiteral("gizli-2")));
        QVERIFY(f.shown(UserForms::passwordMismatch()));
        QVERIFY(users.setNewPassword(QStringLiteral("gizli-1"), QStringLiteral("gizli-1")));
        QVERIFY(users.form().save());

        const QString stored =
            f.db.scalar(QStringLiteral("SELECT SIFRESI FROM %1 WHERE KODU='AYSE'")
                            .arg(f.db.dialect().id(QStringLiteral("USER"))))
                .toString();
        QVERIFY(PasswordHasher::isHash(stored));
        QVERIFY(PasswordHasher::verify(stored, QStringLiteral("gizli-1")));
        QCOMPARE(f.users(QStringLiteral("KODU='AYSE' AND YGRUBU=0")), 1);
        // Neither the password nor its hash reaches the log.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM LOGLISTESI WHERE ICERIK1 LIKE ? OR "
                                        "DEGISIKLIK LIKE ? OR ICERIK1 LIKE ?"),
                         {QStringLiteral("%gizli%"), QStringLiteral("%gizli%"),
                          QStringLiteral("%") + stored.left(20) + QStringLiteral("%")}),
                 0);
        // The password column is never one the grid or an export shows.
        for (const FormColumn& c : users.form().columns().visible())
            QVERIFY(c.name != QLatin1String("SIFRESI"));

        UserLogin login(f.t.sys());
        login.prepare();
        QVERIFY(
            !login.Login(QStringLiteral("AYSE"), QStringLiteral("gizli-2"), QString()).loggedIn);
        QVERIFY(login.Login(QStringLiteral("ayse"), QStringLiteral("gizli-1"), QString()).loggedIn);
        QCOMPARE(f.t.sys().session().userGroup, QStringLiteral("BAR"));
        QCOMPARE(f.t.sys().session().userLevel, 4);
    }

    // What a save refuses, and that nothing of it is stored.
    void refusedRows()
    {
        struct Case
        {
            const char* code;
            const char* group;
            int level;
            const char* refusal;
        };
        const Case cases[] = {
            {"VELI", "", 8, "Yetki Seviyesi 0 ile 7 arasında olmalıdır"},
            {"VELI", "", 6, "Kendi Yetki Seviyenizden Yüksek Bir Seviye Veremezsiniz"},
            {"ali", "", 1, "Bu Kod Daha Önce Kullanılmış: ali"},
            {"mutfak", "", 1, "Bu Kod Daha Önce Kullanılmış: mutfak"},
            {"VELI", "KASA", 1, "Yetki Grubu Bulunamadı: KASA"},
        };
        Fixture f;
        f.logIn(QStringLiteral("S"), QStringLiteral("YONETIM"), 5);
        UserForms users(f.t.sys(), UserForms::Kind::Users);
        QVERIFY(users.open());
        for (const Case& c : cases) {
            f.t.ui().clearEvents();
            QVERIFY(users.form().add());
            // A new row starts at the maker's own level.
            QCOMPARE(users.form().list().value(QStringLiteral("YETKISI")).toInt(), 5);
            users.form().setValue(QStringLiteral("KODU"), QString::fromUtf8(c.code));
            users.form().setValue(QStringLiteral("ADI"), QStringLiteral("Deneme"));
            users.form().setValue(QStringLiteral("GRUBU"), QString::fromUtf8(c.group));
            users.form().setValue(QStringLiteral("YETKISI"), c.level);
            QVERIFY2(!users.form().save(), c.code);
            QVERIFY2(f.shown(QString::fromUtf8(c.refusal)),
                     qPrintable(f.t.ui().shownTexts().join(u'|')));
            users.form().list().Cancel();
        }
        QCOMPARE(f.users(QStringLiteral("1=1")), 4);

        // No way up: S logs in at YONETIM's level 7, so a level-5 user may
        // neither give S a new password nor delete S, nor move ALI there.
        users.form().list().First(); // ALI
        f.t.ui().clearEvents();
        users.form().setValue(QStringLiteral("GRUBU"), QStringLiteral("yonetim"));
        QVERIFY(!users.form().save());
        QVERIFY(f.shown(UserForms::levelTooHigh()));
        users.form().list().Cancel();
        users.form().list().Last(); // S
        f.t.ui().clearEvents();
        QVERIFY(users.setNewPassword(QStringLiteral("ele-gecir"), QStringLiteral("ele-gecir")));
        QVERIFY(!users.form().save());
        QVERIFY(f.shown(UserForms::aboveOwnLevel()));
        users.form().list().Cancel();
        f.t.sys().session().userCode = QStringLiteral("ALI");
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(!users.remove());
        QVERIFY(f.shown(UserForms::aboveOwnLevel()));
        QCOMPARE(f.users(QStringLiteral("KODU='S' AND SIFRESI IS NULL")), 1);

        // Printing a user's data is refused outright.
        QVERIFY(!users.print());
        QVERIFY(f.shown(UserForms::printRefusal()));
    }

    void userFormNeedsLevelFive()
    {
        Fixture f;
        f.logIn(QStringLiteral("ALI"), QStringLiteral("ALI"), 4);
        UserForms users(f.t.sys(), UserForms::Kind::Users);
        QVERIFY(!users.open());
        QVERIFY(f.shown(UserForms::levelRefusal()));
        f.logIn(QStringLiteral("S"), QStringLiteral("YONETIM"), 5);
        QVERIFY(users.open());
    }

    // A user goes with the rights rows under the user's code; the
    // logged-in user and a group that users still name stay.
    void deletingUsersAndGroups()
    {
        Fixture f;
        f.db.execute(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE) VALUES "
                                    "('ALI','Log Listesi',1),('ALI','Log Listesi Menu',1),"
                                    "('MUTFAK','Log Listesi',1)"));
        UserForms users(f.t.sys(), UserForms::Kind::Users);
        QVERIFY(users.open());
        users.form().list().First(); // ALI
        f.t.ui().queueAnswer(QStringLiteral("no"));
        QVERIFY(!users.remove());
        QVERIFY(f.shown(UserForms::cancelled()));

        f.t.ui().queueAnswer(QStringLiteral("yes"));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(users.remove());
        QCOMPARE(f.users(QStringLiteral("KODU='ALI'")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM USERD")), 1);
        // Each rights row left a log row of its own, to be put back.
        QCOMPARE(f.count(QStringLiteral(
                     "SELECT COUNT(*) FROM LOGLISTESI WHERE TABLOADI='USERD' AND ISLEM='SIL'")),
                 2);

        users.form().list().First(); // S, the one logged in
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(!users.remove());
        QVERIFY(f.shown(QStringLiteral("Oturumu Açık Olan Kullanıcı Silinemez")));
        QCOMPARE(f.users(QStringLiteral("KODU='S'")), 1);

        UserForms groups(f.t.sys(), UserForms::Kind::Groups);
        QVERIFY(groups.open());
        QVERIFY(groups.form().locate(QStringLiteral("YON")) >= 0);
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(!groups.remove());
        QVERIFY(f.shown(QStringLiteral("İlişkili tablo: USER")));
    }

    // Rights rows of a group from the list of forms: only the missing ones,
    // each as the group's level would decide, the menu rows all allowed.
    void groupRightsFromFormList()
    {
        Fixture f;
        UserForms groups(f.t.sys(), UserForms::Kind::Groups);
        QVERIFY(groups.open());
        QVERIFY(groups.form().locate(QStringLiteral("MUTFAK")) >= 0);
        QCOMPARE(groups.fillGroupRights(), -1);
        QVERIFY(f.shown(UserForms::noFormList()));

        f.db.execute(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE) VALUES "
                                    "('MUTFAK','Log Listesi',0)"));
        f.writeFormList("Log Listesi\r\nAdisyon Listesi\r\nadisyon listesi\r\n\r\n");
        QCOMPARE(groups.fillGroupRights(), 3);
        QCOMPARE(groups.fillGroupRights(), 0);
        // Level 3: list, add and edit, no delete; the menu row allows all.
        QCOMPARE(f.db.query(QStringLiteral("SELECT LISTE,EKLE,YENILE,SIL,SEC,RAPOR FROM USERD "
                                           "WHERE KODU='MUTFAK' AND FORM='Adisyon Listesi'"))
                     .rows()
                     .value(0),
                 (QVariantList{1, 1, 1, 0, 1, 1}));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM USERD WHERE KODU='MUTFAK' AND "
                                        "FORM='Adisyon Listesi Menu' AND SIL=1 AND LISTE=1")),
                 1);
        // The row that was there is left as it was.
        QCOMPARE(f.count(QStringLiteral("SELECT LISTE FROM USERD WHERE KODU='MUTFAK' AND "
                                        "FORM='Log Listesi'")),
                 0);
        QVERIFY(groups.form().detail());
        QCOMPARE(groups.form().detail()->RecordCount(), 4);

        // All nine rights of one row, through the dataset and its log.
        const int id = f.count(QStringLiteral("SELECT USERDID FROM USERD WHERE KODU='MUTFAK' AND "
                                              "FORM='Adisyon Listesi'"));
        QVERIFY(groups.setAllRights(id, true));
        QCOMPARE(f.count(QStringLiteral("SELECT SIL+DETAY FROM USERD WHERE USERDID=%1").arg(id)),
                 2);
        QVERIFY(groups.setAllRights(id, false));
        QCOMPARE(f.count(QStringLiteral("SELECT LISTE+EKLE+YENILE+SIL+SEC+COGALT+YAZDIR+DETAY+"
                                        "RAPOR FROM USERD WHERE USERDID=%1")
                             .arg(id)),
                 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM LOGLISTESI WHERE TABLOADI='USERD' "
                                        "AND ISLEM='YENILE'")),
                 2);
    }

    // The rights editor's bulk rows change nobody's rights; the rights
    // system then refuses the form to a group whose row says no.
    void rightsEditorAndRefusedForm()
    {
        Fixture f;
        RightsForm editor(f.t.sys(), LogForm::caption());
        QVERIFY(editor.open());
        QVERIFY(!editor.setAllRights(true));
        QVERIFY(f.shown(RightsForm::emptyListText()));

        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QCOMPARE(editor.addUsers(), 2);
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QCOMPARE(editor.addUsers(), 0);
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QCOMPARE(editor.addGroups(), 2);
        QCOMPARE(editor.form().list().RecordCount(), 4);
        // ALI (level 2) may list, add and edit nothing more than the level gave.
        QCOMPARE(f.db.query(QStringLiteral("SELECT LISTE,EKLE,YENILE,SIL FROM USERD WHERE "
                                           "KODU='ALI'"))
                     .rows()
                     .value(0),
                 (QVariantList{1, 1, 0, 0}));

        // MUTFAK loses the list right on the log form.
        QVERIFY(editor.form().locate(QStringLiteral("MUTFAK")) >= 0);
        QVERIFY(editor.setAllRights(false));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM USERD WHERE KODU='MUTFAK' AND "
                                        "LISTE=0 AND RAPOR=0")),
                 1);

        f.t.sys().options().securityActive = true;
        f.logIn(QStringLiteral("CEM"), QStringLiteral("MUTFAK"), 7);
        f.t.ui().clearEvents();
        LogForm refused(f.t.sys());
        QVERIFY(!refused.open());
        QVERIFY(f.shown(QStringLiteral("MUTFAK Kodlu Grup veya Kullanicinin Log Listesi Formunu "
                                       "Acma Yetkisi Yok")));
        f.logIn(QStringLiteral("S"), QStringLiteral("YONETIM"), 7);
        LogForm allowed(f.t.sys());
        QVERIFY(allowed.open());
    }
};

QTEST_GUILESS_MAIN(TestUserForms)
#include "tst_userforms.moc"
