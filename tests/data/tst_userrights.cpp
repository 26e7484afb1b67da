// kavro-test: db
// Rights per form: the USERD row of the group decides, else the level; the
// switch turns it all off. Branch lists become SQL that quotes every code.
#include "data/branchfilters.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/userrefusal.h"
#include "support/testsystem.h"

#include <QFile>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Form caption used throughout. Its Turkish letters exercise case folding when captions and codes
// are matched.
const QString kForm = QStringLiteral("Ürün Kartları");

// A USERD row; an invalid QVariant leaves the column NULL.
void addRights(TNorvaneDB& db, const QString& code, const QString& form, const QVariantList& nine)
{
    // The nine values follow KODU and FORM in the column order LISTE, EKLE, YENILE, SIL, SEC,
    // COGALT, YAZDIR, DETAY, RAPOR.
    db.execute(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,"
                              "YAZDIR,DETAY,RAPOR) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
               QVariantList{code, form} + nine);
}

} // namespace

// Tests of UserRights for a form: a USERD row for the session group decides, otherwise the level,
// and securityActive false allows everything.
class TestUserRights : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With security off, everything opens, even at level 0 or with a refusing row. With it on and
    // no row, the level decides: 0 nothing, 1 list, 3 edit. A row overrides the level: 1 or -1
    // allow, while 0 or NULL refuse even at level 7.
    void openingAForm_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("rowCode"); // "" = no USERD row
        QTest::addColumn<QVariant>("liste");
        QTest::addColumn<QVariant>("yenile");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("canList");
        QTest::addColumn<bool>("canEdit");
        const QString none;
        const QString g = QStringLiteral("ŞEFLER");
        const QVariant null;
        QTest::newRow("off: level 0 opens everything")
            << false << none << null << null << 0 << true << true;
        QTest::newRow("off: a refusing row is ignored")
            << false << g << QVariant(0) << QVariant(0) << 0 << true << true;
        QTest::newRow("no row, level 0") << true << none << null << null << 0 << false << false;
        QTest::newRow("no row, level 1 lists")
            << true << none << null << null << 1 << true << false;
        QTest::newRow("no row, level 3 edits") << true << none << null << null << 3 << true << true;
        QTest::newRow("row 1/0 at level 1")
            << true << g << QVariant(1) << QVariant(0) << 1 << true << false;
        QTest::newRow("row -1/-1 (Jet true)")
            << true << g << QVariant(-1) << QVariant(-1) << 0 << true << true;
        QTest::newRow("row false refuses level 7")
            << true << g << QVariant(0) << QVariant(0) << 7 << false << false;
        QTest::newRow("row null refuses level 7")
            << true << g << null << null << 7 << false << false;
        QTest::newRow("row code in other case")
            << true << QStringLiteral("şefler") << QVariant(0) << QVariant(1) << 7 << false << true;
    }
    void openingAForm()
    {
        QFETCH(bool, on);
        QFETCH(QString, rowCode);
        QFETCH(QVariant, liste);
        QFETCH(QVariant, yenile);
        QFETCH(int, level);
        QFETCH(bool, canList);
        QFETCH(bool, canEdit);
        TestSystem t;
        TFSDM& sys = t.sys();
        sys.options().securityActive = on;
        sys.session().userGroup = QStringLiteral("ŞEFLER");
        sys.session().userLevel = level;
        // Only rows with a code insert a USERD row. Every column but LISTE and YENILE is 1, so
        // only those two vary.
        if (!rowCode.isEmpty()) {
            const QVariant one(1);
            // The form's caption in another case still finds the row.
            addRights(sys.DB(), rowCode, kForm.toUpper(),
                      {liste, one, yenile, one, one, one, one, one, one});
        }
        // Mode 0 opens the form to list and mode 1 to edit; the rows expect these to follow LISTE
        // and YENILE.
        FormOpenRequest list{kForm, 0};
        FormOpenRequest edit{kForm, 1};
        QCOMPARE(sys.rights().CheckShowFormModal(list).allowed, canList);
        QCOMPARE(sys.rights().CheckShowFormModal(edit).allowed, canEdit);
        // CanList and CanEdit are checked only with security on, and with the group written in
        // mixed case.
        if (on) {
            QCOMPARE(sys.rights().CanList(QStringLiteral("Şefler"), kForm), canList);
            QCOMPARE(sys.rights().CanEdit(QStringLiteral("Şefler"), kForm), canEdit);
        }
    }

    // A refusal text names the group and the form. ShowFormModal does not run the opener after a
    // refusal, returns -1 and shows noRightsMessage when it is set.
    void refusalsAndTheModalOpener()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        sys.options().securityActive = true;
        sys.session().userGroup = QStringLiteral("GARSON");
        sys.session().userLevel = 0;
        const FormOpenDecision d = sys.rights().CheckShowFormModal({kForm, 0});
        QVERIFY(!d.allowed);
        QCOMPARE(d.refusal, QStringLiteral("GARSON Kodlu Grup veya Kullanicinin ") + kForm +
                                QStringLiteral(" Formunu Acma Yetkisi Yok"));
        sys.options().noRightsMessage = QStringLiteral("Yöneticinize başvurunuz.");
        bool shown = false;
        QCOMPARE(sys.rights().ShowFormModal({kForm, 0},
                                            [&] {
                                                shown = true;
                                                return 1;
                                            }),
                 -1);
        QVERIFY(!shown);
        QCOMPARE(t.ui().shownTexts().last(), QStringLiteral("Yöneticinize başvurunuz."));
        // A form that checks no rights opens; the user form wants level 5,
        // whatever the switch says.
        QCOMPARE(sys.rights().ShowFormModal({kForm, 0, false}, [] { return 7; }), 7);
        sys.options().securityActive = false;
        sys.session().userLevel = 4;
        // With the fourth field true the form needs level 5 even with security off: level 4 throws
        // UserRefusal and level 5 is allowed.
        QVERIFY_THROWS_EXCEPTION(UserRefusal,
                                 sys.rights().CheckShowFormModal(
                                     {QStringLiteral("Kullanıcı Tanımları"), 0, true, true}));
        sys.session().userLevel = 5;
        QVERIFY(sys.rights()
                    .CheckShowFormModal({QStringLiteral("Kullanıcı Tanımları"), 0, true, true})
                    .allowed);
    }

    // ApplyFormRights returns flags for one form. The third argument is the length of menuItems: 2
    // gives two entries and 11 gives eleven.
    void formRights()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        UserRights& rights = sys.rights();
        sys.session().userLevel = 2;
        // Off: nothing is limited.
        FormRights r = rights.ApplyFormRights(QStringLiteral("KASA"), kForm, 2);
        QVERIFY(!r.applied && r.remove && !r.readOnly);
        QCOMPARE(r.menuItems, (QList<bool>{true, true}));

        // Security on with no row, level 2 allows add, print and detail but not edit or remove, so
        // the form is read-only. Level 4 adds edit and remove.
        sys.options().securityActive = true;
        r = rights.ApplyFormRights(QStringLiteral("KASA"), kForm, 2);
        QVERIFY(r.applied && r.add && r.print && r.detail);
        QVERIFY(!r.edit && !r.remove && r.readOnly);
        QCOMPARE(r.menuItems, (QList<bool>{true, true}));
        sys.session().userLevel = 4;
        r = rights.ApplyFormRights(QStringLiteral("KASA"), kForm);
        QVERIFY(r.edit && r.remove && !r.readOnly);

        // A row decides whatever the level: LISTE EKLE YENILE SIL SEC COGALT
        // YAZDIR DETAY RAPOR.
        const QVariant y(1), j(-1), n(0);
        // Row for "kasa" in other case: EKLE -1 and SIL 1 allow, YENILE 0 and YAZDIR 0 refuse, and
        // no edit makes the form read-only. The " MENU" row gives the menu items in column order.
        addRights(sys.DB(), QStringLiteral("kasa"), kForm, {y, j, n, y, n, j, n, y, j});
        addRights(sys.DB(), QStringLiteral("KASA"), kForm + QStringLiteral(" MENU"),
                  {n, y, j, n, y, n, y, n, j});
        // Level 4 would allow edit, but the row refuses it.
        r = rights.ApplyFormRights(QStringLiteral("KASA"), kForm, 11);
        QVERIFY(r.add && !r.edit && r.remove && !r.select && r.duplicate && !r.print);
        QVERIFY(r.detail && r.report && r.readOnly);
        // Items past the ninth follow RAPOR.
        QCOMPARE(r.menuItems, (QList<bool>{false, true, true, false, true, false, true, false, true,
                                           true, true}));
    }

    // RegisterFormName writes nothing while capture is off. Once on, each new caption is appended
    // as one UTF-8 line. The upper-case caption adds no line because a line for it already exists.
    void formNameCapture()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        const QString file = sys.folder().path(UserRights::formListFile());
        sys.rights().RegisterFormName(kForm);
        QVERIFY(!QFile::exists(file));
        sys.options().formNameCapture = true;
        sys.session().userLevel = 1;
        sys.rights().CanList(QStringLiteral("KASA"), kForm);
        sys.rights().CanEdit(QStringLiteral("KASA"), kForm.toUpper()); // already a line
        sys.rights().RegisterFormName(QStringLiteral("Kasa Raporu"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), kForm + QStringLiteral("\nKasa Raporu\n"));
    }

    // BranchFilter turns an empty list into " 1=1 " and a list into a SUBEID subquery with each
    // code in quotes. BranchLikeFilter turns an empty list into an empty string.
    void branchFilters()
    {
        QCOMPARE(BranchFilters::BranchFilter(QString()), QStringLiteral(" 1=1 "));
        QCOMPARE(BranchFilters::BranchFilter(QStringLiteral(",A,B,")),
                 QStringLiteral(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN "
                                "('A','B') )) "));
        QCOMPARE(BranchFilters::BranchLikeFilter(QString(), QStringLiteral("SKODU")), QString());

        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        const QString user = db.dialect().id(QStringLiteral("USER"));
        int id = 1;
        // Three branches, one with a quote in its code. Users get SKODU ",A,", ",O'X," and an
        // empty list.
        for (const char* code : {"A", "B", "O'X"})
            db.execute(
                QStringLiteral("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (?,?,?)"),
                {id++, QString::fromUtf8(code), QStringLiteral("Şube ") + QString::fromUtf8(code)});
        for (const char* kodu : {"U1", "U2", "U3"})
            db.execute(QStringLiteral("INSERT INTO %1 (KODU,SKODU) VALUES (?,?)").arg(user),
                       {QString::fromUtf8(kodu),
                        QString::fromUtf8(kodu) == u"U1"   ? QStringLiteral(",A,")
                        : QString::fromUtf8(kodu) == u"U2" ? QStringLiteral(",O'X,")
                                                           : QString()});
        // A code with a quote is data, not SQL.
        const QString list = QStringLiteral(",O'X,B,");
        // The list matches O'X and B, so 2 branches are counted; the quoted code still finds its
        // row.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SUBELER WHERE") +
                           BranchFilters::BranchFilter(list))
                     .toInt(),
                 2);
        // U2's O'X is in the list and U1's A is not. Results are ordered by KODU, so U2 comes
        // before U3.
        const SqlResult users = db.query(
            QStringLiteral("SELECT KODU FROM %1 WHERE %2 ORDER BY KODU")
                .arg(user, BranchFilters::BranchLikeFilter(list, QStringLiteral("SKODU"))));
        QCOMPARE(users.size(), 2);
        QCOMPARE(users.text(0, QStringLiteral("KODU")), QStringLiteral("U2"));
        QCOMPARE(users.text(1, QStringLiteral("KODU")), QStringLiteral("U3")); // no list: all

        // The user may pick among his own branches only: A and O'X here.
        t.ui().queueAnswer(QStringLiteral("2")); // check O'X
        t.ui().queueAnswer(QStringLiteral("1")); // uncheck A
        t.ui().queueAnswer(QStringLiteral("Tamam"));
        const auto chosen = BranchFilters::ChooseBranches(
            db, t.ui(), QString(), QStringLiteral(",A,"), QStringLiteral(",A,O'X,"));
        QCOMPARE(chosen, std::optional<QString>(QStringLiteral(",O'X,")));
        // Cancelling returns no value at all, not an empty list.
        t.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!BranchFilters::ChooseBranches(db, t.ui(), QString(), QStringLiteral(",A,"),
                                               QString()));
    }
};

QTEST_GUILESS_MAIN(TestUserRights)
#include "tst_userrights.moc"
