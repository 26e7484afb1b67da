/*
 * Fills the open database with a busy day's data: stock groups, products with department prices,
 * tables, today's closed checks with their lines and print jobs, open checks, and a year of
 * archived checks. Nearly every table is filled by one INSERT ... SELECT over a recursive number
 * series, so the number of statements does not grow with the sizes. Grower tops groups, products
 * and tables up to the requested counts, then adds checks numbered from counters it advances past
 * them. Later steps depend on earlier ones in this run: products need new groups, and checks need
 * new products. All inserts commit together, followed on PostgreSQL by a vacuum and analyze.
 */
#include "support/busyday.h"

#include "data/counters.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"

#include <QElapsedTimer>

namespace kavro::bench {

namespace {

// The numbers 1..? as the row source of an INSERT ... SELECT: the engine
// makes the rows itself instead of receiving them one statement at a time.
const QString kSeries =
    QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I+1 FROM N WHERE I<?) ");

QString text(const QString& expression)
{
    // Casts a number to text so that SUBSTR and || can work on it; e.g. CAST(1000+I AS TEXT) for I
    // = 7 gives "1007".
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expression);
}

// Lines 1..n of a check, as a row source to cross join with the checks.
QString lineNumbers(int n)
{
    // For n = 2 this builds "(SELECT 1 AS K UNION ALL SELECT 2 AS K) K".
    QStringList rows;
    for (int k = 1; k <= n; ++k)
        rows << QStringLiteral("SELECT %1 AS K").arg(k);
    return QLatin1Char('(') + rows.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") K");
}

// The unit price of line K of check F, and the check's total as the sum of
// its lines (so that totals add up without reading the lines back).
QString linePrice(const QString& fis, const QString& k)
{
    // Ranges from 100 to 590 in steps of 10; e.g. F = 1 and K = 1 give (7 + 13) % 50 = 20, so 300.
    // addLines writes the same expression with ADET 1, so a check's total equals the sum of its
    // lines.
    return QStringLiteral("(100+((%1*7+%2*13)%50)*10)").arg(fis, k);
}

QString checkTotal(const QString& fis, int lines)
{
    QStringList parts;
    for (int k = 1; k <= lines; ++k)
        parts << linePrice(fis, QString::number(k));
    return parts.join(QLatin1Char('+'));
}

// A waiter code of the demo ("03" to "07") picked by a number.
QString waiterOf(const QString& number)
{
    // E.g. for the number 7: 7 % 5 = 2, so the text starts at position 5 and gives "05".
    return QStringLiteral("SUBSTR('0304050607',1+2*(%1%5),2)").arg(number);
}

class Grower
{
public:
    Grower(TFSDM& sys, const BusyDay::Sizes& sizes)
        : m_sys(sys)
        , m_db(sys.DB())
        , m_sizes(sizes)
        , m_day(sys.programDate())
    {
    }

    BusyDay::Result run()
    {
        BusyDay::Result r;
        QElapsedTimer clock;
        clock.start();
        {
            // Every insert below commits as one unit; the counts in the result are read inside the
            // same transaction.
            Transaction tx(m_db);
            r.groups = addGroups();
            r.products = addProducts();
            r.tables = addTables();
            r.closedToday = addClosedChecks();
            r.openChecks = addOpenChecks();
            r.archived = addArchive();
            // Counts every line in both tables, including lines that were there before this run.
            r.lines = count(QStringLiteral("ADSSATIR")) + count(QStringLiteral("FSSTRARV"));
            tx.commit();
        }
        // A server's own upkeep would vacuum the new rows and gather their
        // statistics over the next minutes, competing with the measurements;
        // here it happens at once, as a year-old database has it done. An
        // embedded file has no statistics unless someone asks: it stays
        // without.
        if (m_db.dialect().engine == SqlDialect::Engine::PostgreSql)
            m_db.execute(QStringLiteral("VACUUM (ANALYZE)"));
        // Includes the time of the vacuum, which has to run after the commit because PostgreSQL
        // refuses VACUUM inside a transaction block.
        r.milliseconds = clock.elapsed();
        return r;
    }

private:
    qint64 count(const QString& table)
    {
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    }

    qint64 maxOf(const QString& table, const QString& column)
    {
        // COALESCE makes an empty table report 0, so the first new id becomes 1.
        return m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1),0) FROM %2").arg(column, table))
            .toLongLong();
    }

    // `n` numbers of the named counter, as the terminals would have drawn
    // them one by one; returns the first.
    qint64 reserve(const QString& sequence, qint64 n)
    {
        const qint64 first = Counters::NextNumber(m_db, sequence);
        // One UPDATE replaces n separate draws; e.g. first 41 and n 2,500 leave SIRANO at 2,541,
        // and the new rows use 41 to 2,540.
        m_db.execute(QStringLiteral("UPDATE SAYACLAR SET SIRANO=? WHERE TABLENAME=?"),
                     {first + n, sequence});
        return first;
    }

    int addGroups()
    {
        const int missing = m_sizes.groups - int(count(QStringLiteral("STOKGRUP")));
        // If the target is already met, no groups are added and m_newGroups stays 0. addProducts
        // then adds nothing, and neither do any of the check steps.
        if (missing <= 0)
            return 0;
        // Codes "B001".. and names "Grup 001"..; the demo's codes are numbers.
        m_db.execute(kSeries + QStringLiteral("INSERT INTO STOKGRUP (KODU,ADI,SAKLA) "
                                              "SELECT 'B'||SUBSTR(%1,2),'Grup '||SUBSTR(%1,2),0 "
                                              "FROM N")
                                   .arg(text(QStringLiteral("1000+I"))),
                     {missing});
        m_newGroups = missing;
        return missing;
    }

    int addProducts()
    {
        const int missing = m_sizes.products - int(count(QStringLiteral("STOK")));
        // Products are spread only over groups added in this run, so without any new groups none
        // are added.
        if (missing <= 0 || m_newGroups <= 0)
            return 0;
        m_firstProduct = maxOf(QStringLiteral("STOK"), QStringLiteral("STOKID")) + 1;
        m_newProducts = missing;
        const QString id = QStringLiteral("(I+%1)").arg(m_firstProduct - 1);
        // The "%%1" turns into "%" followed by the group count once group.arg is called below.
        // E.g. with 50 groups, I = 51 gives 1001 + 50 % 50 = 1001, which is "B001".
        const QString group =
            QStringLiteral("'B'||SUBSTR(%1,2)").arg(text(QStringLiteral("1001+(I-1)%%1")));
        const QString price = QStringLiteral("(100+(I%50)*10)");
        // Bind order follows the text: the series limit comes first. The cost is 30 % of the
        // price.
        m_db.execute(
            kSeries +
                QStringLiteral(
                    "INSERT INTO STOK (STOKID,GRUP,KODU,ADI,SFIYAT1,SFIYAT1KDV,SDOVIZ,SATISKDV,"
                    "ALISKDV,KDV,HYERI,SDEPART,GGRUP,ODENMEZ,HLISTE,TURU,MALIYET,HEDEFCOST,"
                    "INDGRUP,BIRIM,SAKLA,POSTURU) "
                    "SELECT %1,%2,'U'||%3,'Ürün '||%3,%4,1,'',10,10,10,1,'01,02,03','YIY',0,0,"
                    "'Mamul',%4*0.3,30,0,'Porsiyon',0,'1' FROM N")
                    .arg(id, group.arg(m_newGroups), text(id), price),
            {missing});
        // Each department sells them at the card price.
        m_db.execute(QStringLiteral("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT,DOVIZK) "
                                    "SELECT D.KODU,S.STOKID,S.SFIYAT1,'' FROM STOK S, DEPART D "
                                    "WHERE S.STOKID>=? AND D.KODU IN ('01','02','03')"),
                     {m_firstProduct});
        return missing;
    }

    // A product picked for line K of check F among those added.
    QString productOf(const QString& fis, const QString& k) const
    {
        // As with the groups, the final arg puts the product count after the "%". E.g. first
        // product 1,001, F = 1, K = 1 and 2,000 new products give 1,001 + 20 = 1,021. qMax keeps
        // the divisor at least 1.
        return QStringLiteral("(%1+((%2*7+%3*13)%%4))")
            .arg(m_firstProduct)
            .arg(fis, k)
            .arg(qMax<qint64>(1, m_newProducts));
    }

    int addTables()
    {
        const QString department = m_sizes.department;
        // Only the tables of the configured department are counted against the target.
        const int missing =
            m_sizes.tables -
            m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM MASALAR WHERE DEPART=?"), {department})
                .toInt();
        if (missing <= 0)
            return 0;
        // Numbered from 401 on, past the demo's halls (1xx to 3xx).
        m_db.execute(kSeries + QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,"
                                              "YPOS) SELECT ?,%1,4,0,(I%10)*80,(I/10)*80 FROM N")
                                   .arg(text(QStringLiteral("400+I"))),
                     {missing, department});
        // Caps addOpenChecks, which puts one open check on each of these tables.
        m_newTables = missing;
        return missing;
    }

    // Lines for the checks numbered first..first+n-1 of `table`.
    void addLines(const QString& table, const QString& lineTable, qint64 first, qint64 n,
                  int perCheck, bool withCounter)
    {
        const QString fis = QStringLiteral("A.FISCOUNTER");
        const QString k = QStringLiteral("K.K");
        m_db.execute(
            QStringLiteral(
                "INSERT INTO %1 (%2FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR,YAZ,SIP,GARSONKODU,H,"
                "INDORAN,GGRUP,HHOUR) SELECT %3A.FISCOUNTER,%4,1,%5,0,1,1,A.GARSONKODU,0,0,'YIY',0 "
                "FROM %6 A CROSS JOIN %7 WHERE A.FISCOUNTER BETWEEN ? AND ?")
                .arg(lineTable, withCounter ? QStringLiteral("COUNTER,") : QString(),
                     withCounter ? QStringLiteral("A.FISCOUNTER*%1+K.K,").arg(perCheck + 1)
                                 : QString(),
                     productOf(fis, k), linePrice(fis, k), table, lineNumbers(perCheck)),
            {first, first + n - 1});
    }

    int addClosedChecks()
    {
        const int n = m_sizes.closedToday;
        // No checks without new products, since productOf picks only among those.
        if (n <= 0 || m_newProducts <= 0)
            return 0;
        const qint64 first = reserve(QStringLiteral("ADISYON"), n);
        const QString fis = QStringLiteral("(I+%1)").arg(first - 1);
        // Spread over the three outlets and their halls, closed through the day.
        const QString department = QStringLiteral("SUBSTR('010203',1+2*(I%3),2)");
        // E.g. I = 5: 5 % 3 = 2 gives 301, and 5 % 16 = 5, so the table is "Z306".
        const QString tableNo =
            QStringLiteral("'Z'||%1").arg(text(QStringLiteral("101+100*(I%3)+(I%16)")));
        const QDateTime noon(m_day, QTime(12, 0));
        // Closed today, opened at noon and closed an hour later; FISNO is the series number I.
        m_db.execute(
            kSeries +
                QStringLiteral(
                    "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,ASAATI,KSAATI,"
                    "GARSONKODU,KASIYER,YETKILIKODU,TUR,FKISINO,KISI,DIRTY,FISLI,MODANO,STOPLAM,"
                    "TOPLAM,ONAKIT,YAZCOUNT,FISNO) SELECT %1,%2,%3,?,?,?,%4,'01','01','SATIS','1',"
                    "2,0,1,'T9999',%5,%5,%5,4,I FROM N")
                    .arg(fis, department, tableNo, waiterOf(QStringLiteral("I")),
                         checkTotal(fis, m_sizes.closedLines)),
            {n, m_day, noon, noon.addSecs(3600)});
        // Advances each department's check-number counter by n, even though each department
        // receives about a third of the checks.
        for (const char* dep : {"01", "02", "03"})
            reserve(QStringLiteral("ADISYONFISNO") + QString::fromLatin1(dep), n);
        addLines(QStringLiteral("ADISYON"), QStringLiteral("ADSSATIR"), first, n,
                 m_sizes.closedLines, false);

        // Each check sent one order ticket to the kitchen and printed once;
        // the ticket's lines are recorded with it.
        for (const auto& [printer, document] :
             {std::pair{"MUTFAK", "SIPARIS.RPF"}, std::pair{"KASA", "ADISYON.RPF"}})
            m_db.execute(QStringLiteral(
                             "INSERT INTO PRINTJOB (YAZICI,BELGE,METIN,DURUM,DENEME,HATA,TERMINAL,"
                             "KAYITZAMANI,SONDENEME,BASIMZAMANI) SELECT ?,?,'Adisyon '||%1,2,1,'',"
                             "'KASA1',?,?,? FROM ADISYON A WHERE A.FISCOUNTER BETWEEN ? AND ? "
                             "ORDER BY A.FISCOUNTER")
                             .arg(text(QStringLiteral("A.FISCOUNTER"))),
                         {QString::fromLatin1(printer), QString::fromLatin1(document), noon, noon,
                          noon, first, first + n - 1});
        // Kitchen jobs are matched to lines by that label, so this text has to stay identical to
        // the one written above.
        m_db.execute(
            QStringLiteral("INSERT INTO PRINTJOBSATIR (PRINTJOBID,FISCOUNTER,SATIRCOUNTER) "
                           "SELECT J.PRINTJOBID,L.FISCOUNTER,L.COUNTER FROM ADSSATIR L "
                           "JOIN PRINTJOB J ON J.YAZICI='MUTFAK' AND "
                           "J.METIN='Adisyon '||%1 WHERE L.FISCOUNTER BETWEEN ? AND ?")
                .arg(text(QStringLiteral("L.FISCOUNTER"))),
            {first, first + n - 1});
        return n;
    }

    int addOpenChecks()
    {
        // At most one open check per table added in this run.
        const int n = qMin(m_sizes.openChecks, m_newTables);
        if (n <= 0 || m_newProducts <= 0)
            return 0;
        const qint64 first = reserve(QStringLiteral("ADISYON"), n);
        const QString fis = QStringLiteral("(I+%1)").arg(first - 1);
        const QDateTime opened(m_day, QTime(19, 30));
        // Open checks sit on tables 401 onward, matching addTables' numbering, and each has five
        // lines.
        m_db.execute(kSeries +
                         QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,"
                                        "ASAATI,GARSONKODU,KASIYER,YETKILIKODU,TUR,FKISINO,"
                                        "KISI,DIRTY,FISLI,MODANO,STOPLAM,TOPLAM,YAZCOUNT) "
                                        "SELECT %1,?,%2,?,?,%3,'01','01','SATIS','1',2,0,1,"
                                        "'T9999',%4,%4,1 FROM N")
                             .arg(fis, text(QStringLiteral("400+I")), waiterOf(QStringLiteral("I")),
                                  checkTotal(fis, 5)),
                     {n, m_sizes.department, m_day, opened});
        addLines(QStringLiteral("ADISYON"), QStringLiteral("ADSSATIR"), first, n, 5, false);
        return n;
    }

    int addArchive()
    {
        const int n = m_sizes.archived;
        if (n <= 0 || m_newProducts <= 0)
            return 0;
        const qint64 first = reserve(QStringLiteral("ADISYON"), n);
        // A year of days before the programme date, as many checks each.
        const int days = 365;
        // Rounds up; e.g. n = 1,000 gives 3 per day. Days 1 to 333 then get 3 each, day 334 gets
        // 1, and the loop stops there.
        const int perDay = (n + days - 1) / days;
        int made = 0;
        for (int day = 1; day <= days && made < n; ++day) {
            const int today = qMin(perDay, n - made);
            const qint64 from = first + made;
            // The series restarts at 1 every day, so FISNO repeats from day to day while the check
            // numbers carry on from where the previous day ended.
            const QString fis = QStringLiteral("(I+%1)").arg(from - 1);
            const QDate date = m_day.addDays(-day);
            const QDateTime noon(date, QTime(12, 0));
            m_db.execute(
                kSeries + QStringLiteral(
                              "INSERT INTO FISARSIV (FISCOUNTER,DEPKODU,MASANO,TARIH,ASAATI,KSAATI,"
                              "GARSONKODU,KASIYER,YETKILIKODU,TUR,FKISINO,KISI,DIRTY,FISLI,MODANO,"
                              "STOPLAM,TOPLAM,ONAKIT,YAZCOUNT,FISNO,INDORAN,INDTOPLAM,SERVISORAN,"
                              "SERVISTUTAR,OKK,OTICKET,OACIK) SELECT %1,%2,%3,?,?,?,%4,'01','01',"
                              "'SATIS','1',2,0,1,'T9999',%5,%5,%5,3,I,0,0,0,0,0,0,0 FROM N")
                              .arg(fis, QStringLiteral("SUBSTR('010203',1+2*(I%3),2)"),
                                   QStringLiteral("'Z'||%1").arg(
                                       text(QStringLiteral("101+100*(I%3)+(I%16)"))),
                                   waiterOf(QStringLiteral("I")), checkTotal(fis, 3)),
                {today, date, noon, noon.addSecs(3600)});
            made += today;
        }
        // Archive lines carry explicit counters, three per check.
        addLines(QStringLiteral("FISARSIV"), QStringLiteral("FSSTRARV"), first, n, 3, true);
        return n;
    }

    TFSDM& m_sys;
    TNorvaneDB& m_db;
    // A copy of the requested sizes, so the caller's structure may go away after the call.
    BusyDay::Sizes m_sizes;
    // The programme date, read once at construction; archived days count back from it.
    QDate m_day;
    int m_newGroups = 0;
    int m_newTables = 0;
    qint64 m_firstProduct = 0;
    qint64 m_newProducts = 0;
};

} // namespace

// Each call builds a new Grower, so the counts of new rows start from zero every time.
BusyDay::Result BusyDay::grow(TFSDM& sys, const Sizes& sizes)
{
    return Grower(sys, sizes).run();
}

} // namespace kavro::bench
