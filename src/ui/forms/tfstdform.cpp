/*
 * Builds the frame every standard form shares: an action bar, a stacked widget holding a list page
 * (date bar, search box, count, filter row, and the grid over its detail page in a splitter) and a
 * record page, and a status bar. The data live in StdFormModel; the grid reads the model's list
 * through a DDSetModel behind a ListGridModel proxy, so grid rows are mapped to source rows before
 * they touch the dataset. open and openForPick call prepare, open the model, then run afterOpen,
 * which builds the record page once, rebuilds the filter row and tabs, calls opened and
 * restoreLayout, and refreshes. Each change to the list goes through the model and then
 * afterListChange; refreshView alone picks the page and sets edit triggers, button states, count
 * and status text.
 */
#include "ui/forms/tfstdform.h"

#include "data/ddset.h"
#include "data/ddsetmodel.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "forms/listgridmodel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The frame and its list page; the record and detail pages, the history,
// the exports and the keys are in tfstdformrecord.cpp.
namespace kavro {

namespace {

// Height of the filter row and of each box in it; layoutFilterRow uses it for the box geometry.
constexpr int kFilterRowHeight = 22;
// Boxes of hidden or unknown columns are disabled and take the button colour.
const char* const kFilterStyle = "QLineEdit { background: rgb(252,253,200); border: 1px solid "
                                 "gray; } QLineEdit:disabled { background: palette(button); }";

} // namespace

TFStdForm::TFStdForm(TFSDM& system, StdFormDefinition definition, QWidget* parent)
    : QWidget(parent)
    , m_system(system)
    , m_model(std::make_unique<StdFormModel>(system, std::move(definition)))
{
    // The model is made in the initializer list, so every build step below can translate through
    // its messages and bind to its list.
    setObjectName(m_model->definition().formName);
    setWindowTitle(m_model->definition().caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ActionBar"));
    buildActions(bar);
    layout->addWidget(bar);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PC"));
    m_listPage = new QWidget(m_pages);
    m_listPage->setObjectName(QStringLiteral("TSG"));
    m_recordPage = new QWidget(m_pages);
    m_recordPage->setObjectName(QStringLiteral("TSR"));
    m_pages->addWidget(m_listPage);
    m_pages->addWidget(m_recordPage);
    layout->addWidget(m_pages, 1);
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);

    // The record page is not built here: its content comes from the virtual buildRecordPage, which
    // a base-class constructor cannot dispatch to a subclass, so afterOpen builds it.
    buildListPage();
    buildDetailPage();
    resize(760, 480);
}

TFStdForm::~TFStdForm()
{
    // The parts outlive this object's members while the base class takes
    // them down; nothing of theirs may call back into it then.
    for (QObject* part : findChildren<QObject*>()) {
        part->disconnect(this);
        part->removeEventFilter(this);
    }
}

// The base form generates its record page; TFStdDao overrides this to build nothing, and TFStdAdo
// generates it again.
void TFStdForm::buildRecordPage(QWidget* page)
{
    generateRecordPage(page);
}

void TFStdForm::buildActions(QWidget* bar)
{
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The order of this list is the order of the buttons, left to right.
    const QList<QPair<Action, QString>> captions = {
        {Action::Add, QStringLiteral("&Ekle")},
        {Action::Edit, QStringLiteral("&Yenile")},
        {Action::Delete, QStringLiteral("&Sil")},
        {Action::Duplicate, QStringLiteral("Ç&oğalt")},
        {Action::Save, QStringLiteral("&Kaydet")},
        {Action::Cancel, QStringLiteral("&Vazgeç")},
        {Action::Select, QStringLiteral("Se&ç")},
        {Action::Print, QStringLiteral("Ya&zdır")},
        {Action::PrintList, QStringLiteral("Liste Yazdır")},
        {Action::History, QStringLiteral("Kayıt Geçmişi")},
        {Action::Export, QStringLiteral("Dışa Aktar")},
        {Action::Refresh, QStringLiteral("&Listele")},
        {Action::Close, QStringLiteral("Ka&pat")},
    };
    for (const auto& [action, caption] : captions) {
        auto* button = new QToolButton(bar);
        button->setText(m_model->messages().translate(caption));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The buttons never take focus away from the grid or an editor.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        m_buttons.insert(action, button);
        // Export gets a popup menu of formats in place of a click handler; `continue` skips the
        // run connection below.
        if (action == Action::Export) {
            m_exportMenu = new QMenu(button);
            const QList<QPair<QString, ListExport::Format>> formats = {
                {QStringLiteral("Listeyi Excel e Gonder"), ListExport::Format::Xlsx},
                {QStringLiteral("Listeyi CSV Gönder"), ListExport::Format::Csv},
                {QStringLiteral("Listeyi HTML Gönder"), ListExport::Format::Html},
                {QStringLiteral("Listeyi XML e Gönder"), ListExport::Format::Xml},
                {QStringLiteral("Listeyi Text Olarak Gönder"), ListExport::Format::Text},
            };
            for (const auto& [text, format] : formats) {
                // Copied first because a C++17 lambda cannot capture a structured binding.
                const ListExport::Format f = format;
                connect(m_exportMenu->addAction(m_model->messages().translate(text)),
                        &QAction::triggered, this, [this, f] { exportList(f); });
            }
            button->setMenu(m_exportMenu);
            button->setPopupMode(QToolButton::InstantPopup);
            continue;
        }
        // Copied for the same reason as the format above.
        const Action a = action;
        connect(button, &QToolButton::clicked, this, [this, a] { run(a); });
    }
    row->addStretch(1);
}

void TFStdForm::buildListPage()
{
    auto* layout = new QVBoxLayout(m_listPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* top = new QHBoxLayout;
    // The tab bar is made only when rebuildTabs first has captions to show.
    m_tabs = nullptr;
    m_dateBar = new QWidget(m_listPage);
    auto* dates = new QHBoxLayout(m_dateBar);
    dates->setContentsMargins(0, 0, 0, 0);
    m_dateOn = new QCheckBox(m_model->messages().translate(QStringLiteral("Tarih")), m_dateBar);
    m_dateFrom = new QDateEdit(m_dateBar);
    m_dateTo = new QDateEdit(m_dateBar);
    for (QDateEdit* edit : {m_dateFrom, m_dateTo}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // Both dates start at the program date, so switching the bar on first selects one day.
        edit->setDate(m_system.programDate());
        // Date changes reapply only while the box is checked; toggling the box reapplies in both
        // directions, and unchecking clears the range.
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (m_dateOn->isChecked())
                applyDateBar();
        });
        dates->addWidget(edit);
    }
    // The checkbox is inserted at index 0 after the loop, so it sits left of the two dates.
    dates->insertWidget(0, m_dateOn);
    connect(m_dateOn, &QCheckBox::toggled, this, [this] { applyDateBar(); });
    // Hidden until afterOpen finds a date column.
    m_dateBar->hide();
    top->addWidget(m_dateBar);
    top->addStretch(1);
    m_search = new QLineEdit(m_listPage);
    m_search->setObjectName(QStringLiteral("EArama"));
    m_search->setPlaceholderText(m_model->messages().translate(QStringLiteral("Ara")));
    m_search->setMaximumWidth(220);
    // textEdited ignores programmatic setText; the model decides by record count whether each
    // keystroke searches.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model->searchesWhileTyping(m_model->list().RecordCount()))
            locate(text);
    });
    top->addWidget(m_search);
    m_count = new QLabel(m_listPage);
    m_count->setObjectName(QStringLiteral("LKayitSayisi"));
    top->addWidget(m_count);
    layout->addLayout(top);

    m_filterRow = new QWidget(m_listPage);
    m_filterRow->setObjectName(QStringLiteral("FilterRow"));
    m_filterRow->setFixedHeight(kFilterRowHeight);
    m_filterRow->setStyleSheet(QString::fromLatin1(kFilterStyle));
    layout->addWidget(m_filterRow);

    m_grid = new QTableView(m_listPage);
    m_grid->setObjectName(QStringLiteral("DBG"));
    // The grid shows the proxy, so any grid index is mapped through mapToSource before it is used
    // as a dataset row.
    m_listSource = new DDSetModel(m_model->list(), this);
    m_listModel = new ListGridModel(this);
    m_listModel->setSourceModel(m_listSource);
    m_grid->setModel(m_listModel);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A header click reaches sortRequested through the proxy's signal, and the model re-sorts the
    // list.
    m_grid->setSortingEnabled(true);
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    // Editing starts off; refreshView turns editing in the list on when the form has no usable
    // record page.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    // The detail rows follow the list's current row, under the list.
    auto* split = new QSplitter(Qt::Vertical, m_listPage);
    split->addWidget(m_grid);
    m_detailPage = new QWidget(split);
    m_detailPage->setObjectName(QStringLiteral("TSD"));
    split->addWidget(m_detailPage);
    // The detail page stays hidden until afterOpen calls showDetail.
    m_detailPage->hide();
    layout->addWidget(split, 1);

    connect(m_listModel, &ListGridModel::sortRequested, this, &TFStdForm::sortRequested);
    connect(m_listSource, &DDSetModel::errorOccurred, this,
            [this](const QString& text) { m_model->messages().ShowWarning(text); });
    // Moving the grid's current row moves the dataset's current row; see currentRowChanged.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentRowChanged(); });
    // A double click picks in selection mode and edits otherwise.
    connect(m_grid, &QTableView::doubleClicked, this,
            [this] { run(m_model->selectionMode() ? Action::Select : Action::Edit); });
    QHeaderView* header = m_grid->horizontalHeader();
    // Every resize, move or geometry change of the header, and every horizontal scroll, lays the
    // filter boxes out again so they stay over their columns.
    connect(header, &QHeaderView::sectionResized, this, [this] { layoutFilterRow(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { layoutFilterRow(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { layoutFilterRow(); });
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { layoutFilterRow(); });
    m_grid->installEventFilter(this);
    m_search->installEventFilter(this);
}

bool TFStdForm::open(int mode, const SqlCondition& filter)
{
    // prepare runs before the model opens, so settings from the definition file or the FORMLAR row
    // apply to this open.
    prepare();
    if (!m_model->open(mode, filter))
        return false;
    // afterOpen returns true at its only exit, so the open succeeds exactly when the model opens.
    return afterOpen();
}

bool TFStdForm::openForPick(const SqlCondition& filter)
{
    prepare();
    if (!m_model->openForPick(filter))
        return false;
    return afterOpen();
}

bool TFStdForm::afterOpen()
{
    // The proxy gets the list and its columns only after the model has opened.
    m_listModel->setColumns(&m_model->list(), m_model->columns());
    // Built once per object, so reopening keeps the same editors; registerEditors follows each
    // build.
    if (!m_recordBuilt) {
        m_recordBuilt = true;
        buildRecordPage(m_recordPage);
        registerEditors();
    }
    showDetail();
    rebuildFilterRow();
    rebuildTabs();
    m_dateBar->setVisible(!m_model->dateColumn().isEmpty());
    // opened runs before restoreLayout, so TFStdDao has written its definition file by the time
    // the layout is read.
    opened();
    restoreLayout();
    // In mode 0 a non-empty list starts on its first row, which through currentRowChanged also
    // moves the dataset.
    if (m_model->openMode() == 0 && !m_model->list().IsEmpty())
        m_grid->selectRow(0);
    refreshView();
    // On the list page focus goes to the filter row when there is one, else to the grid; on any
    // other page the editors are loaded and focused.
    if (m_model->page() == FormPage::List) {
        if (!m_filterBoxes.isEmpty())
            m_filterBoxes.first()->setFocus();
        else
            m_grid->setFocus();
    } else {
        loadRecordEditors();
        focusFirstEditor();
    }
    return true;
}

FormPage TFStdForm::currentPage() const
{
    return m_model->page();
}

QLineEdit* TFStdForm::filterBox(const QString& field) const
{
    // Keys are upper case, so filterBox("konu") finds the box of KONU.
    return m_filterBoxes.value(field.toUpper());
}

void TFStdForm::rebuildFilterRow()
{
    // Old boxes are deleted on each rebuild, since the columns may differ from the last open.
    qDeleteAll(m_filterBoxes);
    m_filterBoxes.clear();
    m_filterOrder.clear();
    m_filterRow->setVisible(hasFilterRow());
    if (!hasFilterRow())
        return;
    // One box per proxy column; a field the model's columns do not know, or a hidden one, gets a
    // disabled box.
    for (int c = 0; c < m_listModel->columnCount(); ++c) {
        const QString field = m_listModel->fieldOf(c);
        const FormColumn* column = m_model->columns().find(field);
        auto* box = new QLineEdit(m_filterRow);
        // Named "F" + field, e.g. "FKONU".
        box->setObjectName(QStringLiteral("F") + field);
        box->setFrame(false);
        box->setEnabled(column && !column->hidden());
        box->setToolTip(QStringLiteral("Aramak istediğiniz bilgiyi yazarak Enter a basınız. ") +
                        field);
        box->installEventFilter(this);
        connect(box, &QLineEdit::returnPressed, this, [this] { applyFilterRow(); });
        box->show();
        m_filterBoxes.insert(field.toUpper(), box);
        // m_filterOrder keeps the column order, which the upper-case keys do not carry.
        m_filterOrder << field;
    }
    layoutFilterRow();
}

void TFStdForm::layoutFilterRow()
{
    if (m_filterOrder.isEmpty())
        return;
    QHeaderView* header = m_grid->horizontalHeader();
    // The boxes follow the grid's columns, over their headers' places.
    const int offset = m_grid->frameWidth() + m_grid->verticalHeader()->width();
    for (int c = 0; c < m_filterOrder.size(); ++c) {
        QLineEdit* box = m_filterBoxes.value(m_filterOrder[c].toUpper());
        if (!box)
            continue;
        // A box shows only when its section is visible and overlaps the viewport: left -80 with
        // width 60 ends at -20 and is hidden.
        const int left = header->sectionViewportPosition(c);
        const int width = header->sectionSize(c);
        box->setVisible(!header->isSectionHidden(c) && left + width > 0 &&
                        left < m_grid->viewport()->width());
        // One pixel wider than the section, so neighbouring boxes overlap by a pixel.
        box->setGeometry(offset + left, 0, width + 1, kFilterRowHeight);
    }
}

void TFStdForm::applyFilterRow()
{
    // Every enabled box is sent in column order with trimmed text; empty boxes are sent too, as
    // empty text.
    QList<QPair<QString, QString>> entries;
    for (const QString& field : std::as_const(m_filterOrder)) {
        QLineEdit* box = m_filterBoxes.value(field.toUpper());
        if (box && box->isEnabled())
            entries << qMakePair(field, box->text().trimmed());
    }
    // The view is refreshed only when the model reports that the list changed.
    if (m_model->setFilterRow(entries))
        afterListChange();
}

void TFStdForm::rebuildTabs()
{
    // Without a tab column no captions are asked for, and an existing strip is hidden rather than
    // deleted.
    const QStringList captions = m_model->tabColumn().isEmpty() ? QStringList() : tabCaptions();
    if (captions.isEmpty()) {
        if (m_tabs)
            m_tabs->hide();
        return;
    }
    if (!m_tabs) {
        m_tabs = new QTabBar(m_listPage);
        m_tabs->setObjectName(QStringLiteral("TabSet"));
        m_tabs->setExpanding(false);
        // Inserted at the top of the list page; the cast relies on buildListPage having given the
        // page a QVBoxLayout.
        static_cast<QVBoxLayout*>(m_listPage->layout())->insertWidget(0, m_tabs);
        connect(m_tabs, &QTabBar::currentChanged, this, &TFStdForm::tabChosen);
    }
    // Signals stay blocked while the tabs are replaced and index 0 is set, so the model is not
    // asked to choose a tab here.
    const QSignalBlocker quiet(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const QString& caption : captions)
        m_tabs->addTab(caption);
    m_tabs->setCurrentIndex(0);
    m_tabs->show();
}

void TFStdForm::tabChosen(int index)
{
    // The index is -1 when the bar has no tabs.
    if (index < 0 || !m_tabs)
        return;
    // The tab is chosen by its caption, e.g. "&0 HEPSI" for TFStdDao's extra first tab.
    if (m_model->chooseTab(m_tabs->tabText(index)))
        afterListChange();
}

void TFStdForm::applyDateBar()
{
    const QString column = m_model->dateColumn();
    if (column.isEmpty())
        return;
    // Unchecking clears the range and refreshes; a range the model refuses returns without a
    // refresh.
    if (!m_dateOn->isChecked()) {
        m_model->clearDateRange();
    } else if (!m_model->setDateRange(column, m_dateFrom->date(), m_dateTo->date())) {
        return;
    }
    afterListChange();
}

void TFStdForm::sortRequested(const QString& field, bool descending)
{
    // One sort key replaces any earlier sort.
    m_model->setSort({SortKey{field, descending}});
    afterListChange();
}

void TFStdForm::afterListChange()
{
    // A list without a current row (-1) selects row 0.
    if (!m_model->list().IsEmpty())
        m_grid->selectRow(std::max(0, m_model->list().currentRow()));
    refreshView();
}

void TFStdForm::locate(const QString& text)
{
    // A negative row means no match; empty text clears the selection as well.
    const int row = m_model->locate(text);
    if (text.isEmpty())
        m_grid->clearSelection();
    if (row >= 0)
        m_grid->selectRow(row);
    refreshView();
}

void TFStdForm::currentRowChanged()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const int row = m_listModel->mapToSource(current).row();
    TDDSet& list = m_model->list();
    // Nothing moves while a record is being edited, so a click elsewhere cannot take the dataset
    // off the unsaved row.
    if (row == list.currentRow() || list.isEditing())
        return;
    list.setCurrentRow(row);
    // The detail rows are reloaded for the new master row.
    if (m_model->detail())
        m_model->refreshDetail();
    refreshView();
}

// Like currentRowChanged, but quiet: the row is checked against the record count and neither the
// detail nor the view is refreshed.
void TFStdForm::syncCurrentRow()
{
    const QModelIndex current = m_grid->currentIndex();
    TDDSet& list = m_model->list();
    if (!current.isValid() || list.isEditing())
        return;
    const int row = m_listModel->mapToSource(current).row();
    if (row >= 0 && row < list.RecordCount() && row != list.currentRow())
        list.setCurrentRow(row);
}

QList<int> TFStdForm::selectedRows() const
{
    QList<int> rows;
    // Selected grid rows are mapped to dataset rows, in the selection model's order.
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows << m_listModel->mapToSource(index).row();
    return rows;
}

void TFStdForm::refreshView()
{
    const FormPage page = m_model->page();
    if (page == FormPage::Record && !recordPageUsable()) {
        // A form without record controls edits in the list itself.
        m_pages->setCurrentWidget(m_listPage);
    } else {
        // List, record and detail pages map to their widgets; any other page shows the detail
        // page.
        m_pages->setCurrentWidget(page == FormPage::List     ? m_listPage
                                  : page == FormPage::Record ? m_recordPage
                                                             : m_detailPage);
    }
    // The grid edits in place only when there is no usable record page and the model is not
    // read-only.
    m_grid->setEditTriggers(!recordPageUsable() && !m_model->readOnly()
                                ? QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::EditKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    const FormActions a = m_model->actions();
    const bool onList = page == FormPage::List;
    // Edit, PrintList, Export and Refresh need the list page; Refresh also needs an open model,
    // and Close is enabled in every state.
    const QMap<Action, bool> enabled = {
        {Action::Add, a.add},
        {Action::Edit, a.edit && onList},
        {Action::Delete, a.remove},
        {Action::Duplicate, a.duplicate},
        {Action::Save, a.save},
        {Action::Cancel, a.cancel},
        {Action::Select, a.select},
        {Action::Print, a.print},
        {Action::PrintList, a.print && onList},
        {Action::History, a.history},
        {Action::Export, a.exportList && onList},
        {Action::Refresh, onList && !m_model->isClosed()},
        {Action::Close, true},
    };
    for (auto it = enabled.begin(); it != enabled.end(); ++it) {
        if (QAbstractButton* b = m_buttons.value(it.key()))
            b->setEnabled(it.value());
    }
    // The Select button is shown only in selection mode.
    if (QAbstractButton* select = m_buttons.value(Action::Select))
        select->setVisible(m_model->selectionMode());
    m_count->setText(m_model->countLabel());
    const QString state = m_model->stateText();
    // An empty state text clears the status bar instead of showing an empty message.
    if (state.isEmpty())
        m_status->clearMessage();
    else
        m_status->showMessage(state);
}

} // namespace kavro
