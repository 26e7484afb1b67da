// kavro-test: db
// The current check: opening and creating, the defaults of checks and
// lines, the printed-line guard, merging equal lines, closing, and two
// terminals on one table.
#include "bill/extrachecknumber.h"
#include "billfixture.h"
#include "data/dberror.h"
#include "data/transaction.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Every line of a check as text, to compare a check before and after.
QStringList snapshot(BillFixture& f, qint64 fis)
{
    QStringList out;
    // Rows are ordered by COUNTER and joined with '|'. A change, addition or removal of any line,
    // including comment lines, yields a different list.
    f.db().forEachRow(QStringLiteral("SELECT COUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,YAZ,SIP "
                                     "FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY COUNTER"),
                      {fis}, [&out](const QVariantList& row) {
                          QStringList cells;
                          for (const QVariant& v : row)
                              cells << v.toString();
                          out << cells.join(QLatin1Char('|'));
                      });
    return out;
}

// Both switches are needed for a merge: merging on, and print-and-leave off, which is on by
// default (see mergeNeedsItsSwitches).
void mergeOn(BillFixture& f)
{
    f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Aynı Ürünleri Tek Satırda Birlestir"),
                QStringLiteral("1"));
    f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Adisyonu Yazdırıp Masaya Bırak"),
                QStringLiteral("0"));
}

} // namespace

// Each slot builds its own BillFixture. Counts such as the first FISCOUNTER being 1, or ADISYON
// holding one row, assume that the fixture starts with empty tables.
class TestCheckModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newCheckAndLineDefaults()
    {
        BillFixture f;
        f.product(1, QStringLiteral("MERCİMEK ÇORBASI UZUN ADLI BİR ÜRÜN"), 12.5, {},
                  QStringLiteral("YI"));
        // These values are set after the fixture is built but before CreateCheck, and they appear
        // on the new check as INDORAN, SERVISORAN and MODANO.
        f.state.standardDiscountRate = 5;
        f.state.standardServiceRate = 10;
        f.state.defaultRoom = QStringLiteral("T1234");
        QVERIFY(f.bill->CreateCheck(QStringLiteral("12")));
        const QVariantMap c = f.bill->checkMap();
        QCOMPARE(c.value(QStringLiteral("FISCOUNTER")).toLongLong(), 1); // counter "ADISYON"
        QCOMPARE(c.value(QStringLiteral("DEPKODU")).toString(), QStringLiteral("01"));
        QCOMPARE(c.value(QStringLiteral("MASANO")).toString(), QStringLiteral("12"));
        // TARIH comes from the program date, while ASAATI comes from the fixture clock, 18:00.
        QCOMPARE(c.value(QStringLiteral("TARIH")).toString(),
                 f.sys().programDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(c.value(QStringLiteral("ASAATI")).toString(),
                 QStringLiteral("2024-05-15 18:00:00"));
        // KSAATI and FISNO stay null until the check is closed.
        QVERIFY(c.value(QStringLiteral("KSAATI")).isNull());
        QCOMPARE(c.value(QStringLiteral("GARSONKODU")).toString(), QStringLiteral("07"));
        QCOMPARE(c.value(QStringLiteral("KASIYER")).toString(), QStringLiteral("KASA"));
        QCOMPARE(c.value(QStringLiteral("YETKILIKODU")).toString(), QStringLiteral("KASA"));
        QCOMPARE(c.value(QStringLiteral("TUR")).toString(), QStringLiteral("SATIS"));
        QCOMPARE(c.value(QStringLiteral("FKISINO")).toString(), QStringLiteral("1"));
        QCOMPARE(c.value(QStringLiteral("KISI")).toInt(), 1);
        QCOMPARE(c.value(QStringLiteral("DIRTY")).toInt(), 0);
        QCOMPARE(c.value(QStringLiteral("FISLI")).toInt(), 1);
        QCOMPARE(c.value(QStringLiteral("MODANO")).toString(), QStringLiteral("T1234"));
        QCOMPARE(c.value(QStringLiteral("INDORAN")).toDouble(), 5.0);
        QCOMPARE(c.value(QStringLiteral("SERVISORAN")).toDouble(), 10.0);
        QCOMPARE(c.value(QStringLiteral("TOPLAM")).toDouble(), 0.0);
        QVERIFY(c.value(QStringLiteral("FISNO")).isNull());
        QCOMPARE(c.value(QStringLiteral("DEPADI")).toString(), QStringLiteral("RESTORAN"));
        QCOMPARE(c.value(QStringLiteral("GADI")).toString(), QStringLiteral("AYŞE"));
        QCOMPARE(c.value(QStringLiteral("KASADI")).toString(), QStringLiteral("KASİYER"));

        // AddProductLine returns an optional index into lineMaps, which is empty on refusal.
        const auto i = f.bill->AddProductLine(1);
        QVERIFY(i);
        const QVariantMap l = f.bill->lineMaps().at(*i);
        QCOMPARE(l.value(QStringLiteral("ADET")).toDouble(), 1.0);
        QCOMPARE(l.value(QStringLiteral("BIRIMFIYAT")).toDouble(), 12.5);
        QCOMPARE(l.value(QStringLiteral("TUTAR")).toDouble(), 12.5);
        QCOMPARE(l.value(QStringLiteral("GARSONKODU")).toString(), QStringLiteral("07"));
        QCOMPARE(l.value(QStringLiteral("YAZ")).toInt(), 0);
        QCOMPARE(l.value(QStringLiteral("SIP")).toInt(), 0);
        QCOMPARE(l.value(QStringLiteral("H")).toInt(), 0);
        QCOMPARE(l.value(QStringLiteral("INDORAN")).toDouble(), 0.0);
        QCOMPARE(l.value(QStringLiteral("IORAN")).toString(), QStringLiteral("% 0"));
        QCOMPARE(l.value(QStringLiteral("GGRUP")).toString(), QStringLiteral("YI"));
        QCOMPARE(l.value(QStringLiteral("URUNADI")).toString(),
                 QStringLiteral("MERCİMEK ÇORBASI UZUN ADL")); // 25 characters
        QCOMPARE(l.value(QStringLiteral("GRUBU")).toString(), QStringLiteral("10"));
        // What the module holds is what was stored.
        f.bill->ReloadLines();
        QCOMPARE(f.bill->lineMaps().at(*i), l);
    }

    void openingByTableAndClosedChecks()
    {
        BillFixture f;
        f.product(1, QStringLiteral("ÇAY"), 5);
        // OpenCheck never creates: table 12 has no check yet.
        QVERIFY(!f.bill->OpenCheck(QStringLiteral("12")));
        QVERIFY(!f.bill->hasCheck());
        QVERIFY(f.bill->OpenOrCreateCheck(QStringLiteral("12")));
        const qint64 first = f.bill->fisCounter();
        // Stock id -1 marks a comment line. It is printed and sent, with the note "Acele".
        f.rawLine(first, -1, 1, 0, 0, 1, 1, QStringLiteral("Acele"));
        QVERIFY(f.bill->AddProductLine(1));
        f.bill->ReleaseCheck();
        QVERIFY(f.bill->OpenCheck(QStringLiteral("12")));
        QCOMPARE(f.bill->fisCounter(), first);
        QCOMPARE(f.bill->lineCount(), 1); // the comment line is kept, not shown
        QCOMPARE(f.lineRows(first), 2);
        // Another department's table 12 is another table.
        f.state.departmentCode = QStringLiteral("02");
        QVERIFY(!f.bill->OpenCheck(QStringLiteral("12")));
        f.state.departmentCode = QStringLiteral("01");

        QVERIFY(f.bill->OpenCheck(QStringLiteral("12")));
        QVERIFY(f.bill->CloseCheck());
        // Closing prefixes MASANO with Z, so neither 12 nor Z12 opens it by table afterwards.
        QCOMPARE(f.checkValue(first, QStringLiteral("MASANO")).toString(), QStringLiteral("Z12"));
        QVERIFY(!f.bill->OpenCheck(QStringLiteral("12")));
        QVERIFY(!f.bill->OpenCheck(QStringLiteral("Z12")));
        // Table 12 is free again, so a new check with a new counter is created.
        QVERIFY(f.bill->OpenOrCreateCheck(QStringLiteral("12")));
        QVERIFY(f.bill->fisCounter() != first);
        // By number any check opens, closed ones too.
        QVERIFY(f.bill->OpenCheck(QString(), first));
        QVERIFY(f.bill->isClosed());
    }

    // taken is read per department and per base table. A closed check's Z prefix means its suffix
    // no longer counts.
    void extraCheckNumbersSkipTakenOnes()
    {
        BillFixture f;
        const QString dept = QStringLiteral("01");
        for (const char* table : {"12", "12/1", "12/3", "123/2", "1%/1"})
            QVERIFY(f.bill->CreateCheck(QString::fromLatin1(table)));
        // A paid "/2" frees its number again.
        QVERIFY(f.bill->CreateCheck(QStringLiteral("12/2")));
        QVERIFY(f.bill->CloseCheck());
        // 12/1 and 12/3 are taken and 12/2 was paid, so 12/2 is the lowest free number.
        QCOMPARE(ExtraCheckNumber::next(f.db(), dept, QStringLiteral("12")),
                 QStringLiteral("12/2"));
        // The base of 12/1 is 12. With 3 passed, the expected answer steps past the taken 12/3 to
        // 12/4.
        QCOMPARE(ExtraCheckNumber::next(f.db(), dept, QStringLiteral("12/1"), 3),
                 QStringLiteral("12/4"));
        // If % acted as a pattern wildcard, 12/1, 12/3 and 123/2 would also match. Only 1%/1 may
        // count, which gives 1%/2.
        QCOMPARE(ExtraCheckNumber::next(f.db(), dept, QStringLiteral("1%")),
                 QStringLiteral("1%/2"));
        QCOMPARE(ExtraCheckNumber::next(f.db(), QStringLiteral("02"), QStringLiteral("12")),
                 QStringLiteral("12/1"));
        QCOMPARE(ExtraCheckNumber::baseTable(QStringLiteral("12/3")), QStringLiteral("12"));
        QCOMPARE(ExtraCheckNumber::baseTable(QStringLiteral("12")), QStringLiteral("12"));
    }

    void tableNumbersThatDoNotFitAreRefused()
    {
        BillFixture f;
        // 19 characters is the limit. Closing adds Z, and the resulting 20-character MASANO must
        // still be stored.
        const QString longest(19, QLatin1Char('9'));
        QVERIFY(f.bill->CreateCheck(longest));
        QVERIFY(f.bill->CloseCheck());
        QCOMPARE(f.checkValue(f.bill->fisCounter(), QStringLiteral("MASANO")).toString(),
                 QStringLiteral("Z") + longest);
        // A 20-character table is refused before any insert: one red notice, and the single
        // earlier check stays the only row.
        QVERIFY(!f.bill->CreateCheck(QString(20, QLatin1Char('9'))));
        QCOMPARE(f.notices(),
                 QStringList{QStringLiteral("red: Masa No En Fazla 19 Karakter Olabilir.")});
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(), 1);
    }

    // The receipt number is drawn from SAYACLAR row ADISYONFISNO01 only on a real close. A
    // repeated or stale close must not draw another.
    void closeTwiceUsesOneReceiptNumber()
    {
        BillFixture f;
        // The cashier is changed after construction, and the close writes K2 into both KASIYER and
        // YETKILIKODU.
        f.state.cashierCode = QStringLiteral("K2");
        QVERIFY(f.bill->CreateCheck(QStringLiteral("8")));
        const qint64 fis = f.bill->fisCounter();
        // The clock is moved one hour, so KSAATI reads 19:00 while ASAATI stayed at 18:00.
        f.clock = f.clock.addSecs(3600);
        QVERIFY(f.bill->CloseCheck());
        QCOMPARE(f.checkValue(fis, QStringLiteral("FISNO")).toLongLong(), 1);
        QCOMPARE(f.bill->check().value(QStringLiteral("FISNO")).toLongLong(), 1);
        QCOMPARE(f.checkValue(fis, QStringLiteral("KASIYER")).toString(), QStringLiteral("K2"));
        QCOMPARE(f.checkValue(fis, QStringLiteral("YETKILIKODU")).toString(), QStringLiteral("K2"));
        QCOMPARE(f.bill->checkMap().value(QStringLiteral("KSAATI")).toString(),
                 QStringLiteral("2024-05-15 19:00:00"));
        // A check that is already closed is not closed again.
        QVERIFY(!f.bill->CloseCheck());

        // A second terminal that still holds the check as open changes nothing.
        ScriptedInteraction ui2;
        auto other = f.system.another(ui2, QStringLiteral("KASA2"));
        TFDM second(*other, f.state);
        // The check is reopened in the database so the second terminal can load it as open, then
        // closed behind its back before its own CloseCheck.
        f.db().execute(QStringLiteral("UPDATE ADISYON SET MASANO='8' WHERE FISCOUNTER=?"), {fis});
        QVERIFY(second.OpenCheck(QStringLiteral("8")));
        f.db().execute(QStringLiteral("UPDATE ADISYON SET MASANO='Z8' WHERE FISCOUNTER=?"), {fis});
        // The stale close fails, yet it leaves the module knowing the check is closed, and both
        // MASANO and FISNO keep the first close's values.
        QVERIFY(!second.CloseCheck());
        QVERIFY(second.isClosed());
        QCOMPARE(f.checkValue(fis, QStringLiteral("MASANO")).toString(), QStringLiteral("Z8"));
        QCOMPARE(f.checkValue(fis, QStringLiteral("FISNO")).toLongLong(), 1);
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE "
                                            "TABLENAME='ADISYONFISNO01'"))
                     .toLongLong(),
                 2); // the next number is still 2
    }

    void printedLinesAreFrozen()
    {
        BillFixture f;
        f.product(1, QStringLiteral("ÇAY"), 5);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const qint64 fis = f.bill->fisCounter();
        // Quantity 2 at 5, printed and sent, as another terminal would have written it.
        // ReloadLines picks it up as index 0.
        f.rawLine(fis, 1, 2, 5, 0, 1, 1);
        f.bill->ReloadLines();
        TFDM::LineEdit free;
        // A default Decimal as the unit price is stored as 0.00, as checked after the bypass.
        free.unitPrice = Decimal();
        free.note = QStringLiteral("IKRAM");
        QVERIFY(!f.bill->EditLine(0, free));
        QCOMPARE(f.notices(),
                 QStringList{QStringLiteral("red: Yazılmış Adisyonda Satır Değiştirilemez.")});
        QCOMPARE(money(f.db().scalar(QStringLiteral("SELECT BIRIMFIYAT FROM ADSSATIR"))),
                 QStringLiteral("5.00"));
        // The complimentary operation lifts the guard for its edit.
        f.state.complimentaryBypass = true;
        QVERIFY(f.bill->EditLine(0, free));
        f.state.complimentaryBypass = false;
        QCOMPARE(money(f.db().scalar(QStringLiteral("SELECT BIRIMFIYAT FROM ADSSATIR"))),
                 QStringLiteral("0.00"));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT ACIKLAMA FROM ADSSATIR")).toString(),
                 QStringLiteral("IKRAM"));
        // Notes longer than the column are cut, not refused by the database.
        const auto open = f.bill->AddProductLine(1);
        TFDM::LineEdit note;
        // The note is 300 characters plus trailing text. The edit succeeds, and the stored note is
        // cut to 100 characters.
        note.note = QString(300, QLatin1Char('x')) + QStringLiteral("'; DROP TABLE ADSSATIR; --");
        QVERIFY(f.bill->EditLine(*open, note));
        QCOMPARE(f.bill->lines()[*open].note.size(), 100);
    }

    void quantitiesGrowOnlyOnOpenLines()
    {
        BillFixture f;
        f.product(1, QStringLiteral("ÇAY"), 5);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const auto i = f.bill->AddProductLine(1);
        // findOpenLine gives the index of a line of that product that can still take quantity, or
        // -1 when there is none.
        QCOMPARE(f.bill->findOpenLine(1), *i);
        QVERIFY(f.bill->AddToQuantity(*i, dec("1")));
        QCOMPARE(f.bill->lines()[*i].quantity.toShortString(), QStringLiteral("2"));
        // Another terminal sends the line to the kitchen: it is closed to more.
        f.db().execute(QStringLiteral("UPDATE ADSSATIR SET SIP=1"));
        // The refusal rereads the line: ADET stays 2, the held line now shows sent, and no notice
        // is shown.
        QVERIFY(!f.bill->AddToQuantity(*i, dec("1")));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT ADET FROM ADSSATIR")).toDouble(), 2.0);
        QVERIFY(f.bill->lines()[*i].sent);
        QCOMPARE(f.bill->findOpenLine(1), -1);
        QVERIFY(f.notices().isEmpty());
    }

    void linesOfAClosedCheckDoNotChange()
    {
        BillFixture f;
        f.product(1, QStringLiteral("ÇAY"), 5);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const qint64 fis = f.bill->fisCounter();
        QVERIFY(f.bill->AddProductLine(1));
        // Paid at another terminal a moment ago.
        f.db().execute(QStringLiteral("UPDATE ADISYON SET MASANO='Z1' WHERE FISCOUNTER=?"), {fis});
        // The add finds the check closed, writes no line, drops the check and shows a red notice.
        QVERIFY(!f.bill->AddProductLine(1));
        QVERIFY(!f.bill->hasCheck());
        QCOMPARE(f.lineRows(fis), 1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR")).toInt(), 1);
        QCOMPARE(f.notices(),
                 QStringList{QStringLiteral("red: Kapanmış Çekte Değişiklik Yapılamaz.")});
        // Known closed: refused before any statement.
        QVERIFY(f.bill->OpenCheck(QString(), fis));
        QVERIFY(!f.bill->DeleteLine(0));
        QCOMPARE(f.lineRows(fis), 1);
        QVERIFY(!f.bill->hasCheck());
    }

    void deletingALineAndTheTotals()
    {
        BillFixture f;
        f.product(1, QStringLiteral("ÇAY"), 5);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const qint64 fis = f.bill->fisCounter();
        for (int n = 0; n < 3; ++n)
            QVERIFY(f.bill->AddProductLine(1, dec("1"), n)); // markers keep them apart
        f.bill->RecalcTotals();
        // The recalculate-after-each-line rule is still off, so TOPLAM keeps the 15 written by
        // RecalcTotals.
        QVERIFY(f.bill->DeleteLine(0)); // the rule is off: totals wait
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("TOPLAM"))), QStringLiteral("15.00"));
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Her Satırdan Sonra Toplamı Hesapla"),
                    QStringLiteral("1"));
        // With the rule on but a dispatch running, recalculation is held back, so TOPLAM still
        // reads 15.
        f.bill->setDispatchRunning(true);
        QVERIFY(f.bill->DeleteLine(0));
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("TOPLAM"))), QStringLiteral("15.00"));
        f.bill->setDispatchRunning(false);
        QVERIFY(f.bill->AddProductLine(1, dec("1"), 7));
        QVERIFY(f.bill->DeleteLine(1));
        // One line was left after two deletes, one was added, and one was deleted, so 5 remains
        // and is totalled at once now that the rule applies.
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("TOPLAM"))), QStringLiteral("5.00"));
        QCOMPARE(f.lineRows(fis), 1);
        QCOMPARE(f.bill->lineCount(), 1);
    }

    void mergeFoldsEqualLines()
    {
        BillFixture f;
        mergeOn(f);
        f.product(1, QStringLiteral("ÇAY"), 5);
        f.product(2, QStringLiteral("KAHVE"), 8);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const qint64 fis = f.bill->fisCounter();
        // Product 1: 2 at 5, 1 at 5 printed with the note şekersiz, and 1 at 6. Product 2: one at
        // discount 0.1 and one unsent. Then two comment lines.
        f.rawLine(fis, 1, 2, 5, 0, 0, 1);
        f.rawLine(fis, 1, 1, 5, 0, 1, 1, QStringLiteral("şekersiz"));
        f.rawLine(fis, 1, 1, 6, 0, 0, 1);   // another price
        f.rawLine(fis, 2, 1, 8, 0.1, 0, 1); // another discount
        f.rawLine(fis, 2, 1, 8, 0, 0, 0);
        f.rawLine(fis, -1, 1, 0, 0, 0, 0, QStringLiteral("not 1"));
        f.rawLine(fis, -1, 1, 0, 0, 0, 0, QStringLiteral("not 2"));
        QVERIFY(f.bill->OpenCheck(QString(), fis));
        f.bill->RecalcTotals();
        const QString before = money(f.checkValue(fis, QStringLiteral("TOPLAM")));

        QVERIFY(f.bill->MergeEqualLines());
        QStringList lines;
        for (const CheckLine& l : f.bill->lines())
            lines << QStringLiteral("%1 %2×%3 %4 [%5] %6%7")
                         .arg(l.stokId)
                         .arg(l.quantity.toShortString(), l.unitPrice.toShortString(),
                              l.discountLabel(), l.note)
                         .arg(l.printed ? 1 : 0)
                         .arg(l.sent ? 1 : 0);
        lines.sort();
        // The fold key is product, unit price and discount. The two lines at 5 fold into 3 and
        // keep the non-empty note. The discount 0.1 shows as % 10 and stays apart. Every resulting
        // product line is printed and sent.
        QCOMPARE(lines, (QStringList{QStringLiteral("1 1×6 % 0 [] 11"),
                                     QStringLiteral("1 3×5 % 0 [şekersiz] 11"),
                                     QStringLiteral("2 1×8 % 0 [] 11"),
                                     QStringLiteral("2 1×8 % 10 [] 11")}));
        // Comment lines keep their own texts.
        QCOMPARE(
            f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE STOKID=-1")).toInt(),
            2);
        f.bill->RecalcTotals();
        // Folding moves quantity between rows without changing the total.
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("TOPLAM"))), before);
    }

    void mergeNeedsItsSwitches()
    {
        BillFixture f;
        f.product(1, QStringLiteral("ÇAY"), 5);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const qint64 fis = f.bill->fisCounter();
        f.rawLine(fis, 1, 1, 5);
        f.rawLine(fis, 1, 1, 5);
        f.bill->ReloadLines();
        // Print-and-leave is on by default: lines stay as they are.
        QVERIFY(!f.bill->MergeEqualLines());
        QCOMPARE(f.lineRows(fis), 2);
        mergeOn(f);
        // Print-and-leave is now off but merging is off too, and that alone also blocks the merge.
        f.setConfig(QStringLiteral("Adisyon"),
                    QStringLiteral("Aynı Ürünleri Tek Satırda Birlestir"), QStringLiteral("0"));
        QVERIFY(!f.bill->MergeEqualLines());
        QCOMPARE(f.lineRows(fis), 2);
    }

    void failedMergeLeavesTheCheckAsItWas()
    {
        BillFixture f;
        mergeOn(f);
        f.product(1, QStringLiteral("ÇAY"), 5);
        f.product(2, QStringLiteral("KAHVE"), 8);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const qint64 fis = f.bill->fisCounter();
        for (qint64 id : {1, 1, 2, 2})
            f.rawLine(fis, id, 1, id == 1 ? 5 : 8, 0, 0, 1);
        QVERIFY(f.bill->OpenCheck(QString(), fis));
        const QStringList before = snapshot(f, fis);
        // The insert of the second merged line fails, after the first went in.
        if (TestSystem::onPostgres()) {
            f.db().execute(QStringLiteral(
                "CREATE FUNCTION bozuk_satir() RETURNS trigger AS $$ BEGIN "
                "IF NEW.yaz = 1 AND NEW.stokid = 2 THEN RAISE EXCEPTION 'bozuk satir'; END IF; "
                "RETURN NEW; END $$ LANGUAGE plpgsql"));
            f.db().execute(QStringLiteral("CREATE TRIGGER bozuk BEFORE INSERT ON ADSSATIR FOR EACH "
                                          "ROW EXECUTE FUNCTION bozuk_satir()"));
        } else {
            f.db().execute(QStringLiteral("CREATE TRIGGER bozuk BEFORE INSERT ON ADSSATIR WHEN "
                                          "NEW.YAZ = 1 AND NEW.STOKID = 2 "
                                          "BEGIN SELECT RAISE(ABORT, 'bozuk satir'); END"));
        }
        QVERIFY(!f.bill->MergeEqualLines());
        // The partial insert is rolled back: rows, held lines and the count of 4 are unchanged,
        // and the database error text is shown.
        QCOMPARE(snapshot(f, fis), before);
        QCOMPARE(f.bill->lineCount(), 4);
        QVERIFY(
            f.ui().shownTexts().join(QLatin1Char('\n')).contains(QStringLiteral("bozuk satir")));
        // The connection goes on working.
        f.db().execute(QStringLiteral("DROP TRIGGER bozuk") +
                       (TestSystem::onPostgres() ? QStringLiteral(" ON ADSSATIR") : QString()));
        QVERIFY(f.bill->MergeEqualLines());
        QCOMPARE(f.lineRows(fis), 2);
    }

    void mergeLeavesUnsentLinesApartWhereOrdersAreSent()
    {
        // Folded into a sent line, a line no ticket took would never reach
        // the kitchen: it waits, as it is, for the next dispatch.
        BillFixture f;
        mergeOn(f);
        // Order output is on, so lines with SIP 0 still wait for a kitchen ticket.
        f.setConfig(QStringLiteral("Siparis"), QStringLiteral("Siparis Cıktıları Verilsin"),
                    QStringLiteral("1"));
        f.product(1, QStringLiteral("ÇAY"), 5);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const qint64 fis = f.bill->fisCounter();
        f.rawLine(fis, 1, 1, 5, 0, 0, 1);
        f.rawLine(fis, 1, 2, 5, 0, 0, 1);
        f.rawLine(fis, 1, 1, 5, 0, 0, 0);
        QVERIFY(f.bill->OpenCheck(QString(), fis));
        QVERIFY(f.bill->MergeEqualLines());
        QStringList lines;
        for (const CheckLine& l : f.bill->lines())
            lines << QStringLiteral("%1 %2%3")
                         .arg(l.quantity.toShortString())
                         .arg(l.printed ? 1 : 0)
                         .arg(l.sent ? 1 : 0);
        lines.sort();
        // The two sent lines fold into 3, printed and sent. The unsent line stays apart with
        // quantity 1, unprinted and unsent.
        QCOMPARE(lines, (QStringList{QStringLiteral("1 00"), QStringLiteral("3 11")}));
    }

    void mergeLeavesAnotherTerminalsNewLine()
    {
        BillFixture f;
        mergeOn(f);
        f.product(1, QStringLiteral("ÇAY"), 5);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const qint64 fis = f.bill->fisCounter();
        f.rawLine(fis, 1, 1, 5, 0, 0, 1);
        f.rawLine(fis, 1, 1, 5, 0, 0, 1);
        QVERIFY(f.bill->OpenCheck(QString(), fis));
        // Between our reading and our merge another terminal adds an equal line.
        ScriptedInteraction ui2;
        auto other = f.system.another(ui2, QStringLiteral("KASA2"));
        // This row is inserted through the second connection after OpenCheck read the lines, so
        // the merge has not seen it.
        const qint64 theirs =
            other->DB()
                .query(QStringLiteral(
                           "INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,YAZ,"
                           "SIP,GARSONKODU,H,INDORAN,HHOUR) VALUES (?,1,1,5,0,0,'07',0,0,0) "
                           "RETURNING COUNTER"),
                       {fis})
                .scalar()
                .toLongLong();
        QVERIFY(f.bill->MergeEqualLines());
        // Only the two lines read earlier fold into one, so two rows remain, and theirs is
        // untouched.
        QCOMPARE(f.lineRows(fis), 2);
        const SqlResult row = f.db().query(
            QStringLiteral("SELECT ADET,YAZ,SIP FROM ADSSATIR WHERE COUNTER=?"), {theirs});
        QCOMPARE(row.size(), 1);
        QCOMPARE(row.value(0, 0).toDouble(), 1.0);
        QCOMPARE(row.value(0, 1).toInt(), 0); // still to be printed
        QCOMPARE(row.value(0, 2).toInt(), 0); // and to be sent
        QCOMPARE(f.bill->lineCount(), 2);     // and now shown
    }

    void twoTerminalsOnOneFreeTable()
    {
        BillFixture f;
        ScriptedInteraction ui2;
        auto other = f.system.another(ui2, QStringLiteral("KASA2"));
        TerminalState state2 = f.state;
        state2.waiterCode = QStringLiteral("08");
        TFDM second(*other, state2);
        // Both saw table 5 free; the second taps a moment later.
        QVERIFY(!second.OpenCheck(QStringLiteral("5")));
        QVERIFY(f.bill->OpenOrCreateCheck(QStringLiteral("5")));
        // CreateCheck on a table that now has an open check returns that check, with the same
        // counter and no second row, instead of failing or showing an error.
        QVERIFY(second.CreateCheck(QStringLiteral("5")));
        QCOMPARE(second.fisCounter(), f.bill->fisCounter());
        QCOMPARE(
            f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO='5'")).toInt(),
            1);
        QVERIFY(ui2.events().isEmpty()); // no error shown

        // The same inside a unit of work: the refused insert does not spoil it.
        second.ReleaseCheck();
        {
            // The same join inside an open transaction. The refused insert must leave the
            // transaction usable, so UpdateCheck and commit go through and the first connection
            // reads KISI 3.
            Transaction tx(other->DB());
            QVERIFY(second.CreateCheck(QStringLiteral("5")));
            QCOMPARE(second.fisCounter(), f.bill->fisCounter());
            second.UpdateCheck({{QStringLiteral("KISI"), 3}});
            tx.commit();
        }
        QCOMPARE(f.checkValue(f.bill->fisCounter(), QStringLiteral("KISI")).toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(TestCheckModule)
#include "tst_checkmodule.moc"
