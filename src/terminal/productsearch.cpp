/*
 * Filters the department's products by the start of any word of their names. The first search
 * after construction or reset copies the menu's products once and splits each folded name into
 * words; later searches only scan those cached words. Search keeps its results and its text in
 * members that found, find and text read, so find only sees the last search.
 */
#include "terminal/productsearch.h"

#include <QRegularExpression>

namespace kavro {

ProductSearch::ProductSearch(ProductMenu& menu)
    : m_menu(menu)
{
}

QString ProductSearch::fold(const QString& text)
{
    QString folded = text.toUpper();
    // toUpper leaves the dotted capital İ apart from I, so it is mapped here. Both i and ı already
    // uppercase to I, so all four letters end up as one.
    folded.replace(QChar(0x130), u'I'); // İ
    return folded;
}

void ProductSearch::reset()
{
    m_all.clear();
    m_words.clear();
    clear();
    m_loaded = false;
}

void ProductSearch::clear()
{
    m_found.clear();
    m_text.clear();
}

const QList<ProductTile>& ProductSearch::Search(const QString& text)
{
    m_found.clear();
    m_text = text.trimmed().isEmpty() ? QString() : text;
    const QString wanted = fold(text.trimmed());
    if (wanted.isEmpty())
        return m_found;
    if (!m_loaded) {
        m_all = m_menu.allProducts();
        // Names split at blanks, commas, dots, slashes, parentheses, plus and minus: "Su (0,5)"
        // gives SU, 0 and 5.
        static const QRegularExpression separators(QStringLiteral("[\\s,./()+-]+"));
        m_words.reserve(m_all.size());
        for (const ProductTile& p : m_all)
            m_words << fold(p.name).split(separators, Qt::SkipEmptyParts);
        m_loaded = true;
    }
    for (int i = 0; i < m_all.size(); ++i) {
        for (const QString& word : m_words.at(i)) {
            if (word.startsWith(wanted)) {
                m_found << m_all.at(i);
                // A product whose name has several matching words is still listed only once.
                break;
            }
        }
    }
    return m_found;
}

const ProductTile* ProductSearch::find(const QString& code) const
{
    for (const ProductTile& p : m_found) {
        if (p.code == code)
            return &p;
    }
    return nullptr;
}

} // namespace kavro
