/*
 * Pages one department's checks from ADISYON, newest first, reading only the PageSize rows of the
 * page shown. Every query builds its filter from where(), so the page, the count, a check's
 * position and holds() all see the selection set by Show and SetBoxes. m_first is the whole-list
 * position of the first tile, and m_cursor is a whole-list position too; load reads the page at
 * m_first and pulls the cursor back onto it when it fell off. Search finds the newest match in
 * rounds and turns it into m_first through positionOf.
 */
#include "terminal/checklist.h"

#include "bill/checkrow.h"
#include "data/codematch.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/turkishnumber.h"

namespace kavro {

namespace {

// The condition that the "Sadece Kapalılar" selection adds; where() uses it alone, without the
// receipt or open conditions.
const QString kClosed = QStringLiteral("SUBSTR(COALESCE(MASANO,''),1,1) = 'Z'");
// Candidates of a search are read in rounds of this many.
constexpr int kSearchRound = 50;

} // namespace

CheckList::CheckList(TNorvaneDB& db)
    : m_db(db)
{
}

void CheckList::Show(const QString& department, Filter filter, SearchBy by)
{
    m_department = department;
    m_withReceipt = false;
    // Filter::Open leaves both flags false, so where() adds the open condition; the receipt box
    // and any earlier search are reset with them.
    m_closedOnly = filter == Filter::Closed;
    m_closedIncluded = filter == Filter::All;
    m_by = by;
    m_search.clear();
    m_shown = true;
    m_first = 0;
    m_cursor = 0;
    load();
}

// A change of box goes back to the top: the old position counted checks of the old selection.
void CheckList::SetBoxes(bool withReceipt, bool closedIncluded, bool closedOnly)
{
    m_withReceipt = withReceipt;
    m_closedIncluded = closedIncluded;
    m_closedOnly = closedOnly;
    m_first = 0;
    m_cursor = 0;
    load();
}

CheckList::Filter CheckList::filter() const
{
    if (m_closedOnly)
        return Filter::Closed;
    return m_closedIncluded ? Filter::All : Filter::Open;
}

QString CheckList::title() const
{
    return m_closedOnly ? closedTitle() : openTitle();
}

QString CheckList::searchCaption() const
{
    return m_by == SearchBy::CheckNo ? QStringLiteral("ÇekNo") : QStringLiteral("MasaNo");
}

CheckList::Where CheckList::where() const
{
    // The department is bound; the rest is text of our own.
    Where w{QStringLiteral("DEPKODU=?"), {m_department}};
    // The closed-only selection returns before the receipt box is looked at, which is why "&F" has
    // no effect there.
    if (m_closedOnly) {
        w.sql += QStringLiteral(" AND ") + kClosed;
        return w;
    }
    if (m_withReceipt)
        w.sql += QStringLiteral(" AND COALESCE(FISLI,0)<>0");
    if (!m_closedIncluded)
        w.sql += QStringLiteral(" AND ") + CheckRow::openCondition();
    return w;
}

void CheckList::load()
{
    m_tiles.clear();
    const Where w = where();
    QVariantList params = w.params;
    // The offset binds the last "?", after the parameters of where(), so their order must match
    // the SQL text.
    params << m_first;
    // The page and no more: newest first, from the server's own order.
    m_db.forEachRow(QStringLiteral("SELECT FISCOUNTER,MASANO,TOPLAM,MODANO FROM ADISYON WHERE ") +
                        w.sql + QStringLiteral(" ORDER BY FISCOUNTER DESC") +
                        m_db.dialect().limit(PageSize) + QStringLiteral(" OFFSET ?"),
                    params, [this](const QVariantList& r) {
                        Tile t;
                        t.fisCounter = r.value(0).toLongLong();
                        t.tableNo = r.value(1).toString();
                        t.total = Decimal::fromDouble(r.value(2).toDouble());
                        t.room = r.value(3).toString();
                        m_tiles << t;
                    });
    // "Sonraki" moves on only where there is a check to move to.
    m_more = m_tiles.size() > Step;
    // With PageSize 36 and Step 24, "Sonraki" moves m_first on by 24; a page of 30 rows leaves 6
    // to show, while one of exactly 24 would leave none, hence more than Step rather than a full
    // page.
    if (m_cursor < m_first || m_cursor >= m_first + m_tiles.size())
        m_cursor = m_first;
}

int CheckList::count() const
{
    const Where w = where();
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE ") + w.sql, w.params)
        .toInt();
}

// The count of checks newer than `fisCounter` in the same selection is its index in the
// newest-first order: three newer checks put it at position 3.
int CheckList::positionOf(qint64 fisCounter) const
{
    const Where w = where();
    QVariantList params = w.params;
    params << fisCounter;
    return m_db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE ") + w.sql +
                    QStringLiteral(" AND FISCOUNTER>?"),
                params)
        .toInt();
}

bool CheckList::Search(const QString& text)
{
    m_search = text;
    if (text.isEmpty()) {
        Home();
        return true;
    }
    const Where w = where();
    const bool byNumber = m_by == SearchBy::CheckNo;
    // The number is cast to text so that LIKE can match it by its leading digits; the table is
    // upper-cased for the case-insensitive match.
    const QString column = byNumber ? QStringLiteral("CAST(FISCOUNTER AS VARCHAR(20))")
                                    : QStringLiteral("UPPER(MASANO)");
    const QString sql = QStringLiteral("SELECT FISCOUNTER,MASANO FROM ADISYON WHERE ") + w.sql +
                        QStringLiteral(" AND ") + column +
                        QStringLiteral(" LIKE ? ESCAPE '\\' ORDER BY FISCOUNTER DESC") +
                        m_db.dialect().limit(kSearchRound) + QStringLiteral(" OFFSET ?");
    // The pattern may let through a letter the engine folds otherwise; the
    // folded comparison decides.
    qint64 found = 0;
    // Rounds of 50 candidates are read until one passes CodeMatch::startsWith, or until a round
    // shorter than 50 shows that the selection has ended.
    for (int offset = 0; found == 0; offset += kSearchRound) {
        QVariantList params = w.params;
        params << CodeMatch::prefixPattern(text) << offset;
        int rows = 0;
        m_db.forEachRow(sql, params, [&](const QVariantList& r) {
            ++rows;
            const QString key = byNumber ? r.value(0).toString() : r.value(1).toString();
            // Rows come newest first, so the first row that passes in a round is the newest match
            // and later rows are skipped.
            if (found == 0 && CodeMatch::startsWith(key, text))
                found = r.value(0).toLongLong();
        });
        if (rows < kSearchRound)
            break;
    }
    // The typed text stays in m_search for searchText() even when no check matches.
    if (found == 0)
        return false;
    // The match becomes the first tile: 40 newer checks put m_first at 40.
    m_first = positionOf(found);
    m_cursor = m_first;
    load();
    return true;
}

void CheckList::Previous()
{
    if (m_first == 0)
        return;
    // Clamped at the top: from m_first 10, "Önceki" goes to 0, not to -14.
    m_first = std::max(0, m_first - Step);
    m_cursor = m_first;
    load();
}

void CheckList::Next()
{
    if (!m_more)
        return;
    m_first += Step;
    m_cursor = m_first;
    load();
}

void CheckList::Home()
{
    m_first = 0;
    m_cursor = 0;
    load();
}

void CheckList::End()
{
    // On an empty list this asks for -1, which moveCursor ignores.
    moveCursor(count() - 1);
}

void CheckList::Up()
{
    moveCursor(m_cursor - 1);
}

void CheckList::Down()
{
    moveCursor(m_cursor + 1);
}

void CheckList::moveCursor(int position)
{
    if (position < 0)
        return;
    if (position >= m_first && position < m_first + m_tiles.size()) {
        m_cursor = position;
        return;
    }
    const int oldFirst = m_first;
    // Moving above the page makes the target the first tile; moving below it makes the target the
    // last tile: position 40 from m_first 0 gives m_first 5, a page of 5 to 40.
    m_first = position < m_first ? position : std::max(0, position - PageSize + 1);
    load();
    if (position >= m_first + m_tiles.size()) {
        // Past the last check: the list stays where it was.
        m_first = oldFirst;
        // load() may move the cursor onto the reloaded page, so it is saved and put back
        // afterwards.
        const int cursor = m_cursor;
        load();
        m_cursor = cursor;
        return;
    }
    m_cursor = position;
}

qint64 CheckList::current() const
{
    const int i = m_cursor - m_first;
    // A cursor that is not on a loaded tile, as on an empty list, gives 0.
    return i >= 0 && i < m_tiles.size() ? m_tiles[i].fisCounter : 0;
}

bool CheckList::select(qint64 fisCounter)
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (m_tiles[i].fisCounter == fisCounter) {
            m_cursor = m_first + i;
            return true;
        }
    }
    // Only the loaded tiles are searched; for any other check the cursor stays where it was.
    return false;
}

bool CheckList::holds(qint64 fisCounter) const
{
    const Where w = where();
    QVariantList params = w.params;
    params << fisCounter;
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE ") + w.sql +
                           QStringLiteral(" AND FISCOUNTER=?"),
                       params)
               .toInt() > 0;
}

QString CheckList::totalText(Decimal total)
{
    // Every digit of the format is optional: 12,50 shows as 12,5 and 0 as
    // nothing.
    QString text = TurkishNumber::format(total, 2);
    // The loop runs only while a comma is present, so zeros of the integer part stay: "10,00"
    // becomes "10," and then "10".
    while (text.endsWith(QLatin1Char('0')) && text.contains(QLatin1Char(',')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    // "-0" covers a negative total that rounds to zero in two decimals.
    return text == QLatin1String("0") || text == QLatin1String("-0") ? QString() : text;
}

} // namespace kavro
