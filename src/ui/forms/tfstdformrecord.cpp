/*
 * The record page's editors, the action dispatch, closing, record history, list exports, grid
 * column layout and key handling of TFStdForm. When no layout is possible or wanted, the record
 * page keeps only the form's own controls; otherwise generateRecordPage adds a label and a line
 * edit or check box per list field, named after the field, and registerEditors binds every editor
 * widget whose upper-cased object name is a list field. Typing in line edits and plain-text boxes
 * is held in m_dirty and written to the model on editingFinished or by commitEditors before an
 * action, while check boxes, combos and dates write at once; m_loading silences those writes while
 * loadRecordEditors fills the editors. run and handleKey hand each action or key to the model,
 * then reload editors or reselect the grid row and call refreshView. finishIfClosed and closeEvent
 * share m_finished so finished is emitted once.
 */
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/ddset.h"
#include "data/ddsetmodel.h"
#include "data/interaction.h"
#include "data/messenger.h"
#include "data/operationpasswords.h"
#include "data/systemdatamodule.h"
#include "forms/formprinting.h"
#include "forms/listgridmodel.h"
#include "forms/recordpagelayout.h"
#include "forms/tnmfile.h"
#include "printing/outputrouter.h"
#include "ui/common/dialoginteraction.h"
#include "ui/forms/tfmanual.h"
#include "ui/forms/tfstdform.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

// The record and detail pages, the record history, the exports, the column
// layout and the keys of the standard form.
namespace kavro {

namespace {

// The LOG rows of one record, read once when the window opens.
class HistoryWindow : public QDialog
{
public:
    // The rows are opened into the window's own dataset; showHistory catches a DbError raised
    // while the window is built.
    HistoryWindow(TFSDM& system, const DDSetProperties& rows, QWidget* parent)
        : QDialog(parent)
        , m_rows(std::make_unique<TDDSet>(system))
    {
        setObjectName(QStringLiteral("KayitGecmisi"));
        setWindowTitle(system.messages().translate(QStringLiteral("Kayıt Geçmişi")));
        // The window deletes itself when closed, so the pointer showHistory returns is only good
        // while it stays open.
        setAttribute(Qt::WA_DeleteOnClose);
        static_cast<DDSetProperties&>(*m_rows) = rows;
        m_rows->Open();
        auto* layout = new QVBoxLayout(this);
        m_grid = new QTableView(this);
        m_grid->setObjectName(QStringLiteral("DBGLog"));
        auto* source = new DDSetModel(*m_rows, this);
        auto* shown = new ListGridModel(this);
        shown->setSourceModel(source);
        // The columns come from the LOG dataset's own fields, not from the form's column
        // definitions.
        shown->setColumns(m_rows.get(), FormColumns::fromFields(m_rows->fields()));
        m_grid->setModel(shown);
        m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        layout->addWidget(m_grid);
        resize(700, 300);
    }

    QTableView* grid() const { return m_grid; }

private:
    std::unique_ptr<TDDSet> m_rows;
    QTableView* m_grid = nullptr;
};

// The five widget kinds the form can read and fill; labels, buttons and other children are never
// registered as editors.
bool isEditorWidget(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QDateEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

// Only the list dataset's fields are offered to the layout, each captioned by its form column when
// one exists and by the field name otherwise.
void TFStdForm::generateRecordPage(QWidget* page)
{
    const TDDSet& list = m_model->list();
    QList<RecordPageLayout::Field> fields;
    for (const DDSetField& f : list.fields()) {
        const FormColumn* column = m_model->columns().find(f.name);
        RecordPageLayout::Field field;
        field.name = f.name;
        field.label = column ? column->label() : f.name;
        // A write-only column (password, keypad code) needs the form's own
        // control, which stores it the way it must be stored.
        if (!f.inTable || f.isBlob() || (column && column->hidden()) || isSecretColumn(f.name))
            field.tag = 99;
        if (column && column->kind == FieldKind::Boolean)
            field.editor = RecordPageLayout::Editor::Check;
        fields << field;
    }
    // The object names of controls the concrete form already placed go to the layout, which
    // decides whether to build; when it does not, the page stays as the form left it.
    QStringList own;
    for (const QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        own << w->objectName();
    const RecordPageLayout::Result layout = RecordPageLayout::build(fields, own);
    if (!layout.built)
        return;
    for (const RecordPageLayout::Placed& placed : layout.fields) {
        auto* label = new QLabel(placed.caption, page);
        label->setGeometry(placed.label);
        QWidget* editor = nullptr;
        if (placed.kind == RecordPageLayout::Editor::Check)
            editor = new QCheckBox(page);
        else
            editor = new QLineEdit(page);
        // The field name as object name is the only link registerEditors uses to bind this editor
        // to its field.
        editor->setObjectName(placed.name);
        editor->setGeometry(placed.editor);
    }
}

// Every child gets the event filter so handleKey sees its keys, but only editor widgets named
// after a list field are registered, and for a duplicate name the first found wins; auto-increment
// fields are always disabled.
void TFStdForm::registerEditors()
{
    const TDDSet& list = m_model->list();
    for (QWidget* w : m_recordPage->findChildren<QWidget*>()) {
        w->installEventFilter(this);
        const QString field = w->objectName().toUpper();
        const int index = list.fieldIndex(field);
        if (!isEditorWidget(w) || index < 0 || m_editors.contains(field))
            continue;
        m_editors.insert(field, w);
        if (list.fields()[index].isAutoIncrement())
            w->setEnabled(false);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // textEdited fires only on user typing, not on setText, so loading a row never marks a
            // field dirty; editingFinished then writes only fields actually typed into.
            connect(edit, &QLineEdit::textEdited, this, [this, field] { m_dirty.insert(field); });
            connect(edit, &QLineEdit::editingFinished, this, [this, field] {
                if (m_dirty.remove(field))
                    editorChanged(field, editorValue(field));
            });
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            // textChanged also fires on setPlainText, hence the m_loading guard; a plain-text box
            // never writes itself and waits for commitEditors.
            connect(text, &QPlainTextEdit::textChanged, this, [this, field] {
                if (!m_loading)
                    m_dirty.insert(field);
            });
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            // clicked and activated fire only on user action; dateChanged also fires on setDate,
            // which editorChanged ignores while m_loading is set.
            connect(check, &QCheckBox::clicked, this,
                    [this, field](bool on) { editorChanged(field, on); });
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            connect(combo, &QComboBox::activated, this,
                    [this, field] { editorChanged(field, editorValue(field)); });
        } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
            connect(date, &QDateEdit::dateChanged, this,
                    [this, field](const QDate& d) { editorChanged(field, d); });
        }
    }
}

// Keys are stored upper-case, so editor("ad") finds a field registered as AD.
QWidget* TFStdForm::editor(const QString& field) const
{
    return m_editors.value(field.toUpper());
}

// Any child counts, generated or the form's own; an empty page makes Enter on the grid fall
// through instead of opening Edit.
bool TFStdForm::recordPageUsable() const
{
    return !m_recordPage->findChildren<QWidget*>().isEmpty();
}

// The first enabled editor in findChildren order gets focus; disabled auto-increment or read-only
// editors are skipped.
void TFStdForm::focusFirstEditor()
{
    for (QWidget* w : m_recordPage->findChildren<QWidget*>()) {
        if (isEditorWidget(w) && w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
}

// field must already be upper-case like the m_editors keys; an unknown field gives an invalid
// QVariant.
QVariant TFStdForm::editorValue(const QString& field) const
{
    QWidget* w = m_editors.value(field);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return text->toPlainText();
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->isChecked();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const QVariant data = combo->currentData();
        // A combo entry carrying item data stores that data; one without data stores its visible
        // text.
        return data.isValid() ? data : QVariant(combo->currentText());
    }
    if (auto* date = qobject_cast<QDateEdit*>(w))
        return date->date();
    return {};
}

void TFStdForm::loadRecordEditors()
{
    TDDSet& list = m_model->list();
    // A row exists when the dataset is open and either positioned on a row or editing one; without
    // a row every editor is cleared.
    const bool row = list.Active() && (list.currentRow() >= 0 || list.isEditing());
    m_loading = true;
    // Pending typing belongs to the previous row, so it is dropped rather than committed onto this
    // one.
    m_dirty.clear();
    for (auto it = m_editors.begin(); it != m_editors.end(); ++it) {
        const int index = list.fieldIndex(it.key());
        const QVariant value = row && index >= 0 ? list.value(index) : QVariant();
        const QString text = index >= 0 ? valueText(value, list.fields()[index].type) : QString();
        QWidget* w = it.value();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // A write-only value is typed in, never shown back.
            edit->setText(isSecretColumn(it.key()) ? QString() : text);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            plain->setPlainText(text);
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            check->setChecked(value.toBool());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const int at = combo->findData(value);
            // The stored value is matched against item data first, then against its text; with
            // neither found the index is -1 and the combo shows nothing.
            combo->setCurrentIndex(at >= 0 ? at : combo->findText(text));
        } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
            date->setDate(value.toDate().isValid() ? value.toDate() : value.toDateTime().date());
        }
        // Auto-increment editors stay disabled; the rest follow the model's read-only state on
        // each load.
        if (!list.fields().value(index).isAutoIncrement())
            w->setEnabled(!m_model->readOnly());
    }
    m_loading = false;
    // Called after m_loading is cleared, so changes the form makes to its own controls here do
    // reach editorChanged.
    recordLoaded();
}

void TFStdForm::editorChanged(const QString& field, const QVariant& value)
{
    if (m_loading)
        return;
    // Each user change goes to the model at once and refreshView lets the actions follow the new
    // state.
    m_model->setValue(field, value);
    refreshView();
}

void TFStdForm::commitEditors()
{
    // m_dirty is emptied before writing, so a setValue that re-enters this code cannot write the
    // same fields twice.
    const QSet<QString> dirty = std::exchange(m_dirty, {});
    for (const QString& field : dirty)
        m_model->setValue(field, editorValue(field));
}

void TFStdForm::buildDetailPage()
{
    auto* layout = new QVBoxLayout(m_detailPage);
    layout->setContentsMargins(0, 0, 0, 0);
    m_detailGrid = new QTableView(m_detailPage);
    m_detailGrid->setObjectName(QStringLiteral("DBD"));
    m_detailGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detailGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_detailGrid);
}

void TFStdForm::showDetail()
{
    // With no detail dataset the page is hidden; the grid's models are created on the first call
    // and reused, while columns are reset from the detail's fields each time.
    TDDSet* detail = m_model->detail();
    m_detailPage->setVisible(detail != nullptr);
    if (!detail)
        return;
    m_model->refreshDetail();
    if (!m_detailSource) {
        m_detailSource = new DDSetModel(*detail, this);
        auto* shown = new ListGridModel(this);
        shown->setSourceModel(m_detailSource);
        m_detailGrid->setModel(shown);
    }
    static_cast<ListGridModel*>(m_detailGrid->model())
        ->setColumns(detail, FormColumns::fromFields(detail->fields()));
}

void TFStdForm::run(Action action)
{
    const FormPage before = m_model->page();
    // Cancel throws away unwritten typing; every other action first writes it so that Save,
    // Duplicate and the rest see what was typed.
    if (action == Action::Cancel)
        m_dirty.clear();
    else
        commitEditors();
    // On the list page the grid's row is pushed into the model first, so the action works on the
    // row the person sees.
    if (before == FormPage::List)
        syncCurrentRow();
    switch (action) {
    case Action::Add:
        m_model->add();
        break;
    case Action::Edit:
        m_model->edit();
        break;
    case Action::Delete:
        // Only the list page passes its selected rows; from the record page an empty list is
        // passed.
        m_model->remove(before == FormPage::List ? selectedRows() : QList<int>());
        break;
    case Action::Duplicate:
        m_model->duplicate();
        break;
    case Action::Save:
        m_model->save();
        break;
    case Action::Cancel:
        m_model->cancel();
        break;
    case Action::Select:
        // With text in the search box it must locate a row first; a negative result means not
        // found and nothing is picked.
        if (!m_search->text().isEmpty() && m_model->locate(m_search->text()) < 0)
            break;
        m_model->select();
        break;
    case Action::Print: {
        OutputRouter router(m_system);
        FormPrinting::printRecord(*m_model, router);
        break;
    }
    case Action::PrintList: {
        OutputRouter router(m_system);
        FormPrinting::printList(*m_model, router);
        break;
    }
    case Action::History:
        showHistory();
        break;
    case Action::Export:
        // The button always exports to Excel format; the other formats go through the export menu.
        exportList(ListExport::Format::Xlsx);
        break;
    case Action::Refresh:
        applyFilterRow();
        break;
    case Action::Manual:
        TFManual::showModal(m_system, this);
        break;
    case Action::Close:
        m_model->close();
        break;
    }
    // The action may have closed the model (Close, a pick, a save of one record), so the widgets
    // are left untouched.
    if (m_model->isClosed()) {
        finishIfClosed();
        return;
    }
    if (m_model->page() == FormPage::List) {
        if (!m_model->list().IsEmpty() && m_model->list().currentRow() >= 0)
            m_grid->selectRow(m_model->list().currentRow());
        if (m_model->detail())
            m_model->refreshDetail();
    } else {
        loadRecordEditors();
    }
    refreshView();
    // Focus moves only on a page change: the first editor on the record page, the grid otherwise.
    if (m_model->page() != before)
        m_model->page() == FormPage::Record ? focusFirstEditor() : m_grid->setFocus();
}

void TFStdForm::finishIfClosed()
{
    // m_finished makes the signal fire once; closing the window below reaches closeEvent, which
    // then finds the model closed and the flag set.
    if (!m_model->isClosed() || m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(m_model->modalResult());
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget()))
        window->close();
    else if (isWindow())
        close();
}

void TFStdForm::closeEvent(QCloseEvent* event)
{
    // A close from the window itself writes pending typing and asks the model; a refused close
    // keeps the form open.
    if (!m_model->isClosed()) {
        commitEditors();
        if (!m_model->close()) {
            event->ignore();
            return;
        }
    }
    if (!m_finished) {
        m_finished = true;
        Q_EMIT finished(m_model->modalResult());
    }
    event->accept();
}

QString TFStdForm::askFileName(const QString& suggested)
{
    // An injected chooser wins; a dialog is used with no interaction or a dialog-based one,
    // otherwise the session's text question, whose cancel gives an empty name.
    if (m_chooseFile)
        return m_chooseFile(suggested);
    Interaction* ui = m_system.interaction();
    if (!ui || dynamic_cast<ui::DialogInteraction*>(ui))
        return QFileDialog::getSaveFileName(this, windowTitle(), suggested);
    TextRequest request;
    request.caption = windowTitle();
    request.prompt = m_model->messages().translate(QStringLiteral("Dosya Adı :"));
    request.initial = suggested;
    return ui->askText(request).value_or(QString()).trimmed();
}

bool TFStdForm::exportList(ListExport::Format format)
{
    static const QMap<ListExport::Format, QString> extensions = {
        {ListExport::Format::Xlsx, QStringLiteral(".xlsx")},
        {ListExport::Format::Csv, QStringLiteral(".csv")},
        {ListExport::Format::Html, QStringLiteral(".html")},
        {ListExport::Format::Xml, QStringLiteral(".xml")},
        {ListExport::Format::Text, QStringLiteral(".txt")},
    };
    // The suggestion is the form name plus the format's extension: a form named X exporting CSV
    // suggests X.csv.
    const QString path = askFileName(m_model->definition().formName + extensions.value(format));
    if (path.isEmpty())
        return false;
    return exportListTo(format, path);
}

bool TFStdForm::exportListTo(ListExport::Format format, const QString& path)
{
    // The whole list dataset is written through the form's columns, with the caption used for both
    // titles; a failure shows its error, a success shows the path in the status.
    const ListExport::Table table = ListExport::fromDataset(m_model->list(), m_model->columns());
    QString error;
    const QString title = m_model->definition().caption;
    if (!ListExport::write(table, format, path, title, title, &error)) {
        m_model->messages().ShowError(error);
        return false;
    }
    m_model->messages().ShowStatus(path, 0);
    return true;
}

QWidget* TFStdForm::showHistory()
{
    // The grid's row is synced first so the history belongs to the row shown; without history
    // support or a current row nothing opens.
    syncCurrentRow();
    if (!m_model->historyAvailable() || m_model->list().currentRow() < 0)
        return nullptr;
    try {
        auto* window = new HistoryWindow(m_system, m_model->recordHistory(), this);
        window->setWindowFlag(Qt::Window);
        window->show();
        return window;
    } catch (const DbError& e) {
        m_model->messages().ShowError(e.message());
        return nullptr;
    }
}

QList<QPair<QString, int>> TFStdForm::gridLayout() const
{
    QList<QPair<QString, int>> columns;
    const QHeaderView* header = m_grid->horizontalHeader();
    // Sections are walked in visual order and mapped to logical indexes for field and width;
    // hidden columns are left out.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns << qMakePair(m_listModel->fieldOf(logical), header->sectionSize(logical));
    }
    return columns;
}

void TFStdForm::applyGridLayout(const QList<QPair<QString, int>>& columns)
{
    QHeaderView* header = m_grid->horizontalHeader();
    int visual = 0;
    // Each named field takes the next visual slot in list order, names match case-insensitively,
    // unknown names use no slot, and a width of zero or less keeps the current width. Example:
    // (B,80),(A,0) over A,B,C gives B,A,C with B 80 wide.
    for (const auto& [field, width] : columns) {
        for (int logical = 0; logical < header->count(); ++logical) {
            if (m_listModel->fieldOf(logical).compare(field, Qt::CaseInsensitive) != 0)
                continue;
            header->moveSection(header->visualIndex(logical), visual++);
            if (width > 0)
                header->resizeSection(logical, width);
            break;
        }
    }
    // The filter row's boxes are realigned under the moved and resized columns.
    layoutFilterRow();
}

bool TFStdForm::saveGridLayoutTo(const QString& path)
{
    // The existing file is loaded first so its other sections survive; only the column section is
    // replaced, each column carrying its label.
    TnmFile file = TnmFile::load(path);
    QList<TnmFile::Column> columns;
    for (const auto& [field, width] : gridLayout()) {
        const FormColumn* c = m_model->columns().find(field);
        columns << TnmFile::Column{field, c ? c->label() : field, width};
    }
    file.setColumns(TnmFile::kColumns, columns);
    return file.save();
}

void TFStdForm::restoreGridLayoutFrom(const QString& path)
{
    const TnmFile file = TnmFile::load(path);
    // A missing file leaves the grid as it is.
    if (!file.exists())
        return;
    QList<QPair<QString, int>> layout;
    for (const TnmFile::Column& c : file.columns(TnmFile::kColumns))
        layout << qMakePair(c.field, c.width);
    applyGridLayout(layout);
}

bool TFStdForm::saveColumnLayout()
{
    // Only the exact setting "1" asks for the system password; a refused password saves nothing.
    const bool guarded =
        m_system.config().ReadConfig(QStringLiteral("Genel"),
                                     QStringLiteral("Form Tasarımını Kaydet Şifreli"),
                                     QStringLiteral("0")) == QLatin1String("1");
    if (guarded && !m_system.passwords().AskSystemPassword())
        return false;
    // The base saveLayout always fails, so a form that does not override it never reports a saved
    // layout.
    if (!saveLayout())
        return false;
    m_status->showMessage(m_model->messages().translate(QStringLiteral("Kolon Düzeni Kaydedildi")),
                          3000);
    return true;
}

// The frame has no settings file of its own; concrete forms override this and restoreLayout.
bool TFStdForm::saveLayout()
{
    return false;
}

void TFStdForm::restoreLayout() {}

void TFStdForm::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(this, event))
        QWidget::keyPressEvent(event);
}

bool TFStdForm::eventFilter(QObject* watched, QEvent* event)
{
    // A key handleKey consumes never reaches the watched widget; other events pass through
    // unchanged.
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TFStdForm::handleKey(QObject* watched, QKeyEvent* event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const FormPage page = m_model->page();
    // Ctrl+Delete is swallowed everywhere, whichever widget has focus.
    if (ctrl && key == Qt::Key_Delete)
        return true; // would delete a row without the question
    if (key == Qt::Key_Escape) {
        // Escape drops unwritten typing, then the model decides whether it leaves the record page
        // or closes the form.
        m_dirty.clear();
        m_model->escape();
        if (m_model->isClosed()) {
            finishIfClosed();
            return true;
        }
        if (m_model->page() == FormPage::List)
            m_grid->setFocus();
        refreshView();
        return true;
    }
    // Ctrl+Insert saves and starts a new row; the editors are reloaded only when saveAndAppend
    // succeeds.
    if (ctrl && key == Qt::Key_Insert && page == FormPage::Record) {
        commitEditors();
        if (m_model->saveAndAppend())
            loadRecordEditors();
        refreshView();
        focusFirstEditor();
        return true;
    }
    if (watched == m_grid && page == FormPage::List && !ctrl &&
        (key == Qt::Key_Home || key == Qt::Key_End)) {
        TDDSet& list = m_model->list();
        if (list.IsEmpty())
            return true;
        // Home and End jump to the dataset's first or last row, not only the grid's visible range.
        key == Qt::Key_Home ? list.First() : list.Last();
        m_grid->selectRow(list.currentRow());
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(watched);
        combo && m_editors.value(combo->objectName().toUpper()) == combo) {
        if (key == Qt::Key_Delete) {
            // Delete on a registered combo clears it and stores a null value in the model.
            combo->setCurrentIndex(-1);
            editorChanged(combo->objectName().toUpper(), QVariant());
            return true;
        }
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && !combo->view()->isVisible()) {
            combo->showPopup();
            return true;
        }
    }
    // From here on only Enter and Return are handled; every other key gets its normal handling.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (watched == m_search) {
        locate(m_search->text());
        if (m_model->selectionMode() && !m_search->text().isEmpty())
            run(Action::Select);
        return true;
    }
    if (watched == m_grid && page == FormPage::List) {
        // Enter on the grid picks in selection mode or opens the row for editing; with an empty
        // record page it is left to the grid.
        if (m_model->selectionMode())
            run(Action::Select);
        else if (recordPageUsable())
            run(Action::Edit);
        else
            return false;
        return true;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    // On the record page Enter moves to the next field like Tab, except in plain-text boxes where
    // it starts a new line.
    if (w && page == FormPage::Record && m_recordPage->isAncestorOf(w) &&
        !qobject_cast<QPlainTextEdit*>(w)) {
        // The record page walks its fields with Enter.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            Q_EMIT edit->editingFinished();
        // editingFinished was emitted just above, so a typed line-edit value is written before
        // focus moves; the later focus-out finds the field no longer dirty and writes nothing
        // again.
        focusNextChild();
        return true;
    }
    return false;
}

} // namespace kavro
