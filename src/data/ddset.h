#pragma once

#include "data/ddsetfield.h"
#include "data/ddsetstatement.h"
#include "data/tabledef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace kavro {

class DDSetObserver;
class Messenger;
class TFSDM;
class TNorvaneDB;

// A table (or query) held in memory for a form: opened from its properties,
// browsed row by row, edited one row at a time and written back with bound
// values. On the way it gives new rows their id from SAYACLAR, turns empty
// numbers into 0, fills the branch, and writes every insert, change and
// delete to LOG when the connection has a user code.
class TDDSet : public DDSetProperties
{
public:
    enum State { dsInactive, dsBrowse, dsEdit, dsInsert };
    using Event = std::function<void(TDDSet&)>;

    explicit TDDSet(TNorvaneDB& db, Messenger* messages = nullptr);
    // On the session's working connection, with its messages.
    explicit TDDSet(TFSDM& system);
    ~TDDSet();
    TDDSet(const TDDSet&) = delete;
    TDDSet& operator=(const TDDSet&) = delete;

    TNorvaneDB& connection() { return m_db; }
    void setMessenger(Messenger* messages) { m_messages = messages; }

    // The statement text: used as it stands when set, else built from the
    // properties at open (and cleared again at close unless eNotClrCT).
    QString commandText;
    QVariantList commandParams;
    // The fields the programme expects; EnsureColumns adds those missing.
    QList<ColumnDef> eFieldDefs;

    // The form's own handlers. A handler that throws stops the operation.
    Event OnNewRecord;
    Event BeforePost;
    Event AfterPost;
    Event BeforeDelete;
    Event AfterDelete;

    QString TableNameFind() const;

    void Open(); // throws DbError
    void Close();
    bool Active() const { return m_state != dsInactive; }
    // Close and open again, so the statement is rebuilt from the properties.
    void ReopenDataSet();
    // Adds to the table the columns of eFieldDefs it lacks, then opens the
    // dataset again. Forms call it when opening failed on an older database.
    void EnsureColumns();
    State state() const { return m_state; }
    bool isEditing() const { return m_state == dsEdit || m_state == dsInsert; }
    bool Modified() const { return m_modified; }

    // Rows. Moving while editing posts a modified row and cancels an
    // unmodified one.
    int RecordCount() const { return int(m_rows.size()); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    int currentRow() const { return m_current; } // -1 when empty
    void setCurrentRow(int row);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }

    // Fields
    const QList<DDSetField>& fields() const { return m_fields; }
    int FieldCount() const { return int(m_fields.size()); }
    int fieldIndex(const QString& name) const; // -1 when missing
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    void setDisplayLabel(const QString& field, const QString& label);
    // The current row's value (the edited value while editing).
    QVariant value(const QString& field) const;
    QVariant value(int field) const;
    QString text(const QString& field) const;
    bool isNull(const QString& field) const;
    // The value as read from the database (null for a new row).
    QVariant oldValue(const QString& field) const;
    // Only while editing; the value is checked against the field's kind.
    void setValue(const QString& field, const QVariant& value);
    void setValue(int field, const QVariant& value);
    // Any row's value as shown (the edited values for the row being edited).
    QVariant rowValue(int row, int field) const;

    // Changes. Insert, Append, Edit and Delete return false when the change
    // is not among eAllowedUpdateKinds (silently: no message).
    bool Insert(); // a new row before the current one
    bool Append(); // a new row at the end
    bool Edit();   // false as well when there is no row to edit
    void Post();   // throws DbError; the row stays in edit
    void Cancel();
    bool Delete(); // throws DbError

    // The next id for `table` from SAYACLAR, shared with the document
    // counters. A table without a counter row starts after its largest id.
    static qint64 NextRowId(TNorvaneDB& db, const QString& table, const QString& idField);

    void addObserver(DDSetObserver* observer);
    void removeObserver(DDSetObserver* observer);

private:
    void requireActive() const;
    void requireEditing() const;
    int requireField(const QString& name) const;
    QString writeTable() const;
    void loadTableColumns(const QString& table);
    int checkBrowseMode();
    bool startInsert(bool append);
    int tableKeyColumns() const;
    void fillBranch(bool onlyWhenEmpty);
    void setEmptyNumbersToZero();
    bool changeLogOn() const;
    void showLogError(const QString& error);
    template <typename F>
    void notify(F f)
    {
        const QList<DDSetObserver*> observers = m_observers; // one may leave
        for (DDSetObserver* o : observers)
            f(o);
    }

    TNorvaneDB& m_db;
    Messenger* m_messages = nullptr;
    State m_state = dsInactive;
    QList<DDSetField> m_fields;
    QList<QVariantList> m_rows;
    QVariantList m_buffer; // the row being edited or inserted
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    QString m_columnsTable; // the table whose columns m_tableColumns holds
    QList<DDSetField> m_tableColumns;
    QList<DDSetObserver*> m_observers;
    QHash<QString, QString> m_labels;
};

} // namespace kavro
