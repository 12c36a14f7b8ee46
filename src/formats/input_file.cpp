/*
 * Opens a file, accepts it only if it is a regular one, and then reads it front to back through
 * one stdio stream. The reading methods share that stream's position, so each continues where the
 * last stopped. Failures leave as GameError, with the path in the text.
 */
#include "formats/input_file.hpp"

#include "formats/game_error.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantaborne {

InputFile::InputFile(const std::filesystem::path& path, Links links) : name_(path.string()) {
    // With O_NOFOLLOW a link at the path fails with ELOOP, which the errno mapping turns into code
    // 75.
    const int fd = ::open(name_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC |
                                             (links == Links::refused ? O_NOFOLLOW : 0));
    if (fd < 0) {
        throwForErrno(errno, "cannot open " + name_);
    }
    file_.reset(::fdopen(fd, "rb"));
    if (!file_) {
        // Kept because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        throwForErrno(error, "cannot open " + name_);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        failRead();
    }
    // The stream already owns the descriptor here, so throwing also closes it.
    if (!S_ISREG(status.st_mode)) {
        throw GameError(ErrorCode::pathAccessError, name_ + " is not a plain file");
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

std::optional<std::uint8_t> InputFile::readByte() {
    // Cleared so that failRead cannot report a value left by an earlier call.
    errno = 0;
    const int c = std::fgetc(file_.get());
    if (c == EOF) {
        if (std::ferror(file_.get())) {
            failRead();
        }
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(c);
}

void InputFile::readExactly(std::span<std::uint8_t> bytes) {
    errno = 0;
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file_.get());
    if (got < bytes.size()) {
        if (std::ferror(file_.get())) {
            failRead();
        }
        throw GameError(ErrorCode::inputPastEnd, name_ + " ends early");
    }
}

std::vector<std::uint8_t> InputFile::readRest(std::size_t limit) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    // With a limit of 5000 the reads ask for 4096 and then 904 bytes; a shorter result means the
    // end or an error.
    while (bytes.size() < limit) {
        errno = 0;
        const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
        const std::size_t got = std::fread(buffer, 1, wanted, file_.get());
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (got < wanted) {
            if (std::ferror(file_.get())) {
                failRead();
            }
            return bytes;
        }
    }
    return bytes;
}

void InputFile::failRead() const {
    // A read error without an errno (none is known on Linux) counts as a device failure.
    throwForErrno(errno != 0 ? errno : EIO, "cannot read " + name_);
}

} // namespace vantaborne
