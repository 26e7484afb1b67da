#pragma once

#include <QString>

#include <functional>

namespace kavro {

// What the desks that move a check (to another table, waiter or
// department) need from the terminal around them: the waiter's rights as
// the terminal asks them, the interim check that follows a change, and word
// that the current check changed or went, so the screen reads its tiles
// again.
struct CheckDeskHooks
{
    std::function<bool(const QString& action)> right;
    std::function<bool()> interim;
    std::function<void()> changed;
    // The department's tables read again (their states changed).
    std::function<void()> tablesChanged;

    bool allowed(const QString& action) const { return !right || right(action); }
};

} // namespace kavro
