// kavro-test: db
// Working with whole checks at the terminal: a new check on a typed table,
// the table states, the transfer of a check to another table, waiter and
// department with the merge of two checks, and the covers, waiter and
// combined changes — each with its questions, refusals and what stays as it
// was when the waiter cancels.
#include "terminalfixture.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

const QString kUnknownTable =
    QStringLiteral("maroon: Masa Numarası Bu Departmanda Tanımlı Değil.Kontrol Ediniz...");

// An open check on `table` of the logged-in department with the taps, its
// lines sent and printed when `printed`; released afterwards.
qint64 checkOn(TerminalFixture& f, const QString& table, const QStringList& taps,
               bool printed = true)
{
    // When the bill cannot open or create a check on the table, the helper returns 0 and taps
    // nothing, so a caller's later lookups by that number match no ADISYON row.
    if (!f.bill().OpenOrCreateCheck(table))
        return 0;
    // Codes are tapped once each, in list order, so a code listed twice is tapped twice on the
    // same check.
    for (const QString& code : taps)
        f.tap(code);
    // A printed check gets its lines printed and YAZCOUNT set to the bill's line count. With
    // printed false, both steps are skipped, which the merge test uses to keep the target's own
    // line unsent.
    if (printed) {
        f.printLines();
        f.exec(QStringLiteral("UPDATE ADISYON SET YAZCOUNT=? WHERE FISCOUNTER=?"),
               {int(f.bill().lineCount()), f.bill().fisCounter()});
    }
    // The number is read while the bill still holds the check. ReleaseCheck then leaves the
    // terminal with no current check, so each test picks its check again with TapTable or the
    // desk.
    const qint64 fis = f.bill().fisCounter();
    f.terminal->ReleaseCheck();
    return fis;
}

// Returns the first column of the query's result as a qint64. It serves both for COUNT(*) totals
// and for reading a single STATU value.
qint64 count(TerminalFixture& f, const QString& sql, const QVariantList& params = {})
{
    return f.db().scalar(sql, params).toLongLong();
}

// Everything a transfer may change, to show that a cancel changed nothing.
QString snapshot(TerminalFixture& f)
{
    // Collects the ADISYON columns, the ADSSATIR columns and the MASALAR states as pipe-joined
    // rows, each query sorted by its key. Two snapshots taken around an action therefore compare
    // equal only if no listed column changed.
    QStringList rows;
    f.db().forEachRow(
        QStringLiteral("SELECT FISCOUNTER,DEPKODU,MASANO,GARSONKODU,KISI,TOPLAM,YAZCOUNT FROM "
                       "ADISYON ORDER BY FISCOUNTER"),
        {}, [&rows](const QVariantList& r) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << v.toString();
            rows << cells.join(u'|');
        });
    // Line rows are keyed by COUNTER, so a line moved to another FISCOUNTER or with a changed
    // ADET, YAZ or SIP shows up as a different row.
    f.db().forEachRow(QStringLiteral("SELECT COUNTER,FISCOUNTER,ADET,YAZ,SIP FROM ADSSATIR "
                                     "ORDER BY COUNTER"),
                      {}, [&rows](const QVariantList& r) {
                          QStringList cells;
                          for (const QVariant& v : r)
                              cells << v.toString();
                          rows << cells.join(u'|');
                      });
    // Table rows are read in MASAID order with their department, number and STATU, so any state
    // change on any table alters the snapshot.
    f.db().forEachRow(QStringLiteral("SELECT DEPART,MASANO,STATU FROM MASALAR ORDER BY MASAID"), {},
                      [&rows](const QVariantList& r) {
                          rows << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString();
                      });
    return rows.join(u'\n');
}

} // namespace

// Each slot builds its own TerminalFixture, so database rows, granted rights and queued answers
// never carry from one slot to the next. The _data slots feed their rows to the slot of the same
// name.
class TestTransferDesk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // --- the table dialog ------------------------------------------------------
    void newCheckOnATypedTable()
    {
        TerminalFixture f;
        // The rights listed in allowed are the ones the fixture grants; here only CEK ACMA is
        // granted, before logging in.
        f.allowed = {QStringLiteral("CEK ACMA")};
        QVERIFY(f.login());
        TableDialog& dialog = f.terminal->tableDialog();
        // Start must succeed before OpenCheck. The four fields passed next are, in order, the
        // table, the covers, the value stored as ADISYONNO and the waiter.
        QVERIFY(dialog.Start());
        QCOMPARE(dialog.OpenCheck({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("A-12"),
                                   QStringLiteral("08:MEHMET")}),
                 TableDialog::Result::Created);
        const qint64 fis = f.bill().fisCounter();
        QCOMPARE(f.checkValue(fis, QStringLiteral("MASANO")).toString(), QStringLiteral("2"));
        QCOMPARE(f.checkValue(fis, QStringLiteral("KISI")).toInt(), 3);
        QCOMPARE(f.checkValue(fis, QStringLiteral("ADISYONNO")).toString(), QStringLiteral("A-12"));
        QCOMPARE(f.checkValue(fis, QStringLiteral("GARSONKODU")).toString(), QStringLiteral("08"));
        // Creating the check also records its table as presetTableNo, which the refusal rows show
        // stays empty when nothing is created.
        QCOMPARE(f.state.presetTableNo, QStringLiteral("2"));
        QVERIFY(!dialog.productsNext());

        // The same table again opens that check, whatever the fields hold.
        f.terminal->ReleaseCheck();
        QVERIFY(dialog.Start());
        QCOMPARE(dialog.OpenCheck({QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("B"),
                                   QStringLiteral("07")}),
                 TableDialog::Result::Opened);
        QCOMPARE(f.bill().fisCounter(), fis);
        // A single ADISYON row proves the second call reopened the existing check instead of
        // creating another one for table 2.
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM ADISYON")), 1);
        QCOMPARE(f.checkValue(fis, QStringLiteral("KISI")).toInt(), 3);
        QCOMPARE(f.checkValue(fis, QStringLiteral("GARSONKODU")).toString(), QStringLiteral("08"));

        // An additional check needs no table of its own; without a waiter
        // it is the working waiter's and the products come next.
        QVERIFY(dialog.Start());
        // Empty QStrings for the check number and waiter leave both unset. The table "12/1" is
        // accepted even though it is not a plain table number.
        QCOMPARE(dialog.OpenCheck({QStringLiteral("12/1"), QStringLiteral("2"), {}, {}}),
                 TableDialog::Result::Created);
        QCOMPARE(f.bill().check().tableNo(), QStringLiteral("12/1"));
        QCOMPARE(f.bill().check().text(QStringLiteral("GARSONKODU")), QStringLiteral("07"));
        QVERIFY(dialog.productsNext());
    }

    void newCheckRefusals_data()
    {
        // Each row gives the four typed fields' inputs, the value written to the covers-required
        // config key, the expected Result stored as an int, and the expected notice, where empty
        // means no notice at all.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("covers");
        QTest::addColumn<QString>("waiter");
        QTest::addColumn<QString>("coversKey");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("notice");
        using R = TableDialog::Result;
        // The lambda converts the C strings with fromUtf8 and casts the Result to int, because the
        // column is declared as int.
        const auto row = [](const char* name, const char* table, const char* covers,
                            const char* waiter, const char* coversKey, R result,
                            const QString& notice) {
            QTest::newRow(name) << QString::fromUtf8(table) << QString::fromUtf8(covers)
                                << QString::fromUtf8(waiter) << QString::fromUtf8(coversKey)
                                << int(result) << notice;
        };
        const QString badCovers = QStringLiteral("red: Kişi Sayısını Kontrol Ediniz...");
        const QString badWaiter =
            QStringLiteral("red: Garson Bu Departmanda Tanımlı Değil.Kontrol Ediniz...");
        // A missing table gives TableWanted with no notice, even though the covers are filled in.
        row("no table", "", "2", "", "1", R::TableWanted, {});
        // With coversKey "1", empty covers are not refused with a notice; they ask for covers
        // instead.
        row("covers required", "1", "", "", "1", R::CoversWanted, {});
        row("covers zero", "1", "0", "", "1", R::Refused, badCovers);
        // Covers of 1000 are refused even with coversKey "0", so the range check does not depend
        // on covers being required.
        row("covers 1000", "1", "1000", "", "0", R::Refused, badCovers);
        // Table 99 exists only in department 02, added in newCheckRefusals, so it is unknown to
        // the department used by login().
        row("table of another department", "99", "2", "", "1", R::UnknownTable, kUnknownTable);
        row("waiter unknown", "1", "2", "99:YOK", "1", R::Refused, badWaiter);
        // A waiter who works elsewhere, though his list holds other codes.
        row("waiter of another department", "1", "2", "09", "1", R::Refused, badWaiter);
        // The expected UnknownTable shows that a "%" is not matched as a pattern against the
        // department's tables.
        row("a table typed with a wildcard", "%", "2", "", "1", R::UnknownTable, kUnknownTable);
    }
    void newCheckRefusals()
    {
        QFETCH(QString, table);
        QFETCH(QString, covers);
        QFETCH(QString, waiter);
        QFETCH(QString, coversKey);
        QFETCH(int, result);
        QFETCH(QString, notice);
        TerminalFixture f;
        f.allowed = {QStringLiteral("CEK ACMA")};
        // The row is inserted before login, so the table dialog sees this table already in place
        // for the other department.
        f.exec(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES "
                              "('02','99',2,0)"));
        // Waiter 09 carries the DEPKODU list '02,11', which the "waiter of another department" row
        // expects to be refused.
        f.exec(QStringLiteral("INSERT INTO GARSON (GKODU,GADI,GGRUPID,DEPKODU) VALUES "
                              "('09','HASAN',1,'02,11')"));
        QVERIFY(f.login());
        // The config is written after login, and the value from the current row decides whether
        // empty covers are refused.
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("01 Kişi Sayısı Zorunlu"), coversKey);
        TableDialog& dialog = f.terminal->tableDialog();
        QVERIFY(dialog.Start());
        // The third field is left empty; the covers and waiter come from the row under test.
        QCOMPARE(int(dialog.OpenCheck({table, covers, {}, waiter})), result);
        QCOMPARE(f.notices(), notice.isEmpty() ? QStringList() : QStringList{notice});
        // Every refusal leaves no ADISYON row at all and no preset table.
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM ADISYON")), 0);
        QVERIFY(f.state.presetTableNo.isEmpty());
    }

    void emptyCoversMeanOneWhenNotRequired()
    {
        TerminalFixture f;
        QVERIFY(f.login());
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("01 Kişi Sayısı Zorunlu"),
                    QStringLiteral("0"));
        f.setConfig(QStringLiteral("Garson"), QStringLiteral("Yeni Adisyon Açarken Garson Seç"),
                    QStringLiteral("0"));
        QVERIFY(!f.terminal->tableDialog().Start()); // the right is refused
        // The right is added after login, and the next Start call sees it.
        f.allowed = {QStringLiteral("CEK ACMA")};
        QVERIFY(f.terminal->tableDialog().Start());
        QCOMPARE(f.terminal->tableDialog().OpenCheck({QStringLiteral("3"), {}, {}, {}}),
                 TableDialog::Result::Created);
        QCOMPARE(f.bill().check().value(QStringLiteral("KISI")).toInt(), 1);
        QCOMPARE(f.bill().check().text(QStringLiteral("GARSONKODU")), QStringLiteral("0"));
    }

    void tableStatesOfOneDepartment()
    {
        TerminalFixture f;
        QVERIFY(f.login());
        // Table 2 gets an open check so that reserving it can be shown to leave that check alone.
        const qint64 fis = checkOn(f, QStringLiteral("2"), {QStringLiteral("101")});
        TableDialog& dialog = f.terminal->tableDialog();
        // The lambda reads the STATU of one table in one department, which keeps equal table
        // numbers in the two departments apart.
        const auto state = [&f](const char* department, const char* table) {
            return count(f, QStringLiteral("SELECT STATU FROM MASALAR WHERE DEPART=? AND MASANO=?"),
                         {QString::fromLatin1(department), QString::fromLatin1(table)});
        };
        // A refused right changes nothing.
        QVERIFY(!dialog.SetState(TableDialog::State::Closed, QStringLiteral("1")));
        QCOMPARE(state("01", "1"), 0);
        f.allowed = {QStringLiteral("MASA REZERV"), QStringLiteral("MASA KAPATMA"),
                     QStringLiteral("MASA TEMIZLE")};
        // Each SetState call asks for its own right, per the asked list checked below.
        QVERIFY(dialog.SetState(TableDialog::State::Reserved, QStringLiteral("1")));
        QVERIFY(dialog.SetState(TableDialog::State::Closed, QStringLiteral("3/2")));
        QVERIFY(dialog.SetState(TableDialog::State::Reserved, QStringLiteral("2")));
        // The first entry of asked is skipped; the three entries after it match the three
        // successful calls in order.
        QCOMPARE(f.asked.mid(1),
                 (QStringList{QStringLiteral("MASA REZERV"), QStringLiteral("MASA KAPATMA"),
                              QStringLiteral("MASA REZERV")}));
        QCOMPARE(state("01", "1"), 4);
        QCOMPARE(state("01", "3"), 5);
        QCOMPARE(state("02", "1"), 0); // the same number in the bar
        // The reserved table's check stays as it was.
        QCOMPARE(f.checkValue(fis, QStringLiteral("MASANO")).toString(), QStringLiteral("2"));
        // The tiles: reserved and closed in their colours, an open check first.
        const TablePage& page = f.terminal->tablePage();
        QCOMPARE(page.find(QStringLiteral("1"))->colour(), TableTile::reservedColour());
        QCOMPARE(page.find(QStringLiteral("3"))->colour(), TableTile::closedColour());
        QCOMPARE(page.find(QStringLiteral("2"))->colour(), TableTile::occupiedColour());
        // Table 10 was never touched and keeps the free colour.
        QCOMPARE(page.find(QStringLiteral("10"))->colour(), TableTile::freeColour());
        QVERIFY(dialog.SetState(TableDialog::State::Clean, QStringLiteral("1")));
        QCOMPARE(state("01", "1"), 0);
        QCOMPARE(page.find(QStringLiteral("1"))->colour(), TableTile::freeColour());
    }

    // --- transfer and merge ----------------------------------------------------
    void moveToAFreeTableWithAnotherWaiter()
    {
        TerminalFixture f;
        f.allowed = {QStringLiteral("CEK TRANSFER")};
        QVERIFY(f.login());
        const qint64 fis =
            checkOn(f, QStringLiteral("1"), {QStringLiteral("101"), QStringLiteral("301")});
        // Tapping the table makes its check current, so the desk starts with that check already
        // chosen.
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        TransferDesk& desk = f.terminal->transfer();
        QVERIFY(desk.Start());
        // The pages: selling departments, the tables with the check each holds.
        QCOMPARE(desk.departments().size(), 3);
        const QList<TransferDesk::Table> tables = desk.tables();
        QCOMPARE(tables.size(), 4);
        QCOMPARE(tables.first().tableNo, QStringLiteral("1"));
        QCOMPARE(tables.first().checkNo, fis);
        // A checkNo of 0 marks a table that holds no check.
        QCOMPARE(tables.at(1).checkNo, 0);
        QCOMPARE(desk.lines().size(), 2);
        QVERIFY(desk.ChooseTable(QStringLiteral("3")));
        QVERIFY(desk.ChooseWaiter(QStringLiteral("08")));
        // Two answers are queued: the first for the confirmation question, the second for the
        // moved message, matching the two entries in questions().
        f.ui().queueAnswer(QStringLiteral("ok"));
        f.ui().queueAnswer(QStringLiteral("ok"));
        QCOMPARE(desk.Confirm(), TransferDesk::Result::Moved);
        // The text after "\r" lists what changes, here both waiter and table, each part after its
        // label.
        QCOMPARE(f.questions(),
                 (QStringList{QStringLiteral("Yapılacak Değişiklikleri Onaylayınız\rGrs:08/Masa:3"),
                              TransferDesk::movedText()}));
        QCOMPARE(f.checkValue(fis, QStringLiteral("MASANO")).toString(), QStringLiteral("3"));
        QCOMPARE(f.checkValue(fis, QStringLiteral("GARSONKODU")).toString(), QStringLiteral("08"));
        // YAZCOUNT returns to 0 so the check prints again as new, while the lines keep SIP=1.
        QCOMPARE(f.checkValue(fis, QStringLiteral("YAZCOUNT")).toInt(), 0);
        // Printed again as new; what the kitchen has stays sent.
        QCOMPARE(count(f,
                       QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND "
                                      "YAZ=0 AND SIP=1"),
                       {fis}),
                 2);
        // The interim check follows (here without its right).
        QVERIFY(f.asked.contains(QStringLiteral("ARA HESAP")));
        // The moved check stays loaded in the bill, and the desk closes itself after the move.
        QCOMPARE(f.bill().fisCounter(), fis);
        QVERIFY(!desk.isOpen());
    }

    void nothingToChangeDoesNothing()
    {
        TerminalFixture f;
        f.allowed = {QStringLiteral("CEK TRANSFER")};
        QVERIFY(f.login());
        checkOn(f, QStringLiteral("1"), {QStringLiteral("101")});
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        const QString before = snapshot(f);
        TransferDesk& desk = f.terminal->transfer();
        QVERIFY(desk.Start());
        // Choosing the check's own table and its current waiter 07 leaves nothing to change.
        QVERIFY(desk.ChooseTable(QStringLiteral("1")));
        QVERIFY(desk.ChooseWaiter(QStringLiteral("07")));
        QCOMPARE(desk.Confirm(), TransferDesk::Result::Unchanged);
        // No UI event at all is recorded, so not even the confirmation is asked before returning
        // Unchanged.
        QVERIFY(f.ui().events().isEmpty());
        QCOMPARE(snapshot(f), before);
    }

    void departmentChangeAsksForAnOccupiedTable_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("table"); // where the bar's check ends up
        // Only an empty answer is not queued. In that row table 1 of department 01 is free, so no
        // occupied question comes.
        QTest::newRow("free table") << ""
                                    << "1";
        // With tables 1 and 1/1 both holding checks in department 01, the extra check lands on
        // 1/2.
        QTest::newRow("extra check, /1 taken") << "Ek Adisyon Aç"
                                               << "1/2";
        QTest::newRow("cancel") << "Vazgeç"
                                << "1";
    }
    void departmentChangeAsksForAnOccupiedTable()
    {
        QFETCH(QString, answer);
        QFETCH(QString, table);
        TerminalFixture f;
        f.allowed = {QStringLiteral("CEK TRANSFER")};
        // The bar check is opened under department 02, then login switches to 01 before any
        // transfer.
        QVERIFY(f.login(QStringLiteral("02")));
        const qint64 bar = checkOn(f, QStringLiteral("1"), {QStringLiteral("102")});
        QVERIFY(f.login(QStringLiteral("01")));
        // Only the rows with an answer fill tables 1 and 1/1 of department 01 with checks.
        if (!answer.isEmpty()) {
            checkOn(f, QStringLiteral("1"), {QStringLiteral("101")});
            checkOn(f, QStringLiteral("1/1"), {QStringLiteral("101")});
        }
        const QString before = snapshot(f);
        TransferDesk& desk = f.terminal->transfer();
        QVERIFY(desk.Start());
        // After checkOn released every check there is no current one, so the desk shows no summary
        // and the check comes from department 02's open checks.
        QVERIFY(!desk.summary()); // no current check: one is picked
        QCOMPARE(desk.openChecks(QStringLiteral("02")).size(), 1);
        QVERIFY(desk.ChooseCheck(bar));
        // The occupied answer, when present, is consumed first; the two "ok" answers serve the
        // confirmation and the moved message.
        if (!answer.isEmpty())
            f.ui().queueAnswer(answer);
        f.ui().queueAnswer(QStringLiteral("ok"));
        f.ui().queueAnswer(QStringLiteral("ok"));
        const TransferDesk::Result r = desk.Confirm();
        // Cancelling at the occupied question asks nothing further, as questions() holds only
        // occupiedText, and no listed column changes.
        if (answer == u"Vazgeç") {
            QCOMPARE(r, TransferDesk::Result::Cancelled);
            QCOMPARE(f.questions(), QStringList{TransferDesk::occupiedText()});
            QCOMPARE(snapshot(f), before);
            return;
        }
        QCOMPARE(r, TransferDesk::Result::Moved);
        // The summary always names the new department. It adds "/Masa:" only when the table
        // differs from the check's current "1".
        QString text = QStringLiteral("Yapılacak Değişiklikleri Onaylayınız\r/Dept:01");
        if (table != u"1")
            text += QStringLiteral("/Masa:") + table;
        QVERIFY2(f.questions().contains(text), qPrintable(f.questions().join(u'\n')));
        QCOMPARE(f.checkValue(bar, QStringLiteral("DEPKODU")).toString(), QStringLiteral("01"));
        QCOMPARE(f.checkValue(bar, QStringLiteral("MASANO")).toString(), table);
    }

    void mergeIntoTheCheckOnTheTable_data()
    {
        QTest::addColumn<bool>("referenced");
        QTest::newRow("emptied check deleted") << false;
        QTest::newRow("emptied check kept for its folio row") << true;
    }
    void mergeIntoTheCheckOnTheTable()
    {
        QFETCH(bool, referenced);
        TerminalFixture f;
        f.allowed = {QStringLiteral("CEK TRANSFER")};
        QVERIFY(f.login());
        // The target is left unprinted, so its one line stays unsent; the final SIP=0 count relies
        // on this.
        const qint64 target = checkOn(f, QStringLiteral("3"), {QStringLiteral("102")}, false);
        const qint64 source =
            checkOn(f, QStringLiteral("2"),
                    {QStringLiteral("101"), QStringLiteral("101"), QStringLiteral("301")});
        // The ticket that took the source's lines; money on the source row
        // that a merge must not leave behind.
        f.exec(QStringLiteral("INSERT INTO PRINTJOBSATIR (PRINTJOBID,FISCOUNTER,SATIRCOUNTER,ADET,"
                              "TUR) SELECT 77,FISCOUNTER,COUNTER,ADET,0 FROM ADSSATIR WHERE "
                              "FISCOUNTER=?"),
               {source});
        // Nonzero amounts on the source let the referenced row show that a merge zeroes them.
        f.exec(QStringLiteral("UPDATE ADISYON SET SERVISTUTAR=3,ONAKIT=5,OACIK=7 WHERE "
                              "FISCOUNTER=?"),
               {source});
        // A FOLYOISL row pointing at the source keeps that check row from being deleted.
        if (referenced)
            f.exec(QStringLiteral("INSERT INTO FOLYOISL (ADISYON,BORC) VALUES (?,0)"), {source});
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        TransferDesk& desk = f.terminal->transfer();
        QVERIFY(desk.Start());
        QVERIFY(desk.ChooseTable(QStringLiteral("3")));
        // The answers go to the occupied question (choosing merge), the confirmation and the
        // merged message, in that order.
        for (const char* a : {"Var Olanla Birleştir", "ok", "ok"})
            f.ui().queueAnswer(QString::fromUtf8(a));
        QCOMPARE(desk.Confirm(), TransferDesk::Result::Merged);
        // The last message is the target's number followed by mergedSuffix.
        QCOMPARE(f.questions(),
                 (QStringList{TransferDesk::occupiedText(),
                              QStringLiteral("Yapılacak Değişiklikleri Onaylayınız\r3 Nolu Masayla "
                                             "Birles"),
                              QString::number(target) + TransferDesk::mergedSuffix()}));
        // Every line is on the target, unprinted, its kitchen state kept.
        QCOMPARE(f.lineRows(target),
                 (QStringList{QStringLiteral("2 1 30.00"), QStringLiteral("1 2 10.00"),
                              QStringLiteral("5 1 50.00")}));
        // Across all lines, the two rows that were sent stay sent after the merge.
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE SIP=1")), 2);
        // The ticket rows made for the source's lines now point at the target, one per source line
        // row.
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM PRINTJOBSATIR WHERE FISCOUNTER=?"),
                       {target}),
                 2);
        // TOPLAM on the target is recomputed over all lines it now holds.
        QCOMPARE(money(f.checkValue(target, QStringLiteral("TOPLAM"))), QStringLiteral("100.00"));
        QCOMPARE(f.bill().fisCounter(), target);
        // The emptied source is deleted unless the folio row references it; a kept row has every
        // listed amount at 0.
        QCOMPARE(
            count(f, QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER=?"), {source}),
            referenced ? 1 : 0);
        if (referenced) {
            QCOMPARE(count(f,
                           QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER=? AND "
                                          "TOPLAM=0 AND STOPLAM=0 AND SERVISTUTAR=0 AND "
                                          "ONAKIT=0 AND OACIK=0"),
                           {source}),
                     1);
        }
        // Nothing goes to the kitchen twice: only the target's own unsent
        // line is new to a ticket.
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE SIP=0")), 1);
    }

    void tableTakenWhileTheWaiterConfirms()
    {
        TerminalFixture f;
        f.allowed = {QStringLiteral("CEK TRANSFER")};
        QVERIFY(f.login());
        // The other check starts on table 10, and the event sink moves it onto table 3 during the
        // transfer.
        const qint64 other = checkOn(f, QStringLiteral("10"), {QStringLiteral("102")});
        const qint64 fis = checkOn(f, QStringLiteral("2"), {QStringLiteral("101")});
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        // Another terminal puts its check on table 3 while this waiter reads
        // the confirmation.
        bool moved = false;
        // The sink fires only on the first question that starts with confirmText. The moved flag
        // keeps it from running again at the second confirmation.
        f.ui().setEventSink([&](const ScriptedInteraction::Event& e) {
            if (moved || !e.text.startsWith(TransferDesk::confirmText()))
                return;
            moved = true;
            f.exec(QStringLiteral("UPDATE ADISYON SET MASANO='3' WHERE FISCOUNTER=?"), {other});
        });
        TransferDesk& desk = f.terminal->transfer();
        QVERIFY(desk.Start());
        QVERIFY(desk.ChooseTable(QStringLiteral("3")));
        // The answers are consumed in order: the first confirmation, "Ek Adisyon Aç" at the
        // occupied question found after it, the second confirmation, and the moved message.
        for (const char* a : {"ok", "Ek Adisyon Aç", "ok", "ok"})
            f.ui().queueAnswer(QString::fromUtf8(a));
        QCOMPARE(desk.Confirm(), TransferDesk::Result::Moved);
        // Clearing the sink stops the lambda, which captures the fixture and local flag by
        // reference, from running on any later event.
        f.ui().setEventSink({});
        QCOMPARE(f.questions(),
                 (QStringList{QStringLiteral("Yapılacak Değişiklikleri Onaylayınız\r/Masa:3"),
                              TransferDesk::occupiedText(),
                              QStringLiteral("Yapılacak Değişiklikleri Onaylayınız\r/Masa:3/1"),
                              TransferDesk::movedText()}));
        // The check goes to the extra table 3/1, and the other check keeps table 3, so nothing was
        // merged.
        QCOMPARE(f.checkValue(fis, QStringLiteral("MASANO")).toString(), QStringLiteral("3/1"));
        QCOMPARE(f.checkValue(other, QStringLiteral("MASANO")).toString(), QStringLiteral("3"));
        QCOMPARE(f.lineRows(fis), QStringList{QStringLiteral("1 1 10.00")});
    }

    void cancelledConfirmationChangesNothing()
    {
        TerminalFixture f;
        f.allowed = {QStringLiteral("CEK TRANSFER")};
        QVERIFY(f.login());
        checkOn(f, QStringLiteral("3"), {QStringLiteral("102")});
        checkOn(f, QStringLiteral("2"), {QStringLiteral("101")});
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        const QString before = snapshot(f);
        TransferDesk& desk = f.terminal->transfer();
        QVERIFY(desk.Start());
        QVERIFY(desk.ChooseTable(QStringLiteral("3")));
        // Merge is chosen at the occupied question, then the confirmation is cancelled; neither
        // the database nor the bill's current table changes.
        f.ui().queueAnswer(QStringLiteral("Var Olanla Birleştir"));
        f.ui().queueAnswer(QStringLiteral("Vazgeç"));
        QCOMPARE(desk.Confirm(), TransferDesk::Result::Cancelled);
        QCOMPARE(snapshot(f), before);
        QCOMPARE(f.bill().check().tableNo(), QStringLiteral("2"));
    }

    // --- covers, waiter and the combined change -----------------------------------
    void coversAndWaiterChanges()
    {
        TerminalFixture f;
        QVERIFY(f.login());
        checkOn(f, QStringLiteral("1"), {QStringLiteral("101")});
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        CheckChanges& changes = f.terminal->checkChanges();
        // "0" and the non-numeric "iki" are refused without any question, each adding one red
        // notice.
        QVERIFY(!changes.ChangeCovers(QStringLiteral("0")));
        QVERIFY(!changes.ChangeCovers(QStringLiteral("iki")));
        // A cancelled question returns false, leaves KISI at 1 and, per the notices below, adds no
        // notice.
        f.ui().queueAnswer(QStringLiteral("Vazgeç"));
        QVERIFY(!changes.ChangeCovers(QStringLiteral("4")));
        QCOMPARE(f.bill().check().value(QStringLiteral("KISI")).toInt(), 1);
        f.ui().queueAnswer(QStringLiteral("ok"));
        // A confirmed change updates both the stored row and the check held in memory.
        QVERIFY(changes.ChangeCovers(QStringLiteral("4")));
        QCOMPARE(f.checkValue(f.bill().fisCounter(), QStringLiteral("KISI")).toInt(), 4);
        QCOMPARE(f.bill().check().value(QStringLiteral("KISI")).toInt(), 4);
        f.ui().queueAnswer(QStringLiteral("ok"));
        // The question and the done notice name the waiter by name, MEHMET, not by the code "08".
        QVERIFY(changes.ChangeWaiter(QStringLiteral("08")));
        QCOMPARE(f.checkValue(f.bill().fisCounter(), QStringLiteral("GARSONKODU")).toString(),
                 QStringLiteral("08"));
        // An unknown waiter code is refused with WaiterChoice's notice and asks no question.
        QVERIFY(!changes.ChangeWaiter(QStringLiteral("0")));
        QCOMPARE(f.questions(),
                 (QStringList{CheckChanges::coversQuestion(QStringLiteral("4")),
                              CheckChanges::coversQuestion(QStringLiteral("4")),
                              CheckChanges::waiterQuestion(QStringLiteral("MEHMET"))}));
        QCOMPARE(f.notices(),
                 (QStringList{
                     QStringLiteral("red: Kişi Sayısını Kontrol Ediniz..."),
                     QStringLiteral("red: Kişi Sayısını Kontrol Ediniz..."),
                     QStringLiteral("red: ") + CheckChanges::coversDone(QStringLiteral("4")),
                     QStringLiteral("red: ") + CheckChanges::waiterDone(QStringLiteral("MEHMET")),
                     QStringLiteral("red: ") + WaiterChoice::unknownText()}));
        // This pins the exact text: the number follows the label directly and "\r" starts the
        // second line.
        QCOMPARE(QStringLiteral("Kişi Sayısı4\r Olarak Değiştirilecektir; Onaylayınız"),
                 CheckChanges::coversQuestion(QStringLiteral("4")));
    }

    void combinedChangeOntoAnOccupiedTable_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("confirmed") << "ok";
        QTest::newRow("cancelled") << "Vazgeç";
    }
    void combinedChangeOntoAnOccupiedTable()
    {
        QFETCH(QString, answer);
        TerminalFixture f;
        // The right and the print-on-change config are both set before login.
        f.allowed = {QStringLiteral("KISI-GARSON-MASA DEGISTIR")};
        f.setConfig(QStringLiteral("Aksiyon"),
                    QStringLiteral("Adisyonda MasaKisiGarson Değiştirince Çıktı Ver"),
                    QStringLiteral("0"));
        QVERIFY(f.login());
        checkOn(f, QStringLiteral("2"), {QStringLiteral("101")});
        const qint64 fis = checkOn(f, QStringLiteral("1"), {QStringLiteral("301")});
        f.exec(QStringLiteral("UPDATE MASALAR SET STATU=1 WHERE MASANO='1'"));
        f.exec(QStringLiteral("UPDATE MASALAR SET STATU=4 WHERE DEPART='01' AND MASANO='2'"));
        // The preset table is set so the test can show it is cleared on success and kept on
        // cancel.
        f.state.presetTableNo = QStringLiteral("1");
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        const QString before = snapshot(f);
        CheckChanges& changes = f.terminal->checkChanges();
        QVERIFY(changes.Start());
        // startFields is filled from the current check, so only the table and covers are edited.
        CheckChanges::Fields fields = changes.startFields();
        QCOMPARE(fields.tableNo, QStringLiteral("1"));
        fields.tableNo = QStringLiteral("2");
        fields.covers = QStringLiteral("3");
        f.ui().queueAnswer(answer);
        const CheckChanges::Result r = changes.Apply(fields);
        // Only the occupied question is asked; there is no separate confirmation, so one queued
        // answer decides the result.
        QCOMPARE(f.questions(), QStringList{CheckChanges::occupiedQuestion()});
        if (answer == u"Vazgeç") {
            QCOMPARE(r, CheckChanges::Result::Cancelled);
            QCOMPARE(f.notices(), QStringList{QStringLiteral("maroon: İşlem İptal Edildi...")});
            QCOMPARE(snapshot(f), before);
            QCOMPARE(f.bill().check().tableNo(), QStringLiteral("1"));
            QCOMPARE(f.bill().check().value(QStringLiteral("KISI")).toInt(), 1);
            QCOMPARE(f.state.presetTableNo, QStringLiteral("1"));
            return;
        }
        QCOMPARE(r, CheckChanges::Result::Changed);
        // The notice lists only what changed. Table 2 holds a check, so the moved check goes to
        // the extra table 2/1.
        QCOMPARE(f.notices(), QStringList{QStringLiteral("maroon: Kişi:3/Masa:2/1")});
        QCOMPARE(f.checkValue(fis, QStringLiteral("MASANO")).toString(), QStringLiteral("2/1"));
        QCOMPARE(f.bill().check().tableNo(), QStringLiteral("2/1"));
        // The old table's STATU returns to 0, while table 2 moves from 4 to 1.
        QCOMPARE(count(f, QStringLiteral("SELECT STATU FROM MASALAR WHERE DEPART='01' AND "
                                         "MASANO='1'")),
                 0);
        QCOMPARE(count(f, QStringLiteral("SELECT STATU FROM MASALAR WHERE DEPART='01' AND "
                                         "MASANO='2'")),
                 1);
        QCOMPARE(count(f, QStringLiteral("SELECT STATU FROM MASALAR WHERE DEPART='02'")), 1);
        QVERIFY(f.state.presetTableNo.isEmpty());
    }

    void combinedChangeOfCoversAlone()
    {
        TerminalFixture f;
        f.allowed = {QStringLiteral("KISI-GARSON-MASA DEGISTIR")};
        f.setConfig(QStringLiteral("Aksiyon"),
                    QStringLiteral("Adisyonda MasaKisiGarson Değiştirince Çıktı Ver"),
                    QStringLiteral("0"));
        QVERIFY(f.login());
        checkOn(f, QStringLiteral("1"), {QStringLiteral("301")});
        // Every table starts at STATU 4, so any state touched by the change would show below.
        f.exec(QStringLiteral("UPDATE MASALAR SET STATU=4"));
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        CheckChanges& changes = f.terminal->checkChanges();
        QVERIFY(changes.Start());
        // Empty fields give Incomplete with a maroon notice and leave the dialog open for another
        // Apply.
        QCOMPARE(changes.Apply({}), CheckChanges::Result::Incomplete);
        QVERIFY(changes.isOpen());
        CheckChanges::Fields fields = changes.startFields();
        fields.covers = QStringLiteral("4");
        QCOMPARE(changes.Apply(fields), CheckChanges::Result::Changed);
        // A covers-only change names just the covers in its notice.
        QCOMPARE(f.notices(), (QStringList{QStringLiteral("maroon: Garson,Masa ve Kişi "
                                                          "Belirlemediniz ..."),
                                           QStringLiteral("maroon: Kişi:4")}));
        // With the table unchanged, no table state is rewritten.
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM MASALAR WHERE STATU<>4")), 0);
    }
};

// QTEST_GUILESS_MAIN runs every private slot under a QCoreApplication, once per row for slots with
// a _data slot.
QTEST_GUILESS_MAIN(TestTransferDesk)
#include "tst_transferdesk.moc"
