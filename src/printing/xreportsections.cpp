/*
 * Writes the sections of the X report into a line list owned by the caller. The content comes from
 * the figures XReport summed and from further queries that reuse the caller's WHERE condition and
 * parameters. Each section appends lines through add and rule, while the caller decides which
 * sections appear and in what order. Some sections end quietly when their query fails, while
 * others let DbError reach the caller. accounts and staffList also write results back into the
 * shared figures.
 */
#include "printing/xreportsections.h"

#include "data/configstore.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/programdatestore.h"
#include "data/systemdatamodule.h"
#include "printing/reportformat.h"

namespace kavro {

namespace {

const QString kBanner = QStringLiteral(" ***** NORVANE POS SISTEM *****");
const QString kShareRule = QStringLiteral("------------------------- -----");
const QString kSection = QStringLiteral("X Raporu");

Decimal dec(const QVariant& v)
{
    return Decimal::fromDouble(v.toDouble());
}

// Formats a number with a ReportFormat pattern, "%13.2N" when none is given; S does the same for
// text.
QString N(Decimal v, const char* pattern = "%13.2N")
{
    return ReportFormat::number(QString::fromLatin1(pattern), v);
}

QString S(const char* pattern, const QString& v)
{
    return ReportFormat::text(QString::fromLatin1(pattern), v);
}

// One layout serves every labelled amount: the label with "%-15S" and the amount with "%14.2N".
QString amountLine(const QString& label, Decimal amount)
{
    return S("%-15S", label) + N(amount, "%14.2N");
}

} // namespace

XReportSections::XReportSections(TFSDM& system, XReportFigures& figures, QStringList& lines)
    : m_system(system)
    , m_figures(figures)
    , m_lines(lines)
{
}

bool XReportSections::on(const QString& key, const char* defaultValue) const
{
    // The default reaches readSwitch as text and applies when the key is not set.
    return m_system.config().readSwitch(kSection, key, QString::fromLatin1(defaultValue));
}

Decimal XReportSections::share(Decimal part, Decimal whole) const
{
    // A zero divisor divides by one; the printed totals stay as they are.
    return part * Decimal::fromInt(100) / (whole.isZero() ? Decimal::fromInt(1) : whole);
}

void XReportSections::head(const QDateTime& now, const QString& title)
{
    // TARIH and SAAT come from the run's clock, while P.TARIH comes from the programme date store.
    const QDate programDate = m_system.programDates().ProgramDate();
    add(kBanner);
    add({});
    add(QStringLiteral("            TARIH   :") +
        now.date().toString(QStringLiteral("dd.MM.yyyy")));
    add(QStringLiteral("            P.TARIH :") +
        programDate.toString(QStringLiteral("dd.MM.yyyy")));
    add(QStringLiteral("            SAAT    :") + now.time().toString(QStringLiteral("HH:mm:ss")));
    add({});
    add(title);
}

void XReportSections::salesAnalysis()
{
    const XReportFigures& f = m_figures;
    add({});
    add(QStringLiteral("  S A T I S     A N A L I Z I  "));
    rule();
    add({});
    add(QStringLiteral("TAHSILAT TOPLAMLARI       ORAN%"));
    add(kShareRule);
    // Each payment line shows its amount and its share of everything collected.
    const auto paid = [&](const char* label, Decimal v) {
        add(QString::fromUtf8(label) + N(v) + N(share(v, f.collected), "%5.0F"));
    };
    paid("NAKIT   : ", f.cash);
    paid("K KARTI : ", f.card);
    paid("KREDI   : ", f.openAccount);
    add(kShareRule);
    // ALINAN measured against itself shows 100 when anything was collected and 0 when nothing was,
    // since share(0,0) divides 0 by 1.
    add(QStringLiteral("ALINAN  : ") + N(f.collected) +
        N(share(f.collected, f.collected), "%5.0F%%"));
    add(kShareRule);
    add(QStringLiteral("TOPLAM  : ") + N(f.salesTotal));
    add(kShareRule);
    // KALAN is the sales total minus what was collected; it is negative when more was collected
    // than sold.
    add(QStringLiteral("KALAN   : ") + N(f.salesTotal - f.collected));
}

// Adds one labelled amount per row from the first two columns. The rows are fetched in full before
// any line is added, so a failed query adds none. With optional set, a DbError returns false so
// the caller skips its closing rule; otherwise the error is rethrown.
bool XReportSections::amountLines(const QString& sql, const QVariantList& params, bool optional)
{
    try {
        const SqlResult rows = m_system.DB().query(sql, params);
        for (const QVariantList& r : rows.rows())
            add(amountLine(r[0].toString(), dec(r[1])));
        return true;
    } catch (const DbError&) {
        if (!optional)
            throw;
        return false;
    }
}

void XReportSections::accounts()
{
    TNorvaneDB& db = m_system.DB();
    const QDate programDate = m_system.programDates().ProgramDate();
    add({});
    add({});
    // ALACAK is summed per ENO for the programme date, and ENO groups whose sum is zero are left
    // out.
    const SqlResult paid =
        db.query(QStringLiteral("SELECT ENO,SUM(ALACAK) FROM MUSTISL WHERE TARIH=? GROUP BY ENO "
                                "HAVING SUM(ALACAK)<>0 ORDER BY ENO"),
                 {programDate});
    for (const QVariantList& r : paid.rows()) {
        const QString kind = r[0].toString().trimmed();
        // An empty ENO or NAKIT counts as cash paid into accounts. accountCash is added to rather
        // than set, so it relies on the figures starting at zero.
        if (kind.isEmpty() || kind == QLatin1String("NAKIT"))
            m_figures.accountCash += dec(r[1]);
    }
    // The per-kind lines are optional, but the account total and the cash block always follow.
    if (on(QStringLiteral("CARI ODEMELER AKTIF"))) {
        add(QStringLiteral("CARI ODEMELER "));
        rule();
        for (const QVariantList& r : paid.rows())
            add(amountLine(r[0].toString(), dec(r[1])));
    }
    rule();
    // The total comes from a separate query over every ALACAK row of the day, grouped by nothing.
    add(amountLine(QStringLiteral("CARI TOPLAM "),
                   dec(db.scalar(QStringLiteral("SELECT SUM(ALACAK) FROM MUSTISL WHERE TARIH=?"),
                                 {programDate}))));
    add({});
    add({});
    add(QStringLiteral("NAKIT KASA TOPLAM "));
    rule();
    add(amountLine(QStringLiteral("SATIS NAKIT  :"), m_figures.cash));
    add(amountLine(QStringLiteral("CARI NAKIT   :"), m_figures.accountCash));
    rule();
    // Sale cash plus account cash; for example 1200 + 300 gives 1500.
    add(amountLine(QStringLiteral("TOPLAM NAKIT :"), m_figures.cash + m_figures.accountCash));
    add({});
    add({});
}

void XReportSections::kindAnalyses(const Selection& sel)
{
    // The parameter order follows the SQL: SATIS for TUR=? first, then the selection's parameters
    // in the order its WHERE uses them.
    const QVariantList sales = QVariantList{QStringLiteral("SATIS")} + sel.params;
    const QString from = QStringLiteral(" FROM ADISYON WHERE TUR=? AND ") + sel.where;
    if (on(QStringLiteral("Raporda Döviz Analizi Olsun"))) {
        add(QStringLiteral("ALINAN DÖVİZ ANALİZİ "));
        rule();
        // Cash taken in a foreign currency; the home currency is not one.
        if (amountLines(QStringLiteral("SELECT DTURU,SUM(DTOPLAM)") + from +
                            QStringLiteral(" AND ONAKIT>0 AND DTURU<>? AND DTURU<>? "
                                           "GROUP BY DTURU ORDER BY DTURU"),
                        sales + QVariantList{QString(""), QStringLiteral("TL")}, true)) {
            rule();
            add({});
        }
    }
    if (on(QStringLiteral("Raporda Kredi Kartı Analizi Olsun"))) {
        add(QStringLiteral("KREDİ KARTI    ANALİZİ "));
        rule();
        if (amountLines(QStringLiteral("SELECT KKTURU,SUM(OKK)") + from +
                            QStringLiteral(" AND OKK>0 GROUP BY KKTURU ORDER BY KKTURU"),
                        sales, true)) {
            rule();
            add({});
        }
    }
    // Unlike the two lists above, the ticket list ends without a blank line.
    if (on(QStringLiteral("Raporda Ticket Turu Analizi Olsun"))) {
        add(QStringLiteral("TİCKET    ANALİZİ              "));
        rule();
        if (amountLines(
                QStringLiteral("SELECT TICKETTURU,SUM(OTICKET)") + from +
                    QStringLiteral(" AND OTICKET>0 GROUP BY TICKETTURU ORDER BY TICKETTURU"),
                sales, true))
            rule();
    }
}

void XReportSections::discountAndService()
{
    const XReportFigures& f = m_figures;
    add(QStringLiteral("INDIRIM VE SERVIS ANALIZI ORT.%"));
    add(kShareRule);
    // Service and discount are shown as shares of the sales total; for example, service 50 on
    // sales of 1000 gives 5.
    add(QStringLiteral("SERVIS  : ") + N(f.service) + N(share(f.service, f.salesTotal), "%5.0F%%"));
    add(QStringLiteral("INDIRIM : ") + N(f.discount) +
        N(share(f.discount, f.salesTotal), "%5.0F%%"));
    add(kShareRule);
    add({});
    add({});
    add(QStringLiteral("KISI-ADISYON       ORTALAMA(TL)"));
    rule();
    // Averages divide the sales total by persons and by bills. When either is zero the divisor is
    // 1, so the average then equals the sales total.
    const Decimal one = Decimal::fromInt(1);
    const Decimal checks = Decimal::fromInt(f.checks);
    add(QStringLiteral("KISI    : ") + N(f.persons, "%6G") +
        N(f.salesTotal / (f.persons.isZero() ? one : f.persons)));
    add(QStringLiteral("ADISYON : ") + N(checks, "%6G") +
        N(f.salesTotal / (checks.isZero() ? one : checks)));
    rule();
    add({});
}

void XReportSections::checkKinds()
{
    const XReportFigures& f = m_figures;
    add({});
    add(QStringLiteral("      TUM ISLEMLER ANALIZI"));
    rule();
    add(QStringLiteral("ISLEM TOPLAMLARI          ORAN%"));
    add(kShareRule);
    const auto kind = [&](const char* label, Decimal v) {
        add(QString::fromUtf8(label) + N(v) + N(share(v, f.salesTotal), "%5.0F%%"));
    };
    kind("SATIS   : ", f.sale);
    kind("PERS/UYE: ", f.staff);
    kind("ODENMEZ : ", f.nonPaying);
    kind("IKRAM   : ", f.complimentary);
    kind("ZAYI    : ", f.wastage);
    add(kShareRule);
    add(QStringLiteral("TOPLAM  : ") + N(f.allKinds()) +
        N(share(f.allKinds(), f.allKinds()), "%5.0F%%"));
    add({});
}

void XReportSections::products(const Selection& sel)
{
    TNorvaneDB& db = m_system.DB();
    // The product queries join each check line to its check and its product, so the selection's
    // ADISYON conditions restrict the lines too.
    const QString lines = QStringLiteral(" FROM ADSSATIR L JOIN ADISYON ON ADISYON.FISCOUNTER="
                                         "L.FISCOUNTER JOIN STOK S ON S.STOKID=L.STOKID WHERE ") +
                          sel.where;
    // Returned and sold products share this layout: name cut to 14 characters, then quantity, then
    // amount.
    const auto productLine = [this](const QVariantList& r) {
        add(S("%-14.14S", r[0].toString()) + N(dec(r[1]), "%5.1F") + N(dec(r[2]), "%10.2N"));
    };
    if (on(QStringLiteral("İade Edilen Ürünler Analizi"))) {
        add(QStringLiteral("       IADE URUNLER ANALIZI"));
        rule();
        add(QStringLiteral("URUN ADI       MIKT      TUTARI"));
        add(QStringLiteral("-------------- ---- -----------"));
        // A group by product and unit price is listed only when its quantity sums below zero, so a
        // product sold and returned at the same price nets out and does not appear.
        db.forEachRow(QStringLiteral("SELECT S.ADI,SUM(L.ADET),SUM(L.ADET*L.BIRIMFIYAT)") + lines +
                          QStringLiteral(" GROUP BY S.KODU,S.ADI,L.BIRIMFIYAT HAVING SUM(L.ADET)<0 "
                                         "ORDER BY S.KODU,L.BIRIMFIYAT"),
                      sel.params, productLine);
        add({});
        add({});
    }
    if (on(QStringLiteral("Satılan Ürünler Analizi"))) {
        add(QStringLiteral("       URUNLER ANALIZI"));
        rule();
        add(QStringLiteral("URUN ADI       MIKT      TUTARI"));
        add(QStringLiteral("-------------- ---- -----------"));
        // Sold products are grouped by department as well, so the general report lists a product
        // once per department and price. Groups with a negative sum are not filtered out here.
        db.forEachRow(QStringLiteral("SELECT S.ADI,SUM(L.ADET),SUM(L.ADET*L.BIRIMFIYAT)") + lines +
                          QStringLiteral(" GROUP BY ADISYON.DEPKODU,S.KODU,S.ADI,L.BIRIMFIYAT "
                                         "ORDER BY S.KODU,ADISYON.DEPKODU,L.BIRIMFIYAT"),
                      sel.params, productLine);
        rule();
        // This footer repeats service, discount and sales total from the summed figures, not from
        // the product lines above.
        add(QStringLiteral("SERVIS         +") + N(m_figures.service));
        add(QStringLiteral("INDIRIM        -") + N(m_figures.discount));
        rule();
        add(QStringLiteral("TUKETILEN URUN: ") + N(m_figures.salesTotal));
        add({});
    }
}

void XReportSections::revenueGroups(const Selection& sel)
{
    add(QStringLiteral("   GELIR GRUPLARI ANALIZI    "));
    rule();
    Decimal sum;
    try {
        // Each line's value is reduced by its discount rate, with a missing rate taken as 0. A
        // DbError leaves the heading already written but skips the rule and the total.
        const SqlResult rows = m_system.DB().query(
            QStringLiteral("SELECT G.ADI,SUM(L.ADET*L.BIRIMFIYAT*(1-COALESCE(L.INDORAN,0))) "
                           "FROM ADSSATIR L JOIN ADISYON ON ADISYON.FISCOUNTER=L.FISCOUNTER "
                           "JOIN STOK S ON S.STOKID=L.STOKID JOIN GELIRGRUP G ON G.KODU=S.GGRUP "
                           "WHERE ") +
                sel.where + QStringLiteral(" GROUP BY G.ADI ORDER BY G.ADI"),
            sel.params);
        for (const QVariantList& r : rows.rows()) {
            // Group names are cut to 16 characters before they go into the amount layout.
            add(amountLine(r[0].toString().left(16), dec(r[1])));
            sum += dec(r[1]);
        }
    } catch (const DbError&) {
        return;
    }
    rule();
    add(QStringLiteral("TOPLAM:         ") + N(sum));
    add({});
}

void XReportSections::rawMaterials(const Selection& sel)
{
    add(QStringLiteral("   HAMMADDE MALİYET ANALIZI"));
    rule();
    add(QStringLiteral("STOK ADI     MIKT       TUTARI"));
    add(QStringLiteral("------------ ---- ------------"));
    Decimal sum;
    try {
        // Each sold quantity is multiplied by every recipe ratio of the product and priced at the
        // material's SALISFIYAT, or 0 when that is missing. Products without a recipe add nothing
        // because of the inner join. For example, 10 portions at ratio 0.15 use 1.5, which at
        // price 40 costs 60.
        const SqlResult rows = m_system.DB().query(
            QStringLiteral("SELECT M.ADI,SUM(L.ADET*R.ORAN),"
                           "SUM(L.ADET*R.ORAN*COALESCE(M.SALISFIYAT,0)) "
                           "FROM ADSSATIR L JOIN ADISYON ON ADISYON.FISCOUNTER=L.FISCOUNTER "
                           "JOIN RECETE R ON R.URUNID=L.STOKID JOIN STOK M ON M.STOKID=R.STOKID "
                           "WHERE ") +
                sel.where + QStringLiteral(" GROUP BY M.KODU,M.ADI ORDER BY M.KODU"),
            sel.params);
        for (const QVariantList& r : rows.rows()) {
            add(S("%-10.10S", r[0].toString()) + N(dec(r[1]), "%9.3F") + N(dec(r[2]), "%10.2N"));
            sum += dec(r[2]);
        }
    } catch (const DbError&) {
        return;
    }
    rule();
    add(QStringLiteral("TUKETILEN HAM.: ") + N(sum));
    add({});
}

void XReportSections::waiters(const Selection& sel)
{
    add(QStringLiteral("   GARSON PERFORMANS ANALIZI"));
    rule();
    add(QStringLiteral("GARSON             SATIS TUTARI"));
    add(QStringLiteral("--------------- ---------------"));
    try {
        // Rows are grouped by waiter code. The LEFT JOIN keeps codes missing from GARSON, and
        // those rows show an empty name. These totals cover checks of every kind, while the footer
        // shows the sales-only total.
        const SqlResult rows = m_system.DB().query(
            QStringLiteral("SELECT ADISYON.GARSONKODU,MAX(G.GADI),SUM(ADISYON.TOPLAM) FROM ADISYON "
                           "LEFT JOIN GARSON G ON G.GKODU=ADISYON.GARSONKODU WHERE ") +
                sel.where +
                QStringLiteral(" GROUP BY ADISYON.GARSONKODU ORDER BY ADISYON.GARSONKODU"),
            sel.params);
        for (const QVariantList& r : rows.rows())
            add(S("%-4S", r[0].toString()) + S("%-10S", r[1].toString()) + N(dec(r[2])));
    } catch (const DbError&) {
        return;
    }
    add(QStringLiteral("--------------- ---------------"));
    add(QStringLiteral("SATIS TOPLAMI : ") + N(m_figures.salesTotal));
    add({});
    add({});
    add({});
}

void XReportSections::staffList(const Selection& sel)
{
    add(QStringLiteral("PERSONEL  ODENMEZ IKRAM TOPLAMI"));
    rule();
    add(QStringLiteral("PERSONEL           HARCA.TUTARI"));
    add(QStringLiteral("------------------ ------------"));
    Decimal sum;
    // Covers every kind except SATIS, grouped by customer code and name, and the sum is stored in
    // staffListTotal. A DbError here is not caught, so it reaches run's caller.
    m_system.DB().forEachRow(
        QStringLiteral("SELECT MUSTERIKODU,MUSTERIADI,SUM(TOPLAM) FROM ADISYON WHERE TUR<>? AND ") +
            sel.where +
            QStringLiteral(" GROUP BY MUSTERIKODU,MUSTERIADI ORDER BY MUSTERIKODU,MUSTERIADI"),
        QVariantList{QStringLiteral("SATIS")} + sel.params, [&](const QVariantList& r) {
            add(S("%-4.4S", r[0].toString()) + S("%-14.14S", r[1].toString()) +
                N(dec(r[2]), "%13.0N"));
            sum += dec(r[2]);
        });
    m_figures.staffListTotal = sum;
    add(QStringLiteral("------------------ ------------"));
    add(S("%15.15S", QStringLiteral("PERSONEL TOPLAMI :")) + N(sum, "%14.2N"));
    add(QString(31, QLatin1Char(' ')));
    add(kBanner);
}

} // namespace kavro
