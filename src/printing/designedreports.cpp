/*
 * Runs reports drawn from layout files. Each entry point prepares a copy of the layout for the
 * session's language and checks the list right. It then loads the layout, or creates a default
 * one, fills the named objects, renders the datasets into pages, and previews or prints them
 * through DesignedOutput. RunDesignedReport adds detail datasets from the layout's SQLD and SQLD2
 * statements, PrintDesignedReport can print on request, and PrintDocumentReport prints slips, page
 * by page when asked. One DesignedReportResult carries the status that each step sets, and a
 * failing step returns it at once.
 */
#include "printing/designedreports.h"

#include "data/dberror.h"
#include "data/interaction.h"
#include "data/systemdatamodule.h"
#include "printing/designedoutput.h"
#include "printing/layoutexpression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

namespace kavro {

namespace {

// A process-wide preview handler shared by every instance. While it is unset, preview writes a PDF
// instead.
DesignedReports::PreviewHandler g_preview;

using Status = DesignedReportResult::Status;

// Takes the result by value and returns it with status Failed and the error, keeping its pages,
// paths and jobs.
DesignedReportResult failed(DesignedReportResult result, const QString& error)
{
    result.status = Status::Failed;
    result.error = error;
    return result;
}

// A detail statement stored in a layout is run as written, so it must be
// one SELECT and nothing after it.
bool isSingleSelect(QString sql)
{
    // Example: "SELECT * FROM X;;" loses its trailing semicolons and passes. "SELECT 1; DELETE
    // FROM X" fails on the inner semicolon, and "SELECTX" fails for lacking a blank after the
    // keyword. A semicolon inside a quoted string also fails.
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    return sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && sql.size() > 6 &&
           sql[6].isSpace() && !sql.contains(QLatin1Char(';'));
}

QString fileNameOf(const QString& layoutName)
{
    // Keeps only the last part of the name, so a layout given with a folder still matches by file
    // name.
    return QFileInfo(ProgramFolder::normaliseSeparators(layoutName)).fileName();
}

} // namespace

DesignedReports::DesignedReports(TFSDM& sys, ReportValues& values)
    : m_sys(sys)
    , m_values(values)
{
}

void DesignedReports::setPreviewHandler(PreviewHandler handler)
{
    g_preview = std::move(handler);
}

QString DesignedReports::layoutFolder()
{
    const QStringList folders = m_sys.reportFolders();
    // The second report folder holds the layouts. FR3 is used when fewer than two folders are
    // configured.
    return folders.value(1, QStringLiteral("FR3"));
}

QString DesignedReports::findLayout(const QString& layoutName)
{
    const QString name = ProgramFolder::normaliseSeparators(layoutName.trimmed());
    if (name.isEmpty())
        return {};
    // The layout folder is searched before Tsr, so a designed layout wins over a generated list
    // template of the same name.
    for (const QString& folder : {layoutFolder(), QStringLiteral("Tsr")}) {
        try {
            const QString path = m_sys.folder().path(folder + QLatin1Char('/') + name);
            if (QFileInfo(path).isFile())
                return path;
        } catch (const PathError&) {
            return {}; // a name that climbs out of the programme folder
        }
    }
    return {};
}

void DesignedReports::PrepareLanguageCopy(const QString& layoutName, const QString& folder)
{
    const QString language = m_sys.session().languageCode.trimmed().toLower();
    // With no language, or with Turkish, the layouts are used as they are.
    if (language.isEmpty() || language == QLatin1String("tr"))
        return;
    const QString name = ProgramFolder::normaliseSeparators(layoutName);
    try {
        const QString target =
            m_sys.folder().path(folder + QLatin1Char('_') + language + QLatin1Char('/') + name);
        // An existing copy is never refreshed, so edits to the source reach it only after the copy
        // is removed.
        if (QFileInfo::exists(target))
            return;
        QString source;
        // Example: for language de and folder FR3, the target is FR3_de/name, copied from
        // FR3_en/name when that file exists and from FR3/name otherwise. For en, the source is
        // FR3/name.
        if (language != QLatin1String("en"))
            source = m_sys.folder().path(folder + QStringLiteral("_en/") + name);
        if (source.isEmpty() || !QFileInfo::exists(source))
            source = m_sys.folder().path(folder + QLatin1Char('/') + name);
        // A layout that exists nowhere is left for load to handle.
        if (!QFileInfo::exists(source))
            return;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("%1 okunamadı.").arg(source).toStdString());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit())
            throw std::runtime_error(QStringLiteral("%1 yazılamadı.").arg(target).toStdString());
    } catch (const std::exception& e) {
        // Read and write failures are shown to the user and not passed on, so the report carries
        // on.
        m_sys.messages().ShowInfo(QString::fromStdString(e.what()));
    }
}

bool DesignedReports::checkListRight(const QString& layoutName, DesignedReportResult& result)
{
    // The right is checked only when the Raporlar setting is exactly "1". Any other value lets
    // every layout through.
    if (m_sys.config().ReadConfig(QStringLiteral("Raporlar"),
                                  QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli"),
                                  QStringLiteral("0")) != QLatin1String("1"))
        return true;
    // The look-up uses the session's user group and the layout name as given.
    if (m_sys.rights().CanList(m_sys.session().userGroup, layoutName))
        return true;
    result = failed(result, layoutName + m_sys.messages().translate(QStringLiteral(
                                             " raporunu almaya yetkili degilsiniz.")));
    return false;
}

bool DesignedReports::load(const QString& layoutName, LayoutDocument& layout,
                           DesignedReportResult& result, bool askBeforeCreating)
{
    result.layoutPath = findLayout(layoutName);
    if (!result.layoutPath.isEmpty()) {
        layout = LayoutDocument::load(result.layoutPath);
        // A file that exists but fails to load fails the report with the loader's message.
        if (!layout.ok()) {
            result = failed(result, layout.error());
            return false;
        }
        return true;
    }
    // A missing layout is made from the default one, so that it can be
    // designed; the document itself is not printed this time.
    if (askBeforeCreating && !m_sys.messages().AskConfirm(QStringLiteral(
                                 "FR3 dizaynı bulunmadı; şimdi siz oluşturmak ister misiniz ? "))) {
        // Declining stops with Cancelled, and no file is written.
        result.status = Status::Cancelled;
        return false;
    }
    // Without the question, as in both Print entry points, the default layout is created silently.
    // Folder and path errors fail the report.
    try {
        m_sys.folder().ensureFolder(layoutFolder());
        result.layoutPath = m_sys.folder().path(layoutFolder() + QLatin1Char('/') +
                                                ProgramFolder::normaliseSeparators(layoutName));
    } catch (const std::exception& e) {
        result = failed(result, QString::fromStdString(e.what()));
        return false;
    }
    QString error;
    if (!LayoutDocument::defaultLayout().save(result.layoutPath, &error)) {
        result = failed(result, error);
        return false;
    }
    if (askBeforeCreating)
        m_sys.messages().ShowInfo(
            QStringLiteral("Dizayn Dosyası Yaratıldı ; Rapor İçin FSDM.q tablosunu kullanınız..."));
    // Returning false makes every caller stop before rendering, and the status tells it that a
    // file was made.
    result.status = Status::LayoutCreated;
    return false;
}

void DesignedReports::fillNamedObjects(LayoutDocument& layout, Fill which)
{
    // Objects missing from the layout, or of another kind, are skipped. Text values are set
    // through LayoutExpression::literal.
    const auto setText = [&](const char* name, const QString& value) {
        LayoutObject* o = layout.object(QString::fromLatin1(name));
        if (o && o->kind == LayoutObject::Kind::Text)
            o->text = LayoutExpression::literal(value);
    };
    try {
        const QString logo = m_sys.folder().path(QStringLiteral("LOGO/LOGO.JPG"));
        // The logo path goes into whichever of the three picture objects exist, and only when
        // LOGO/LOGO.JPG is present.
        if (QFileInfo::exists(logo))
            for (const char* name : {"Picture1", "PictureLogo", "PictureLogo2"}) {
                LayoutObject* o = layout.object(QString::fromLatin1(name));
                if (o && o->kind == LayoutObject::Kind::Picture)
                    o->text = logo;
            }
        // This programme keeps no company title of its own.
        setText("Unvan1", QString());
        setText("Unvan2", m_sys.ini().ReadIniValue(QStringLiteral("Database"),
                                                   QStringLiteral("Rapor Tasarim"),
                                                   QStringLiteral("Raporda Standart Unvan2"), {}));
        // The conditions and title replace the layout's own text only when the caller has set
        // them.
        if (!m_values.conditions.isEmpty())
            setText("Kosullar", m_values.conditions);
        if (!m_values.title.isEmpty())
            setText("Baslik", m_values.title);
        const QString user = m_sys.session().userName;
        // Only designed reports name the user. Document reports keep the layout's text in these
        // objects.
        if (which == Fill::Designed && !user.isEmpty())
            for (const char* name : {"YetkiliAdi", "Yetkili", "Yetkili2"})
                setText(name, user);
    } catch (const std::exception&) {
        // A report prints even when a named object cannot be filled.
    }
}

LayoutInput DesignedReports::input(const QList<TemplateData>& datasets)
{
    LayoutInput in;
    for (int i = 0; i < datasets.size(); ++i)
        in.datasets << LayoutDataSet{{LayoutDataSet::slotName(i + 1)}, datasets[i].rows()};
    in.variables.insert(QStringLiteral("BUGUN"), m_sys.programDate());
    in.variables.insert(QStringLiteral("KULLANICI"), m_sys.session().userName);
    in.variables.insert(QStringLiteral("DEPADI"), m_sys.session().departmentName);
    ProgramFolder folder = m_sys.folder();
    // The folder is copied into the function, so file look-ups stay valid after this object is
    // gone.
    in.resolveFile = [folder](const QString& stored) { return folder.path(stored, true); };
    return in;
}

void DesignedReports::preview(DesignedReportResult& result, const QString& printer)
{
    // The handler gets the pages and the printer name, and nothing is written. Without a handler,
    // a PDF of the pages serves as the preview, and a failed write fails the report.
    if (g_preview) {
        g_preview(result.pages, printer);
    } else {
        const DesignedOutput::Result written =
            DesignedOutput(m_sys).writePdf(result.pages, result.pages.title);
        if (written.pdfPath.isEmpty()) {
            result = failed(result, written.error);
            return;
        }
        result.pdfPath = written.pdfPath;
    }
    result.status = Status::Previewed;
}

void DesignedReports::print(DesignedReportResult& result, const QString& printer,
                            const QString& document, const QList<int>& pages)
{
    const DesignedOutput::Result out =
        DesignedOutput(m_sys).print(result.pages, printer, document, pages);
    // Results accumulate across calls: the last PDF path is kept, and every queue job is appended.
    if (!out.pdfPath.isEmpty())
        result.pdfPath = out.pdfPath;
    if (out.jobId)
        result.jobs << out.jobId;
    if (out.printed) {
        // Page by page, one page that failed leaves the whole run failed.
        if (result.error.isEmpty())
            result.status = Status::Printed;
    } else {
        // A failure replaces the status and error even after earlier pages printed.
        result = failed(result, out.error);
    }
}

DesignedReports::Choice DesignedReports::askRunChoice(const QString& layoutName)
{
    Interaction* ui = m_sys.interaction();
    if (!ui)
        return Choice::Show;
    // The answer is the index of the button: 0 shows, 1 prints, 2 designs and 3 cancels.
    const auto answer =
        ui->chooseButton(QStringLiteral("Rapor"), QString(),
                         {QStringLiteral("Raporu Ekranda &Göster"), QStringLiteral("&Yazdır"),
                          QStringLiteral("&Dizayn Et"), QStringLiteral("&Vazgeç")});
    // Closing the window without a button shows the report.
    switch (answer.value_or(0)) {
    case 1:
        return Choice::Print;
    case 2:
        return Choice::Design;
    case 3:
        return Choice::Cancel;
    default:
        return Choice::Show;
    }
}

void DesignedReports::openDesign(DesignedReportResult& result)
{
    // Designing needs the named password, and refusing it fails the report.
    if (!m_sys.passwords().AskNamedPassword(QStringLiteral("FR Rapor Tasarım"))) {
        result = failed(result, m_sys.messages().translate(QStringLiteral(
                                    "Tasarım Degistirme Yetkiniz Sistemde Bulunamadı.")));
        return;
    }
    // The layout is a file of ours: it is edited outside the terminal.
    m_sys.messages().ShowInfo(result.layoutPath);
    // Cancelled keeps the caller from rendering or printing once the path has been shown.
    result.status = Status::Cancelled;
}

DesignedReportResult DesignedReports::RunDesignedReport(const QString& layoutName,
                                                        const TemplateData& dataset)
{
    DesignedReportResult result;
    // The conditions and title are cleared on every return, so they apply to this one report only.
    const auto clearValues = qScopeGuard([this] {
        m_values.conditions.clear();
        m_values.title.clear();
    });
    PrepareLanguageCopy(layoutName, QStringLiteral("FR3"));
    if (!checkListRight(layoutName, result))
        return result;
    LayoutDocument layout;
    if (!load(layoutName, layout, result, true))
        return result;

    // The caller's dataset takes slot 1.
    QList<TemplateData> datasets{dataset};
    const TemplateData none;
    for (const char* variable : {"SQLD", "SQLD2"}) {
        const QString sql = layout.variables.value(QString::fromLatin1(variable)).trimmed();
        if (sql.isEmpty())
            continue;
        // Missing link fields are only reported, and the report goes on.
        if (!layout.variables.contains(QStringLiteral("MFIELD")))
            m_sys.messages().ShowInfo(
                QStringLiteral("Detay SQL İçin Master Field Tanımlayınız : MFIELD ?"));
        if (!layout.variables.contains(QStringLiteral("DFIELD")))
            m_sys.messages().ShowInfo(
                QStringLiteral("Detay SQL İçin Detay Field Tanımlayınız  : DFIELD ?"));
        if (!isSingleSelect(sql))
            return failed(
                result,
                QStringLiteral("%1 tek bir SELECT olmalı.").arg(QString::fromLatin1(variable)));
        try {
            // Padding with empty datasets keeps SQLD's rows in slot 2 and SQLD2's rows in slot 3.
            // When SQLD is empty, one empty dataset is added before SQLD2's rows.
            while (datasets.size() < (variable == QLatin1String("SQLD") ? 1 : 2))
                datasets << none;
            // The statement runs through readOnlyQuery, and a database error fails the report.
            datasets << TemplateData(m_sys.DB().readOnlyQuery(sql));
        } catch (const DbError& e) {
            return failed(result, QString::fromStdString(e.what()));
        }
    }
    // A detail band without its own link follows the layout's link fields.
    for (LayoutBand& band : layout.bands)
        if (band.kind == LayoutBand::Kind::Detail && band.masterFields.isEmpty()) {
            band.masterFields = layout.variables.value(QStringLiteral("MFIELD"));
            band.detailFields = layout.variables.value(QStringLiteral("DFIELD"));
        }

    // Users of level 6 and above are asked what to do, while lower levels go straight to the
    // preview.
    if (m_sys.session().userLevel >= 6) {
        const Choice choice = askRunChoice(layoutName);
        if (choice == Choice::Cancel) {
            result.status = Status::Cancelled;
            return result;
        }
        if (choice == Choice::Design) {
            openDesign(result);
            return result;
        }
    }
    layOut(result, layout, layoutName, Fill::Designed, datasets);
    preview(result, m_values.printerName);
    return result;
}

void DesignedReports::layOut(DesignedReportResult& result, LayoutDocument& layout,
                             const QString& layoutName, Fill which,
                             const QList<TemplateData>& datasets)
{
    // fillNamedObjects changes the loaded layout in place before rendering.
    fillNamedObjects(layout, which);
    result.pages = LayoutRenderer::render(layout, input(datasets));
    result.pages.title = layoutName;
    result.pageCount = result.pages.pageCount();
}

DesignedReportResult DesignedReports::PrintDesignedReport(const QString& layoutName,
                                                          const QList<TemplateData>& datasets,
                                                          bool direct)
{
    DesignedReportResult result;
    PrepareLanguageCopy(layoutName, QStringLiteral("FR3"));
    if (!checkListRight(layoutName, result))
        return result;
    LayoutDocument layout;
    if (!load(layoutName, layout, result, false))
        return result;
    // direct prints without asking, at any level. Otherwise users above level 5 choose, and
    // everyone else gets a preview.
    bool printChosen = direct;
    if (!direct && m_sys.session().userLevel > 5) {
        switch (askRunChoice(layoutName)) {
        case Choice::Cancel:
            result.status = Status::Cancelled;
            return result;
        case Choice::Design:
            openDesign(result);
            return result;
        case Choice::Print:
            printChosen = true;
            break;
        case Choice::Show:
            break;
        }
    }
    // At most the first six datasets are rendered.
    layOut(result, layout, layoutName, Fill::Designed, datasets.mid(0, 6));
    if (printChosen)
        print(result, m_values.printerName, layoutName);
    else
        preview(result, m_values.printerName);
    return result;
}

DesignedReportResult DesignedReports::PrintDocumentReport(const QString& layoutName,
                                                          const QList<TemplateData>& datasets,
                                                          bool pageByPage)
{
    DesignedReportResult result;
    PrepareLanguageCopy(layoutName, QStringLiteral("FR3"));
    if (!checkListRight(layoutName, result))
        return result;
    LayoutDocument layout;
    if (!load(layoutName, layout, result, false))
        return result;
    // At most four datasets are used, filled as a document, so no user name is set.
    layOut(result, layout, layoutName, Fill::Document, datasets.mid(0, 4));

    ConfigStore& config = m_sys.config();
    // With "Once Ekranda Goster" set to "1", the document is only previewed and never printed.
    if (config.ReadConfig(QStringLiteral("Adisyon"), QStringLiteral("Once Ekranda Goster"),
                          QStringLiteral("0")) == QLatin1String("1")) {
        preview(result, m_values.printerName);
        return result;
    }
    // Only a check or an invoice is put into the slip printer page by page.
    const QString upper = fileNameOf(layoutName).toUpper();
    // Example: ADISYON.FR3 with 3 pages gives a count of 3. Any other layout counts as one, so it
    // is sent whole.
    const int count =
        upper == QLatin1String("ADISYON.FR3") || upper == QLatin1String("ADSFATURA.FR3")
            ? result.pageCount
            : 1;
    QString printer;
    // The group printer is used only when orders are set to print through FR3. Otherwise the name
    // stays empty, and the system's default page printer takes the job.
    if (config.ReadConfig(QStringLiteral("Yazdir"), QStringLiteral("Siparis Cıktısında FR3 Kullan"),
                          QStringLiteral("0")) == QLatin1String("1")) {
        printer = m_values.printerName;
        if (config.ReadConfig(QStringLiteral("Yazdir"),
                              QStringLiteral("Siparis Yazici Adini Goster"),
                              QStringLiteral("0")) == QLatin1String("1"))
            m_sys.messages().ShowInfo(QStringLiteral("Grup Yazicisi:") + printer);
    }
    // Example: with a count of 3, the user is asked for page 1/3 and page 0 is sent, and so on up
    // to page 2. The loop stops at the first failed page.
    if (pageByPage && count > 1) {
        for (int n = 1; n <= count; ++n) {
            m_sys.messages().ShowInfo(QStringLiteral("%1/%2 sayfayı takınız.").arg(n).arg(count));
            print(result, printer, layoutName, {n - 1});
            if (result.status == Status::Failed)
                break;
        }
        return result;
    }
    print(result, printer, layoutName);
    return result;
}

} // namespace kavro
