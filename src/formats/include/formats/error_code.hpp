#pragma once
// The numbers that identify a failure; the error screen shows them.

#include <cstdint>
#include <string_view>

namespace vantaborne {

enum class ErrorCode : std::uint8_t {
    kIllegalValue = 5,   // a value an operation cannot accept
    kOutOfMemory = 7,    // memory ran out
    kFileNotFound = 53,  // the file to be read does not exist
    kDeviceIoError = 57, // input or output on the device failed
    kDiskFull = 61,      // the disk is full
    kInputPastEnd = 62,  // the file ends before the value to be read
    kPermissionDenied = 70,
    kDiskNotReady = 71,
    kDiskMediaError = 72,
    kPathAccessError = 75, // the path or file cannot be accessed in the way asked
};

constexpr int numberOf(ErrorCode code) {
    return static_cast<int>(code);
}

// What `code` means, in a few words ("the file to be read does not exist").
std::string_view meaningOf(ErrorCode code);

// The code a failed system call's errno means.
ErrorCode errorCodeForErrno(int errnoValue);

} // namespace vantaborne
