/*
 * Runs a check transfer as a four-page touch wizard over a TransferDesk: the check page lists
 * departments and their open checks, then come the tables, the waiters and a confirmation summary.
 * Each tile tap is first offered to the desk through ChooseCheck, ChooseTable or ChooseWaiter, and
 * only when the desk accepts is the tile marked and the next page shown. Table and waiter tiles
 * are built once in the constructor, while check tiles are rebuilt each time a department is
 * chosen. The lists m_departmentCodes, m_checkNumbers, m_tableNumbers and m_waiterCodes turn a
 * tile row back into the value the desk expects, so each must keep the order of its model's names.
 */
#include "ui/terminal/tfcektransfer.h"

#include "bill/checkline.h"
#include "data/decimal.h"
#include "terminal/transferdesk.h"
#include "ui/touch/choicetilemodel.h"
#include "ui/touch/tilegrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavro {

namespace {

// Grid sizes in tiles per page. The department grid is a single column kDepartmentRows high beside
// the check grid.
constexpr int kDepartmentRows = 6;
constexpr int kCheckColumns = 5;
constexpr int kCheckRows = 6;
constexpr int kTableColumns = 8;
constexpr int kTableRows = 6;
constexpr int kWaiterColumns = 6;
constexpr int kWaiterRows = 6;

} // namespace

TFCekTransfer::TFCekTransfer(TransferDesk& desk, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_desk(desk)
{
    // The tab callback gets the tab's index. That index is a Page value because pageCaptions() and
    // the stack below both follow the enum order.
    m_tabs = addPageTabs(pageCaptions(), [this](int i) { showPage(i); });

    // Widgets go into the stack in Page order (CheckPage 0 to ConfirmPage 3), since showPage() and
    // page() use the enum values as stack indices.
    m_pages = new QStackedWidget(this);
    // buildCheckPage() also fills m_departmentCodes, which the department lookup at the end of the
    // constructor reads.
    m_pages->addWidget(buildCheckPage());
    m_tableGrid = grid(kTableColumns, kTableRows);
    m_pages->addWidget(m_tableGrid);
    m_waiterGrid = grid(kWaiterColumns, kWaiterRows);
    m_pages->addWidget(m_waiterGrid);
    m_pages->addWidget(buildConfirmPage());
    body()->addWidget(m_pages, 1);

    // Tables and waiters are the same whatever check moves.
    QStringList tables;
    for (const TransferDesk::Table& t : m_desk.tables()) {
        m_tableNumbers << t.tableNo;
        // A table that holds a check shows the check number under its own number. For example,
        // table "12" with check 345 reads "12\n345"; a checkNo of zero shows only "12".
        tables << (t.checkNo ? t.tableNo + QLatin1Char('\n') + QString::number(t.checkNo)
                             : t.tableNo);
    }
    m_tables = new ChoiceTileModel(tables, this);
    m_tableGrid->setModel(m_tables);
    connect(m_tableGrid, &TileGrid::tileClicked, this, &TFCekTransfer::chooseTable);
    QStringList waiters;
    for (const WaiterEntry& w : m_desk.waiters()) {
        m_waiterCodes << w.code;
        waiters << w.name;
    }
    m_waiters = new ChoiceTileModel(waiters, this);
    m_waiterGrid->setModel(m_waiters);
    connect(m_waiterGrid, &TileGrid::tileClicked, this, &TFCekTransfer::chooseWaiter);

    auto* previous = addButton(QStringLiteral("Önceki"));
    auto* next = addButton(QStringLiteral("Sonraki"));
    m_confirm = addButton(QStringLiteral("&Onayla"), Role::Plain, Look::Primary);
    addButton(QStringLiteral("&Vazgeç"), Role::Reject);
    connect(previous, &QAbstractButton::clicked, this, [this] { showPage(page() - 1); });
    connect(next, &QAbstractButton::clicked, this, [this] { showPage(page() + 1); });
    connect(m_confirm, &QAbstractButton::clicked, this, &TFCekTransfer::confirm);

    // The check the desk opened on is chosen already, in its department;
    // without one the list starts on this terminal's department.
    QString department = m_desk.department();
    // The department of the check the desk opened on wins over this terminal's department.
    if (const auto s = m_desk.summary())
        department = s->oldDepartment;
    // If the department is not in the list, the first one is used. With no departments at all, -1
    // is passed and chooseDepartment leaves the check grid empty.
    const qsizetype at = m_departmentCodes.indexOf(department);
    chooseDepartment(at < 0 ? (m_departmentCodes.isEmpty() ? -1 : 0) : int(at));
    if (const auto s = m_desk.summary())
        m_checks->mark(int(m_checkNumbers.indexOf(s->checkNo)));
    // The dialog opens on the check page even when a check is preset, so the waiter sees it marked
    // and can still pick another.
    showPage(CheckPage);
}

// Tile fonts follow the dialog scale. For example, at a scale of 1.5 the size is qRound(16.5) =
// 17.
TileGrid* TFCekTransfer::grid(int columns, int rows)
{
    auto* g = new TileGrid(this);
    g->setGridSize(columns, rows);
    g->setTileFontSize(qRound(11 * scale()));
    return g;
}

QWidget* TFCekTransfer::buildCheckPage()
{
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    QStringList names;
    for (const TransferDesk::Department& d : m_desk.departments()) {
        m_departmentCodes << d.code;
        names << d.name;
    }
    m_departments = new ChoiceTileModel(names, this);
    m_departmentGrid = grid(1, kDepartmentRows);
    m_departmentGrid->setModel(m_departments);
    connect(m_departmentGrid, &TileGrid::tileClicked, this, &TFCekTransfer::chooseDepartment);
    m_checkGrid = grid(kCheckColumns, kCheckRows);
    connect(m_checkGrid, &TileGrid::tileClicked, this, &TFCekTransfer::chooseCheck);
    row->addWidget(m_departmentGrid, 2);
    row->addWidget(m_checkGrid, 5);
    return page;
}

QWidget* TFCekTransfer::buildConfirmPage()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    m_summary = new QLabel(page);
    m_summary->setFont(touchFont(FontPointSize));
    // Room for the seven lines whatever the list below wants.
    m_summary->setMinimumHeight(m_summary->fontMetrics().lineSpacing() * 7 + scaled(Margin));
    column->addWidget(m_summary);
    auto* note =
        new QLabel(QStringLiteral("Lütfen Adisyon Nolu Çek Transferini Onaylayınız"), page);
    note->setFont(touchFont(FontPointSize, true));
    note->setWordWrap(true);
    column->addWidget(note);
    m_lines = new QListWidget(page);
    m_lines->setFont(touchFont(FontPointSize));
    makeRowsTouchSized(m_lines, scale());
    column->addWidget(m_lines, 1);
    return page;
}

int TFCekTransfer::page() const
{
    return m_pages->currentIndex();
}

void TFCekTransfer::showPage(int page)
{
    // The clamp keeps "Önceki" on the first page and "Sonraki" on the last from leaving the stack.
    // For example, page() - 1 on page 0 gives -1, which becomes 0.
    page = qBound(0, page, int(ConfirmPage));
    m_pages->setCurrentIndex(page);
    // Exactly one tab is checked: the one whose index is the page shown.
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setChecked(i == page);
    if (page == ConfirmPage)
        fillSummary();
    // "&Onayla" and the lines belong to the last page only.
    m_confirm->setVisible(page == ConfirmPage);
}

void TFCekTransfer::chooseDepartment(int row)
{
    m_departments->mark(row);
    // Check numbers are cleared first. An out-of-range row, including -1, therefore leaves both
    // the numbers and the tiles empty.
    m_checkNumbers.clear();
    QStringList checks;
    if (row >= 0 && row < m_departmentCodes.size()) {
        for (const TransferDesk::OpenCheck& c : m_desk.openChecks(m_departmentCodes[row])) {
            m_checkNumbers << c.fisCounter;
            // The tile text is the check number, then "Masa" and the table. For example, check 345
            // at table 12 reads "345\nMasa 12".
            checks << QString::number(c.fisCounter) + QStringLiteral("\nMasa ") + c.tableNo;
        }
    }
    // The new model is set on the grid before the old one is deleted, so the grid never points at
    // a freed model.
    auto* old = m_checks;
    m_checks = new ChoiceTileModel(checks, this);
    m_checkGrid->setModel(m_checks);
    delete old;
}

void TFCekTransfer::chooseCheck(int row)
{
    // A row outside the list or a refusal by the desk leaves the page and any earlier mark
    // unchanged.
    if (row < 0 || row >= m_checkNumbers.size() || !m_desk.ChooseCheck(m_checkNumbers[row]))
        return;
    m_checks->mark(row);
    showPage(TablePage);
}

void TFCekTransfer::chooseTable(int row)
{
    // The same rule applies to tables: the mark and the page turn follow only the desk's
    // acceptance.
    if (row < 0 || row >= m_tableNumbers.size() || !m_desk.ChooseTable(m_tableNumbers[row]))
        return;
    m_tables->mark(row);
    showPage(WaiterPage);
}

void TFCekTransfer::chooseWaiter(int row)
{
    // The same rule applies to waiters. An accepted waiter leads straight to the confirm page.
    if (row < 0 || row >= m_waiterCodes.size() || !m_desk.ChooseWaiter(m_waiterCodes[row]))
        return;
    m_waiters->mark(row);
    showPage(ConfirmPage);
}

void TFCekTransfer::fillSummary()
{
    // The lines are cleared first so that repeated calls, such as after a failed confirm, do not
    // add them twice.
    m_lines->clear();
    const auto s = m_desk.summary();
    // With no summary from the desk, the label is emptied and the line list stays empty.
    if (!s) {
        m_summary->setText(QString());
        return;
    }
    // The three-string arg() fills %1 to %3. The numeric arg() then takes the lowest remaining
    // marker, %4, for the check number, and the last call fills %5 to %7.
    m_summary->setText(QStringLiteral("Eski Salon : %1\nEski Masa : %2\nEski Garson : %3\n"
                                      "Adisyon No : %4\nYeni Salon : %5\nYeni Masa : %6\n"
                                      "Yeni Garson : %7")
                           .arg(s->oldDepartmentName, s->oldTable, s->oldWaiter)
                           .arg(s->checkNo)
                           .arg(s->newDepartment, s->newTable, s->newWaiter));
    for (const CheckLine& line : m_desk.lines())
        m_lines->addItem(line.quantity.toShortString() + QStringLiteral(" × ") + line.productName);
}

void TFCekTransfer::confirm()
{
    // Only Moved or Merged closes the dialog. Any other result refills the summary so the confirm
    // page reflects the desk's state after its questions.
    switch (m_desk.Confirm()) {
    case TransferDesk::Result::Moved:
    case TransferDesk::Result::Merged:
        accept();
        return;
    default:
        // Nothing to change, a question answered with "Vazgeç" or a
        // refusal: the waiter chooses again.
        fillSummary();
    }
}

} // namespace kavro
