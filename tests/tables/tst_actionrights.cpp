// kavro-test: db
// Guarded operations: the right of the waiter's group, the row a group gets
// the first time it asks, the supervisor's code with its audit row (which
// never holds the code), and two terminals adding the first row at once.
#include "data/dberror.h"
#include "waiterfixture.h"

#include <QTest>

#include <latch>
#include <mutex>
#include <thread>

using namespace kavro;
using namespace kavro::test;

namespace {

const QString kTransfer = QStringLiteral("CEK TRANSFER");
const QString kSupervisorCode = QStringLiteral("61938");

// A waiter of the staff group logged in at department 01, with a manager
// whose group may do everything the test gives it.
struct RightsFixture : WaiterFixture
{
    RightsFixture()
    {
        waiter(QStringLiteral("07"), QStringLiteral("Mehmet Kaya"), QStringLiteral("4826"),
               QStringLiteral("01"));
        waiter(QStringLiteral("01"), QStringLiteral("Ahmet Yılmaz"), kSupervisorCode, {},
               QStringLiteral("7"), managers);
        waiter(QStringLiteral("02"), QStringLiteral("Ayşe Demir"), QStringLiteral("72504"), {},
               QStringLiteral("1"), staff);
        typeCode(QStringLiteral("4826"));
    }

    int rows(const QString& action, int groupId)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM GARSONGRUPYETKI WHERE ISLEMADI=? AND "
                                    "GGRUPID=?"),
                     {action, groupId});
    }

    QStringList questions()
    {
        QStringList out;
        for (const ScriptedInteraction::Event& e : ui().events()) {
            if (e.kind == QLatin1String("question"))
                out << e.text + QStringLiteral(" -> ") + e.answer;
        }
        return out;
    }

    SqlResult logRows()
    {
        return db().query(QStringLiteral("SELECT * FROM %1 WHERE ISLEM='KASIYERSIFRE'")
                              .arg(db().dialect().id(QStringLiteral("LOG"))));
    }
};

} // namespace

class TestActionRights : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupRight()
    {
        RightsFixture f;
        QVERIFY(f.login->loggedIn());
        f.right(f.staff, kTransfer, 1);
        f.right(f.staff, QStringLiteral("CEK BOL"), 0);
        f.ui().clearEvents();
        QVERIFY(f.rights->CheckActionRight(kTransfer));
        QVERIFY(f.questions().isEmpty());
        QCOMPARE(f.logRows().size(), 0);

        // A refused right asks for a code; "&Vazgeç" refuses.
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!f.rights->CheckActionRight(QStringLiteral("CEK BOL")));
        // The dialog names the operation in words.
        QCOMPARE(f.questions(),
                 QStringList{QStringLiteral("Yetkiniz Yok Devam Şifresini Giriniz ...\nÇek bölme "
                                            "-> ***")});
        QCOMPARE(f.rows(QStringLiteral("CEK BOL"), f.staff), 1);
    }

    // The first time a group asks for an action it gets a refused row and is
    // asked; a second terminal asking the same finds that row.
    void firstUse()
    {
        RightsFixture f;
        const QString action = QStringLiteral("KAPALI CEK IPTAL");
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!f.rights->CheckActionRight(action));
        QCOMPARE(f.rows(action, f.staff), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT YETKIVAR FROM GARSONGRUPYETKI WHERE ISLEMADI=?"),
                         {action}),
                 0);

        ScriptedInteraction otherUi;
        std::unique_ptr<TFSDM> other = f.system.another(otherUi, QStringLiteral("KASA2"));
        TerminalState otherState = f.state;
        TFDM otherBill(*other, otherState);
        ActionRights otherRights(*other, otherState, otherBill);
        otherUi.queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!otherRights.CheckActionRight(action));
        QCOMPARE(f.rows(action, f.staff), 1);

        // Once the group is given the right, nobody is asked.
        f.db().execute(QStringLiteral("UPDATE GARSONGRUPYETKI SET YETKIVAR=1 WHERE ISLEMADI=?"),
                       {action});
        QVERIFY(otherRights.CheckActionRight(action));
        QCOMPARE(otherUi.pendingAnswers(), 0);
    }

    // A supervisor's code lets the operation through and leaves an audit
    // row by name; wrong, empty and unauthorised codes keep the dialog open.
    void supervisorOverride()
    {
        RightsFixture f;
        f.right(f.managers, kTransfer, 1);
        f.right(f.staff, kTransfer, 0);
        QVERIFY(f.bill->hasCheck()); // the waiter's own check
        const qint64 check = f.bill->fisCounter();
        f.ui().clearEvents();

        f.ui().queueAnswer(QStringLiteral("00000")); // nobody's code
        f.ui().queueAnswer(QString());               // "&Devam" on an empty field
        f.ui().queueAnswer(QStringLiteral("72504")); // a waiter without the right
        f.ui().queueAnswer(kSupervisorCode);
        QVERIFY(f.rights->CheckActionRight(kTransfer));
        QCOMPARE(f.questions().size(), 4);
        for (const QString& q : f.questions())
            QVERIFY2(q.endsWith(QStringLiteral("-> ***")), qPrintable(q)); // masked
        // A wrong code says so; an empty entry is no attempt.
        const QString wrong = ActionRights::wrongCodeText() + QStringLiteral(" -> ***");
        QVERIFY(!f.questions().at(0).endsWith(wrong));
        QVERIFY(f.questions().at(1).endsWith(wrong));
        QVERIFY(f.questions().at(3).endsWith(wrong));

        const SqlResult log = f.logRows();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.text(0, QStringLiteral("TABLE")), QStringLiteral("ADISYON"));
        QCOMPARE(log.text(0, QStringLiteral("KAYITNO")), QString::number(check));
        QCOMPARE(log.text(0, QStringLiteral("DEGISIKLIK")),
                 QStringLiteral("CEK TRANSFER Mehmet Kaya İçin Ahmet Yılmaz Şifresini Kullandı"));
        // The code is nowhere: not in the log, not in the settings.
        for (const QString& table : {QStringLiteral("LOG"), QStringLiteral("CONFIG")}) {
            const SqlResult rows =
                f.db().query(QStringLiteral("SELECT * FROM ") + f.db().dialect().id(table));
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows.columns().size(); ++c)
                    QVERIFY(!rows.value(r, c).toString().contains(kSupervisorCode));
        }
        QVERIFY(f.system.filesContaining(kSupervisorCode).isEmpty());

        // Without a current check the record number is empty; a long text is
        // cut to the column.
        f.bill->ReleaseCheck();
        f.state.waiterName = QString(60, QLatin1Char('M'));
        f.ui().queueAnswer(kSupervisorCode);
        QVERIFY(f.rights->CheckActionRight(kTransfer));
        const SqlResult second = f.logRows();
        QCOMPARE(second.size(), 2);
        const int last = second.text(0, QStringLiteral("KAYITNO")).isEmpty() ? 0 : 1;
        QCOMPARE(second.text(last, QStringLiteral("KAYITNO")), QString());
        QCOMPARE(second.text(last, QStringLiteral("DEGISIKLIK")).size(), 100);

        // Cancel after a wrong code refuses.
        f.ui().queueAnswer(QStringLiteral("00000"));
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!f.rights->CheckActionRight(kTransfer));
        QCOMPARE(f.logRows().size(), 2);
    }

    // Terminals asking for a new action at the same moment leave exactly one
    // row per group and action.
    void simultaneousFirstUse()
    {
        WaiterFixture f;
        ConnectionTarget target = f.db().target();
        if (!target.isEmbedded()) // the open target does not keep the password
            target.password = TestSystem::serverParams().password;
        constexpr int kTerminals = 4;
        constexpr int kActions = 40;
        std::latch start(kTerminals);
        QStringList failures;
        std::mutex failureLock;
        std::vector<std::thread> terminals;
        for (int t = 0; t < kTerminals; ++t) {
            terminals.emplace_back([&, t] {
                TNorvaneDB db(QStringLiteral("terminal%1").arg(t));
                db.setBeforeConnect([target] { return target; });
                try {
                    db.open();
                    start.arrive_and_wait();
                    for (int a = 0; a < kActions; ++a)
                        ActionRights::addRefusedRow(db, 5, QStringLiteral("ISLEM %1").arg(a));
                } catch (const DbError& e) {
                    std::lock_guard<std::mutex> guard(failureLock);
                    failures << e.message();
                }
            });
        }
        for (std::thread& t : terminals)
            t.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        for (int a = 0; a < kActions; ++a)
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM GARSONGRUPYETKI WHERE "
                                            "GGRUPID=5 AND ISLEMADI=?"),
                             {QStringLiteral("ISLEM %1").arg(a)}),
                     1);

        // A row the manager has since allowed is never turned back.
        f.db().execute(QStringLiteral("UPDATE GARSONGRUPYETKI SET YETKIVAR=1 WHERE GGRUPID=5 "
                                      "AND ISLEMADI='ISLEM 0'"));
        ActionRights::addRefusedRow(f.db(), 5, QStringLiteral("ISLEM 0"));
        QVERIFY(ActionRights::groupRight(f.db(), 5, QStringLiteral("ISLEM 0")).value_or(false));
    }
};

QTEST_GUILESS_MAIN(TestActionRights)
#include "tst_actionrights.moc"
