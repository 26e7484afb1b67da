#pragma once

#include <functional>

namespace kavro {

class TFSDM;

// Runs what a touch does so that nothing it throws reaches the Qt event loop:
// a database failure is reported (and logged) like any failed statement,
// anything else is shown as an error, and the screen stays usable. The busy
// cursor shows while it runs. False when it failed.
bool guardedCall(TFSDM& sys, const std::function<void()>& action);

} // namespace kavro
