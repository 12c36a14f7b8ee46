#include "formats/game_error.hpp"

#include <cerrno>

namespace vantaborne {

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
