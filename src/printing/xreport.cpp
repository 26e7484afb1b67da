/*
 * Builds the X report. The password decides whether only receipted checks count. The selection
 * turns the time window, the department and the receipt choice into an SQL condition with
 * parameters. addChecks sums the ADISYON rows into the figures, and run hands the figures and
 * lines to XReportSections, whose sections follow configuration switches. run must come before
 * SaveFile or ShowInWindow, which use the lines it built. Once m_now is set it is kept across runs
 * and also names the saved file.
 */
#include "printing/xreport.h"

#include "data/configstore.h"
#include "data/interaction.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/passwordhasher.h"
#include "data/programdatestore.h"
#include "data/programfolder.h"
#include "data/systemdatamodule.h"
#include "printing/outputrouter.h"

#include <QDir>
#include <QSaveFile>

namespace kavro {

namespace {

Decimal dec(const QVariant& v)
{
    return Decimal::fromDouble(v.toDouble());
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
    // The form with seconds is tried first, and single-digit parts are accepted; for example "9:5"
    // fails the first form and gives 09:05 from the second.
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
    // With no interaction there is no way to ask, so access is refused without a message.
    if (!ui)
        return Access::Refused;
    TextRequest request;
    request.caption = passwordCaption();
    request.prompt = messages.translate(passwordPrompt());
    request.masked = true;
    const std::optional<QString> typed = ui->askText(request);
    if (!typed)
        return Access::Refused;
    // Each key is read from the QPOS section, and a stored value is checked against the entry by
    // PasswordHasher::verify.
    const auto matches = [&](const QString& key) {
        const QString stored = system.config().ReadConfig(QStringLiteral("QPOS"), key, QString());
        // Nothing stored: only an empty entry matches.
        return stored.isEmpty() ? typed->isEmpty() : PasswordHasher::verify(stored, *typed);
    };
    // When one entry matches both keys, the receipted-only key wins.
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
    // run returns false only when no check falls in the selection, so that is the one case
    // reported here. A DbError from run passes through.
    if (run())
        return true;
    m_system.messages().ShowError(noChecksText());
    return false;
}

QString XReport::fileName(const QString& departmentCode, const QDateTime& at)
{
    // An empty code gives the "GX" prefix; the time follows as fourteen digits, ddMMyyyyHHmmss.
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
    // The clock of the last run names the file, so the name matches the report's TARIH and SAAT
    // lines. Without a run, the current time is used.
    const QString name =
        fileName(m_departmentCode, m_now.isValid() ? m_now : QDateTime::currentDateTime());
    const QString path = QDir(folder).filePath(name);
    QSaveFile file(path);
    const QByteArray bytes =
        (m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // A failure at open, write or commit stops the save; errorString tells why, and the target is
    // left untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
        m_system.messages().ShowError(file.errorString());
        return {};
    }
    m_system.messages().ShowInfo(savedText() + name);
    return path;
}

XReport::Selection XReport::selection(bool forTotals) const
{
    Selection sel;
    const SqlDialect& d = m_system.DB().dialect();
    // Only exactly 00:00:01 to 23:59:59 counts as the whole day. The class defaults of 00:00 to
    // 23:59 still build a time condition.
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
    // The receipt condition applies only to totals. The analysis sections get forTotals false and
    // still see unreceipted checks.
    if (forTotals && m_receiptedOnly)
        sel.where += QStringLiteral(" AND ADISYON.FISLI=") + d.trueLiteral;
    return sel;
}

int XReport::addChecks(const Selection& sel)
{
    XReportFigures& f = m_figures;
    int seen = 0;
    // Columns are read by position, so the SELECT list must keep the order that r[0] to r[11]
    // expect.
    m_system.DB().forEachRow(
        QStringLiteral("SELECT TUR,TOPLAM,INDTOPLAM,SERVISTUTAR,ONAKIT,OKK,OTICKET,OTICKET3,"
                       "OTICKET4,OACIK,KISI,MASANO FROM ADISYON WHERE ") +
            sel.where + QStringLiteral(" ORDER BY FISCOUNTER"),
        sel.params, [&f, &seen](const QVariantList& r) {
            const QString kind = r[0].toString().trimmed();
            const Decimal total = dec(r[1]);
            ++seen;
            // Only SATIS checks feed the payment, discount, service, person and bill figures.
            // lastTable ends as the table of the last sale in FISCOUNTER order.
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
            // Kinds outside this list still count toward the returned number but add to no total.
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
    // Figures and lines start empty on every run, so a second run does not add to the first.
    m_figures = {};
    m_lines.clear();
    if (!m_now.isValid())
        m_now = QDateTime::currentDateTime();
    // The bill count is of sales only; the report needs a check of any kind.
    if (addChecks(selection(true)) == 0)
        return false;

    const Selection analysis = selection(false);
    XReportSections s(m_system, m_figures, m_lines);
    s.head(m_now, allDepartments() ? allDepartmentsTitle() : m_departmentName);
    // The section order is fixed here. Each switch is read from the "X Raporu" configuration
    // section, and the waiter analysis passes "0" as its default.
    if (s.on(QStringLiteral("SATIS ANALIZI AKTIF")))
        s.salesAnalysis();
    // Payments into current accounts appear only in the report for all departments.
    if (allDepartments())
        s.accounts();
    s.kindAnalyses(analysis);
    s.add({});
    if (s.on(QStringLiteral("INDIRIM VE SERVIS AKTIF")))
        s.discountAndService();
    if (s.on(QStringLiteral("TUM ISLEMLER ANALIZI AKTIF")))
        s.checkKinds();
    s.add({});
    s.products(analysis);
    if (s.on(QStringLiteral("Yiyecek Icecek Analizi")))
        s.revenueGroups(analysis);
    if (s.on(QStringLiteral("Maliyet Analizi")))
        s.rawMaterials(analysis);
    if (s.on(QStringLiteral("Garson Performans Analizi"), "0"))
        s.waiters(analysis);
    // staffList also sets staffListTotal, so that total stays zero in the receipted-only report.
    if (!m_receiptedOnly && s.on(QStringLiteral("Personel Odenmez Ikram Listesi")))
        s.staffList(analysis);
    return true;
}

} // namespace kavro
