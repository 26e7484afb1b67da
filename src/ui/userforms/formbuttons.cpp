/*
 * Attaches behaviour to a TFStdForm: extra buttons in a row above its list grid, rewiring of one
 * of its action buttons, and reading the grid's selected rows. Both click paths first run
 * takeGridRow, so the form's list has the grid's current row before the handler runs.
 */
#include "ui/userforms/formbuttons.h"

#include "data/messenger.h"
#include "ui/forms/tfstdform.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavro {

namespace {

// The list's current row is set only when there is a grid with a valid current index inside the
// record count and the form shows its list page; otherwise it is left as it was.
void takeGridRow(TFStdForm& form)
{
    QTableView* grid = form.listGrid();
    const int row = grid && grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    if (row >= 0 && row < form.model().list().RecordCount() &&
        form.model().page() == FormPage::List)
        form.model().list().setCurrentRow(row);
}

} // namespace

QPushButton* FormButtons::addAboveList(TFStdForm& form, const QString& caption,
                                       std::function<void()> clicked)
{
    QWidget* page = form.listPage();
    auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
    // Found by name among the page's direct children, so every call after the first adds to the
    // same row.
    QWidget* bar =
        page->findChild<QWidget*>(QStringLiteral("PFormButtons"), Qt::FindDirectChildrenOnly);
    if (!bar) {
        bar = new QWidget(page);
        bar->setObjectName(QStringLiteral("PFormButtons"));
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        // The stretch stays last; inserting before it keeps buttons in call order and packed to
        // the left.
        row->addStretch(1);
        if (layout)
            layout->insertWidget(0, bar);
    }
    auto* button = new QPushButton(form.model().messages().translate(caption), bar);
    auto* row = static_cast<QHBoxLayout*>(bar->layout());
    row->insertWidget(row->count() - 1, button);
    QObject::connect(button, &QPushButton::clicked, &form, [&form, clicked] {
        takeGridRow(form);
        clicked();
    });
    return button;
}

void FormButtons::replaceAction(TFStdForm& form, int action, std::function<void()> handler)
{
    QAbstractButton* button = form.button(static_cast<TFStdForm::Action>(action));
    if (!button)
        return;
    // Disconnects every receiver of clicked, the frame's own handler among them, so only the new
    // handler runs.
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, &form, [&form, handler] {
        takeGridRow(form);
        handler();
    });
}

QList<int> FormButtons::selectedRows(TFStdForm& form)
{
    QList<int> rows;
    QTableView* grid = form.listGrid();
    if (grid && grid->selectionModel()) {
        // Rows come in the selection model's order; without a grid or selection model the list is
        // empty.
        for (const QModelIndex& i : grid->selectionModel()->selectedRows())
            rows << i.row();
    }
    return rows;
}

} // namespace kavro
