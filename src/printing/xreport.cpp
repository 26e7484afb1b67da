#include "xreport.h"

#include "data/configstore.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/passwordhasher.h"
#include "data/programdatestore.h"
#include "data/programfolder.h"
#include "data/systemdatamodule.h"
#include "printing/outputrouter.h"
#include "printing/reportformat.h"

#include <QDir>
#include <QSaveFile>

namespace kavro {

namespace {

const QString kBanner = QStringLiteral(" ***** NORVANE POS SISTEM *****");
const QString kShareRule = QStringLiteral("------------------------- -----");
const QString kSection = QStringLiteral("X Raporu");

Decimal dec(const QVariant& v)
{
    return Decimal::fromDouble(v.toDouble());
}

QString N(Decimal v, const char* pattern = "%13.2N")
{
    return ReportFormat::number(QString::fromLatin1(pattern), v);
}

QString S(const char* pattern, const QString& v)
{
    return ReportFormat::text(QString::fromLatin1(pattern), v);
}

QString amountLine(const QString& label, Decimal amount)
{
    return S("%-15S", label) + N(amount, "%14.2N");
}

} // namespace

XReport::XReport(TFSDM& system)
    : m_system(system)
{
}

void XReport::setDepartment(const QString& code, const QString& name)
{
    m_departmentCode = code;
    m_departmentName = name;
}

void XReport::setWindow(const QTime& from, const QTime& to)
{
    m_from = from;
    m_to = to;
}

QTime XReport::readTime(const QString& text)
{
    const QString t = text.trimmed();
    QTime time = QTime::fromString(t, QStringLiteral("H:m:s"));
    if (!time.isValid())
        time = QTime::fromString(t, QStringLiteral("H:m"));
    return time;
}

QTime XReport::windowStart(const QString& text)
{
    const QTime t = readTime(text);
    return t.isValid() ? t : QTime(0, 0);
}

QTime XReport::windowEnd(const QString& text)
{
    const QTime t = readTime(text);
    return t.isValid() ? t : QTime(23, 59);
}

XReport::Access XReport::AskAccess(TFSDM& system)
{
    Messenger& messages = system.messages();
    Interaction* ui = messages.interaction();
    if (!ui)
        return Access::Refused;
    TextRequest request;
    request.caption = passwordCaption();
    request.prompt = messages.translate(passwordPrompt());
    request.masked = true;
    const std::optional<QString> typed = ui->askText(request);
    if (!typed)
        return Access::Refused;
    const auto matches = [&](const QString& key) {
        const QString stored = system.config().ReadConfig(QStringLiteral("QPOS"), key, QString());
        // Nothing stored: only an empty entry matches.
        return stored.isEmpty() ? typed->isEmpty() : PasswordHasher::verify(stored, *typed);
    };
    if (matches(QStringLiteral("X Raporu Sadece Fişli")))
        return Access::ReceiptedOnly;
    if (matches(QStringLiteral("X Raporu")))
        return Access::Full;
    messages.ShowError(refusedText());
    return Access::Refused;
}

bool XReport::AskAndRun()
{
    const Access access = AskAccess(m_system);
    if (access == Access::Refused)
        return false;
    setReceiptedOnly(access == Access::ReceiptedOnly);
    if (run())
        return true;
    m_system.messages().ShowError(noChecksText());
    return false;
}

QString XReport::fileName(const QString& departmentCode, const QDateTime& at)
{
    return (departmentCode.isEmpty() ? QStringLiteral("GX") : departmentCode) +
           at.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".ZRP");
}

void XReport::ShowInWindow(OutputRouter& router) const
{
    router.showWindow(QStringLiteral("X RAPORU"), m_lines);
}

QString XReport::SaveFile()
{
    const QString folder = m_system.folder().ensureFolder(QStringLiteral("ZRAP"));
    const QString name =
        fileName(m_departmentCode, m_now.isValid() ? m_now : QDateTime::currentDateTime());
    const QString path = QDir(folder).filePath(name);
    QSaveFile file(path);
    const QByteArray bytes =
        (m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
        m_system.messages().ShowError(file.errorString());
        return {};
    }
    m_system.messages().ShowInfo(savedText() + name);
    return path;
}

bool XReport::on(const QString& key, const char* defaultValue) const
{
    return m_system.config().readSwitch(kSection, key, QString::fromLatin1(defaultValue));
}

Decimal XReport::share(Decimal part, Decimal whole) const
{
    // A zero divisor divides by one; the printed totals stay as they are.
    return part * Decimal::fromInt(100) / (whole.isZero() ? Decimal::fromInt(1) : whole);
}

XReport::Selection XReport::selection(bool forTotals) const
{
    Selection sel;
    const SqlDialect& d = m_system.DB().dialect();
    const bool wholeDay = m_from == QTime(0, 0, 1) && m_to == QTime(23, 59, 59);
    if (wholeDay) {
        sel.where = QStringLiteral("1=1");
    } else {
        // Times of day as "HH:MM:SS" text compare in their natural order.
        const QString time = d.timeOf(QStringLiteral("ADISYON.KSAATI"));
        sel.where = QStringLiteral("(%1>=? AND %1<=?)").arg(time);
        sel.params << m_from.toString(QStringLiteral("HH:mm:ss"))
                   << m_to.toString(QStringLiteral("HH:mm:ss"));
    }
    if (!allDepartments()) {
        sel.where += QStringLiteral(" AND ADISYON.DEPKODU=?");
        sel.params << m_departmentCode;
    }
    if (forTotals && m_receiptedOnly)
        sel.where += QStringLiteral(" AND ADISYON.FISLI=") + d.trueLiteral;
    return sel;
}

int XReport::addChecks(const Selection& sel)
{
    XReportFigures& f = m_figures;
    int seen = 0;
    m_system.DB().forEachRow(
        QStringLiteral("SELECT TUR,TOPLAM,INDTOPLAM,SERVISTUTAR,ONAKIT,OKK,OTICKET,OTICKET3,"
                       "OTICKET4,OACIK,KISI,MASANO FROM ADISYON WHERE ") +
            sel.where + QStringLiteral(" ORDER BY FISCOUNTER"),
        sel.params, [&f, &seen](const QVariantList& r) {
            const QString kind = r[0].toString().trimmed();
            const Decimal total = dec(r[1]);
            ++seen;
            if (kind == QLatin1String("SATIS")) {
                ++f.checks;
                f.discount += dec(r[2]);
                f.service += dec(r[3]);
                f.salesTotal += total;
                f.cash += dec(r[4]);
                f.card += dec(r[5]);
                f.ticket += dec(r[6]);
                f.ticket3 += dec(r[7]);
                f.ticket4 += dec(r[8]);
                f.openAccount += dec(r[9]);
                f.persons += dec(r[10]);
                f.lastTable = r[11].toString();
            }
            if (kind == QLatin1String("SATIS") || kind == QLatin1String("SOLD"))
                f.sale += total;
            else if (kind == QLatin1String("PERSONEL"))
                f.staff += total;
            else if (kind == QLatin1String("ODENMEZ"))
                f.nonPaying += total;
            else if (kind == QLatin1String("IKRAM"))
                f.complimentary += total;
            else if (kind == QLatin1String("ZAYI") || kind == QLatin1String("ZAYII"))
                f.wastage += total;
        });
    f.collected = f.cash + f.card + f.ticket + f.ticket3 + f.ticket4 + f.openAccount;
    return seen;
}

bool XReport::run()
{
    m_figures = {};
    m_lines.clear();
    if (!m_now.isValid())
        m_now = QDateTime::currentDateTime();
    // The bill count is of sales only; the report needs a check of any kind.
    if (addChecks(selection(true)) == 0)
        return false;

    const Selection analysis = selection(false);
    head();
    if (on(QStringLiteral("SATIS ANALIZI AKTIF")))
        salesAnalysis();
    if (allDepartments())
        accounts();
    kindAnalyses(analysis);
    add({});
    if (on(QStringLiteral("INDIRIM VE SERVIS AKTIF")))
        discountAndService();
    if (on(QStringLiteral("TUM ISLEMLER ANALIZI AKTIF")))
        checkKinds();
    add({});
    products(analysis);
    if (on(QStringLiteral("Yiyecek Icecek Analizi")))
        revenueGroups(analysis);
    if (on(QStringLiteral("Maliyet Analizi")))
        rawMaterials(analysis);
    if (on(QStringLiteral("Garson Performans Analizi"), "0"))
        waiters(analysis);
    if (!m_receiptedOnly && on(QStringLiteral("Personel Odenmez Ikram Listesi")))
        staffList(analysis);
    return true;
}

void XReport::head()
{
    const QDate programDate = m_system.programDates().ProgramDate();
    add(kBanner);
    add({});
    add(QStringLiteral("            TARIH   :") +
        m_now.date().toString(QStringLiteral("dd.MM.yyyy")));
    add(QStringLiteral("            P.TARIH :") +
        programDate.toString(QStringLiteral("dd.MM.yyyy")));
    add(QStringLiteral("            SAAT    :") +
        m_now.time().toString(QStringLiteral("HH:mm:ss")));
    add({});
    add(allDepartments() ? allDepartmentsTitle() : m_departmentName);
}

void XReport::salesAnalysis()
{
    const XReportFigures& f = m_figures;
    add({});
    add(QStringLiteral("  S A T I S     A N A L I Z I  "));
    rule();
    add({});
    add(QStringLiteral("TAHSILAT TOPLAMLARI       ORAN%"));
    add(kShareRule);
    const auto paid = [&](const char* label, Decimal v) {
        add(QString::fromUtf8(label) + N(v) + N(share(v, f.collected), "%5.0F"));
    };
    paid("NAKIT   : ", f.cash);
    paid("K KARTI : ", f.card);
    paid("KREDI   : ", f.openAccount);
    add(kShareRule);
    add(QStringLiteral("ALINAN  : ") + N(f.collected) +
        N(share(f.collected, f.collected), "%5.0F%%"));
    add(kShareRule);
    add(QStringLiteral("TOPLAM  : ") + N(f.salesTotal));
    add(kShareRule);
    add(QStringLiteral("KALAN   : ") + N(f.salesTotal - f.collected));
}

bool XReport::amountLines(const QString& sql, const QVariantList& params, bool optional)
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

void XReport::accounts()
{
    TNorvaneDB& db = m_system.DB();
    const QDate programDate = m_system.programDates().ProgramDate();
    add({});
    add({});
    const SqlResult paid =
        db.query(QStringLiteral("SELECT ENO,SUM(ALACAK) FROM MUSTISL WHERE TARIH=? GROUP BY ENO "
                                "HAVING SUM(ALACAK)<>0 ORDER BY ENO"),
                 {programDate});
    for (const QVariantList& r : paid.rows()) {
        const QString kind = r[0].toString().trimmed();
        if (kind.isEmpty() || kind == QLatin1String("NAKIT"))
            m_figures.accountCash += dec(r[1]);
    }
    if (on(QStringLiteral("CARI ODEMELER AKTIF"))) {
        add(QStringLiteral("CARI ODEMELER "));
        rule();
        for (const QVariantList& r : paid.rows())
            add(amountLine(r[0].toString(), dec(r[1])));
    }
    rule();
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
    add(amountLine(QStringLiteral("TOPLAM NAKIT :"), m_figures.cash + m_figures.accountCash));
    add({});
    add({});
}

void XReport::kindAnalyses(const Selection& sel)
{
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

void XReport::discountAndService()
{
    const XReportFigures& f = m_figures;
    add(QStringLiteral("INDIRIM VE SERVIS ANALIZI ORT.%"));
    add(kShareRule);
    add(QStringLiteral("SERVIS  : ") + N(f.service) + N(share(f.service, f.salesTotal), "%5.0F%%"));
    add(QStringLiteral("INDIRIM : ") + N(f.discount) +
        N(share(f.discount, f.salesTotal), "%5.0F%%"));
    add(kShareRule);
    add({});
    add({});
    add(QStringLiteral("KISI-ADISYON       ORTALAMA(TL)"));
    rule();
    const Decimal one = Decimal::fromInt(1);
    const Decimal checks = Decimal::fromInt(f.checks);
    add(QStringLiteral("KISI    : ") + N(f.persons, "%6G") +
        N(f.salesTotal / (f.persons.isZero() ? one : f.persons)));
    add(QStringLiteral("ADISYON : ") + N(checks, "%6G") +
        N(f.salesTotal / (checks.isZero() ? one : checks)));
    rule();
    add({});
}

void XReport::checkKinds()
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

void XReport::products(const Selection& sel)
{
    TNorvaneDB& db = m_system.DB();
    const QString lines = QStringLiteral(" FROM ADSSATIR L JOIN ADISYON ON ADISYON.FISCOUNTER="
                                         "L.FISCOUNTER JOIN STOK S ON S.STOKID=L.STOKID WHERE ") +
                          sel.where;
    const auto productLine = [this](const QVariantList& r) {
        add(S("%-14.14S", r[0].toString()) + N(dec(r[1]), "%5.1F") + N(dec(r[2]), "%10.2N"));
    };
    if (on(QStringLiteral("İade Edilen Ürünler Analizi"))) {
        add(QStringLiteral("       IADE URUNLER ANALIZI"));
        rule();
        add(QStringLiteral("URUN ADI       MIKT      TUTARI"));
        add(QStringLiteral("-------------- ---- -----------"));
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
        db.forEachRow(QStringLiteral("SELECT S.ADI,SUM(L.ADET),SUM(L.ADET*L.BIRIMFIYAT)") + lines +
                          QStringLiteral(" GROUP BY ADISYON.DEPKODU,S.KODU,S.ADI,L.BIRIMFIYAT "
                                         "ORDER BY S.KODU,ADISYON.DEPKODU,L.BIRIMFIYAT"),
                      sel.params, productLine);
        rule();
        add(QStringLiteral("SERVIS         +") + N(m_figures.service));
        add(QStringLiteral("INDIRIM        -") + N(m_figures.discount));
        rule();
        add(QStringLiteral("TUKETILEN URUN: ") + N(m_figures.salesTotal));
        add({});
    }
}

void XReport::revenueGroups(const Selection& sel)
{
    add(QStringLiteral("   GELIR GRUPLARI ANALIZI    "));
    rule();
    Decimal sum;
    try {
        const SqlResult rows = m_system.DB().query(
            QStringLiteral("SELECT G.ADI,SUM(L.ADET*L.BIRIMFIYAT*(1-COALESCE(L.INDORAN,0))) "
                           "FROM ADSSATIR L JOIN ADISYON ON ADISYON.FISCOUNTER=L.FISCOUNTER "
                           "JOIN STOK S ON S.STOKID=L.STOKID JOIN GELIRGRUP G ON G.KODU=S.GGRUP "
                           "WHERE ") +
                sel.where + QStringLiteral(" GROUP BY G.ADI ORDER BY G.ADI"),
            sel.params);
        for (const QVariantList& r : rows.rows()) {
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

void XReport::rawMaterials(const Selection& sel)
{
    add(QStringLiteral("   HAMMADDE MALİYET ANALIZI"));
    rule();
    add(QStringLiteral("STOK ADI     MIKT       TUTARI"));
    add(QStringLiteral("------------ ---- ------------"));
    Decimal sum;
    try {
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

void XReport::waiters(const Selection& sel)
{
    add(QStringLiteral("   GARSON PERFORMANS ANALIZI"));
    rule();
    add(QStringLiteral("GARSON             SATIS TUTARI"));
    add(QStringLiteral("--------------- ---------------"));
    try {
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

void XReport::staffList(const Selection& sel)
{
    add(QStringLiteral("PERSONEL  ODENMEZ IKRAM TOPLAMI"));
    rule();
    add(QStringLiteral("PERSONEL           HARCA.TUTARI"));
    add(QStringLiteral("------------------ ------------"));
    Decimal sum;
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
