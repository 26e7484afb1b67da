/*
 * Drives the read-only log list on a standard form model built from a fixed definition over
 * LOGLISTESI. The list opens either whole or filtered to one table and record number. The model is
 * owned when made by the first constructor or borrowed from a window; both paths share attach. A
 * restore checks in turn that there is a row, that the form's add right allows it, and that user
 * tables are touched only at the user forms' level. It then hands the row's LOGID to LogRestore.
 */
#include "forms/logform.h"

#include "data/logrestore.h"
#include "data/messenger.h"
#include "data/sessionvalues.h"
#include "data/systemdatamodule.h"
#include "forms/userforms.h"

namespace kavro {

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

LogForm::LogForm(TFSDM& system)
    : m_system(system)
    , m_own(std::make_unique<StdFormModel>(system, definition()))
    , m_form(*m_own)
{
    attach();
}

LogForm::LogForm(TFSDM& system, StdFormModel& model)
    : m_system(system)
    , m_form(model)
{
    attach();
}

void LogForm::attach() {}

void LogForm::opened()
{
    // Emptied after each open, so the list allows no insert, edit or delete whatever rights the
    // model applied.
    m_form.list().eAllowedUpdateKinds = {};
}

StdFormDefinition LogForm::definition()
{
    StdFormDefinition d;
    d.formName = s("FLog");
    d.caption = caption();
    d.table = s("LOGLISTESI");
    d.defaultOrder = s("LOGID DESC");
    d.searchColumn = s("TABLOADI");
    d.readOnly = true;
    d.columnOverrides = {
        {s("LOGID"), s("Log No"), 60, FieldKind::Integer},
        {s("TARIH"), s("Tarih"), 80, FieldKind::Date},
        {s("SAAT"), s("Saat"), 60, FieldKind::Text},
        {s("KULLANICI"), s("Kullanıcı"), 100, FieldKind::Text},
        {s("ISLEM"), s("İşlem"), 60, FieldKind::Text},
        {s("TABLOADI"), s("Tablo"), 80, FieldKind::Text},
        {s("KAYITNO"), s("Kayıt No"), 70, FieldKind::Text},
        {s("DEGISIKLIK"), s("Değişiklik"), 250, FieldKind::Text},
        {s("ICERIK1"), s("İçerik"), 250, FieldKind::Text},
    };
    return d;
}

bool LogForm::guardsRights(const QString& table)
{
    const QString t = table.trimmed().toUpper();
    return t == QLatin1String("USER") || t == QLatin1String("USERD");
}

bool LogForm::open(const QString& table, const QString& recordNo)
{
    SqlCondition filter;
    // Both values are bound as parameters; an empty table name opens the whole log and recordNo is
    // then ignored.
    if (!table.isEmpty())
        filter = {s("TABLOADI = ? AND KAYITNO = ?"), {table, recordNo}};
    if (!m_form.open(0, filter))
        return false;
    opened();
    return true;
}

bool LogForm::restoreDeleted()
{
    Messenger& m = m_system.messages();
    TDDSet& list = m_form.list();
    if (!list.Active() || list.IsEmpty()) {
        m.ShowInfo(m.translate(s("Kayıt Yok!")));
        return false;
    }
    // Putting a row back adds a row to its table: the log form's add right.
    const FormRights& rights = m_form.rights();
    // Rights limit only when applied; unapplied rights let the restore through to the next check.
    if (rights.applied && !rights.add) {
        m.ShowInfo(m.translate(s("Bu İşlemi Yapmak İçin Yetkiniz Yok !")));
        return false;
    }
    if (guardsRights(list.text(s("TABLOADI"))) &&
        m_system.session().userLevel < UserForms::requiredLevel()) {
        // Users below the user forms' level get the same refusal text those forms give.
        m.ShowInfo(m.translate(UserForms::levelRefusal()));
        return false;
    }
    return LogRestore(m_system.DB(), m).RestoreDeleted(list.value(s("LOGID")));
}

} // namespace kavro
