#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kavro {

class TFSDM;

// The menu of the back-office window as data: groups of entries, each
// opening the window of one form. Whether an entry can be chosen depends on
// the logged-in user (the right to list the form) and on whether the
// programme has the form's window yet; an entry that fails either is still
// shown, greyed, so the menu looks the same to everybody.
class BackOfficeMenu
{
public:
    enum class Guard {
        None,
        NamedPassword,  // AskNamedPassword with `password`
        SystemPassword, // AskSystemPassword
    };
    struct Entry
    {
        QString group;   // the menu it sits in
        QString caption; // the menu item
        QString form;    // the form's caption: its rights row and its window
        Guard guard = Guard::None;
        QString password;             // the named password's name
        bool userMaintenance = false; // the user form needs level 5
    };
    struct Item
    {
        const Entry* entry = nullptr;
        bool allowed = false;   // the user may list the form
        bool available = false; // the form has a window
        bool enabled() const { return allowed && available; }
    };
    using WindowCheck = std::function<bool(const QString& form)>;

    explicit BackOfficeMenu(TFSDM& system);

    static const QList<Entry>& entries();
    // The groups in menu order.
    static QStringList groups();
    // An entry by its menu caption or its form's caption.
    static const Entry* find(const QString& captionOrForm);

    // Every entry as the logged-in user sees it. With the rights system off
    // everything the programme has can be chosen.
    QList<Item> items(const WindowCheck& hasWindow);
    // Before an entry's window opens: its password, then the right to list
    // the form. False when refused; the refusal has been shown.
    bool MayOpen(const Entry& entry);

private:
    bool allowed(const Entry& entry);

    TFSDM& m_system;
};

} // namespace kavro
