#pragma once
// The sound device cannot be had: there is none, it is busy, or its library does not load.

#include <stdexcept>

namespace vantaborne::sound {

class SoundUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vantaborne::sound
