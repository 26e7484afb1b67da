#pragma once

#include "data/decimal.h"

#include <QList>
#include <QString>

namespace kavro {

class TNorvaneDB;

// The check list "Açık Adisyon Listesi" / "Kapalı Adisyon Listesi" without
// its window: the checks of the department, newest first, as tiles of six
// by six. Only the tiles shown are read (a busy day has thousands of closed
// checks), a page at a time from the server; the search moves to the first
// check whose number or table begins with what was typed.
class CheckList
{
public:
    static constexpr int Columns = 6;
    static constexpr int Rows = 6;
    static constexpr int PageSize = Columns * Rows;
    static constexpr int Step = 24; // "Önceki" and "Sonraki"

    enum class Filter { Open, Closed, All };
    enum class SearchBy { CheckNo, TableNo };

    struct Tile
    {
        qint64 fisCounter = 0;
        QString tableNo;
        Decimal total;
        QString room; // MODANO
    };

    explicit CheckList(TNorvaneDB& db);

    // The list shows for `department`: the open checks searched by table
    // ("Çek Çağır"), or the closed ones by check number ("Kapalı Çek").
    void Show(const QString& department, Filter filter, SearchBy by);
    void Hide() { m_shown = false; }
    bool isShown() const { return m_shown; }

    // The boxes: "&F" (checks with a receipt only) and "Kapalılar Dahil"
    // build the selection from both; "Sadece Kapalılar" lists the closed
    // checks alone, whatever "&F" says.
    void SetBoxes(bool withReceipt, bool closedIncluded, bool closedOnly);
    bool withReceipt() const { return m_withReceipt; }
    bool closedIncluded() const { return m_closedIncluded; }
    bool closedOnly() const { return m_closedOnly; }
    Filter filter() const;
    void setSearchBy(SearchBy by) { m_by = by; }
    SearchBy searchBy() const { return m_by; }

    QString title() const;
    QString searchCaption() const;
    static QString openTitle() { return QStringLiteral("Açık Adisyon Listesi"); }
    static QString closedTitle() { return QStringLiteral("Kapalı Adisyon Listesi"); }

    // Moves to the first check (newest first) whose number or table begins
    // with `text`, letter case aside; it becomes the first tile. False when
    // none does (the list stays where it was). An empty text goes to the top.
    bool Search(const QString& text);
    const QString& searchText() const { return m_search; }
    void Previous();
    void Next();
    // Home, End, Up and Down in the search field.
    void Home();
    void End();
    void Up();
    void Down();

    const QList<Tile>& tiles() const { return m_tiles; }
    // Where the first tile stands in the whole list (0 = newest check).
    int first() const { return m_first; }
    bool hasPrevious() const { return m_first > 0; }
    bool hasNext() const { return m_more; }
    // The check the cursor is on (0 when the list is empty).
    qint64 current() const;
    int cursor() const { return m_cursor; }
    // Puts the cursor on a tile shown.
    bool select(qint64 fisCounter);

    // True when `fisCounter` is one of the checks the list holds now (on
    // any page): a number from outside the list never reaches another
    // department's check or one the filter leaves out.
    bool holds(qint64 fisCounter) const;

    // TOPLAM as the tiles show it (",###.##": grouped thousands, at most two
    // decimals, nothing for zero).
    static QString totalText(Decimal total);

private:
    struct Where
    {
        QString sql;
        QVariantList params;
    };
    Where where() const;
    void load();
    void moveCursor(int position);
    int count() const;
    int positionOf(qint64 fisCounter) const;

    TNorvaneDB& m_db;
    QString m_department;
    bool m_withReceipt = false;
    bool m_closedIncluded = false;
    bool m_closedOnly = false;
    SearchBy m_by = SearchBy::TableNo;
    QString m_search;
    QList<Tile> m_tiles;
    int m_first = 0;
    int m_cursor = 0; // position in the whole list
    bool m_more = false;
    bool m_shown = false;
};

} // namespace kavro
