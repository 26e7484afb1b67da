/*
 * sodium_init runs once, through a static local; a failure is remembered, so every later call
 * throws.
 */
#include "data/sodiumlibrary.h"

#include <sodium.h>
#include <stdexcept>

namespace kavro {

void SodiumLibrary::ensure()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace kavro
