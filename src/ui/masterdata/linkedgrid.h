#pragma once

#include "forms/formcolumn.h"

#include <QMap>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace kavro {

class DDSetModel;
class ListGridModel;
class TDDSet;
class TFSDM;

// A titled grid over a dataset with its navigator: insert, delete, edit,
// post, cancel and refresh. The grid shows the dataset through the list
// grid model, so secret columns never appear. Moving to another row stores
// the row being edited first (through the post action, which a form may
// replace), and tells the form, whose detail grids then follow.
class LinkedGrid : public QWidget
{
    Q_OBJECT

public:
    enum class Action { Insert, Delete, Edit, Post, Cancel, Refresh };

    LinkedGrid(TFSDM& system, TDDSet& dataset, const QString& title, QWidget* parent = nullptr);
    ~LinkedGrid() override;

    // One column's caption and width (a UTF-8 caption written by code).
    static FormColumn column(const char* name, const char* caption, int width);
    // Captions and widths of the dataset's columns, by name.
    void setColumns(const QList<FormColumn>& columns);
    // What "post" does; the dataset's own Post when not set.
    void setPostAction(std::function<void()> post) { m_post = std::move(post); }
    void setHint(const QString& hint);

    TDDSet& dataset() { return m_dataset; }
    QTableView* view() const { return m_view; }
    QPushButton* button(Action action) const { return m_buttons.value(action); }
    static QString caption(Action action);

    // The navigator's action as a tap on its button; false when it failed
    // or was refused (the reason has been shown).
    bool trigger(Action action);
    // Makes `row` current (storing the edited row first); false when the
    // edited row could not be stored.
    bool chooseRow(int row);
    // The dataset was opened again: the grid shows its first row.
    void datasetReopened();

Q_SIGNALS:
    // The current row changed: detail grids follow.
    void rowChosen();
    // A key the grid does not handle itself (F11 on the products).
    void keyPressed(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool run(const std::function<void()>& action);
    bool storeEdited();
    void viewRowChanged(int row);
    void updateButtons();
    void applyColumns();
    void selectCurrent();

    TFSDM& m_sys;
    TDDSet& m_dataset;
    DDSetModel* m_source = nullptr;
    ListGridModel* m_model = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_hint = nullptr;
    QTableView* m_view = nullptr;
    QMap<Action, QPushButton*> m_buttons;
    std::function<void()> m_post;
    FormColumns m_columns;
    bool m_moving = false;
};

} // namespace kavro
