/*
 * Builds the fixed list of operations-menu buttons once and decides, from the state of the current
 * check, which of them are enabled. Show marks the menu shown and reads the state, Refresh reads
 * it again only while the menu is shown, and enabled looks a caption up in the list and applies
 * its rule to the stored state. The open and closed flags come from the check module; the printed
 * flag comes from one database query for unprinted lines.
 */
#include "terminal/operationsmenu.h"

#include "bill/checkmodule.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"

namespace kavro {

namespace {

using Rule = OperationsMenu::Rule;
using Closing = OperationsMenu::Closing;

// Builds a button with window, hint and closing at their defaults. Each helper below sets one of
// these on a copy and returns it, so the helpers can nest in any order.
OperationsMenu::Button button(const char16_t* caption, const char* right, Rule rule)
{
    OperationsMenu::Button b;
    b.caption = QString::fromUtf16(caption);
    b.right = QString::fromLatin1(right);
    b.rule = rule;
    return b;
}

OperationsMenu::Button window(OperationsMenu::Button b, bool rightByDesk = false)
{
    b.window = true;
    b.rightByDesk = rightByDesk;
    return b;
}

OperationsMenu::Button closing(OperationsMenu::Button b, Closing how)
{
    b.closing = how;
    return b;
}

OperationsMenu::Button hinted(OperationsMenu::Button b)
{
    b.hint = true;
    return b;
}

// Captions must stay unique, because find returns the first button whose caption matches.
QList<OperationsMenu::Button> makeButtons()
{
    // The new check, the transfer, the split and the changes are desks of
    // their own: they ask their right when they start.
    return {
        closing(window(button(u"Yeni Çek Aç", "CEK ACMA", Rule::PrintedOrClosed), true),
                Closing::Always),
        window(button(u"Çek Çağır", "CEK CAGIR", Rule::PrintedOrClosed)),
        hinted(window(button(u"Kapalı Çek", "KAPALI CEK CAGIR", Rule::Printed))),
        button(u"Kapalı Çek İptal", "KAPALI CEK IPTAL", Rule::OpenClosed),
        button(u"Kap. Çek Yaz", "KAPALI CEK YAZDIR", Rule::OpenClosed),
        window(button(u"Baştan Yazdır", "BASTAN YAZDIR", Rule::Always)),
        closing(hinted(window(button(u"Çek Transfer", "CEK TRANSFER", Rule::Printed), true)),
                Closing::OnNewCheck),
        closing(hinted(window(button(u"Çek Böl", "CEK BOL", Rule::OpenNotClosed), true)),
                Closing::OnNewCheck),
        window(button(u"Kişi Sayı Değiştir", "", Rule::OpenNotClosed), true),
        window(button(u"Garson Değiştir", "", Rule::OpenNotClosed), true),
        window(button(u"Kişi / Garson / Masa Değiştir", "KISI-GARSON-MASA DEGISTIR",
                      Rule::OpenNotClosed),
               true),
        window(button(u"Oda Sorgula", "ODA SORGULA", Rule::Always)),
        window(button(u"Kart Oku", "KART OKU", Rule::Always)),
        button(u"Kur Gör", "KUR GOR", Rule::Always),
        window(button(u"X Raporu", "X RAPORU AL", Rule::Always), true),
        closing(hinted(button(u"Depart Değiştir", "DEPARTMAN DEGISTIR", Rule::Printed)),
                Closing::Always),
        window(button(u"Ürün Transfer", "URUN TRANSFER", Rule::Always), true),
        button(u"Prog. Kapat", "PROGRAM KAPATMA", Rule::PrintedOrClosed),
        closing(button(u"&Islemi Uygula", "", Rule::Always), Closing::Always),
        closing(button(u"&Geri Dön", "", Rule::Always), Closing::Always),
    };
}

} // namespace

OperationsMenu::OperationsMenu(TNorvaneDB& db, TFDM& bill)
    : m_db(db)
    , m_bill(bill)
{
}

const QList<OperationsMenu::Button>& OperationsMenu::buttons()
{
    // A function-local static, built on the first call and shared by every menu, so the pointers
    // that find returns stay valid for the program's life.
    static const QList<Button> all = makeButtons();
    return all;
}

const OperationsMenu::Button* OperationsMenu::find(const QString& caption)
{
    for (const Button& b : buttons()) {
        if (b.caption == caption)
            return &b;
    }
    return nullptr;
}

// Example: a printed open check that is not closed enables OpenNotClosed but not OpenClosed. With
// no current check, read leaves open false and printed true, so Always, Printed and
// PrintedOrClosed stay enabled and both Open rules do not.
bool OperationsMenu::enabledBy(Rule rule, const State& s)
{
    switch (rule) {
    case Rule::Always:
        return true;
    case Rule::Printed:
        return s.printed;
    case Rule::PrintedOrClosed:
        return s.printed || s.closed;
    case Rule::OpenNotClosed:
        return s.open && s.printed && !s.closed;
    case Rule::OpenClosed:
        return s.open && s.printed && s.closed;
    }
    // Reached only for a value outside the enum.
    return false;
}

void OperationsMenu::Show()
{
    // Set before Refresh, which reads nothing while the menu is hidden.
    m_shown = true;
    Refresh();
}

void OperationsMenu::Refresh()
{
    if (m_shown)
        m_state = read();
}

OperationsMenu::State OperationsMenu::read() const
{
    // The defaults stand for "no current check".
    State s;
    if (!m_bill.hasCheck())
        return s;
    s.open = true;
    s.closed = m_bill.isClosed();
    // Read from the lines themselves: another terminal may have added one.
    // One row is enough, through the index on the check number.
    s.printed = m_db.scalar(QStringLiteral("SELECT 1 FROM ADSSATIR WHERE FISCOUNTER=? AND "
                                           "COALESCE(YAZ,0)=0") +
                                m_db.dialect().limit(1),
                            {m_bill.fisCounter()})
                    .isNull();
    return s;
}

bool OperationsMenu::enabled(const QString& caption) const
{
    const Button* b = find(caption);
    // An unknown caption counts as disabled.
    return b && enabledBy(b->rule, m_state);
}

} // namespace kavro
