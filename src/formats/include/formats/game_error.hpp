#pragma once
// The one exception type every failure travels in, from wherever it happens to the error
// screen.

#include "formats/error_code.hpp"

#include <stdexcept>
#include <string>

namespace vantaborne {

class GameError : public std::runtime_error {
public:
    explicit GameError(ErrorCode code, const std::string& what = {})
        : std::runtime_error(what.empty() ? "error " + std::to_string(numberOf(code)) : what),
          code_(code) {}

    ErrorCode code() const { return code_; }

private:
    ErrorCode code_;
};

// Throws the GameError that the current errno means.
[[noreturn]] void throwForErrno(int errnoValue, const std::string& what);

} // namespace vantaborne
