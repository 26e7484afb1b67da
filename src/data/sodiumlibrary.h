#pragma once

namespace kavro {

// libsodium must be initialised once before any of its functions is used.
class SodiumLibrary
{
public:
    static void ensure();
};

} // namespace kavro
