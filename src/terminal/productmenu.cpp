/*
 * Builds the product group list for the current department, reads the sellable products of a
 * tapped group, and pages both lists for grid layouts. BuildGroups chooses the group mode from
 * configuration options and sets the cursor to the first group; ShowGroup and ReloadProducts read
 * products through selectionFor and readProducts, which apply the same department filter. The
 * cursor, the last product selection and the open flag are shared state that ShowGroup uses to
 * skip rereading an unchanged selection. Every change to a list or an offset sets a flag in
 * m_changes, which takeChanges hands to the screen and resets.
 */
#include "terminal/productmenu.h"

#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "terminal/turkishorder.h"

#include <algorithm>

namespace kavro {

namespace {

const QString kSellable = QStringLiteral("UPPER(TURU)='MAMUL'");

// SDEPART holds the department codes where a product is sold, separated by
// commas. A department matches a whole code only: department 1 does not find
// a product of department 11 or 01. The code's own wildcard characters are
// taken literally.
QString departmentPattern(const QString& department)
{
    QString escaped = department.trimmed();
    // The backslash is escaped first, so the escapes added for % and _ are not doubled. Example: "
    // 1 " becomes "%,1,%".
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QStringLiteral("%,") + escaped + QStringLiteral(",%");
}

// The list between commas, blanks left out, so that every code has a comma
// on both sides.
QString soldInDepartment(const QString& alias = QString())
{
    // Example: SDEPART "3, 11" becomes ",3,11,", which pattern "%,1,%" does not match, while
    // "1,11" gives ",1,11," and matches. The alias, when given, must include its dot.
    return QStringLiteral("(',' || REPLACE(%1SDEPART,' ','') || ',') LIKE ? ESCAPE '\\'")
        .arg(alias);
}

// The groups that have a product matching `products` (a condition on STOK
// S). Asked group by group through the index on group and kind, so that a
// large menu is never read whole to find its groups.
QString groupsHaving(const QString& products)
{
    // The condition is inserted as text; its placeholders are bound by the caller's parameters, in
    // order.
    return QStringLiteral("SELECT G.KODU,G.ADI FROM STOKGRUP G WHERE EXISTS "
                          "(SELECT 1 FROM STOK S WHERE S.GRUP=G.KODU AND %1)")
        .arg(products);
}

const QString kSellableS = QStringLiteral("UPPER(S.TURU)='MAMUL'");

} // namespace

ProductMenu::ProductMenu(TFSDM& sys, TerminalState& state)
    : m_sys(sys)
    , m_state(state)
{
}

bool ProductMenu::option(const QString& section, const QString& key)
{
    // Only the value "1" turns an option on; a missing key reads as "0".
    return m_sys.config().ReadConfig(section, key, QStringLiteral("0")) == QLatin1String("1");
}

void ProductMenu::clear()
{
    // Both flags are set, so the screen redraws both grids after a reset.
    m_changes = {true, true};
    m_groups.clear();
    m_cursor.clear();
    m_products.clear();
    m_selection = {};
    m_productsOpen = false;
    m_productOffset = 0;
    m_groupOffset = 0;
}

void ProductMenu::BuildGroups()
{
    clear();
    ConfigStore& config = m_sys.config();
    const QString adisyon = QStringLiteral("Adisyon");
    // Anything other than "0" counts here, unlike option, which needs exactly "1".
    const bool byPrice =
        config.ReadConfig(adisyon, QStringLiteral("Urunler Urun Fiyata Göre Gelsin"),
                          QStringLiteral("0")) != QLatin1String("0");
    QString sql;
    QVariantList params;
    bool byName = true;
    if (byPrice) {
        // The two price modes keep the database's order by group code; the other two are sorted by
        // name below.
        byName = false;
        if (option(adisyon,
                   QStringLiteral("Urunler Sadece Fiyat Tanımlanan Departmanlara Gore Gelsin"))) {
            m_mode = GroupMode::PricedInDepartment;
            sql = groupsHaving(QStringLiteral("EXISTS (SELECT 1 FROM UFIYAT U WHERE "
                                              "U.DEPART=? AND U.STOKID=S.STOKID)")) +
                  QStringLiteral(" ORDER BY G.KODU");
            params << m_state.departmentCode;
        } else {
            m_mode = GroupMode::Sellable;
            sql = groupsHaving(kSellableS) + QStringLiteral(" ORDER BY G.KODU");
        }
    } else if (option(adisyon, QStringLiteral("Urunler Satildigi Departmanlara Gore Gelsin"))) {
        m_mode = GroupMode::ByDepartment;
        // Their names begin with a blank, so they come before the real groups.
        m_groups << ProductGroup{ProductGroup::quickListCode(), QStringLiteral(" HIZLI LISTE")}
                 << ProductGroup{ProductGroup::allCode(), QStringLiteral(" HEPSI")};
        sql = groupsHaving(kSellableS + QStringLiteral(" AND ") +
                           soldInDepartment(QStringLiteral("S.")));
        params << departmentPattern(m_state.departmentCode);
    } else {
        m_mode = GroupMode::Plain;
        sql = groupsHaving(kSellableS);
    }
    try {
        const SqlResult rows = m_sys.DB().query(sql, params);
        for (int i = 0; i < rows.size(); ++i)
            m_groups << ProductGroup{rows.value(i, 0).toString(), rows.value(i, 1).toString()};
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        // On a database error the list ends empty, pseudo groups included, and the cursor stays
        // empty.
        m_groups.clear();
    }
    if (byName)
        TurkishOrder::sort(m_groups,
                           [](const ProductGroup& g) -> const QString& { return g.name; });
    // Taken after sorting, so the cursor starts on the first group shown.
    if (!m_groups.isEmpty())
        m_cursor = m_groups.first().code;
}

const ProductGroup* ProductMenu::findGroup(const QString& code) const
{
    for (const ProductGroup& g : m_groups) {
        if (g.code == code)
            return &g;
    }
    return nullptr;
}

ProductMenu::Selection ProductMenu::selectionFor(const QString& groupCode)
{
    Selection s;
    s.groupCode = groupCode;
    // Reads the option anew on each call, not m_mode, so the filter follows the current
    // configuration.
    if (option(QStringLiteral("Adisyon"),
               QStringLiteral("Urunler Satildigi Departmanlara Gore Gelsin")))
        s.department = m_state.departmentCode;
    return s;
}

QList<ProductTile> ProductMenu::readProducts(const Selection& selection)
{
    QString where = kSellable;
    QVariantList params;
    // The quick list is the products flagged in HLISTE; the all group adds no group filter.
    if (selection.groupCode == ProductGroup::quickListCode()) {
        where += QStringLiteral(" AND COALESCE(HLISTE,0)<>0");
    } else if (selection.groupCode != ProductGroup::allCode()) {
        where += QStringLiteral(" AND GRUP=?");
        // Parameters are appended in the order of their placeholders: group, then department
        // pattern.
        params << selection.groupCode;
    }
    if (!selection.department.isEmpty()) {
        where += QStringLiteral(" AND ") + soldInDepartment();
        params << departmentPattern(selection.department);
    }
    QList<ProductTile> tiles;
    try {
        const SqlResult rows = m_sys.DB().query(
            QStringLiteral(
                "SELECT STOKID,KODU,ADI,SFIYAT1,SDOVIZ FROM STOK WHERE %1 ORDER BY STOKID")
                .arg(where),
            params);
        tiles.reserve(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            tiles << ProductTile{rows.value(i, 0).toLongLong(), rows.value(i, 1).toString(),
                                 rows.value(i, 2).toString(), rows.value(i, 3).toDouble(),
                                 rows.value(i, 4).toString()};
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        // An error gives an empty product list, after it is reported.
        return {};
    }
    // Defaults to "1": products are sorted by name unless the option is set otherwise, in which
    // case STOKID order remains.
    const bool byName = m_sys.config().ReadConfig(QStringLiteral("Menu"),
                                                  QStringLiteral("Urunler Adına Gore Gelsin"),
                                                  QStringLiteral("1")) == QLatin1String("1");
    if (byName)
        TurkishOrder::sort(tiles, [](const ProductTile& p) -> const QString& { return p.name; });
    return tiles;
}

bool ProductMenu::ShowGroup(const QString& code)
{
    // An unknown code leaves the cursor and the product list as they were.
    if (!findGroup(code))
        return false;
    m_cursor = code;
    const Selection selection = selectionFor(code);
    // The selection compares group and department, so a department change with the same group
    // still rereads. The cursor has already moved even when this returns false.
    if (m_productsOpen && selection == m_selection)
        return false;
    m_selection = selection;
    m_products = readProducts(selection);
    m_productsOpen = true;
    m_productOffset = 0;
    m_changes.products = true;
    return true;
}

QList<ProductTile> ProductMenu::allProducts()
{
    return readProducts(selectionFor(ProductGroup::allCode()));
}

void ProductMenu::ReloadProducts()
{
    if (m_cursor.isEmpty())
        return;
    m_selection = selectionFor(m_cursor);
    m_products = readProducts(m_selection);
    m_productsOpen = true;
    m_changes.products = true;
    // The page position is kept across the reread, clamped to the new length.
    m_productOffset = clampOffset(m_productOffset, int(m_products.size()), productsPerPage());
}

const ProductTile* ProductMenu::findProduct(const QString& code) const
{
    for (const ProductTile& p : m_products) {
        if (p.code == code)
            return &p;
    }
    return nullptr;
}

QString ProductMenu::groupHolding(const QString& productCode)
{
    // When the open list has the product, the current group wins without any query.
    if (m_productsOpen && findProduct(productCode))
        return m_cursor;
    QStringList candidates;
    try {
        const SqlResult rows = m_sys.DB().query(
            QStringLiteral("SELECT DISTINCT GRUP FROM STOK WHERE KODU=? AND %1").arg(kSellable),
            {productCode});
        for (int i = 0; i < rows.size(); ++i)
            candidates << rows.value(i, 0).toString();
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return {};
    }
    if (candidates.isEmpty())
        return {};
    // The pseudo groups are tried after the product's own groups; findGroup skips them unless
    // BuildGroups added them, which only the by-department mode does.
    candidates << ProductGroup::quickListCode() << ProductGroup::allCode();
    for (const QString& group : candidates) {
        if (!findGroup(group))
            continue;
        // Each candidate is read with the same department filter as a tap would use, so the answer
        // is a group whose page really lists the product.
        const QList<ProductTile> tiles = readProducts(selectionFor(group));
        for (const ProductTile& t : tiles) {
            if (t.code == productCode)
                return group;
        }
    }
    return {};
}

void ProductMenu::setGridSizes(int groupColumns, int groupRows, int productColumns, int productRows)
{
    m_groupColumns = groupColumns;
    m_groupRows = groupRows;
    m_productColumns = productColumns;
    m_productRows = productRows;
}

int ProductMenu::groupsPerPage() const
{
    // At least 1, so clampOffset never divides by zero even with zero or negative grid sizes.
    return qMax(1, m_groupColumns * m_groupRows);
}

int ProductMenu::productsPerPage() const
{
    return qMax(1, m_productColumns * m_productRows);
}

int ProductMenu::clampOffset(int offset, int count, int perPage)
{
    if (count <= 0)
        return 0;
    // The start of the last page. Example: 40 products, 18 per page: (39 / 18) * 18 = 36, so an
    // offset of 54 becomes 36 and a negative offset becomes 0.
    const int lastPage = (count - 1) / perPage * perPage;
    return qBound(0, offset, lastPage);
}

QList<ProductTile> ProductMenu::visibleProducts() const
{
    // The last page may hold fewer cells; mid stops at the end of the list.
    return m_products.mid(m_productOffset, productsPerPage());
}

QList<ProductGroup> ProductMenu::visibleGroups() const
{
    return m_groups.mid(m_groupOffset, groupsPerPage());
}

void ProductMenu::PageProducts(int pages)
{
    // Example: 40 products, 18 per page, from 0 one page forward gives 18, then 36, then stays at
    // 36. The change flag is set even when the offset does not move.
    m_productOffset = clampOffset(m_productOffset + pages * productsPerPage(),
                                  int(m_products.size()), productsPerPage());
    m_changes.products = true;
}

void ProductMenu::PageGroups(int pages)
{
    m_groupOffset =
        clampOffset(m_groupOffset + pages * groupsPerPage(), int(m_groups.size()), groupsPerPage());
    m_changes.groups = true;
}

} // namespace kavro
