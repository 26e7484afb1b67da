/*
 * Builds a window with a drop-down of the editor's table names and a tab bar of its shown tabs.
 * Picking from either one calls openTable, which asks the editor to open the table. Only when that
 * succeeds does it replace the grid below with a new one bound to the editor's dataset and current
 * table.
 */
#include "ui/masterdata/tableeditorform.h"

#include "data/ddset.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"
#include "ui/common/guardedcall.h"
#include "ui/masterdata/linkedgrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

namespace kavro {

TableEditorForm::TableEditorForm(TFSDM& system, QWidget* parent)
    : QWidget(parent)
    , m_sys(system)
    , m_editor(system)
{
    setWindowTitle(TableEditor::caption());
    setObjectName(QStringLiteral("FTableEdit"));
    m_layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tablo Adı"), this));
    m_names = new QComboBox(this);
    m_names->setMinimumWidth(220);
    top->addWidget(m_names);
    top->addStretch();
    m_layout->addLayout(top);
    m_tabs = new QTabBar(this);
    m_layout->addWidget(m_tabs);

    guardedCall(m_sys, [this] {
        m_names->addItems(m_editor.tableNames());
        for (const QString& tab : m_editor.tabsShown())
            m_tabs->addTab(tab);
    });
    // Starts with no visible choice; activated fires on every user pick, even of the entry already
    // shown, so a table can be reopened.
    m_names->setCurrentIndex(-1);
    connect(m_names, &QComboBox::activated, this,
            [this](int index) { openTable(m_names->itemText(index)); });
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        // tabBarClicked reports -1 for a click outside every tab, which must not open anything.
        if (index >= 0)
            openTable(m_tabs->tabText(index));
    });
    resize(900, 600);
}

TableEditorForm::~TableEditorForm() = default;

bool TableEditorForm::openTable(const QString& name)
{
    bool opened = false;
    guardedCall(m_sys, [&] {
        try {
            m_editor.openTable(name);
            opened = true;
        } catch (const UserRefusal& r) {
            m_sys.messages().ShowWarning(r.message());
        }
    });
    if (!opened)
        return false;
    // The grid belongs to the dataset it shows: a new table, a new grid.
    delete m_grid;
    m_grid = new LinkedGrid(m_sys, *m_editor.dataset(), m_editor.currentTable(), this);
    // Stretch 1 lets the grid take the height left below the drop-down and the tabs.
    m_layout->addWidget(m_grid, 1);
    return true;
}

} // namespace kavro
