#pragma once
// How a failure is told: the numbers that identify one (the error screen shows them), the code
// a failed system call's errno means, and the one exception type every failure travels in,
// from wherever it happens to the error screen.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantaborne {

enum class ErrorCode : std::uint8_t {
    illegalValue = 5,   // a value an operation cannot accept
    outOfMemory = 7,    // memory ran out
    fileNotFound = 53,  // the file to be read does not exist
    deviceIoError = 57, // input or output on the device failed
    diskFull = 61,      // the disk is full
    inputPastEnd = 62,  // the file ends before the value to be read
    permissionDenied = 70,
    diskNotReady = 71,
    diskMediaError = 72,
    pathAccessError = 75, // the path or file cannot be accessed in the way asked
};

constexpr int numberOf(ErrorCode code) {
    return static_cast<int>(code);
}

// What `code` means, in a few words ("the file to be read does not exist").
std::string_view meaningOf(ErrorCode code);

// The code a failed system call's errno means.
ErrorCode errorCodeForErrno(int errnoValue);

class GameError : public std::runtime_error {
public:
    // A failure with its code; `what` says what was being done ("error N" when empty).
    explicit GameError(ErrorCode code, const std::string& what = {})
        : std::runtime_error(what.empty() ? "error " + std::to_string(numberOf(code)) : what),
          code_(code) {}

    ErrorCode code() const { return code_; }

private:
    ErrorCode code_;
};

// Throws the GameError that the errno value means.
[[noreturn]] void throwForErrno(int errnoValue, const std::string& what);

} // namespace vantaborne
