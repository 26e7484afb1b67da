/*
 * Builds the configuration grid dialog. A TDDSet prepared by ConfigEditorRows feeds a DDSetModel;
 * a SecretMaskProxy masks it and a QSortFilterProxyModel filters it before the table shows it.
 * Edits travel down the same chain into the data set. The destructor submits any pending row and
 * then calls ConfigEditorRows::Finish.
 */
#include "ui/common/tfconfig.h"

#include "data/dberror.h"
#include "data/ddset.h"
#include "data/ddsetmodel.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "ui/common/secretmaskproxy.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace kavro {

TFConfig::TFConfig(TFSDM& sys, ConfigEditorRows::Scope scope, QWidget* parent)
    : QDialog(parent)
    , m_sys(sys)
    , m_rows(std::make_unique<TDDSet>(sys))
{
    setWindowTitle(ConfigEditorRows::caption());
    resize(720, 480);
    ConfigEditorRows::Prepare(*m_rows, sys, scope);
    try {
        // A failed open is reported, and the dialog is still built.
        m_rows->Open();
    } catch (const DbError& e) {
        sys.messages().ReportError(e.message());
    }

    m_model = new DDSetModel(*m_rows, this);
    connect(m_model, &DDSetModel::errorOccurred, this,
            [this](const QString& text) { m_sys.messages().ShowError(text); });
    m_mask =
        new SecretMaskProxy(m_rows->fieldIndex(QStringLiteral("VALUESTR")),
                            &ConfigEditorRows::isSecretValue, ConfigEditorRows::maskedText(), this);
    m_mask->setSourceModel(m_model);
    m_filtered = new QSortFilterProxyModel(this);
    m_filtered->setSourceModel(m_mask);
    // A key column of -1 matches the filter text against every column. Because the filter sits
    // above the mask, a secret row matches its mask text, never the hidden value.
    m_filtered->setFilterKeyColumn(-1);
    m_filtered->setFilterCaseSensitivity(Qt::CaseInsensitive);

    auto* layout = new QVBoxLayout(this);
    m_filter = new QLineEdit(this);
    m_filter->setPlaceholderText(QStringLiteral("Ara: bölüm, anahtar ya da değer"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setMinimumHeight(44);
    connect(m_filter, &QLineEdit::textChanged, m_filtered,
            &QSortFilterProxyModel::setFilterFixedString);
    layout->addWidget(m_filter);

    m_grid = new QTableView(this);
    m_grid->setModel(m_filtered);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // A single click starts editing only on a row that is already selected, so the first touch
    // just selects the row.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed);
    m_grid->resizeColumnsToContents();
    layout->addWidget(m_grid, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("&Kapat"), QDialogButtonBox::AcceptRole);
    close->setMinimumHeight(44);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

TFConfig::~TFConfig()
{
    // A row still being edited is saved like any other cell.
    if (m_model)
        m_model->submit();
    ConfigEditorRows::Finish(m_sys);
}

QAbstractItemModel* TFConfig::rows() const
{
    // Returns the outermost model, so its indexes match the grid's and pass through both the
    // filter and the mask.
    return m_filtered;
}

} // namespace kavro
