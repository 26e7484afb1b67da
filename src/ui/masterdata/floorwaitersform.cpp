/*
 * Builds the hall, table, waiter and rights form on top of a FloorWaiters object, which owns every
 * dataset the five LinkedGrid widgets display. The two master grids emit rowChosen, and the form
 * forwards that to FloorWaiters so the dependent datasets follow the chosen row. Switching tabs
 * calls showPage, so FloorWaiters opens the datasets of the page being shown. Button actions go
 * through run, where a UserRefusal becomes a warning instead of an error. Closing the window
 * closes FloorWaiters before the close is accepted.
 */
#include "ui/masterdata/floorwaitersform.h"

#include "data/ddset.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"
#include "ui/common/guardedcall.h"
#include "ui/masterdata/linkedgrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kavro {

// m_floor is built from the same system, and its datasets must exist before the grids below, which
// hold them by reference.
FloorWaitersForm::FloorWaitersForm(TFSDM& system, QWidget* parent)
    : QWidget(parent)
    , m_sys(system)
    , m_floor(system)
{
    setWindowTitle(FloorWaiters::caption());
    setObjectName(QStringLiteral("FSalonGarson"));
    // Both pages' datasets exist from the start; only the shown page's are open.
    guardedCall(m_sys, [this] { m_floor.showPage(FloorWaiters::Page::Floor); });

    // The grids get no parent here; adding them to the splitters below reparents them, so the form
    // ends up owning them.
    m_departments = new LinkedGrid(system, m_floor.departments(), QStringLiteral("Salonlar"));
    m_departments->setColumns(
        {LinkedGrid::column("KODU", "Kodu", 50), LinkedGrid::column("ADI", "Salon Adı", 140),
         LinkedGrid::column("YI", "YI", 30), LinkedGrid::column("TUR", "Tür", 30),
         LinkedGrid::column("ISLEMTURU", "İşlem Türü", 60)});
    m_tables = new LinkedGrid(system, m_floor.tables(), QStringLiteral("Masalar"));
    m_tables->setColumns({LinkedGrid::column("MASANO", "Masa No", 70),
                          LinkedGrid::column("KISIS", "Kişi", 40),
                          LinkedGrid::column("DEPART", "Salon", 50)});
    // Choosing a hall lets FloorWaiters move its dependent data; the tables grid sees the result
    // through its own model signals.
    connect(m_departments, &LinkedGrid::rowChosen, this,
            [this] { run([this] { m_floor.departmentChanged(); }); });

    m_groups = new LinkedGrid(system, m_floor.groups(), QStringLiteral("Gruplar"));
    m_groups->setColumns(
        {LinkedGrid::column("GGRUPID", "No", 40), LinkedGrid::column("GRUPADI", "Grup Adı", 150)});
    m_waiters = new LinkedGrid(system, m_floor.waiters(), QStringLiteral("Garsonlar"));
    m_waiters->setColumns(
        {LinkedGrid::column("GKODU", "Kodu", 50), LinkedGrid::column("GADI", "Adı", 140),
         LinkedGrid::column("DEPKODU", "Departmanları", 100),
         LinkedGrid::column("GYETKI", "Yetki", 50), LinkedGrid::column("GGRUPID", "Grup No", 50),
         LinkedGrid::column("GGRUPADI", "Grup Adı", 110)});
    m_rights = new LinkedGrid(system, m_floor.rights(), QStringLiteral("Grubun Yetkileri"));
    m_rights->setColumns({LinkedGrid::column("ISLEMADI", "İşlem Adı", 180),
                          LinkedGrid::column("YETKIVAR", "Yetki Var", 60)});
    // Refusals raised while following a group row are shown as warnings by run.
    connect(m_groups, &LinkedGrid::rowChosen, this,
            [this] { run([this] { m_floor.groupChanged(); }); });

    m_code = new QPushButton(QStringLiteral("Garson Şifresi Ver"), this);
    connect(m_code, &QPushButton::clicked, this, [this] {
        run([this] {
            // A false result from askWaiterCode shows nothing; only a stored code is confirmed to
            // the user.
            if (m_floor.askWaiterCode())
                m_sys.messages().ShowInfo(QStringLiteral("Garson şifresi kaydedildi."));
        });
    });
    m_copyRights = new QPushButton(QStringLiteral("Tüm Yetkileri Aktar"), this);
    connect(m_copyRights, &QPushButton::clicked, this,
            [this] { run([this] { m_floor.copyAllRights(); }); });

    // The splitters and boxes built from here on have no parent until they are added to a
    // splitter, layout or tab, each of which takes ownership.
    auto* floorPage = new QSplitter(Qt::Horizontal);
    floorPage->addWidget(m_departments);
    floorPage->addWidget(m_tables);

    auto* waiterBox = new QWidget;
    auto* waiterLayout = new QVBoxLayout(waiterBox);
    waiterLayout->setContentsMargins(0, 0, 0, 0);
    waiterLayout->addWidget(m_waiters, 1);
    waiterLayout->addWidget(m_code);
    auto* rightsBox = new QWidget;
    auto* rightsLayout = new QVBoxLayout(rightsBox);
    rightsLayout->setContentsMargins(0, 0, 0, 0);
    rightsLayout->addWidget(m_rights, 1);
    rightsLayout->addWidget(m_copyRights);
    auto* lower = new QSplitter(Qt::Horizontal);
    lower->addWidget(m_groups);
    lower->addWidget(rightsBox);
    auto* waiterPage = new QSplitter(Qt::Vertical);
    waiterPage->addWidget(waiterBox);
    waiterPage->addWidget(lower);

    m_pages = new QTabWidget(this);
    m_pages->addTab(floorPage, QStringLiteral("Salon ve Masa"));
    m_pages->addTab(waiterPage, QStringLiteral("Garson ve Yetkileri"));
    // The tab order above matters, because pageChanged maps index 0 to the floor page and every
    // other index to the waiters page.
    connect(m_pages, &QTabWidget::currentChanged, this, &FloorWaitersForm::pageChanged);

    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);
    resize(900, 560);
}

FloorWaitersForm::~FloorWaitersForm() = default;

// UserRefusal is caught inside the guarded call, so guardedCall sees a normal return and only
// other exceptions reach its handling; the outcome is not reported to callers.
void FloorWaitersForm::run(const std::function<void()>& action)
{
    guardedCall(m_sys, [&] {
        try {
            action();
        } catch (const UserRefusal& r) {
            m_sys.messages().ShowWarning(r.message());
        }
    });
}

// The page index comes straight from QTabWidget::currentChanged. For example, 1 opens the waiter
// page's datasets through showPage.
void FloorWaitersForm::pageChanged(int index)
{
    run([this, index] {
        m_floor.showPage(index == 0 ? FloorWaiters::Page::Floor : FloorWaiters::Page::Waiters);
    });
}

// FloorWaiters is closed first, and then the close is always accepted, so the window cannot veto
// its own closing.
void FloorWaitersForm::closeEvent(QCloseEvent* event)
{
    m_floor.close();
    event->accept();
}

} // namespace kavro
