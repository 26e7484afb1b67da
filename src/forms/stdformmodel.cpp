/*
 * Implements the widget-free standard form's opening, its list and search box. The constructor
 * points the list dataset at the definition's table, columns and expected fields, and gives the
 * query its order and row limit. applyDefinitionFile or applySettings adjust that limit, the
 * required fields and the date and tab columns before open(). open() checks rights, builds the
 * base filter and fills the list through openList, then picks the page and edits or appends a row.
 * Each filter, tab, sort or branch setter replaces one ListQuery condition and calls refreshList,
 * which posts a pending list-page edit before re-running the query.
 */
#include "forms/stdformmodel.h"

#include "data/codematch.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"
#include "forms/formsettings.h"
#include "forms/tnmfile.h"

// The standard form's opening, its list and search box; the record actions
// are in stdformactions.cpp.
namespace kavro {

// Initializers run in declaration order, so m_def is already filled when m_query and m_required
// read it; reading `definition` there instead would see a moved-from object.
StdFormModel::StdFormModel(TFSDM& system, StdFormDefinition definition)
    : m_sys(system)
    , m_messages(system.messages())
    , m_def(std::move(definition))
    , m_list(std::make_unique<TDDSet>(system))
    , m_query(FormColumns(m_def.columnOverrides))
    , m_required(m_def.requiredFields)
{
    m_list->eTableName = m_def.table;
    m_list->eColumns = m_def.columns;
    m_list->eFieldDefs = m_def.expectedFields;
    m_query.setDefaultOrder(m_def.defaultOrder);
    // The startup option is only the first limit; applyDefinitionFile and applySettings may
    // replace it before open().
    m_query.setRowLimit(system.options().listRowLimit);
}

StdFormModel::~StdFormModel() = default;

QString StdFormModel::translate(const QString& text) const
{
    return m_messages.translate(text);
}

void StdFormModel::applyDefinitionFile(TnmFile& file)
{
    // The startup option's limit is passed to the file's rowLimit alongside the file's own
    // setting.
    m_query.setRowLimit(file.rowLimit(m_sys.options().listRowLimit));
    const QStringList required = file.requiredFields();
    // An empty list in the file keeps the required fields already set, from the definition or
    // setRequiredFields.
    if (!required.isEmpty())
        m_required = required;
    // An inactive date filter clears the column, and dateColumn() then reports that the list has
    // no date bar.
    m_dateColumn = file.dateFilterActive() ? file.dateColumn().trimmed() : QString();
    m_tabColumn = file.tabs().column;
    // Saved only when the file reports a change, so an unchanged file is not rewritten on every
    // opening.
    if (file.changed())
        file.save();
}

bool StdFormModel::writeDefinitionFile(TnmFile& file)
{
    // False both when the file already exists and when the list is not open, since the columns
    // written come from the open dataset's fields.
    if (file.exists() || !m_list->Active())
        return false;
    QList<TnmFile::Column> columns;
    for (const FormColumn& c : this->columns().visible()) {
        if (c.isData() && m_list->hasField(c.name))
            columns << TnmFile::Column{c.name, c.label(), c.width};
    }
    QList<QPair<QString, QString>> required;
    for (const QString& name : m_required) {
        const FormColumn* c = this->columns().find(name);
        // The key is trimmed and upper-cased; the label falls back to the trimmed name, so " kod "
        // with no matching column gives ("KOD", "kod").
        required << qMakePair(name.trimmed().toUpper(), c ? c->label() : name.trimmed());
    }
    file.writeDesignIfMissing(columns, required);
    return file.save();
}

void StdFormModel::applySettings(const FormSettings& settings)
{
    // A zero or negative limit keeps the current one, but the other three values are overwritten
    // even when empty, unlike applyDefinitionFile.
    if (settings.rowLimit > 0)
        m_query.setRowLimit(settings.rowLimit);
    m_required = settings.requiredFields;
    m_dateColumn = settings.dateColumn;
    m_tabColumn = settings.tabColumn;
}

bool StdFormModel::allowedToOpen(int mode)
{
    const StartupOptions& options = m_sys.options();
    UserRights& rights = m_sys.rights();
    const QString group = m_sys.session().userGroup;
    if (options.securityActive) {
        // Parsed as (mode == 0 || m_selection) ? CanList : (CanEdit || CanSelect); mode 1 outside
        // selection mode needs edit or select rights, while list and pick need list rights.
        const bool allowed = mode == 0 || m_selection ? rights.CanList(group, m_def.caption)
                                                      : rights.CanEdit(group, m_def.caption) ||
                                                            rights.CanSelect(group, m_def.caption);
        if (!allowed) {
            // The configured message wins; otherwise the text is built from the group code and the
            // form caption.
            m_messages.ShowInfo(options.noRightsMessage.isEmpty()
                                    ? group + QStringLiteral(" Kodlu Grup veya Kullanicinin ") +
                                          m_def.caption +
                                          QStringLiteral(" Formunu Acma Yetkisi Yok")
                                    : options.noRightsMessage);
            return false;
        }
    }
    // Form rights are applied even when security is off; readOnly() and actions() read them from
    // m_rights.
    m_rights = rights.ApplyFormRights(group, m_def.caption);
    return true;
}

bool StdFormModel::open(int mode, const SqlCondition& filter)
{
    // Any mode is clamped to -1, 0 or 1, so -5 becomes -1 and 3 becomes 1.
    m_mode = mode < 0 ? -1 : (mode > 0 ? 1 : 0);
    m_closed = false;
    m_result = NoResult;
    if (!allowedToOpen(m_mode))
        return false;
    // The picked key and open filter change only after the rights allow the opening.
    m_pickedKey.clear();
    m_openFilter = filter;
    // New-row mode adds 1=0 so the list opens with no rows; otherwise the caller's filter is ANDed
    // with the definition's base filter.
    m_query.setBaseFilter(m_mode == -1
                              ? SqlCondition::allOf({m_def.baseFilter, {QStringLiteral("1=0"), {}}})
                              : SqlCondition::allOf({m_def.baseFilter, filter}));
    if (!openList())
        return false;
    m_page = m_mode == 0 ? FormPage::List : FormPage::Record;
    if (m_mode == 0)
        return true;
    // Mode 1 with a match edits the first found row, unless the form is read-only.
    if (m_mode == 1 && !m_list->IsEmpty()) {
        m_list->First();
        if (!readOnly())
            m_list->Edit();
        return true;
    }
    // Reached for mode 1 with no match and for mode -1; only mode 1 warns before the new row is
    // started.
    if (m_mode == 1)
        m_messages.ShowWarning(
            translate(QStringLiteral("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!")));
    // The operation is recorded before Append, so it stays EKLE even when appending is refused or
    // fails.
    m_lastOperation = QStringLiteral("EKLE");
    try {
        // A refused or failed append is only shown; open still returns true and the form stays
        // open.
        if (!m_list->Append())
            m_messages.ShowInfo(translate(QStringLiteral("Sadece Okuma Modu Aktif")));
    } catch (const DbError& e) {
        m_messages.ShowError(e.message());
    }
    return true;
}

bool StdFormModel::openForPick(const SqlCondition& filter)
{
    // Selection mode is set before open so allowedToOpen checks list rights and actions() can
    // offer select; nothing here clears it again.
    m_selection = true;
    return open(0, filter);
}

bool StdFormModel::openList()
{
    try {
        m_query.refresh(*m_list);
    } catch (const DbError& e) {
        // A lost connection is not offered the structure repair.
        if (e.connectionLost()) {
            m_messages.ShowError(e.message());
            return false;
        }
        // An older database may lack columns the form expects.
        if (m_def.expectedFields.isEmpty() ||
            !m_messages.AskYesNo(e.message() +
                                 translate(QStringLiteral(" :  Table Açılamadı, Yapısı Kontrol "
                                                          "Edilip Versiyon Düzeltilsin mi ?")))) {
            if (m_def.expectedFields.isEmpty())
                m_messages.ShowError(e.message());
            return false;
        }
        try {
            // Adds the expected columns the table lacks; only reached with expected fields and the
            // user's consent.
            m_list->EnsureColumns();
        } catch (const DbError& again) {
            m_messages.ShowError(again.message());
            return false;
        }
    }
    applyColumns();
    return true;
}

void StdFormModel::applyColumns()
{
    // Columns are rebuilt from the fields the dataset really has, merged with the definition's
    // overrides, so a repaired or older table gets matching columns.
    FormColumns columns = FormColumns::fromFields(m_list->fields(), m_def.columnOverrides);
    for (const FormColumn& c : columns.all()) {
        if (c.isData() && m_list->hasField(c.name) && !c.caption.isEmpty())
            m_list->setDisplayLabel(c.name, c.caption);
    }
    // From here columns() returns this set, which filters, search and the definition file use.
    m_query.setColumns(std::move(columns));
}

bool StdFormModel::readOnly() const
{
    // Either the definition or the applied form rights can make the form read-only.
    return m_def.readOnly || m_rights.readOnly;
}

FormActions StdFormModel::actions() const
{
    FormActions a;
    // Every flag depends on `open` directly or through rows, writable, a.add or a.save, so a
    // closed or inactive form offers no action.
    const bool open = m_list->Active() && !m_closed;
    const bool rows = open && !m_list->IsEmpty();
    const bool writable = open && !readOnly();
    // When form rights were not applied, each right check passes.
    const auto right = [this](bool r) { return !m_rights.applied || r; };
    a.add = writable && right(m_rights.add) && m_list->eAllowedUpdateKinds.testFlag(ukInsert);
    a.edit = writable && rows && right(m_rights.edit);
    a.remove = writable && rows && right(m_rights.remove) &&
               m_list->eAllowedUpdateKinds.testFlag(ukDelete);
    a.duplicate = a.add && rows && right(m_rights.duplicate);
    a.save = open && m_list->isEditing();
    // Cancel, like save, is offered only while the dataset is editing.
    a.cancel = a.save;
    a.select = m_selection && rows;
    a.print = rows && right(m_rights.print);
    a.exportList = a.print;
    a.history = rows && historyAvailable();
    return a;
}

QString StdFormModel::stateText() const
{
    switch (m_list->state()) {
    case TDDSet::dsInactive:
        return translate(QStringLiteral("Aktif Değil"));
    case TDDSet::dsBrowse:
        // Browsing shows no state text; any state outside these four also gives an empty text.
        return {};
    case TDDSet::dsEdit:
        return translate(QStringLiteral("Düzelt"));
    case TDDSet::dsInsert:
        return translate(QStringLiteral("Yeni Kayıt"));
    }
    return {};
}

QString StdFormModel::countLabel() const
{
    const int rows = m_list->RecordCount();
    // Without translation the query builds the label; with it, a limited list that reached its
    // limit, say 500 rows of a 500 limit, shows the "first 500" hint.
    if (!m_sys.session().translationOn())
        return m_query.countLabel(rows);
    if (m_query.limited() && rows >= m_query.rowLimit())
        return translate(QStringLiteral("İlk ")) + QString::number(m_query.rowLimit()) +
               translate(QStringLiteral(" Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
    return QStringLiteral("Total : ") + QString::number(rows) + QStringLiteral(" Records");
}

bool StdFormModel::setFilterRow(const QList<QPair<QString, QString>>& entries)
{
    try {
        const ListFilter::Outcome o =
            ListFilter(columns(), m_list->connection().dialect()).filterRow(entries);
        if (!o.ok()) {
            m_messages.ShowWarning(translate(o.refusal));
            return false;
        }
        m_query.setFilterRowCondition(o.condition);
    } catch (const UserRefusal& r) {
        m_messages.ShowWarning(translate(r.message()));
        return false;
    }
    return refreshList();
}

bool StdFormModel::setGridFilter(const GridFilterGroup& filter)
{
    try {
        const ListFilter::Outcome o =
            ListFilter(columns(), m_list->connection().dialect()).grid(filter);
        if (!o.ok()) {
            m_messages.ShowWarning(translate(o.refusal));
            return false;
        }
        m_query.setGridCondition(o.condition);
    } catch (const UserRefusal& r) {
        m_messages.ShowWarning(translate(r.message()));
        return false;
    }
    return refreshList();
}

bool StdFormModel::setDateRange(const QString& column, const QDate& from, const QDate& to)
{
    const ListFilter::Outcome o =
        ListFilter(columns(), m_list->connection().dialect()).dateRange(column, from, to);
    if (!o.ok()) {
        m_messages.ShowWarning(translate(o.refusal));
        return false;
    }
    m_query.setDateCondition(o.condition);
    return refreshList();
}

void StdFormModel::clearDateRange()
{
    // An empty condition removes the date filter; the refresh result is not reported.
    m_query.setDateCondition({});
    refreshList();
}

bool StdFormModel::chooseTab(const QString& caption)
{
    // Without a tab column the call fails silently, with no message.
    if (m_tabColumn.isEmpty())
        return false;
    const ListFilter::Outcome o =
        ListFilter(columns(), m_list->connection().dialect()).tab(m_tabColumn, caption);
    if (!o.ok()) {
        m_messages.ShowWarning(translate(o.refusal));
        return false;
    }
    m_query.setTabCondition(o.condition);
    return refreshList();
}

void StdFormModel::setSort(const QList<SortKey>& keys)
{
    // The sort is kept even if the refresh fails, since its result is ignored.
    m_query.setSort(keys);
    refreshList();
}

void StdFormModel::setBranchCondition(const SqlCondition& condition)
{
    m_query.setBranchCondition(condition);
    refreshList();
}

bool StdFormModel::refreshList()
{
    // A closed form is never re-queried.
    if (m_closed)
        return false;
    // A modified row on the list page is posted first so the re-query does not drop it; a failed
    // post stops the refresh and keeps the rows shown. Record-page edits are not posted here.
    if (m_page == FormPage::List && m_list->isEditing() && m_list->Modified()) {
        try {
            m_list->Post();
        } catch (const DbError& e) {
            m_messages.ShowInfo(translate(QStringLiteral("Kayıt yapılamadı : ")) + e.message());
            return false;
        }
    }
    try {
        m_query.refresh(*m_list);
    } catch (const DbError& e) {
        m_messages.ShowInfo(e.message());
        return false;
    }
    return true;
}

int StdFormModel::locate(const QString& text)
{
    // -1 when there is nothing to search.
    if (!m_list->Active() || m_list->IsEmpty())
        return -1;
    // An empty text selects the first row and returns 0.
    if (text.isEmpty()) {
        m_list->First();
        return 0;
    }
    // The definition's search column is used if found; otherwise the first visible text data
    // column.
    const FormColumn* column = columns().find(m_def.searchColumn);
    if (!column) {
        for (const FormColumn& c : columns().all()) {
            if (c.isData() && !c.hidden() && c.kind == FieldKind::Text) {
                column = &c;
                break;
            }
        }
    }
    const int field = column ? m_list->fieldIndex(column->name) : -1;
    // A hidden search column, or one the dataset lacks, finds nothing.
    if (field < 0 || column->hidden())
        return -1;
    const DDSetField& f = m_list->fields()[field];
    if (column->kind == FieldKind::Date || column->kind == FieldKind::DateTime) {
        QDate wanted;
        // Ten characters must be a full dd.MM.yyyy date; five characters as dd.MM get the program
        // date's year appended; any other length is rejected below.
        if (text.size() == 10)
            wanted = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        else if (text.size() == 5)
            wanted = QDate::fromString(text + QLatin1Char('.') +
                                           QString::number(m_sys.programDate().year()),
                                       QStringLiteral("dd.MM.yyyy"));
        if (!wanted.isValid()) {
            m_messages.ShowWarning(translate(QStringLiteral("Tarihi Lütfen Tam Giriniz !")));
            return -1;
        }
        // Rows are scanned in order and the first whose date part matches, for plain dates and
        // date-times alike, becomes current.
        for (int r = 0; r < m_list->RecordCount(); ++r) {
            const QVariant v = normalizedValue(m_list->rowValue(r, field), f.type);
            if (v.toDate() == wanted || v.toDateTime().date() == wanted) {
                m_list->setCurrentRow(r);
                return r;
            }
        }
        return -1;
    }
    for (int r = 0; r < m_list->RecordCount(); ++r) {
        // Other kinds compare the value's text against the typed prefix through CodeMatch, first
        // match wins.
        if (CodeMatch::startsWith(valueText(m_list->rowValue(r, field), f.type), text)) {
            m_list->setCurrentRow(r);
            return r;
        }
    }
    return -1;
}

bool StdFormModel::searchesWhileTyping(int rows)
{
    ConfigStore& config = m_sys.config();
    const QString section = QStringLiteral("Genel Tanimlar");
    bool ok = false;
    int limit = 0;
    // Selection mode reads its own key with "2000" as the default argument and 2500 when the text
    // is not a number; normal mode uses "100" and 100. With limit 100, a list of 150 rows does not
    // search while typing.
    if (m_selection) {
        limit = config
                    .ReadConfig(
                        section,
                        QStringLiteral("SECMODU nda otomatik arama yapilacak maximum kayit sayisi"),
                        QStringLiteral("2000"))
                    .trimmed()
                    .toInt(&ok);
        if (!ok)
            limit = 2500;
    } else {
        limit = config
                    .ReadConfig(section,
                                QStringLiteral(
                                    "NORMAL MOD da otomatik arama yapilacak maximum kayit sayisi"),
                                QStringLiteral("100"))
                    .trimmed()
                    .toInt(&ok);
        if (!ok)
            limit = 100;
    }
    return rows <= limit;
}

bool StdFormModel::setDetail(const QString& table, const QString& detailKey,
                             const QString& masterKey)
{
    // Each name must pass isPlainIdentifier; a rejected definition is shown and any earlier detail
    // dataset is kept.
    if (!isPlainIdentifier(table) || !isPlainIdentifier(detailKey) ||
        !isPlainIdentifier(masterKey)) {
        m_messages.ShowWarning(QStringLiteral("Detay tablosu tanımı geçersiz: ") + table);
        return false;
    }
    // Replaces any earlier detail dataset.
    m_detail = std::make_unique<TDDSet>(m_sys);
    m_detail->eTableName = table;
    // The key column is upper-cased and quoted by the dialect, while its value is bound through
    // the single parameter.
    m_detail->eFilter =
        m_detail->connection().dialect().id(detailKey.toUpper()) + QStringLiteral(" = ?");
    // Upper-cased to match the list's field name in refreshDetail.
    m_masterKey = masterKey.toUpper();
    return true;
}

bool StdFormModel::refreshDetail()
{
    // Fails when setDetail has not succeeded.
    if (!m_detail)
        return false;
    const bool hasRow =
        m_list->Active() && m_list->currentRow() >= 0 && m_list->hasField(m_masterKey);
    const QVariant master = hasRow ? m_list->value(m_masterKey) : QVariant();
    // No master row (or an empty key): no detail rows, rather than all of them.
    m_detail->eFilterParams = {master.isNull() ? QVariant(QString()) : master};
    try {
        // A pending detail edit is discarded before the rows are read again.
        m_detail->Cancel();
        if (m_detail->Active())
            m_detail->ReopenDataSet();
        else
            m_detail->Open();
    } catch (const DbError& e) {
        m_messages.ShowInfo(e.message());
        return false;
    }
    return true;
}

bool StdFormModel::historyAvailable() const
{
    // History is offered only when the connection carries a user code.
    return !m_list->connection().eUserCode.isEmpty();
}

DDSetProperties StdFormModel::recordHistory() const
{
    DDSetProperties p;
    p.eTableName = QStringLiteral("LOGLISTESI");
    p.eOrder = QStringLiteral("LOGID");
    // Without fields or a current row the filter 1=0 yields an empty history.
    if (m_list->FieldCount() == 0 || m_list->currentRow() < 0) {
        p.eFilter = QStringLiteral("1=0");
        return p;
    }
    const DDSetField& first = m_list->fields()[0];
    // The change log writes the first field's text and the table's name.
    p.eFilter = QStringLiteral("KAYITNO = ? AND TABLOADI = ?");
    // The first field's text and the table name are cut to 25 and 50 characters before they are
    // bound.
    p.eFilterParams = {valueText(m_list->value(0), first.type).left(25),
                       m_list->TableNameFind().left(50)};
    return p;
}

} // namespace kavro
