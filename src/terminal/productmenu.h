#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace kavro {

class TFSDM;
struct TerminalState;

// A cell of the group grid. The two pseudo groups of the by-department mode
// list the quick list (-99) and every sellable product (-98).
struct ProductGroup
{
    QString code; // STOKGRUP.KODU, or "-99" / "-98"
    QString name;

    static QString quickListCode() { return QStringLiteral("-99"); }
    static QString allCode() { return QStringLiteral("-98"); }
    bool isPseudo() const { return code == quickListCode() || code == allCode(); }
};

// A cell of the product grid (the price is not shown on it).
struct ProductTile
{
    qint64 stokId = 0;
    QString code; // STOK.KODU
    QString name;
    double price = 0; // SFIYAT1
    QString currency; // SDOVIZ
};

// The two taps to a product: the groups of the department on the "Menü"
// page, the products of a group on the "Ürün" page. Which groups and which
// products appear depends on the department and on three options.
class ProductMenu
{
public:
    enum class GroupMode {
        PricedInDepartment, // groups with a department price for the department
        Sellable,           // groups that have sellable products
        ByDepartment,       // groups sold in the department, with the pseudo groups
        Plain,              // groups that have sellable products, by name
    };

    ProductMenu(TFSDM& sys, TerminalState& state);

    // Builds the group list for the current department (entering it).
    void BuildGroups();
    GroupMode groupMode() const { return m_mode; }
    const QList<ProductGroup>& groups() const { return m_groups; }
    const ProductGroup* findGroup(const QString& code) const;
    // The group under the cursor of the group list ("" when there is none).
    QString currentGroup() const { return m_cursor; }

    // A tap on a group: builds its product selection. True when the product
    // page comes to the front; false when the same selection was already
    // open (the group page stays in front) or the group is unknown.
    bool ShowGroup(const QString& code);
    // The "Ürün" tab: the products of the group under the cursor, read again.
    void ReloadProducts();
    bool productListOpen() const { return m_productsOpen; }
    const QList<ProductTile>& products() const { return m_products; }
    const ProductTile* findProduct(const QString& code) const;
    // Every product the department sells, in menu order (the search reads
    // them once per department).
    QList<ProductTile> allProducts();
    // The group whose product page holds the product (the current group
    // when it does): how a waiter reaches a product he knows by code.
    QString groupHolding(const QString& productCode);
    void clear();

    // Paging for layouts that show a page of cells at a time; the grid sizes
    // come from the layout options.
    void setGridSizes(int groupColumns, int groupRows, int productColumns, int productRows);
    int groupsPerPage() const;
    int productsPerPage() const;
    int productOffset() const { return m_productOffset; }
    int groupOffset() const { return m_groupOffset; }
    QList<ProductTile> visibleProducts() const;
    QList<ProductGroup> visibleGroups() const;
    // Moves by whole pages (negative: back); stays within the list.
    void PageProducts(int pages);
    void PageGroups(int pages);

    // What changed since the screen last took it, so that it redraws only
    // the grid that did.
    struct Changes
    {
        bool groups = false;
        bool products = false;
    };
    Changes takeChanges() { return std::exchange(m_changes, Changes{}); }

private:
    struct Selection
    {
        QString groupCode;
        QString department; // empty when the department does not filter
        bool operator==(const Selection&) const = default;
    };
    bool option(const QString& section, const QString& key);
    Selection selectionFor(const QString& groupCode);
    QList<ProductTile> readProducts(const Selection& selection);
    static int clampOffset(int offset, int count, int perPage);

    TFSDM& m_sys;
    TerminalState& m_state;
    GroupMode m_mode = GroupMode::Plain;
    QList<ProductGroup> m_groups;
    QString m_cursor;
    QList<ProductTile> m_products;
    Selection m_selection;
    bool m_productsOpen = false;
    int m_productOffset = 0;
    int m_groupOffset = 0;
    int m_groupColumns = 3, m_groupRows = 6, m_productColumns = 3, m_productRows = 6;
    Changes m_changes;
};

} // namespace kavro
