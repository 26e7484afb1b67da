#pragma once

#include "data/configeditorrows.h"

#include <QDialog>

#include <memory>

class QAbstractItemModel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace kavro {

class DDSetModel;
class SecretMaskProxy;
class TDDSet;
class TFSDM;

// "Konfigürasyon Tablosu": the settings of this programme (or of this
// computer) in a grid, values edited in place and saved at once. Password
// hashes show as "***" and stay as they are.
class TFConfig : public QDialog
{
    Q_OBJECT

public:
    TFConfig(TFSDM& sys, ConfigEditorRows::Scope scope, QWidget* parent = nullptr);
    ~TFConfig() override;

    QTableView* grid() const { return m_grid; }
    QLineEdit* filterField() const { return m_filter; }
    // The grid's model: filtered and masked.
    QAbstractItemModel* rows() const;

private:
    TFSDM& m_sys;
    std::unique_ptr<TDDSet> m_rows;
    DDSetModel* m_model = nullptr;
    SecretMaskProxy* m_mask = nullptr;
    QSortFilterProxyModel* m_filtered = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_filter = nullptr;
};

} // namespace kavro
