#pragma once

#include "forms/tableeditor.h"

#include <QWidget>

class QComboBox;
class QTabBar;
class QVBoxLayout;

namespace kavro {

class LinkedGrid;
class TFSDM;

// "Table Edit": the drop-down "Tablo Adı" of the connection's tables and
// the tabs of the common ones; the chosen table in an editable grid.
class TableEditorForm : public QWidget
{
    Q_OBJECT

public:
    explicit TableEditorForm(TFSDM& system, QWidget* parent = nullptr);
    ~TableEditorForm() override;

    TableEditor& editor() { return m_editor; }
    QComboBox* tableNames() const { return m_names; }
    QTabBar* tabs() const { return m_tabs; }
    LinkedGrid* grid() const { return m_grid; }

    // Opens the table as a choice in the drop-down does; false when refused.
    bool openTable(const QString& name);

private:
    TFSDM& m_sys;
    TableEditor m_editor;
    QComboBox* m_names = nullptr;
    QTabBar* m_tabs = nullptr;
    QVBoxLayout* m_layout = nullptr;
    LinkedGrid* m_grid = nullptr;
};

} // namespace kavro
