#include "shell/screen_image.hpp"

#include "formats/game_error.hpp"
#include "formats/input_file.hpp"
#include "session/session.hpp"

#include <algorithm>
#include <vector>

namespace vantaborne {
namespace {

constexpr std::size_t kHeaderSize = 7;
constexpr long kScreenBytes = 2L * kRows * kColumns;

std::uint16_t word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

long linearAddress(std::uint16_t segment, std::uint16_t offset) {
    return segment * 16L + offset;
}

// Copies the part of the data at `address` that falls within the screen memory at `base`.
void placeInto(ScreenBuffer& screen, long base, long address, std::span<const std::uint8_t> data) {
    const long first = std::max(address, base);
    const long last = std::min(address + static_cast<long>(data.size()), base + kScreenBytes);
    std::span<Cell> cells = screen.cells();
    for (long at = first; at < last; ++at) {
        const long byte = at - base;
        Cell& cell = cells[static_cast<std::size_t>(byte / 2)];
        const std::uint8_t value = data[static_cast<std::size_t>(at - address)];
        if (byte % 2 == 0) {
            cell.character = value;
        } else {
            cell.attribute = value;
        }
    }
}

} // namespace

void placeScreenImage(ScreenBuffer& screen, std::uint16_t segment, std::uint16_t offset,
                      std::span<const std::uint8_t> data) {
    const long address = linearAddress(segment, offset);
    // In order of address, so that where one long image reaches both, its later bytes win.
    placeInto(screen, linearAddress(kMonochromeTextSegment, 0), address, data);
    placeInto(screen, linearAddress(kColourTextSegment, 0), address, data);
}

void placeScreenImageFile(ScreenBuffer& screen, std::span<const std::uint8_t> file) {
    if (file.size() < kHeaderSize) {
        throw GameError(ErrorCode::kInputPastEnd, "screen image shorter than its header");
    }
    const std::size_t length = word(file, 5);
    if (file.size() - kHeaderSize < length) {
        throw GameError(ErrorCode::kInputPastEnd, "screen image shorter than its length");
    }
    placeScreenImage(screen, word(file, 1), word(file, 3), file.subspan(kHeaderSize, length));
}

void loadScreenImage(Session& session, std::string_view fileName) {
    InputFile file(session.picture(fileName));
    std::vector<std::uint8_t> bytes(kHeaderSize);
    file.readExactly(bytes);
    bytes.resize(kHeaderSize + word(bytes, 5));
    file.readExactly(std::span<std::uint8_t>(bytes).subspan(kHeaderSize));
    placeScreenImageFile(session.console.videoMemory(), bytes);
}

} // namespace vantaborne
