#include "formats/game_error.hpp"

#include <cerrno>

namespace vantaborne {

std::string_view meaningOf(ErrorCode code) {
    switch (code) {
    case ErrorCode::kIllegalValue:
        return "a value that an operation cannot accept";
    case ErrorCode::kOutOfMemory:
        return "out of memory";
    case ErrorCode::kFileNotFound:
        return "the file to be read does not exist";
    case ErrorCode::kDeviceIoError:
        return "input or output on the device failed";
    case ErrorCode::kDiskFull:
        return "the disk is full";
    case ErrorCode::kInputPastEnd:
        return "the file ends before the value to be read";
    case ErrorCode::kPermissionDenied:
        return "permission denied";
    case ErrorCode::kDiskNotReady:
        return "the disk is not ready";
    case ErrorCode::kDiskMediaError:
        return "the disk's medium is damaged";
    case ErrorCode::kPathAccessError:
        return "the path or file cannot be accessed in the way asked";
    }
    return "an unknown failure";
}

ErrorCode errorCodeForErrno(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return ErrorCode::kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrorCode::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorCode::kPermissionDenied;
    case ENOMEM:
        return ErrorCode::kOutOfMemory;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EAGAIN:
        return ErrorCode::kDiskNotReady;
    case EMEDIUMTYPE:
    case EUCLEAN:
        return ErrorCode::kDiskMediaError;
    case EIO:
        return ErrorCode::kDeviceIoError;
    default:
        // EISDIR, ENOTDIR, ELOOP, ENAMETOOLONG, EBUSY, ETXTBSY and the rest: the file exists
        // but cannot be used the way the game asks.
        return ErrorCode::kPathAccessError;
    }
}

void throwForErrno(int errnoValue, const std::string& what) {
    throw GameError(errorCodeForErrno(errnoValue), what);
}

} // namespace vantaborne
