#pragma once

#include "forms/listexport.h"
#include "forms/sqlcondition.h"
#include "forms/stdformmodel.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QTableView;
class QToolButton;

namespace kavro {

class DDSetModel;
class ListGridModel;

// The shared frame of the standard list and edit forms: the list page (grid,
// filter row, tabs, date bar, row count, search box), the record page and
// the detail page over one StdFormModel, the fixed actions under the
// rights, and the keys every such form answers. The model decides; the
// frame shows its dataset and state and passes on what the person does.
class TFStdForm : public QWidget
{
    Q_OBJECT

public:
    // The fixed actions, each a button of the action bar.
    enum class Action {
        Add,
        Edit,
        Delete,
        Duplicate,
        Save,
        Cancel,
        Select,
        Print,
        PrintList,
        History,
        Export,
        Refresh,
        Manual, // the help pages, modal
        Close
    };

    TFStdForm(TFSDM& system, StdFormDefinition definition, QWidget* parent = nullptr);
    ~TFStdForm() override;

    StdFormModel& model() { return *m_model; }
    TFSDM& system() { return m_system; }

    // A concrete form adds its own record-page controls here; without
    // any, the record page is generated (RFOlustur).
    virtual void buildRecordPage(QWidget* page);

    QWidget* recordPage() const { return m_recordPage; }
    QWidget* listPage() const { return m_listPage; }
    QWidget* detailPage() const { return m_detailPage; }

    // Opens the form in a mode of OpenForm (0 list, 1 the row `filter`
    // finds, -1 a new row). False (the refusal shown) when the rights or
    // the list refuse.
    bool open(int mode = 0, const SqlCondition& filter = {});
    // The list in selection mode: "Se&ç" or Enter on a row picks it.
    bool openForPick(const SqlCondition& filter = {});

    // The parts of the form, for concrete forms and the tests.
    QTableView* listGrid() const { return m_grid; }
    QTableView* detailGrid() const { return m_detailGrid; }
    // The filter row's box of a list column (by field name); nullptr when
    // the list has no filter row or no such column.
    QLineEdit* filterBox(const QString& field) const;
    QLineEdit* searchBox() const { return m_search; }
    QLabel* countLabel() const { return m_count; }
    // nullptr while the list has no tab column.
    QTabBar* tabBar() const { return m_tabs; }
    // The date bar: the check box switches it on; nullptr without a date column.
    QCheckBox* dateSwitch() const { return m_dateOn; }
    QDateEdit* dateFrom() const { return m_dateFrom; }
    QDateEdit* dateTo() const { return m_dateTo; }
    QAbstractButton* button(Action action) const { return m_buttons.value(action); }
    // The export menu's entries: "Listeyi Excel e Gonder", "Listeyi CSV Gönder",
    // "Listeyi HTML Gönder", "Listeyi XML e Gönder", "Listeyi Text Olarak Gönder".
    QMenu* exportMenu() const { return m_exportMenu; }
    // The record page's editor of a field (generated or the form's own,
    // found by its object name, the field's name).
    QWidget* editor(const QString& field) const;
    QStatusBar* statusBar() const { return m_status; }
    // The page shown now.
    FormPage currentPage() const;

    // The list written to a file of the given format; the file is asked for
    // (a dialog, or the session's question without one). False when nothing
    // was written.
    bool exportList(ListExport::Format format);
    bool exportListTo(ListExport::Format format, const QString& path);
    // "Kayıt Geçmişi": the LOG rows of the current record in a list window.
    // The window, nullptr when there is no history to show.
    QWidget* showHistory();

    // The column layout (order, widths) of the list grid: saved to and read
    // from the form's settings (a plain-grid form's definition file, a grid
    // form's per-user file).
    virtual bool saveLayout();
    virtual void restoreLayout();
    // "Kolon Düzenini Kaydet" of the grid header's menu: saveLayout, after
    // the system password when the settings ask for it.
    bool saveColumnLayout();
    QMenu* headerMenu() const { return m_headerMenu; }

    // The file chooser of the exports: a dialog by default.
    using FileChooser = std::function<QString(const QString& suggestedName)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

Q_SIGNALS:
    // The form closed itself (Escape, save of one record, a pick).
    void finished(int result);

protected:
    // Before the list opens: a concrete class reads its settings (a
    // definition file, a FORMLAR row) into the model.
    virtual void prepare() {}
    // After each opening of the list.
    virtual void opened() {}
    // After the record page's editors show the current row; a form with
    // controls the frame does not know (a picture) fills them here.
    virtual void recordLoaded() {}
    // Whether the filter row is shown.
    virtual bool hasFilterRow() const { return true; }
    // The tab strip's captions ("&0 HEPSI" first) while the list has a tab
    // column; none by default.
    virtual QStringList tabCaptions() { return {}; }

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool handleKey(QObject* watched, QKeyEvent* event);
    void closeEvent(QCloseEvent* event) override;

    // The list grid's columns in their shown order with their widths, and
    // a saved order and widths put back (columns not named keep their place
    // after the named ones).
    QList<QPair<QString, int>> gridLayout() const;
    void applyGridLayout(const QList<QPair<QString, int>>& columns);
    // The grid's layout kept in the [Alanlar] section of a layout file.
    bool saveGridLayoutTo(const QString& path);
    void restoreGridLayoutFrom(const QString& path);

    // Builds the record page once (buildRecordPage, or generated).
    void generateRecordPage(QWidget* page);
    // Shows the model's state: pages, actions, count, status.
    void refreshView();

private:
    bool afterOpen();
    void afterListChange();
    void locate(const QString& text);
    void syncCurrentRow();
    QList<int> selectedRows() const;
    bool recordPageUsable() const;
    void focusFirstEditor();
    void commitEditors();
    QVariant editorValue(const QString& field) const;
    void buildListPage();
    void buildDetailPage();
    void buildActions(QWidget* bar);
    void rebuildFilterRow();
    void layoutFilterRow();
    void rebuildTabs();
    void applyFilterRow();
    void applyDateBar();
    void tabChosen(int index);
    void sortRequested(const QString& field, bool descending);
    void currentRowChanged();
    void loadRecordEditors();
    void editorChanged(const QString& field, const QVariant& value);
    void run(Action action);
    void finishIfClosed();
    QString askFileName(const QString& suggested);
    void registerEditors();
    void showDetail();

    TFSDM& m_system;
    std::unique_ptr<StdFormModel> m_model;
    FileChooser m_chooseFile;

    QStackedWidget* m_pages = nullptr;
    QWidget* m_listPage = nullptr;
    QWidget* m_recordPage = nullptr;
    QWidget* m_detailPage = nullptr;
    QTableView* m_grid = nullptr;
    QTableView* m_detailGrid = nullptr;
    DDSetModel* m_listSource = nullptr;
    ListGridModel* m_listModel = nullptr;
    DDSetModel* m_detailSource = nullptr;
    QWidget* m_filterRow = nullptr;
    QMap<QString, QLineEdit*> m_filterBoxes; // by upper-case field
    QStringList m_filterOrder;               // the grid's columns
    QLineEdit* m_search = nullptr;
    QLabel* m_count = nullptr;
    QTabBar* m_tabs = nullptr;
    QWidget* m_dateBar = nullptr;
    QCheckBox* m_dateOn = nullptr;
    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QStatusBar* m_status = nullptr;
    QMenu* m_exportMenu = nullptr;
    QMenu* m_headerMenu = nullptr;
    QMap<Action, QAbstractButton*> m_buttons;
    QMap<QString, QWidget*> m_editors; // by upper-case field
    QSet<QString> m_dirty;             // editors typed into, not yet set
    bool m_recordBuilt = false;
    bool m_loading = false;
    bool m_finished = false;
};

} // namespace kavro
