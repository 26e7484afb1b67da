#pragma once

#include "data/ddset.h"
#include "data/userrights.h"
#include "forms/formcolumn.h"
#include "forms/listfilter.h"
#include "forms/listquery.h"
#include "forms/recordreferences.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kavro {

class FormSettings;
class Messenger;
class TFSDM;
class TnmFile;

// What a concrete form brings to the standard form: its table, columns and
// rules. Everything here is written by code.
struct StdFormDefinition
{
    QString formName; // the form's component name ("FMasa"): files and settings
    QString caption;  // rights are given per caption
    QString table;
    QString columns; // the list's column list; empty: all columns
    SqlCondition baseFilter;
    QString defaultOrder;
    // Captions, kinds, lookups and write-only marks of columns, by name.
    QList<ColumnDef> expectedFields; // what EnsureColumns may add
    QList<FormColumn> columnOverrides;
    QStringList requiredFields;
    QString searchColumn;              // the column the search box finds rows by
    QList<RecordReference> references; // beyond the programme's catalogue
    bool readOnly = false;
};

enum class FormPage { List, Record, Detail };

// The actions a form offers now, as the widgets enable them.
struct FormActions
{
    bool add = false;
    bool edit = false;
    bool remove = false;
    bool duplicate = false;
    bool save = false;
    bool cancel = false;
    bool select = false;
    bool print = false;
    bool history = false;
    bool exportList = false;
};

// The standard list and edit form without its widgets: the open modes, the
// rights, the list with its filters, the record actions with their
// questions, the search box and the record history. A widget shows the
// dataset and the state and calls these methods; every question and refusal
// goes through the session's messages, every change through the dataset
// (bound values, LOG row in the same transaction).
class StdFormModel
{
public:
    enum Result { NoResult = 0, ResultOk = 1, ResultCancel = 2, ResultPicked = 99 };

    StdFormModel(TFSDM& system, StdFormDefinition definition);
    ~StdFormModel();
    StdFormModel(const StdFormModel&) = delete;
    StdFormModel& operator=(const StdFormModel&) = delete;

    // OpenForm's part once the form exists. `mode` 0 lists, 1 edits the row
    // `filter` finds (a new one when there is none), -1 starts a new row.
    // Refused by the rights: the refusal is shown and false returned.
    bool open(int mode, const SqlCondition& filter = {});
    // PickFromForm: the list in selection mode; select() picks the row.
    bool openForPick(const SqlCondition& filter = {});

    const StdFormDefinition& definition() const { return m_def; }
    TFSDM& system() { return m_sys; }
    Messenger& messages() { return m_messages; }
    TDDSet& list() { return *m_list; }
    const FormColumns& columns() const { return m_query.columns(); }
    ListQuery& query() { return m_query; }
    const FormRights& rights() const { return m_rights; }
    FormActions actions() const;
    FormPage page() const { return m_page; }
    int openMode() const { return m_mode; }
    bool selectionMode() const { return m_selection; }
    bool readOnly() const;
    bool isClosed() const { return m_closed; }
    int modalResult() const { return m_result; }
    // The first field of the row picked or saved last; empty before.
    QString pickedKey() const { return m_pickedKey; }
    QString lastOperation() const { return m_lastOperation; } // EKLE, SIL, COGALT
    // The dataset's state as the status bar shows it.
    QString stateText() const;
    // "Toplam : n Kayıt" or "İlk n Kayıt ..." for the rows shown.
    QString countLabel() const;

    // A plain-grid form's definition file: row limit ([Max]), required
    // fields, the date filter's column and the tab column; keys it lacks
    // are written back with their defaults. Called before open().
    void applyDefinitionFile(TnmFile& file);
    // After the first opening: a definition file that does not exist yet
    // is written from the list's visible columns and required fields.
    bool writeDefinitionFile(TnmFile& file);
    // A grid form's FORMLAR row: row limit, required fields, date column,
    // tab column. Called before open().
    void applySettings(const FormSettings& settings);
    // The column of the date bar; empty: the list has none.
    QString dateColumn() const { return m_dateColumn; }
    QString tabColumn() const { return m_tabColumn; }

    void setRequiredFields(const QStringList& fields) { m_required = fields; }
    QStringList requiredFields() const { return m_required; }

    // The list's conditions. A refused entry is shown and leaves the list
    // as it was (false).
    bool setFilterRow(const QList<QPair<QString, QString>>& entries);
    bool setGridFilter(const GridFilterGroup& filter);
    bool setDateRange(const QString& column, const QDate& from, const QDate& to);
    void clearDateRange();
    void setTabColumn(const QString& column) { m_tabColumn = column; }
    bool chooseTab(const QString& caption);
    void setSort(const QList<SortKey>& keys);
    void setBranchCondition(const SqlCondition& condition);
    // RefreshList: posts a pending row of the list page first, then opens
    // the list again when its statement changed.
    bool refreshList();

    // The search box: selects the first row whose search column begins with
    // `text` (letter case and Turkish letters aside); -1 when none.
    int locate(const QString& text);
    // Whether typing searches at once for a list of `rows` rows.
    bool searchesWhileTyping(int rows);

    // The record. setValue starts editing the current row when needed.
    bool setValue(const QString& field, const QVariant& value);
    bool add();
    bool edit();
    // Deletes the given rows (the current one when empty) after the question.
    bool remove(QList<int> rows = {});
    bool duplicate();
    bool save();
    bool saveAndAppend(); // Ctrl+Insert on the record page
    bool cancel();
    bool select();
    bool close();
    bool escape(); // Escape: record page back to the list, list page closes

    // The detail grid: the rows of `table` whose `detailKey` equals the
    // current list row's `masterKey` (DETAYTABLO, DETAYKEY, MASTERKEY).
    // Names must be plain; the master value is bound. False (and shown)
    // when the names cannot be used.
    bool setDetail(const QString& table, const QString& detailKey, const QString& masterKey);
    TDDSet* detail() { return m_detail.get(); }
    // Reads the detail rows of the current list row.
    bool refreshDetail();

    // The LOG rows of the current record (while the change log is on).
    bool historyAvailable() const;
    DDSetProperties recordHistory() const;

    // Duplicate's rule: the fields of a row whose values a copy takes.
    static QList<int> copiedFields(const QList<DDSetField>& fields, const QVariantList& row);
    // The first required field (in list order) that is missing; -1 when none.
    static int missingRequired(const TDDSet& dataset, const QStringList& required);

private:
    bool allowedToOpen(int mode);
    bool openList();
    void applyColumns();
    bool refuse(bool allowed);
    bool postPending();
    bool checkRequired();
    void finishRecord();
    void closeForm(int result);
    QString translate(const QString& text) const;

    TFSDM& m_sys;
    Messenger& m_messages;
    StdFormDefinition m_def;
    std::unique_ptr<TDDSet> m_list;
    std::unique_ptr<TDDSet> m_detail;
    QString m_masterKey;
    ListQuery m_query;
    FormRights m_rights;
    FormPage m_page = FormPage::List;
    int m_mode = 0;
    bool m_selection = false;
    bool m_closed = false;
    int m_result = NoResult;
    QString m_pickedKey;
    QString m_lastOperation;
    QStringList m_required;
    QString m_tabColumn;
    QString m_dateColumn;
    SqlCondition m_openFilter;
};

} // namespace kavro
