/*
 * Sorts a failed system call's errno into one of the game's error codes and throws that code in a
 * GameError with the caller's text. The sorting ends in a default, so an errno without a case of
 * its own still gets a code. The wording for a code comes from a separate switch and is not added
 * to the exception.
 */
#include "formats/game_error.hpp"

#include <cerrno>

namespace vantaborne {

std::string_view meaningOf(ErrorCode code) {
    switch (code) {
    case ErrorCode::illegalValue:
        return "a value that an operation cannot accept";
    case ErrorCode::outOfMemory:
        return "out of memory";
    case ErrorCode::fileNotFound:
        return "the file to be read does not exist";
    case ErrorCode::deviceIoError:
        return "input or output on the device failed";
    case ErrorCode::diskFull:
        return "the disk is full";
    case ErrorCode::inputPastEnd:
        return "the file ends before the value to be read";
    case ErrorCode::permissionDenied:
        return "permission denied";
    case ErrorCode::diskNotReady:
        return "the disk is not ready";
    case ErrorCode::diskMediaError:
        return "the disk's medium is damaged";
    case ErrorCode::pathAccessError:
        return "the path or file cannot be accessed in the way asked";
    }
    // Reached only by a number cast to ErrorCode that matches no enumerator, such as 6.
    return "an unknown failure";
}

ErrorCode errorCodeForErrno(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return ErrorCode::fileNotFound;
    case ENOSPC:
    // A used-up quota or a file past the size limit stops a write as a full disk does, so both
    // become code 61.
    case EDQUOT:
    case EFBIG:
        return ErrorCode::diskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorCode::permissionDenied;
    case ENOMEM:
        return ErrorCode::outOfMemory;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EAGAIN:
        return ErrorCode::diskNotReady;
    case EMEDIUMTYPE:
    case EUCLEAN:
        return ErrorCode::diskMediaError;
    case EIO:
        return ErrorCode::deviceIoError;
    default:
        // EISDIR, ENOTDIR, ELOOP, ENAMETOOLONG, EBUSY, ETXTBSY and the rest: the file exists
        // but cannot be used the way the game asks.
        return ErrorCode::pathAccessError;
    }
}

void throwForErrno(int errnoValue, const std::string& what) {
    throw GameError(errorCodeForErrno(errnoValue), what);
}

} // namespace vantaborne
