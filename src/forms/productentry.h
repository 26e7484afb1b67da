#pragma once

#include "forms/masterdetaillink.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kavro {

class TDDSet;
class TFSDM;
class TNorvaneDB;

// A department a product may be sold in, as the sales-department chooser
// lists it.
struct SalesDepartment
{
    QString code;
    QString name;
    bool chosen = false;
    QString item() const { return code + QLatin1Char(':') + name; }
};

// The product form without its widgets: product groups, the products of the
// chosen group, the extras and the department prices of the chosen product,
// each a dataset the next one follows. A new product's code is the next
// number of its group, found in the same unit of work that stores it, so two
// terminals never give out the same code.
class ProductEntry
{
public:
    explicit ProductEntry(TFSDM& system);
    ~ProductEntry();
    ProductEntry(const ProductEntry&) = delete;
    ProductEntry& operator=(const ProductEntry&) = delete;

    static QString caption() { return QStringLiteral("Ürün Giriş"); }
    static QString namedPassword() { return QStringLiteral("Urun Kartlari Listesi"); }

    void open();
    void close();

    TDDSet& groups() { return *m_groups; }
    TDDSet& products() { return *m_products; }
    TDDSet& extras() { return *m_extras; }
    TDDSet& prices() { return *m_prices; }

    // The details follow their master's current row.
    void groupChanged();
    void productChanged();

    // Stores the products grid's row: a new product gets its code here.
    // Throws UserRefusal with the reasons a row is refused, DbError.
    void postProduct();

    // The sales-department chooser over the current product.
    QList<SalesDepartment> salesDepartments();
    // Stores the chosen codes as the product's SDEPART and posts it.
    void setSalesDepartments(const QStringList& codes);

    // Gives the current product a price in every department that has none
    // yet (its first sales price and currency); returns the rows added.
    int addAllDepartments();

    // The code the next product of `group` gets: one more than the largest
    // numeric code of the group, or the group's code followed by "01" when it
    // has none. Call inside the unit of work that inserts the product.
    static QString nextCode(TNorvaneDB& db, const QString& group);
    // Whether `code` is among the comma-separated codes of `departments`
    // (whole codes: "1" is not part of "11").
    static bool soldIn(const QString& departments, const QString& code);

private:
    void checkProduct();
    void applyRights();

    TFSDM& m_sys;
    std::unique_ptr<TDDSet> m_groups;
    std::unique_ptr<TDDSet> m_products;
    std::unique_ptr<TDDSet> m_extras;
    std::unique_ptr<TDDSet> m_prices;
    std::unique_ptr<MasterDetailLink> m_groupProducts;
    std::unique_ptr<MasterDetailLink> m_productExtras;
    std::unique_ptr<MasterDetailLink> m_productPrices;
    QString m_offeredCode; // the code shown on a new row before it is stored
    bool m_storingNew = false;
};

} // namespace kavro
