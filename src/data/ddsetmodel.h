#pragma once

#include "data/ddsetobserver.h"

#include <QAbstractTableModel>
#include <QString>

namespace kavro {

class TDDSet;

// Shows a dataset in a grid and lets the grid edit it: a changed cell is
// posted at once (a cell of the row being inserted waits until the row is
// left or submitted), new rows come from Insert/Append and removed rows go
// through Delete, so every change takes the dataset's own path (ids, zeros,
// branch, change log, refused kinds).
class DDSetModel : public QAbstractTableModel, private DDSetObserver
{
    Q_OBJECT

public:
    explicit DDSetModel(TDDSet& dataset, QObject* parent = nullptr);
    ~DDSetModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // One row at a time: a dataset holds one new row until it is posted.
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    // Posts the row being edited or inserted; revert() cancels it.
    bool submit() override;
    void revert() override;

    // The last refusal or error, for the view to show.
    QString lastError() const { return m_lastError; }

Q_SIGNALS:
    void errorOccurred(const QString& text);

private:
    void beginReset() override;
    void endReset() override;
    void beginInsertRow(int row) override;
    void endInsertRow() override;
    void beginRemoveRow(int row) override;
    void endRemoveRow() override;
    void rowChanged(int row) override;
    void datasetDestroyed() override;
    void fail(const QString& text);

    TDDSet* m_dataset;
    QString m_lastError;
};

} // namespace kavro
