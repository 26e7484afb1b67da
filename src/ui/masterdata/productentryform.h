#pragma once

#include "forms/productentry.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace kavro {

class LinkedGrid;
class SalesDepartmentsDialog;
class TFSDM;

// "Ürün Giriş": groups, their products, and the extras and department prices
// of the chosen product, four linked grids. F11 on the products opens the
// sales-department chooser.
class ProductEntryForm : public QWidget
{
    Q_OBJECT

public:
    explicit ProductEntryForm(TFSDM& system, QWidget* parent = nullptr);
    ~ProductEntryForm() override;

    ProductEntry& entry() { return m_entry; }
    LinkedGrid* groupsGrid() const { return m_groups; }
    LinkedGrid* productsGrid() const { return m_products; }
    LinkedGrid* extrasGrid() const { return m_extras; }
    LinkedGrid* pricesGrid() const { return m_prices; }
    QPushButton* addAllButton() const { return m_addAll; }

    // F11: the chooser for the current product; its answer is stored.
    void chooseSalesDepartments();
    // Tests answer the chooser here instead of a person (it is shown, not run).
    void setChooserHook(std::function<void(SalesDepartmentsDialog&)> hook)
    {
        m_chooserHook = std::move(hook);
    }
    void addAllDepartments();

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TFSDM& m_sys;
    ProductEntry m_entry;
    LinkedGrid* m_groups = nullptr;
    LinkedGrid* m_products = nullptr;
    LinkedGrid* m_extras = nullptr;
    LinkedGrid* m_prices = nullptr;
    QPushButton* m_addAll = nullptr;
    std::function<void(SalesDepartmentsDialog&)> m_chooserHook;
};

} // namespace kavro
