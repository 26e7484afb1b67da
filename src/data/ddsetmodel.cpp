/*
 * Adapts a TDDSet to Qt's table model. Reads go straight to the dataset's rows and fields, and
 * edits run through its Edit, Insert, Append, Delete, Post and Cancel. The model registers itself
 * as the dataset's observer and forwards each begin/end callback to Qt's matching reset, insert or
 * remove call, so views stay in step. Exceptions from the dataset are caught, kept as the last
 * error and emitted through errorOccurred. If the dataset is destroyed first, the model drops its
 * pointer and reports no rows or columns.
 */
#include "data/ddsetmodel.h"

#include "data/ddset.h"

#include <exception>

namespace kavro {

DDSetModel::DDSetModel(TDDSet& dataset, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataset(&dataset)
{
    m_dataset->addObserver(this);
}

DDSetModel::~DDSetModel()
{
    // This is skipped once datasetDestroyed has cleared the pointer, since the dataset is gone.
    if (m_dataset)
        m_dataset->removeObserver(this);
}

int DDSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_dataset ? 0 : m_dataset->RecordCount();
}

int DDSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_dataset ? 0 : m_dataset->FieldCount();
}

QVariant DDSetModel::data(const QModelIndex& index, int role) const
{
    if (!m_dataset || !index.isValid() || index.column() >= m_dataset->FieldCount())
        return {};
    const DDSetField& field = m_dataset->fields()[index.column()];
    const QVariant v = m_dataset->rowValue(index.row(), index.column());
    // A password or code is never shown; its editor starts empty.
    const bool secret = isSecretColumn(field.name);
    switch (role) {
    case Qt::DisplayRole:
        if (secret)
            return v.isNull() || v.toString().isEmpty() ? QString() : QStringLiteral("****");
        return valueText(v, field.type);
    case Qt::EditRole:
        return secret ? QVariant(QString()) : v;
    case Qt::TextAlignmentRole:
        if (field.isNumeric())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant DDSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_dataset)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_dataset->FieldCount())
        return {};
    return m_dataset->fields()[section].label();
}

Qt::ItemFlags DDSetModel::flags(const QModelIndex& index) const
{
    if (!m_dataset || !index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const DDSetField& field = m_dataset->fields()[index.column()];
    // Only the current row of a dataset in insert state counts as new and needs the insert kind
    // allowed; every other row needs the modify kind.
    const bool newRow =
        m_dataset->state() == TDDSet::dsInsert && m_dataset->currentRow() == index.row();
    const UpdateKind kind = newRow ? ukInsert : ukModify;
    if (field.inTable && !field.isAutoIncrement() && !field.isBlob() &&
        m_dataset->eAllowedUpdateKinds.testFlag(kind))
        f |= Qt::ItemIsEditable;
    return f;
}

void DDSetModel::fail(const QString& text)
{
    m_lastError = text;
    Q_EMIT errorOccurred(text);
}

bool DDSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_dataset || !index.isValid() || role != Qt::EditRole)
        return false;
    TDDSet& ds = *m_dataset;
    const int row = index.row();
    try {
        // While this row is already being edited or inserted, the value is only set, and posting
        // waits for submit.
        if (ds.isEditing() && ds.currentRow() == row) {
            ds.setValue(index.column(), value);
            return true;
        }
        // Otherwise the change is a single step: move to the row, enter edit state, set the value
        // and post at once. A false Edit leaves the stored value untouched.
        ds.setCurrentRow(row);
        if (!ds.Edit())
            return false;
        ds.setValue(index.column(), value);
        ds.Post();
        return true;
    } catch (const std::exception& e) {
        // The grid shows the row as it is stored; an insert keeps its row.
        if (ds.state() == TDDSet::dsEdit)
            ds.Cancel();
        fail(QString::fromStdString(e.what()));
        return false;
    }
}

bool DDSetModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (!m_dataset || parent.isValid() || count != 1 || row < 0 || row > rowCount())
        return false;
    try {
        // A row at the end is appended; any other position inserts at that row.
        if (row == rowCount())
            return m_dataset->Append();
        m_dataset->setCurrentRow(row);
        return m_dataset->Insert();
    } catch (const std::exception& e) {
        fail(QString::fromStdString(e.what()));
        return false;
    }
}

bool DDSetModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (!m_dataset || parent.isValid() || count < 1 || row < 0 || row + count > rowCount())
        return false;
    try {
        // Rows after a deleted one move up, so the same index is deleted count times. A false
        // Delete stops the loop and leaves earlier deletions in place.
        for (int i = 0; i < count; ++i) {
            m_dataset->setCurrentRow(row);
            if (!m_dataset->Delete())
                return false;
        }
        return true;
    } catch (const std::exception& e) {
        fail(QString::fromStdString(e.what()));
        return false;
    }
}

bool DDSetModel::submit()
{
    // Nothing pending counts as success.
    if (!m_dataset || !m_dataset->isEditing())
        return true;
    try {
        m_dataset->Post();
        return true;
    } catch (const std::exception& e) {
        fail(QString::fromStdString(e.what()));
        return false;
    }
}

void DDSetModel::revert()
{
    if (m_dataset)
        m_dataset->Cancel();
}

void DDSetModel::beginReset()
{
    beginResetModel();
}

void DDSetModel::endReset()
{
    endResetModel();
}

void DDSetModel::beginInsertRow(int row)
{
    beginInsertRows({}, row, row);
}

void DDSetModel::endInsertRow()
{
    endInsertRows();
}

void DDSetModel::beginRemoveRow(int row)
{
    beginRemoveRows({}, row, row);
}

void DDSetModel::endRemoveRow()
{
    endRemoveRows();
}

// The whole row, first to last column, is signalled so every cell is fetched again.
void DDSetModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DDSetModel::datasetDestroyed()
{
    // This is wrapped in a reset so views drop their rows before rowCount starts returning 0.
    beginResetModel();
    m_dataset = nullptr;
    endResetModel();
}

} // namespace kavro
