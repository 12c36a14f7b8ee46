// Any bytes in place of the display configuration file, read from a real (in-memory) file: the
// reader fails only with the code of a file that holds no item, and only when the file holds
// nothing but blanks and line ends; otherwise it gives a number, and a first item of exactly
// "1" or "0" gives that number. The same bytes as the time setting never fail: they give the
// factor their first item names, or the standard time.

#include "formats/game_error.hpp"
#include "storage/player_settings.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

bool isBlank(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The file the reader opens, by a name of its own; one for the whole run of the fuzzer.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("display", 0)) {
        if (fd_ < 0) {
            std::abort();
        }
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Makes the file hold exactly `bytes`, and gives a path that opens it afresh.
    std::string holding(const std::uint8_t* bytes, std::size_t size) {
        if (::ftruncate(fd_, 0) != 0 ||
            (size > 0 && ::pwrite(fd_, bytes, size, 0) != static_cast<ssize_t>(size))) {
            std::abort();
        }
        return "/proc/self/fd/" + std::to_string(fd_);
    }

private:
    int fd_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantaborne;
    static MemoryFile file;
    const std::string path = file.holding(data, size);

    std::size_t first = 0;
    while (first < size && isBlank(data[first])) {
        ++first;
    }
    std::size_t end = first;
    while (end < size && !isBlank(data[end]) && data[end] != ',') {
        ++end;
    }
    const std::string_view item(reinterpret_cast<const char*>(data) + first, end - first);

    if (readTimeSetting(path) != timeFactorNamed(item).value_or(kStandardTime)) {
        std::abort();
    }

    float mode = 0;
    try {
        mode = readDisplayMode(path);
    } catch (const GameError& e) {
        if (e.code() != ErrorCode::inputPastEnd || first != size) {
            std::abort();
        }
        return 0;
    }
    if (first == size || std::isnan(mode) || (item == "1" && mode != 1) ||
        (item == "0" && mode != 0)) {
        std::abort();
    }
    return 0;
}
