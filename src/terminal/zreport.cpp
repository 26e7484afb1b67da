/*
 * Closes a day's checks for one department or for all of them. After a password, a warning and,
 * for all departments, a confirmation, it does the following in one transaction: archives the
 * checks and their lines, writes them out as XML, books stock slips per department, kind and
 * warehouse, deletes the checks and stores the X report text in XRAP. Before that, the report text
 * is written into ZRAP with a not-completed mark, which is dropped only after the commit. The XML
 * files are written under a .part name, renamed after the commit, or removed by fail. A failing
 * stock step rolls back and, unless the operator cancels, the transaction runs again without
 * stock.
 */
#include "terminal/zreport.h"

#include "data/configstore.h"
#include "data/counters.h"
#include "data/dberror.h"
#include "data/errorlog.h"
#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/programdatestore.h"
#include "data/programfolder.h"
#include "data/schema/schematables.h"
#include "data/sessionvalues.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "printing/designedreports.h"
#include "printing/templatedata.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>
#include <tuple>

namespace kavro {

namespace {

const QString kSystem = QStringLiteral("Sistem");
const QString kZSection = QStringLiteral("Z Raporu");
const QString kChecksXml = QStringLiteral("ADISYON");
const QString kLinesXml = QStringLiteral("ADSSATIR");

// Puts the table in front of each name of a comma list: "A,B" with ADISYON gives
// "ADISYON.A,ADISYON.B".
QString qualified(const QString& table, const QString& list)
{
    QStringList out;
    for (const QString& c : list.split(QLatin1Char(',')))
        out << table + QLatin1Char('.') + c;
    return out.join(QLatin1Char(','));
}

QString stockLinesFrom(const QString& condition)
{
    // Only %1 is filled here; %2 is left for sideCondition. The placeholders bind in this order:
    // the scope's parameters, then the department, then two kinds.
    return QStringLiteral(" FROM ADSSATIR JOIN ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER "
                          "JOIN STOK URUN ON URUN.STOKID=ADSSATIR.STOKID WHERE %1 "
                          "AND ADISYON.DEPKODU=? AND ADISYON.TUR IN (?,?) AND %2")
        .arg(condition);
}

// The products of the department's first warehouse are those marked "1";
// everything else, unmarked included, goes out of the second.
QString sideCondition(bool first)
{
    return first ? QStringLiteral("URUN.POSTURU='1'")
                 : QStringLiteral("COALESCE(URUN.POSTURU,'')<>'1'");
}

QVariant warehouseId(const QVariant& stored)
{
    // The stored warehouse text is trimmed and read as a whole number. " 12 " gives 12, while
    // empty or non-numeric text gives a null value.
    bool ok = false;
    const qint64 id = stored.toString().trimmed().toLongLong(&ok);
    return ok ? QVariant(id) : QVariant();
}

} // namespace

// Switches read from the configuration at each run; the defaults here are replaced by what Run
// reads.
struct ZReport::Settings
{
    bool deleteOpenChecks = false;
    bool archive = true;
    bool stock = true;
    QString integration;
    QString branchCode;
};

// A failing statement of the stock step: the run is rolled back and the
// operator decides whether the day closes without its stock slips.
class ZReport::StockFailure : public DbError
{
public:
    // This copies the failure's details so that Run can catch it apart from every other DbError.
    // Being derived, its catch must come first.
    explicit StockFailure(const DbError& e)
        : DbError(e)
    {
    }
};

// The clock defaults to the system time until setClock replaces it.
ZReport::ZReport(TFSDM& system, Interaction& ui)
    : m_sys(system)
    , m_ui(ui)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

QStringList ZReport::stockKinds()
{
    // This list fixes the kinds that get stock slips and their order within a department. Any
    // other TUR is left out of stock.
    return {QStringLiteral("SATIS"), QStringLiteral("PERSONEL"), QStringLiteral("IKRAM"),
            QStringLiteral("ODENMEZ"), QStringLiteral("ZAYI")};
}

bool ZReport::askBeforeStart(const Scope& scope)
{
    // A cancelled prompt and a wrong password both end the run before anything is read or written.
    const std::optional<QString> typed = m_ui.askText(
        {QStringLiteral("Şifre"), QStringLiteral("Z Raporu Şifresini Giriniz"), {}, true});
    const QString password = m_sys.config().ReadConfig(kSystem, QStringLiteral("Z Raporu Şifresi"),
                                                       QStringLiteral("582"));
    // The typed text is compared exactly, with no trimming.
    if (!typed || *typed != password)
        return false;
    Notice warn{QStringLiteral("Adisyonlarınız Arsivlenecek; Tüm İşlemlerinizi Tamamladınız mı ?"),
                true, 16, QStringLiteral("black")};
    if (!m_ui.showNotice(warn))
        return false;
    // Only a run over all departments asks the extra question. Declining it shows that the process
    // was stopped.
    if (scope.allDepartments &&
        !m_ui.askConfirm(
            QStringLiteral("Z Raporu"),
            QStringLiteral("Tüm Departmanlara Ait Z Raporu Alınacak. Emin misiniz ?"))) {
        m_ui.showMessage(Interaction::MessageKind::Error, QStringLiteral("Z Raporu"),
                         QStringLiteral("İşlem Durduruldu !"));
        return false;
    }
    return true;
}

ZReport::Outcome ZReport::Run(const Scope& scope, const QString& reportText)
{
    // Results of an earlier Run are cleared first, so the report file, the designed print and the
    // XML names belong to this call only, even when it is refused.
    m_reportFile.clear();
    m_designed = {};
    m_checkXml.clear();
    m_lineXml.clear();
    if (!askBeforeStart(scope))
        return Outcome::NotStarted;

    ConfigStore& config = m_sys.config();
    Settings settings;
    settings.deleteOpenChecks = config.readSwitch(
        QStringLiteral("X Raporu"), QStringLiteral("Z Raporu Alınırken Açık Adisyonları Sil"),
        QStringLiteral("0"));
    // Archive and stock are on unless the stored value is exactly "0".
    settings.archive = config.ReadConfig(kZSection, QStringLiteral("Adisyonları Arsive Kaydet"),
                                         QStringLiteral("1")) != QLatin1String("0");
    settings.stock = config.ReadConfig(kZSection, QStringLiteral("Adisyonları Stoktan Düş"),
                                       QStringLiteral("1")) != QLatin1String("0");
    settings.integration =
        config.ReadConfig(QStringLiteral("Entegrasyon"),
                          QStringLiteral("Otel/Restoran/Uye (0/1/2)"), QStringLiteral("0"));
    settings.branchCode =
        config.ReadConfig(QStringLiteral("Adisyon"), QStringLiteral("UrunFis Aktarimi Sube Kodu"),
                          QStringLiteral("01"));

    static const QRegularExpression separators(QStringLiteral("[/.:]"));
    const QDateTime now = m_clock();
    // The stamp is ddMMyyyy followed by HHmmss, fourteen digits once the dots and colons are gone.
    // It names the report file and both XML files, for example "07" plus the digits plus ".ZRP".
    QString stamp = now.toString(QStringLiteral("dd.MM.yyyy"));
    stamp += now.toString(QStringLiteral("HH:mm:ss"));
    stamp.remove(separators);
    // The file is written as not completed and set right after the commit, so
    // a run cut short by anything, the power included, leaves that mark.
    m_reportFile = m_sys.folder().ensureFolder(QStringLiteral("ZRAP")) + QLatin1Char('/') +
                   (scope.allDepartments ? QStringLiteral("GX") : scope.departmentCode.trimmed()) +
                   stamp + QStringLiteral(".ZRP");
    writeReportFile(m_reportFile, reportText, false);

    // Stock starts as configured. It is switched off only for a retry the operator accepts after a
    // stock failure.
    bool withStock = settings.stock;
    for (;;) {
        try {
            // Each try is a transaction of its own, so a retry repeats the archive, the XML and
            // the deletes from the start.
            runTransaction(scope, settings, reportText, withStock, stamp);
            break;
        } catch (const StockFailure& e) {
            // Asked only now that the rollback has let go of every row.
            const bool cancel = m_ui.askConfirm(
                QStringLiteral("Z Raporu"),
                QStringLiteral("Stoktan düşerken hata oluştu; Z Raporu alma işlemini iptal etmek "
                               "ister misiniz ? ") +
                    e.message());
            // The failing statement is logged with the user code however the operator answers. The
            // log line tells whether the run was cancelled.
            m_sys.errorLog().append((cancel ? QStringLiteral("Z Raporu Iptal Hatali SQL :")
                                            : QStringLiteral("Z Raporu Hatali SQL :")) +
                                        e.statement(),
                                    m_sys.session().userCode);
            if (cancel) {
                fail(e.message());
                return Outcome::Failed;
            }
            // Not cancelled: the loop runs the transaction again without the stock step.
            withStock = false;
        } catch (const DbError& e) {
            // Any other database failure ends the run, and the report file keeps its not-completed
            // mark.
            fail(e.message());
            return Outcome::Failed;
        }
    }

    writeReportFile(m_reportFile, reportText, true);
    m_ui.showNotice({QStringLiteral("Z Raporu Tamamlandı."), false, 20, QStringLiteral("maroon")});
    // Designed printing and closing the day come after completion, and neither can undo it.
    printDesigned(scope);
    closeDayIfLast(settings);
    return Outcome::Completed;
}

void ZReport::runTransaction(const Scope& scope, const Settings& settings,
                             const QString& reportText, bool withStock, const QString& stamp)
{
    TNorvaneDB& db = m_sys.DB();
    // For all departments the condition matches every check and takes no parameter. Otherwise it
    // takes the trimmed department code.
    const QString condition =
        scope.allDepartments ? QStringLiteral("1=1") : QStringLiteral("ADISYON.DEPKODU=?");
    const QVariantList params =
        scope.allDepartments ? QVariantList{} : QVariantList{scope.departmentCode.trimmed()};
    // This subquery selects the checks in scope, and check lines are matched through it.
    const QString inScope =
        QStringLiteral("SELECT ADISYON.FISCOUNTER FROM ADISYON WHERE %1").arg(condition);

    Transaction work(db);
    // Every statement below sees the same checks: one that another terminal
    // commits meanwhile is left for the next run, and one that it changes
    // meanwhile fails the run instead of being deleted unarchived.
    if (!db.dialect().oneSnapshot.isEmpty())
        db.execute(db.dialect().oneSnapshot);
    if (settings.deleteOpenChecks) {
        // The extra parameter binds NOT LIKE. Checks whose MASANO starts with "Z" are kept, and
        // every other check in scope is deleted before the archive step, so it is neither archived
        // nor written to XML.
        QVariantList open = params;
        open << QStringLiteral("Z%");
        // Lines go first, because they are found through their checks.
        db.execute(QStringLiteral("DELETE FROM ADSSATIR WHERE FISCOUNTER IN (%1 AND ADISYON.MASANO "
                                  "NOT LIKE ?)")
                       .arg(inScope),
                   open);
        db.execute(QStringLiteral("DELETE FROM ADISYON WHERE %1 AND ADISYON.MASANO NOT LIKE ?")
                       .arg(condition),
                   open);
    }
    if (settings.archive) {
        // Named columns on both sides: the archive's column order is its own.
        const QString checks = schema::columnList(schema::checkTable());
        const QString lines = schema::columnList(schema::checkLineTable());
        // Columns "A,B" give INSERT INTO FISARSIV (A,B) SELECT ADISYON.A,ADISYON.B. The lines join
        // ADISYON so that the same condition applies to them.
        db.execute(QStringLiteral("INSERT INTO FISARSIV (%1) SELECT %2 FROM ADISYON WHERE %3")
                       .arg(checks, qualified(QStringLiteral("ADISYON"), checks), condition),
                   params);
        db.execute(QStringLiteral("INSERT INTO FSSTRARV (%1) SELECT %2 FROM ADSSATIR JOIN ADISYON "
                                  "ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER WHERE %3")
                       .arg(lines, qualified(QStringLiteral("ADSSATIR"), lines), condition),
                   params);
    }
    // The XML is written inside the transaction, from the same rows the archive saw, before they
    // are deleted.
    writeXml(condition, params, stamp);
    if (withStock) {
        try {
            bookStock(condition, params);
        } catch (const DbError& e) {
            // A lost server or a check changed meanwhile is no fault of the
            // stock: nothing to ask, the run fails as a whole.
            if (e.connectionLost() || e.nativeCode() == QLatin1String("40001"))
                throw;
            // Every other stock error becomes a StockFailure, which Run turns into a question for
            // the operator.
            throw StockFailure(e);
        }
    }
    // Lines are deleted before their checks, because the subquery finds them through ADISYON.
    db.execute(QStringLiteral("DELETE FROM ADSSATIR WHERE FISCOUNTER IN (%1)").arg(inScope),
               params);
    db.execute(QStringLiteral("DELETE FROM ADISYON WHERE %1").arg(condition), params);
    // DEPT takes the terminal's department code, even for a run over all departments.
    db.execute(QStringLiteral("INSERT INTO XRAP (TARIH,DEPT,SAAT,XRAP) VALUES (?,?,?,?)"),
               {m_sys.programDate().toString(Qt::ISODate), scope.departmentCode.trimmed(),
                m_clock().toString(QStringLiteral("HH:mm:ss")), reportText});
    work.commit();
    // The XML files take their final names only once the day is really gone.
    for (const QString& file : {m_checkXml, m_lineXml}) {
        // QFile::rename does not overwrite, so a file with the final name is removed first.
        QFile::remove(file);
        QFile::rename(file + QStringLiteral(".part"), file);
    }
}

void ZReport::bookStock(const QString& condition, const QVariantList& params)
{
    TNorvaneDB& db = m_sys.DB();
    // Which slips there are: one per department, kind and warehouse.
    struct Slip
    {
        QString department;
        QString kind;
        bool first;
    };
    QList<Slip> slips;
    // DISTINCT yields each department, kind and warehouse side once. TUR is then trimmed and
    // folded, so the list is checked again for duplicates.
    db.forEachRow(
        QStringLiteral("SELECT DISTINCT ADISYON.DEPKODU,ADISYON.TUR,"
                       "CASE WHEN URUN.POSTURU='1' THEN 1 ELSE 0 END "
                       "FROM ADSSATIR JOIN ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER "
                       "JOIN STOK URUN ON URUN.STOKID=ADSSATIR.STOKID WHERE %1")
            .arg(condition),
        params, [&slips](const QVariantList& r) {
            QString kind = r.at(1).toString().trimmed();
            // Both spellings of wastage make a single ZAYI slip.
            if (kind == QLatin1String("ZAYII"))
                kind = QStringLiteral("ZAYI");
            if (!stockKinds().contains(kind))
                return;
            const Slip slip{r.at(0).toString(), kind, r.at(2).toInt() == 1};
            for (const Slip& s : slips) {
                if (s.department == slip.department && s.kind == slip.kind && s.first == slip.first)
                    return;
            }
            slips << slip;
        });
    // Slips sort by department, then by the kind's place in stockKinds, then the first warehouse
    // before the second, because false sorts before true.
    std::stable_sort(slips.begin(), slips.end(), [](const Slip& a, const Slip& b) {
        const auto key = [](const Slip& s) {
            return std::tuple(s.department, stockKinds().indexOf(s.kind), !s.first);
        };
        return key(a) < key(b);
    });

    // The user's name is stored when there is one, and the user code otherwise.
    const QString user =
        m_sys.session().userName.isEmpty() ? m_sys.session().userCode : m_sys.session().userName;
    const QString branch = m_sys.config().ReadConfig(QStringLiteral("Adisyon"),
                                                     QStringLiteral("UrunFis Aktarimi Sube Kodu"),
                                                     QStringLiteral("01"));
    // This is the net unit price: 100 with INDORAN 0.1 gives 90, and a missing rate means no
    // discount.
    const QString price = QStringLiteral("ADSSATIR.BIRIMFIYAT*(1-COALESCE(ADSSATIR.INDORAN,0))");
    QString shownKind;
    for (const Slip& slip : slips) {
        // Progress is reported whenever the kind differs from the previous slip's, so a kind can
        // be shown again when the next department starts.
        if (m_progress && slip.kind != shownKind) {
            shownKind = slip.kind;
            m_progress(shownKind);
        }
        const SqlResult stores =
            db.query(QStringLiteral("SELECT DEPOY,DEPOI FROM DEPART WHERE KODU=?"),
                     {slip.department.trimmed()});
        // DEPOY serves the first warehouse side and DEPOI the second. With no department row, or a
        // non-numeric value, the warehouse is null.
        const QVariant store =
            stores.isEmpty() ? QVariant() : warehouseId(stores.rows().at(0).at(slip.first ? 0 : 1));
        // A slip number is never handed out twice; one a slip of old already
        // carries is passed over.
        qint64 number = Counters::NextNumber(db, QStringLiteral("DEPOFIS"));
        while (!db.query(QStringLiteral("SELECT 1 FROM DEPOFIS WHERE DEPOFISID=?"), {number})
                    .isEmpty())
            number = Counters::NextNumber(db, QStringLiteral("DEPOFIS"));

        // A ZAYI slip takes lines of both spellings through TUR IN (?,?). Every other kind binds
        // the same text twice.
        const QString wastage =
            slip.kind == QLatin1String("ZAYI") ? QStringLiteral("ZAYII") : slip.kind;
        // The parameters follow the statement's text: the slip number in the select list, then the
        // scope, the department and the two kinds of stockLinesFrom.
        QVariantList lineParams{number};
        lineParams << params << slip.department << slip.kind << wastage;
        const QString from = stockLinesFrom(condition).arg(sideCondition(slip.first));
        db.execute(
            QStringLiteral("INSERT INTO DEPOFISISL (STOKID,MIKTAR,FMIKTAR,BFIYAT,SFIYAT,"
                           "DEPOFISID,YETKILI) SELECT URUN.STOKID,ADSSATIR.ADET,ADSSATIR.ADET,"
                           "%1,%1,?,ADISYON.MODANO")
                    .arg(price) +
                from,
            lineParams);
        // Seven values fill the select list, then come the same values as for the lines. The
        // branch code fills both GSKODU and CSKODU.
        QVariantList headParams{number, slip.kind, store, user, branch, branch, slip.department};
        headParams << params << slip.department << slip.kind << wastage;
        // One head row per slip, carrying the latest check date and the sum of net price times
        // quantity over the slip's lines.
        db.execute(
            QStringLiteral("INSERT INTO DEPOFIS (DEPOFISID,TARIH,ISLEM,CDEPOID,TTUTAR,YETKILI,"
                           "GSKODU,CSKODU,SDEPART) SELECT ?,MAX(ADISYON.TARIH),?,?,"
                           "SUM(%1*ADSSATIR.ADET),?,?,?,?")
                    .arg(price) +
                from,
            headParams);
    }
}

void ZReport::writeXml(const QString& condition, const QVariantList& params, const QString& stamp)
{
    TNorvaneDB& db = m_sys.DB();
    const QString folder = m_sys.folder().ensureFolder(QStringLiteral("XML"));
    const QString suffix = stamp + QStringLiteral(".XML");
    // The department code from the parameters goes into both file names. It is empty for all
    // departments.
    const QString code = params.isEmpty() ? QString() : params.first().toString();
    m_checkXml = folder + QLatin1Char('/') + kChecksXml + code + suffix;
    m_lineXml = folder + QLatin1Char('/') + kLinesXml + code + suffix;

    const auto write = [&](const QString& path, const QString& table, const QString& columns,
                           const QString& sql) {
        // The file is written under .part. runTransaction renames it after the commit, and fail
        // removes it.
        QFile file(path + QStringLiteral(".part"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw DbError(QStringLiteral("XML dosyası yazılamadı : %1").arg(path));
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(table);
        const QStringList names = columns.split(QLatin1Char(','));
        db.forEachRow(sql, params, [&](const QVariantList& row) {
            xml.writeStartElement(QStringLiteral("ROW"));
            // Values pair with column names by position, up to the shorter of the two lists. A
            // null value leaves its element out.
            for (int i = 0; i < names.size() && i < row.size(); ++i) {
                if (!row.at(i).isNull())
                    xml.writeTextElement(names.at(i), row.at(i).toString());
            }
            xml.writeEndElement();
        });
        xml.writeEndElement();
        xml.writeEndDocument();
        // A failed flush or a writer error also fails the run.
        if (!file.flush() || xml.hasError())
            throw DbError(QStringLiteral("XML dosyası yazılamadı : %1").arg(path));
    };
    const QString checks = schema::columnList(schema::checkTable());
    const QString lines = schema::columnList(schema::checkLineTable());
    write(m_checkXml, kChecksXml, checks,
          QStringLiteral("SELECT %1 FROM ADISYON WHERE %2 ORDER BY ADISYON.FISCOUNTER")
              .arg(qualified(QStringLiteral("ADISYON"), checks), condition));
    write(m_lineXml, kLinesXml, lines,
          QStringLiteral("SELECT %1 FROM ADSSATIR JOIN ADISYON ON ADISYON.FISCOUNTER="
                         "ADSSATIR.FISCOUNTER WHERE %2 ORDER BY ADSSATIR.COUNTER")
              .arg(qualified(QStringLiteral("ADSSATIR"), lines), condition));
}

void ZReport::writeReportFile(const QString& path, const QString& text, bool completed)
{
    // QSaveFile replaces the file only on commit, so a write cut short leaves the earlier version.
    // If the file cannot be opened, nothing is written and nothing is reported.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QString body = text;
    // The mark comes first, followed by CRLF, and the whole text is stored as UTF-8.
    if (!completed)
        body = notCompletedMark() + QStringLiteral("\r\n") + body;
    file.write(body.toUtf8());
    file.commit();
}

void ZReport::printDesigned(const Scope& scope)
{
    const QString code = scope.departmentCode.trimmed();
    // The switch key is the trimmed department code followed by a fixed text, so each department
    // has its own switch.
    if (!m_sys.config().readSwitch(QStringLiteral("X Raporu"),
                                   code +
                                       QStringLiteral("Nolu Departmanda X Raporunu Grafik Yazdir"),
                                   QStringLiteral("0")))
        return;
    // The day is closed already: a report that cannot be printed is told,
    // and changes nothing.
    try {
        // Reads every XRAP row of the program date and the department in insertion order,
        // including the row this run has just stored.
        SqlResult rows = m_sys.DB().query(
            QStringLiteral("SELECT * FROM XRAP WHERE TARIH=? AND DEPT=? ORDER BY XRAPID"),
            {m_sys.programDate().toString(Qt::ISODate), code});
        ReportValues values;
        DesignedReports reports(m_sys, values);
        m_designed = reports.PrintDocumentReport(QStringLiteral("Xrap.fr3"),
                                                 {TemplateData(std::move(rows))}, false);
    } catch (const DbError& e) {
        m_designed = {};
        m_designed.error = e.message();
    }
    if (!m_designed.ok())
        m_ui.showNotice({m_designed.error, false, 0, QStringLiteral("red")});
}

void ZReport::closeDayIfLast(const Settings& settings)
{
    // This happens only when an integration other than "0" is set.
    if (settings.integration.trimmed() == QLatin1String("0"))
        return;
    TNorvaneDB& db = m_sys.DB();
    const QDate programDate = m_sys.programDate();
    // A program date that already equals today's date is left where it is.
    if (programDate == m_clock().date())
        return;
    // MIN over an empty table is null, so the day is closed only when no check of any department
    // remains.
    if (!db.scalar(QStringLiteral("SELECT MIN(FISCOUNTER) FROM ADISYON")).isNull())
        return;
    const QDate next = programDate.addDays(1);
    // When the new date cannot be set, the counters are kept.
    if (!m_sys.programDates().SetProgramDate(next))
        return;
    // Counters "01" to "08" are set to "0"; i=3, for example, gives the key "03".
    for (int i = 1; i <= 8; ++i)
        m_sys.config().WriteConfig(QStringLiteral("Fis Noları"),
                                   QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("0"));
    m_ui.showNotice(
        {QStringLiteral("Gün Kapatıldı ; Program Tarihi :") + ProgramDateStore::shortDateText(next),
         false, 20, QStringLiteral("maroon")});
}

void ZReport::fail(const QString& reason)
{
    // Only the .part files are removed; the final names are taken only after a commit.
    for (const QString& file : {m_checkXml, m_lineXml}) {
        if (!file.isEmpty())
            QFile::remove(file + QStringLiteral(".part"));
    }
    m_checkXml.clear();
    m_lineXml.clear();
    // The reason follows the failure text after a carriage return.
    m_ui.showNotice(
        {failedText() + QStringLiteral("\r") + reason, false, 20, QStringLiteral("maroon")});
}

} // namespace kavro
