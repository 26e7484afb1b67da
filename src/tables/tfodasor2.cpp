/*
 * Runs the room and account search. Search chooses the stay query by name or by room, or the
 * account query, then lets SQL narrow the rows by the typed prefix. It filters them again with
 * fold and sorts them with a Turkish collator. The page and rows are kept, so that pick can turn a
 * later grid index into a room and person or an account card number.
 */
#include "tables/tfodasor2.h"

#include "bill/rowshape.h"
#include "data/codematch.h"
#include "data/norvanedb.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace kavro {

namespace {

// %1 is the compared column; Search fills it with M.ADI or C.ODANO.
const QString kStays = QStringLiteral(
    "SELECT M.ADI,R.SIRA,C.ODANO,C.CITARIHI,C.COUTTARIHI,C.KONAKLAMA,C.PAN,C.GRUP,C.ACENTA,"
    "C.ODANOTU,R.MKARTNO FROM CIN C,MISAFIR M,REZKISI R "
    "WHERE C.KNO=R.KNO AND R.MID=M.MID AND UPPER(%1) LIKE ? ESCAPE '\\'");

// Constants fill the stay-only columns so both queries return the same eleven positions that
// Search reads by index; an account row's person is 1.
const QString kAccounts = QStringLiteral(
    "SELECT UNVANI,1,'',NULL,NULL,KARTTURU,NULL,'','','',KARTNO FROM CARI "
    "WHERE TIP='CARI' AND KARTTURU IS NOT NULL AND UPPER(UNVANI) LIKE ? ESCAPE '\\'");

} // namespace

TFodaSor2::TFodaSor2(TNorvaneDB& db)
    : m_db(db)
{
}

QString TFodaSor2::pageCaption(Page page)
{
    switch (page) {
    case Page::Guest:
        return QStringLiteral("Misafir");
    case Page::Room:
        return QStringLiteral("Oda No");
    case Page::Account:
        return QStringLiteral("Personel/Üye");
    }
    // Reached only for a value outside the enum.
    return {};
}

std::optional<TFodaSor2::Page> TFodaSor2::pageNamed(const QString& name)
{
    for (Page p : {Page::Guest, Page::Room, Page::Account}) {
        // Both sides are folded, so a page name matches its caption in any letter case.
        if (fold(pageCaption(p)) == fold(name))
            return p;
    }
    return std::nullopt;
}

QString TFodaSor2::fold(const QString& text)
{
    return CodeMatch::foldLetters(text);
}

const QList<TFodaSor2::Row>& TFodaSor2::Search(Page page, const QString& text)
{
    m_page = page;
    m_rows.clear();
    const QString sql =
        page == Page::Account
            ? kAccounts
            : kStays.arg(page == Page::Guest ? QStringLiteral("M.ADI") : QStringLiteral("C.ODANO"));
    const QString wanted = fold(text);
    // The folded prefix test decides which fetched rows are kept, whatever the database's UPPER
    // and LIKE let through.
    m_db.forEachRow(sql, {CodeMatch::prefixPattern(text)}, [&](const QVariantList& v) {
        Row r;
        r.name = v.value(0).toString();
        r.person = v.value(1).toInt();
        r.room = v.value(2).toString();
        r.arrival = RowShape::toDate(v.value(3));
        r.departure = RowShape::toDate(v.value(4));
        r.kind = v.value(5).toString();
        r.board = v.value(6).toString();
        r.group = v.value(7).toString();
        r.agency = v.value(8).toString();
        r.roomNote = v.value(9).toString();
        r.cardNo = v.value(10).toString();
        // The room page matches on the room number; the guest and account pages match on the name,
        // which holds UNVANI for accounts.
        const QString& key = page == Page::Room ? r.room : r.name;
        if (fold(key).startsWith(wanted))
            m_rows << r;
    });
    // Ordered here, so that every engine lists the same way.
    QCollator collator{QLocale(QLocale::Turkish)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Ties on the key are broken by room and then person; stable_sort keeps fetch order for rows
    // equal on all three.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        const QString& ka = page == Page::Room ? a.room : a.name;
        const QString& kb = page == Page::Room ? b.room : b.name;
        if (const int c = collator.compare(ka, kb); c != 0)
            return c < 0;
        if (a.room != b.room)
            return a.room < b.room;
        return a.person < b.person;
    });
    return m_rows;
}

std::optional<TFodaSor2::Pick> TFodaSor2::pick(int index) const
{
    if (index < 0 || index >= m_rows.size())
        return std::nullopt;
    const Row& r = m_rows.at(index);
    if (m_page == Page::Account)
        return Pick{{}, {}, r.cardNo};
    return Pick{r.room, QString::number(r.person), {}};
}

} // namespace kavro
