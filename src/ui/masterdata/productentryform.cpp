/*
 * Product entry form: four LinkedGrids over ProductEntry's datasets (groups, products, extras and
 * department prices), with the groups on the left and the products above the two detail grids.
 * Choosing a group or product calls into ProductEntry so its dependent datasets follow. Products
 * are posted through postProduct instead of the dataset's own Post. F11 on the product grid opens
 * a sales-department dialog and writes the chosen codes back. Closing cancels pending edits,
 * closes the entry and emits closed.
 */
#include "ui/masterdata/productentryform.h"

#include "data/ddset.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"
#include "ui/common/guardedcall.h"
#include "ui/masterdata/linkedgrid.h"
#include "ui/masterdata/salesdepartmentsdialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace kavro {

ProductEntryForm::ProductEntryForm(TFSDM& system, QWidget* parent)
    : QWidget(parent)
    , m_sys(system)
    , m_entry(system)
{
    setWindowTitle(ProductEntry::caption());
    setObjectName(QStringLiteral("FUrunGiris"));
    // The entry is opened before any grid binds to its datasets. If opening fails, guardedCall
    // handles it and the form is still built.
    guardedCall(m_sys, [this] { m_entry.open(); });

    m_groups = new LinkedGrid(system, m_entry.groups(), QStringLiteral("Ürün Grupları"), this);
    m_groups->setColumns({LinkedGrid::column("KODU", "Kodu", 50),
                          LinkedGrid::column("ADI", "Grup Adı", 150),
                          LinkedGrid::column("MUHKODU", "Muh. Kodu", 80)});
    m_products = new LinkedGrid(system, m_entry.products(), QStringLiteral("Ürünler"), this);
    m_products->setColumns(
        {LinkedGrid::column("STOKID", "No", 40), LinkedGrid::column("GRUP", "Grup", 40),
         LinkedGrid::column("KODU", "Kodu", 60), LinkedGrid::column("ADI", "Ürün Adı", 180),
         LinkedGrid::column("SFIYAT1", "Fiyat", 70), LinkedGrid::column("SDOVIZ", "Döviz", 45),
         LinkedGrid::column("SDEPART", "Satış Departmanları", 120),
         LinkedGrid::column("HYERI", "H.Yeri", 50)});
    m_products->setHint(QStringLiteral("Ürün Satış Departmanları Listesi  < F11 > "));
    // Both the Post button and moving to another product row store through postProduct.
    m_products->setPostAction([this] { m_entry.postProduct(); });
    m_extras = new LinkedGrid(system, m_entry.extras(), QStringLiteral("Ek Özellikler"), this);
    m_extras->setColumns(
        {LinkedGrid::column("ADI", "Özellik", 150), LinkedGrid::column("FIYATI", "Fiyatı", 60)});
    m_prices =
        new LinkedGrid(system, m_entry.prices(), QStringLiteral("Departman Fiyatları"), this);
    m_prices->setColumns({LinkedGrid::column("DEPART", "Dep.", 45),
                          LinkedGrid::column("DEPTADI", "Departman Adı", 120),
                          LinkedGrid::column("FIYAT", "Fiyat", 70),
                          LinkedGrid::column("DOVIZK", "Döviz", 45)});

    connect(m_groups, &LinkedGrid::rowChosen, this,
            [this] { guardedCall(m_sys, [this] { m_entry.groupChanged(); }); });
    connect(m_products, &LinkedGrid::rowChosen, this,
            [this] { guardedCall(m_sys, [this] { m_entry.productChanged(); }); });
    // F11 is the only key acted on; other function keys are swallowed by the grid and ignored
    // here.
    connect(m_products, &LinkedGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_F11)
            chooseSalesDepartments();
    });

    m_addAll = new QPushButton(QStringLiteral("Tüm Departmanları Ekle"), this);
    connect(m_addAll, &QPushButton::clicked, this, &ProductEntryForm::addAllDepartments);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* prices = new QWidget(this);
    auto* pricesLayout = new QVBoxLayout(prices);
    pricesLayout->setContentsMargins(0, 0, 0, 0);
    pricesLayout->addWidget(m_prices, 1);
    pricesLayout->addWidget(m_addAll);

    auto* details = new QSplitter(Qt::Horizontal, this);
    details->addWidget(m_extras);
    details->addWidget(prices);
    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(m_products);
    right->addWidget(details);
    auto* main = new QSplitter(Qt::Horizontal, this);
    main->addWidget(m_groups);
    main->addWidget(right);
    // Extra width goes mostly to the product side, because only index 1 gets a stretch factor.
    main->setStretchFactor(1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(main, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);
    resize(900, 560);
}

ProductEntryForm::~ProductEntryForm() = default;

void ProductEntryForm::chooseSalesDepartments()
{
    TDDSet& products = m_entry.products();
    // Without a current product, there is nothing to assign departments to.
    if (!products.Active() || products.IsEmpty())
        return;
    QList<SalesDepartment> list;
    // If the list cannot be fetched, no dialog is shown.
    if (!guardedCall(m_sys, [&] { list = m_entry.salesDepartments(); }))
        return;
    SalesDepartmentsDialog dialog(list, this);
    int result = QDialog::Rejected;
    // When a hook is set, the dialog is shown without a modal loop and the hook drives it. result
    // records the code from finished and stays Rejected unless the hook accepts. Without a hook,
    // exec blocks until the user chooses.
    if (m_chooserHook) {
        connect(&dialog, &QDialog::finished, &dialog, [&result](int r) { result = r; });
        dialog.show();
        m_chooserHook(dialog);
        dialog.close();
    } else {
        result = dialog.exec();
    }
    if (result != QDialog::Accepted)
        return;
    const QStringList codes = dialog.chosenCodes();
    guardedCall(m_sys, [&] {
        try {
            m_entry.setSalesDepartments(codes);
        } catch (const UserRefusal& r) {
            // A refused assignment leaves no half-made edit on the product row.
            if (products.isEditing())
                products.Cancel();
            m_sys.messages().ShowWarning(r.message());
        }
    });
}

void ProductEntryForm::addAllDepartments()
{
    guardedCall(m_sys, [this] {
        try {
            m_entry.addAllDepartments();
        } catch (const UserRefusal& r) {
            m_sys.messages().ShowWarning(r.message());
        }
    });
}

void ProductEntryForm::closeEvent(QCloseEvent* event)
{
    // Pending edits are discarded, not posted, going from the detail grids up to the groups.
    for (LinkedGrid* g : {m_prices, m_extras, m_products, m_groups}) {
        if (g->dataset().Active() && g->dataset().isEditing())
            g->dataset().Cancel();
    }
    m_entry.close();
    Q_EMIT closed();
    event->accept();
}

} // namespace kavro
