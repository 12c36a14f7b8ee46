/*
 * Opens a file for binary reading; readByte returns an empty result at the end of the file, while
 * readExactly throws there, and both pass stream errors to failRead.
 */
#include "shell/input_file.hpp"

#include "errors/game_error.hpp"

#include <cerrno>

namespace vantaborne {

InputFile::InputFile(const std::filesystem::path& path) : name_(path.string()) {
    errno = 0;
    file_.reset(std::fopen(name_.c_str(), "rb"));
    if (!file_) {
        throwForErrno(errno, "cannot open " + name_);
    }
}

std::optional<std::uint8_t> InputFile::readByte() {
    // Cleared so that failRead reports this read's errno, not an older one.
    errno = 0;
    const int c = std::fgetc(file_.get());
    // fgetc returns EOF both at the end and on an error; ferror tells them apart.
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
        throw GameError(ErrorCode::kInputPastEnd, name_ + " ends early");
    }
}

void InputFile::failRead() const {
    // A read error without an errno (none is known on Linux) counts as a device failure.
    throwForErrno(errno != 0 ? errno : EIO, "cannot read " + name_);
}

} // namespace vantaborne
