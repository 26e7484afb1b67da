#pragma once

#include <QList>
#include <QString>

namespace kavro {

class TFDM;
class TNorvaneDB;

// The operations menu "İşlem Seçiniz" without its window: every button in
// the order the waiter sees it, whether it is enabled for the current check,
// and what the screen does with it. Operations that move or split a check
// wait until every line has been printed on an interim check, so that the
// kitchen and the guest have seen the same lines before they change tables.
class OperationsMenu
{
public:
    // When a button is enabled, from the state of the current check.
    enum class Rule {
        Always,
        Printed,         // no unprinted line
        PrintedOrClosed, // no unprinted line, or a closed check
        OpenNotClosed,   // a check, printed and open
        OpenClosed,      // a check, printed and closed
    };
    // What the menu does after the button's operation.
    enum class Closing { Never, Always, OnNewCheck };

    struct Button
    {
        QString caption;
        QString right; // asked first; empty: none
        Rule rule = Rule::Always;
        // The button opens a window of its own, found by its caption. A
        // window whose desk asks the right when it starts is `rightByDesk`;
        // for every other button the menu asks it.
        bool window = false;
        bool rightByDesk = false;
        bool hint = false; // "Ara Hesap Alınmadan Aktif Olmaz"
        Closing closing = Closing::Never;
    };

    struct State
    {
        bool open = false;   // a current check
        bool printed = true; // no unprinted line on it
        bool closed = false; // its table number begins with "Z"
    };

    OperationsMenu(TNorvaneDB& db, TFDM& bill);

    static const QList<Button>& buttons();
    static const Button* find(const QString& caption);
    static bool enabledBy(Rule rule, const State& state);

    static QString caption() { return QStringLiteral("İşlem Seçiniz"); }
    static QString title() { return QStringLiteral("O p s i y o n l a r"); }
    static QString hintText() { return QStringLiteral("Ara Hesap Alınmadan Aktif Olmaz"); }
    static QString entryRight() { return QStringLiteral("OPSIYONLARA GIRIS"); }

    // The menu shows; the rules are read for the current check.
    void Show();
    void Hide() { m_shown = false; }
    bool isShown() const { return m_shown; }
    // Reads the state of the current check again. Does nothing while the
    // menu is not shown.
    void Refresh();
    // The state of the current check now: one statement for the unprinted
    // lines.
    State read() const;
    const State& state() const { return m_state; }
    bool enabled(const QString& caption) const;

private:
    TNorvaneDB& m_db;
    TFDM& m_bill;
    State m_state;
    bool m_shown = false;
};

} // namespace kavro
