/*
 * Builds the dialog for changing an open check's table, waiter and covers, and passes the chosen
 * values to CheckChanges. Tapping a table or waiter tile marks it and fills that page's read-only
 * field. The covers are typed on a numeric keypad bound to their field. The waiter field shows a
 * name, while m_waiterCode keeps the matching code that is handed on. The "&Onayla" button and the
 * keypad's confirm key both run confirm(), and the dialog closes only on a result that ends the
 * change.
 */
#include "ui/terminal/tfmasagk.h"

#include "ui/touch/choicetilemodel.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/tilegrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavro {

TFMasaGK::TFMasaGK(CheckChanges& changes, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_changes(changes)
{
    // Each tab shows its page through showPage(), which also keeps only the chosen tab checked.
    m_tabs = addPageTabs(pageCaptions(), [this](int i) { showPage(i); });

    const CheckChanges::Fields start = m_changes.startFields();
    m_waiterCode = start.waiterCode;
    m_waiters = m_changes.waiters();
    m_tables = m_changes.tables();
    QStringList names;
    // If no listed waiter has the check's code, the field shows the code itself instead of a name.
    QString startName = start.waiterCode;
    for (const WaiterEntry& w : m_waiters) {
        names << w.name;
        if (w.code == start.waiterCode)
            startName = w.name;
    }

    m_table = new QLineEdit(start.tableNo, this);
    m_waiterName = new QLineEdit(startName, this);
    m_covers = new QLineEdit(this);
    for (QLineEdit* field : {m_table, m_waiterName})
        field->setReadOnly(true);
    m_covers->setMaxLength(3);

    auto* tableModel = new ChoiceTileModel(m_tables, this);
    m_tableGrid = new TileGrid(this);
    m_tableGrid->setGridSize(8, 6);
    m_tableGrid->setTileFontSize(qRound(11 * scale()));
    m_tableGrid->setModel(tableModel);
    // indexOf gives -1 when the check's table is not among the offered tables.
    tableModel->mark(int(m_tables.indexOf(start.tableNo)));
    connect(m_tableGrid, &TileGrid::tileClicked, this, [this, tableModel](int row) {
        // Rows outside the table list are ignored, so a tap on an empty tile changes nothing.
        if (row < 0 || row >= m_tables.size())
            return;
        tableModel->mark(row);
        m_table->setText(m_tables[row]);
    });
    auto* waiterModel = new ChoiceTileModel(names, this);
    m_waiterGrid = new TileGrid(this);
    m_waiterGrid->setGridSize(6, 6);
    m_waiterGrid->setTileFontSize(qRound(11 * scale()));
    m_waiterGrid->setModel(waiterModel);
    for (int i = 0; i < m_waiters.size(); ++i) {
        if (m_waiters[i].code == start.waiterCode)
            waiterModel->mark(i);
    }
    connect(m_waiterGrid, &TileGrid::tileClicked, this, [this, waiterModel](int row) {
        if (row < 0 || row >= m_waiters.size())
            return;
        waiterModel->mark(row);
        // The code is stored separately because the field only shows the name and confirm() needs
        // the code.
        m_waiterCode = m_waiters[row].code;
        m_waiterName->setText(m_waiters[row].name);
    });
    m_keypad = new NumericKeypad(this);
    m_keypad->setDisplayShown(false);
    m_keypad->bindTo(m_covers);
    m_keypad->setConfirmCaption(QStringLiteral("&Onayla"));
    // The keypad's confirm key finishes the whole dialog, the same as the "&Onayla" button.
    connect(m_keypad, &NumericKeypad::confirmed, this, &TFMasaGK::confirm);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(page(QStringLiteral("Yeni Masa Noyu Seçiniz :"), m_table, m_tableGrid));
    m_pages->addWidget(page(QStringLiteral("Yeni Garsonu Seçiniz :"), m_waiterName, m_waiterGrid));
    m_pages->addWidget(page(QStringLiteral("Yeni Kişi Sayısını Giriniz :"), m_covers, m_keypad));
    body()->addWidget(m_pages, 1);

    auto* ok = addButton(QStringLiteral("&Onayla"), Role::Plain, Look::Primary);
    auto* back = addButton(QStringLiteral("&Vazgeç"));
    connect(ok, &QAbstractButton::clicked, this, &TFMasaGK::confirm);
    connect(back, &QAbstractButton::clicked, this, &TFMasaGK::cancel);
    showPage(TablesPage);
}

QWidget* TFMasaGK::page(const QString& prompt, QLineEdit* field, QWidget* content)
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(prompt, page);
    label->setFont(touchFont(FontPointSize));
    field->setFont(touchFont(FontPointSize, true));
    field->setMinimumHeight(scaled(TouchSize));
    row->addWidget(label);
    row->addWidget(field, 1);
    column->addLayout(row);
    column->addWidget(content, 1);
    return page;
}

int TFMasaGK::page() const
{
    return m_pages->currentIndex();
}

void TFMasaGK::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setChecked(i == page);
}

void TFMasaGK::confirm()
{
    CheckChanges::Fields f;
    f.tableNo = m_table->text();
    // An empty name field sends an empty code, for example when the check started with no waiter
    // and none was tapped.
    f.waiterCode = m_waiterName->text().isEmpty() ? QString() : m_waiterCode;
    f.covers = m_covers->text();
    switch (m_changes.Apply(f)) {
    case CheckChanges::Result::Changed:
    case CheckChanges::Result::Unchanged:
        accept();
        return;
    case CheckChanges::Result::Cancelled:
        reject();
        return;
    // Incomplete and Refused leave the dialog open with the entered values, so the user can
    // correct them and confirm again.
    case CheckChanges::Result::Incomplete:
    case CheckChanges::Result::Refused:
        break;
    }
}

void TFMasaGK::cancel()
{
    // The change is cancelled through CheckChanges before the dialog is rejected.
    m_changes.Cancel();
    reject();
}

} // namespace kavro
