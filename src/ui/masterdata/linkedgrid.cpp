/*
 * A titled table over one TDDSet, with a row of six navigator buttons. Data flows from the dataset
 * to DDSetModel to ListGridModel to the view. The dataset's current row is the one that counts.
 * Clicks in the view go through chooseRow, which stores any edited row before moving and then
 * emits rowChosen. selectCurrent pushes the dataset row back into the view, with m_moving set so
 * the echo is ignored. Model signals re-apply the columns, reselect the current row and recompute
 * which buttons are enabled.
 */
#include "ui/masterdata/linkedgrid.h"

#include "data/ddset.h"
#include "data/ddsetmodel.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"
#include "forms/listgridmodel.h"
#include "ui/common/guardedcall.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavro {

LinkedGrid::LinkedGrid(TFSDM& system, TDDSet& dataset, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_sys(system)
    , m_dataset(dataset)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_title = new QLabel(title, this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);

    auto* bar = new QHBoxLayout;
    // Every Action gets a button, so updateButtons can index m_buttons with operator[] without
    // inserting an empty entry.
    for (Action a : {Action::Insert, Action::Delete, Action::Edit, Action::Post, Action::Cancel,
                     Action::Refresh}) {
        auto* b = new QPushButton(caption(a), this);
        // Clicking a button leaves keyboard focus in the table view, which is where the F-key
        // filter listens.
        b->setFocusPolicy(Qt::NoFocus);
        // Four grids side by side must still fit a small screen.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setMinimumWidth(36);
        connect(b, &QPushButton::clicked, this, [this, a] { trigger(a); });
        bar->addWidget(b);
        m_buttons.insert(a, b);
    }
    layout->addLayout(bar);

    // Source rows of m_source match dataset row numbers, which is why viewRowChanged and
    // selectCurrent map through m_model and use source rows as dataset rows.
    m_source = new DDSetModel(dataset, this);
    m_model = new ListGridModel(this);
    m_model->setSourceModel(m_source);
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->setDefaultSectionSize(24);
    m_view->installEventFilter(this);
    layout->addWidget(m_view, 1);
    m_hint = new QLabel(this);
    m_hint->hide();
    layout->addWidget(m_hint);

    connect(m_source, &DDSetModel::errorOccurred, this,
            [this](const QString& text) { m_sys.messages().ShowWarning(text); });
    // This must follow setModel, because the view's selection model only exists once a model is
    // set.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { viewRowChanged(current.row()); });
    // A reset can change the field list, so the column map is rebuilt before the columns are
    // hidden and sized again.
    connect(m_source, &QAbstractItemModel::modelReset, this, [this] {
        m_model->setColumns(&m_dataset, m_columns);
        applyColumns();
        selectCurrent();
        updateButtons();
    });
    connect(m_source, &QAbstractItemModel::dataChanged, this, [this] { updateButtons(); });
    // After an append, the new current row is selected in the view.
    connect(m_source, &QAbstractItemModel::rowsInserted, this, [this] {
        selectCurrent();
        updateButtons();
    });
    connect(m_source, &QAbstractItemModel::rowsRemoved, this, [this] { updateButtons(); });
    // With m_columns still empty, every column is shown until setColumns is called.
    m_model->setColumns(&m_dataset, m_columns);
    updateButtons();
}

LinkedGrid::~LinkedGrid() = default;

QString LinkedGrid::caption(Action action)
{
    switch (action) {
    case Action::Insert:
        return QStringLiteral("Ekle");
    case Action::Delete:
        return QStringLiteral("Sil");
    case Action::Edit:
        return QStringLiteral("Düzelt");
    case Action::Post:
        return QStringLiteral("Kaydet");
    case Action::Cancel:
        return QStringLiteral("Vazgeç");
    case Action::Refresh:
        return QStringLiteral("Yenile");
    }
    // Reached only for a value outside the enum, and then it gives an empty caption.
    return {};
}

void LinkedGrid::setColumns(const QList<FormColumn>& columns)
{
    m_columns = FormColumns(columns);
    m_model->setColumns(&m_dataset, m_columns);
    applyColumns();
}

void LinkedGrid::applyColumns()
{
    // Ids and link columns stay in the dataset for its writes; a form that
    // names its columns shows only those.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const FormColumn* col = m_columns.find(m_model->fieldOf(c));
        // For example, with named columns KODU and ADI and model fields ID, KODU and ADI, ID is
        // hidden and the other two get their widths. With no named columns, nothing is hidden.
        m_view->setColumnHidden(c, !m_columns.all().isEmpty() && !col);
        if (col)
            m_view->setColumnWidth(c, col->width);
    }
}

// An empty hint hides the label and clears the view's tooltip.
void LinkedGrid::setHint(const QString& hint)
{
    m_hint->setText(hint);
    m_hint->setVisible(!hint.isEmpty());
    m_view->setToolTip(hint);
}

// Returns false if guardedCall reports a failure or if the action was refused. The buttons are
// refreshed either way, because the action may have changed the dataset state.
bool LinkedGrid::run(const std::function<void()>& action)
{
    bool refused = false;
    const bool ok = guardedCall(m_sys, [&] {
        try {
            action();
        } catch (const UserRefusal& r) {
            // A refusal is a warning, not a failure of the programme.
            refused = true;
            m_sys.messages().ShowWarning(r.message());
        }
    });
    updateButtons();
    return ok && !refused;
}

// When there is nothing being edited, there is nothing to store, so this counts as success.
// Otherwise it uses the form's post action if one is set, or the dataset's Post.
bool LinkedGrid::storeEdited()
{
    if (!m_dataset.Active() || !m_dataset.isEditing())
        return true;
    return run([this] {
        if (m_post)
            m_post();
        else
            m_dataset.Post();
    });
}

bool LinkedGrid::trigger(Action action)
{
    bool ok = false;
    switch (action) {
    // The edited row is stored first, so a failed store stops the insert before Append runs.
    case Action::Insert:
        if (!storeEdited())
            return false;
        ok = run([this] {
            if (!m_dataset.Active())
                throw UserRefusal(QStringLiteral("Liste açık değil."));
            if (!m_dataset.Append())
                throw UserRefusal(QStringLiteral("Kayıt ekleme yetkiniz yok."));
        });
        break;
    case Action::Delete:
        // There is nothing to delete, so this returns false without touching the buttons.
        if (!m_dataset.Active() || m_dataset.IsEmpty())
            return false;
        // An unsaved inserted row is dropped without a confirmation prompt and without Delete.
        if (m_dataset.state() == TDDSet::dsInsert) {
            m_dataset.Cancel();
            ok = true;
            break;
        }
        if (!m_sys.messages().AskConfirm(QStringLiteral("Kayıt Silinecektir. Emin misiniz ? ")))
            return false;
        ok = run([this] {
            if (!m_dataset.Delete())
                throw UserRefusal(QStringLiteral("Kayıt silme yetkiniz yok."));
        });
        // This is emitted whether or not the delete succeeded, so detail grids re-sync to whatever
        // row is now current.
        Q_EMIT rowChosen();
        break;
    case Action::Edit:
        ok = run([this] {
            // Being already in edit mode counts as success.
            if (!m_dataset.isEditing() && !m_dataset.Edit())
                throw UserRefusal(QStringLiteral("Kayıt değiştirme yetkiniz yok."));
        });
        break;
    case Action::Post:
        ok = storeEdited();
        if (ok)
            Q_EMIT rowChosen();
        break;
    case Action::Cancel:
        // Cancel reports success even when there was no edit to cancel.
        if (m_dataset.Active() && m_dataset.isEditing())
            m_dataset.Cancel();
        ok = true;
        break;
    case Action::Refresh:
        // A pending edit is discarded, not posted, before the dataset is reopened.
        if (m_dataset.Active() && m_dataset.isEditing())
            m_dataset.Cancel();
        ok = run([this] { m_dataset.ReopenDataSet(); });
        Q_EMIT rowChosen();
        break;
    }
    updateButtons();
    return ok;
}

// Example: row 2 is being edited and the user clicks row 5. If the post fails, the view snaps back
// to row 2 and false is returned. If it succeeds, row 5 becomes current and rowChosen fires.
bool LinkedGrid::chooseRow(int row)
{
    if (!m_dataset.Active() || row == m_dataset.currentRow())
        return true;
    if (!storeEdited()) {
        selectCurrent();
        return false;
    }
    m_dataset.setCurrentRow(row);
    selectCurrent();
    Q_EMIT rowChosen();
    return true;
}

void LinkedGrid::viewRowChanged(int row)
{
    // m_moving marks selection changes made by selectCurrent. A row below 0 means the selection
    // was cleared.
    if (m_moving || row < 0)
        return;
    const QModelIndex source = m_model->mapToSource(m_model->index(row, 0));
    if (source.isValid())
        chooseRow(source.row());
}

void LinkedGrid::selectCurrent()
{
    if (!m_dataset.Active() || m_dataset.currentRow() < 0)
        return;
    const QModelIndex index = m_model->mapFromSource(m_source->index(m_dataset.currentRow(), 0));
    // setCurrentIndex emits currentRowChanged synchronously; without the flag, that signal would
    // re-enter chooseRow.
    m_moving = true;
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_moving = false;
}

void LinkedGrid::datasetReopened()
{
    selectCurrent();
    updateButtons();
}

// Example: the dataset is active and non-empty, not editing, and its kinds are Insert and Modify.
// That enables Insert, Edit and Refresh, and disables Delete, Post and Cancel. Post and Cancel
// depend only on editing.
void LinkedGrid::updateButtons()
{
    const bool active = m_dataset.Active();
    const bool editing = active && m_dataset.isEditing();
    const bool rows = active && !m_dataset.IsEmpty();
    const UpdateKinds kinds = m_dataset.eAllowedUpdateKinds;
    m_buttons[Action::Insert]->setEnabled(active && kinds.testFlag(ukInsert));
    m_buttons[Action::Delete]->setEnabled(rows && kinds.testFlag(ukDelete));
    m_buttons[Action::Edit]->setEnabled(rows && !editing && kinds.testFlag(ukModify));
    m_buttons[Action::Post]->setEnabled(editing);
    m_buttons[Action::Cancel]->setEnabled(editing);
    m_buttons[Action::Refresh]->setEnabled(active);
}

bool LinkedGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Every key from F1 to F35 is consumed and re-emitted as keyPressed, so the view never handles
    // them. Other keys pass on.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
            Q_EMIT keyPressed(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The name is read as Latin-1 and the caption as UTF-8, so non-ASCII captions in source literals
// decode correctly.
FormColumn LinkedGrid::column(const char* name, const char* caption, int width)
{
    FormColumn c;
    c.name = QString::fromLatin1(name);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    return c;
}

} // namespace kavro
