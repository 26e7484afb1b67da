// kavro-test: db
// The program date: one row of PTARIH with ini copies, today's date for an
// empty table, the calendar when the switch says so, a table that cannot be
// read left alone, and the change form's questions.
#include "data/inifile.h"
#include "data/norvanedb.h"
#include "data/programdatechange.h"
#include "data/programdatestore.h"
#include "data/sqldialect.h"
#include "data/sqltext.h"
#include "support/testsystem.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Its day number is 39813, the value the ini copies hold in the checks below.
const QDate kNewYearsEve(2008, 12, 31);

// Loads the ini file for the given base name and returns its Otel / Program Tarihi value, or an
// empty string when the key is absent.
QString iniCopy(TFSDM& sys, const QString& base)
{
    return IniFile::load(sys.ini().iniPath(base))
        .value(QStringLiteral("Otel"), QStringLiteral("Program Tarihi"), QString());
}

// Gives every PTARIH row as a QDate, whether the driver returns a date or text. Text is cut to its
// first ten characters and read as ISO, so "2008-12-31 00:00:00" becomes 2008-12-31.
QList<QDate> storedDates(TFSDM& sys)
{
    QList<QDate> out;
    for (const QVariantList& row :
         sys.DB().query(QStringLiteral("SELECT TARIH FROM PTARIH")).rows()) {
        const QVariant v = row.value(0);
        out << (v.metaType().id() == QMetaType::QDate
                    ? v.toDate()
                    : QDate::fromString(v.toString().left(10), Qt::ISODate));
    }
    return out;
}

// The count of SETPROGDATE log rows shows whether a read or a store wrote the date.
int setProgDateLogRows(TFSDM& sys)
{
    return sys.DB()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ISLEM='SETPROGDATE'"))
        .toInt();
}

// Reading TARIH fails while the table (and DELETE on it) still works.
void breakTable(TFSDM& sys, bool broken)
{
    // Passing false undoes an earlier call with true. Calls must pair in that order, because
    // without the earlier rename there is no TARIH_X to rename back.
    const QString from = broken ? QStringLiteral("TARIH") : QStringLiteral("TARIH_X");
    const QString to = broken ? QStringLiteral("TARIH_X") : QStringLiteral("TARIH");
    sys.DB().execute(QStringLiteral("ALTER TABLE PTARIH RENAME COLUMN %1 TO %2").arg(from, to));
}

} // namespace

class TestProgramDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Day 1 is 1899-12-31, so 2008-12-31 is day 39813. A fraction after a comma (",75") is dropped
    // and gives the same day. A dotted date is not a day number and gives an invalid date.
    void dayNumbers()
    {
        QCOMPARE(ProgramDateStore::dayNumberText(kNewYearsEve), QStringLiteral("39813"));
        QCOMPARE(ProgramDateStore::dayNumberText(QDate(1899, 12, 31)), QStringLiteral("1"));
        QCOMPARE(ProgramDateStore::fromDayNumberText(QStringLiteral("39813")), kNewYearsEve);
        QCOMPARE(ProgramDateStore::fromDayNumberText(QStringLiteral("39813,75")), kNewYearsEve);
        QVERIFY(!ProgramDateStore::fromDayNumberText(QStringLiteral("31.12.2008")).isValid());
    }

    void emptyTableGetsToday()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        // Both tables are emptied, so the only SETPROGDATE row afterwards is the one the read
        // itself writes.
        sys.DB().execute(QStringLiteral("DELETE FROM PTARIH"));
        sys.DB().execute(QStringLiteral("DELETE FROM LOG"));
        // The trace asks for the date of every statement it writes, those
        // that store the date included.
        sys.trace().setEnabled(true);
        const QDate today = QDate::currentDate();
        QCOMPARE(sys.programDate(), today);
        QCOMPARE(storedDates(sys), QList<QDate>{today});
        const SqlResult log = sys.DB().query(
            QStringLiteral("SELECT %1,KAYITNO,DEGISIKLIK FROM LOG WHERE ISLEM='SETPROGDATE'")
                .arg(sys.DB().dialect().id(QStringLiteral("TABLE"))));
        QCOMPARE(log.size(), 1);
        // The date literal, without its quotes (the log drops them).
        const QString literal =
            sqltext::SqlDate(sys.DB().dialect(), today).remove(QLatin1Char('\''));
        // The log row names table PTARIH with record number "0", and its change column holds the
        // date literal.
        QCOMPARE(log.rows().first(),
                 (QVariantList{QStringLiteral("PTARIH"), QStringLiteral("0"), literal}));
        QCOMPARE(sys.programDate(), today); // a row now: nothing more is written
        QCOMPARE(setProgDateLogRows(sys), 1);
    }

    void setWritesTableAndCopies()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        QVERIFY(sys.programDates().SetProgramDate(kNewYearsEve));
        QCOMPARE(storedDates(sys), QList<QDate>{kNewYearsEve});
        // The Date and Database copies hold the day number, while the Hotel copy holds the date as
        // dd.MM.yyyy text.
        QCOMPARE(iniCopy(sys, QStringLiteral("Date")), QStringLiteral("39813"));
        QCOMPARE(iniCopy(sys, QStringLiteral("Database")), QStringLiteral("39813"));
        QCOMPARE(iniCopy(sys, QStringLiteral("Hotel")), QStringLiteral("31.12.2008"));
        QCOMPARE(sys.programDate(), kNewYearsEve);
        // Not cached: another terminal's change counts at the next read.
        ScriptedInteraction otherUi;
        // A second system on the same database, under user KASA2. Its change has to show in the
        // first system's next programDate().
        auto other = t.another(otherUi, QStringLiteral("KASA2"));
        QCOMPARE(other->programDate(), kNewYearsEve);
        QVERIFY(other->programDates().SetProgramDate(kNewYearsEve.addDays(1)));
        QCOMPARE(sys.programDate(), kNewYearsEve.addDays(1));
    }

    void calendarWhenTheSwitchIsOff()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        QVERIFY(sys.programDates().SetProgramDate(kNewYearsEve));
        // With the switch set to 0, the program date is the calendar date even though PTARIH still
        // holds 31.12.2008.
        sys.ini().WriteIniValue(QStringLiteral("Database"), QStringLiteral("Otel"),
                                QStringLiteral("Program Tarihi Gece Raporu Alınca Değişsin"),
                                QStringLiteral("0"));
        t.restart();
        TFSDM& again = t.sys();
        QCOMPARE(again.programDate(), QDate::currentDate());
        // Unlike emptyTableGetsToday, an empty table in this mode gets neither a row nor a log
        // entry.
        again.DB().execute(QStringLiteral("DELETE FROM PTARIH"));
        const int logRows = setProgDateLogRows(again);
        QCOMPARE(again.programDate(), QDate::currentDate());
        QVERIFY(storedDates(again).isEmpty()); // not touched
        QCOMPARE(setProgDateLogRows(again), logRows);
    }

    void failedReadKeepsTheStoredDate()
    {
        TestSystem t;
        TFSDM& sys = t.sys();
        QVERIFY(sys.programDates().SetProgramDate(kNewYearsEve));
        const int logRows = setProgDateLogRows(sys);
        breakTable(sys, true);
        // The events are cleared so shownTexts holds only what the failed read shows.
        t.ui().clearEvents();
        // The date last read stands in, and the failure is shown.
        QCOMPARE(sys.programDate(), kNewYearsEve);
        QVERIFY(!t.ui().shownTexts().isEmpty());
        QVERIFY(t.ui().shownTexts().last().startsWith(QStringLiteral("Program tarihi okunamadı")));
        // A store that never read it falls back on the ini copy.
        ProgramDateStore fresh(sys.DB(), sys.ini(), sys.messages(), sys.audit(), {});
        QCOMPARE(fresh.ProgramDate(), kNewYearsEve);
        // Storing fails as a whole: the row stays and so do the copies.
        QVERIFY(!sys.programDates().SetProgramDate(kNewYearsEve.addDays(5)));
        // The Date copy still holds 39813, the day number of the old date, not of the
        // five-days-later one.
        QCOMPARE(iniCopy(sys, QStringLiteral("Date")), QStringLiteral("39813"));
        // The column is renamed back before PTARIH is read directly.
        breakTable(sys, false);
        QCOMPARE(storedDates(sys), QList<QDate>{kNewYearsEve});
        QCOMPARE(setProgDateLogRows(sys), logRows);
        QCOMPARE(sys.programDate(), kNewYearsEve);
    }

    void changeForm_data()
    {
        // Per row: the date picked in the form, the answers queued for its questions in order, the
        // expected Outcome as an int, and the program date afterwards. A "no" to the first
        // question declines. A "yes" followed by a "yes" to the give-up question also declines. A
        // "yes" followed by a "no" changes the date.
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QDate>("after");
        const QDate next = kNewYearsEve.addDays(1);
        using O = ProgramDateChange::Outcome;
        QTest::newRow("same date asks nothing")
            << kNewYearsEve << QStringList() << int(O::Unchanged) << kNewYearsEve;
        QTest::newRow("not sure") << next << QStringList{QStringLiteral("no")} << int(O::Declined)
                                  << kNewYearsEve;
        QTest::newRow("gives up") << next
                                  << QStringList{QStringLiteral("yes"), QStringLiteral("yes")}
                                  << int(O::Declined) << kNewYearsEve;
        QTest::newRow("changes") << next << QStringList{QStringLiteral("yes"), QStringLiteral("no")}
                                 << int(O::Changed) << next;
    }
    void changeForm()
    {
        QFETCH(QDate, picked);
        QFETCH(QStringList, answers);
        QFETCH(int, outcome);
        QFETCH(QDate, after);
        TestSystem t;
        TFSDM& sys = t.sys();
        QVERIFY(sys.programDates().SetProgramDate(kNewYearsEve));
        // The user code S appears in the trace line as "S KODLU KULLANICI".
        sys.session().userCode = QStringLiteral("S");
        for (const QString& a : answers)
            t.ui().queueAnswer(a);
        t.ui().clearEvents();
        ProgramDateChange form(sys);
        QCOMPARE(form.initialDate(), kNewYearsEve);
        QCOMPARE(int(form.Change(picked)), outcome);
        // No answers left pending shows the form asked exactly as many questions as were queued.
        QCOMPARE(t.ui().pendingAnswers(), 0);
        QCOMPARE(sys.programDate(), after);

        QStringList expected;
        // The confirmation question names the new date in dd.MM.yyyy form, and it is asked only
        // when the picked date differs.
        if (!answers.isEmpty())
            expected << QStringLiteral("01.01.2009 olarak değiştirilecektir; Emin misiniz ?");
        if (answers.size() > 1)
            expected << ProgramDateChange::giveUpQuestion();
        // The trace file Actions/TARIH.ACT is expected only after a change. Otherwise it must not
        // exist at all.
        const QString trace = QDir(t.home()).filePath(QStringLiteral("Actions/TARIH.ACT"));
        if (outcome == int(ProgramDateChange::Outcome::Changed)) {
            expected << QStringLiteral("Program tarihi 01.01.2009 olarak değiştirildi");
            QFile f(trace);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(
                QString::fromUtf8(f.readAll())
                    .contains(QStringLiteral("S KODLU KULLANICI PROGRAM TARIHINI 31.12.2008 DEN "
                                             "01.01.2009 GüNüNE DEĞİŞTİRDİ")));
        } else {
            QVERIFY(!QFile::exists(trace));
        }
        // The whole list of shown texts is compared in order, so an extra or missing message fails
        // the row.
        QCOMPARE(t.ui().shownTexts(), expected);
    }
};

QTEST_GUILESS_MAIN(TestProgramDate)
#include "tst_programdate.moc"
