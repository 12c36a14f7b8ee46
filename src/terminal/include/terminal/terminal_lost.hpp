#pragma once
// Thrown when the terminal has gone away (hung up, closed, unwritable): there is no one left to
// show anything to, so the run ends without the error screen.

#include <stdexcept>
#include <string>

namespace vantaborne {

class TerminalLost : public std::runtime_error {
public:
    explicit TerminalLost(const std::string& what) : std::runtime_error(what) {}
};

} // namespace vantaborne
