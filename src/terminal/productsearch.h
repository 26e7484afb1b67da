#pragma once

#include "terminal/productmenu.h"

#include <QList>
#include <QString>

namespace kavro {

// The product search of the product page: a product is found by the start of
// any word of its name ("mer" finds "Mercimek Çorbası", "çor" finds it too),
// without regard to letter case, Turkish letters included. It searches what
// the department sells; the list is read once per department and filtered in
// memory, so each typed letter costs the same on a large menu.
class ProductSearch
{
public:
    explicit ProductSearch(ProductMenu& menu);

    // The products found for `text`, in menu order; empty text finds nothing.
    const QList<ProductTile>& Search(const QString& text);
    const QList<ProductTile>& found() const { return m_found; }
    // The text last searched for ("" when no search is under way).
    const QString& text() const { return m_text; }
    // The search is over (a group was chosen); the products stay read.
    void clear();
    const ProductTile* find(const QString& code) const;
    // The department changed: the next search reads its products again.
    void reset();

    // How names and typed text are compared (İ and I, ı and i are one letter).
    static QString fold(const QString& text);

private:
    ProductMenu& m_menu;
    QList<ProductTile> m_all;
    QList<QStringList> m_words; // folded words of each product's name
    bool m_loaded = false;
    QString m_text;
    QList<ProductTile> m_found;
};

} // namespace kavro
