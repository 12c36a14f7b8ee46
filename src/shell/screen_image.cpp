/*
 * Copies a block of text-screen memory from a file into the console's cells. loadScreenImage reads
 * a header and the data it announces, then placeScreenImage matches the block against the
 * monochrome and colour screen addresses. Both ranges land in the same ScreenBuffer, and bytes
 * outside them are dropped.
 */
#include "shell/screen_image.hpp"

#include "app/session.hpp"
#include "shell/input_file.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace vantaborne {
namespace {

constexpr std::size_t kHeaderSize = 7;
constexpr long kScreenBytes = 2L * kRows * kColumns;

std::uint16_t word(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Low byte first: 0x34, 0x12 gives 0x1234.
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

long linearAddress(std::uint16_t segment, std::uint16_t offset) {
    // Segment 0x1234 with offset 0x0010 gives 0x12350, which 16 bits could not hold.
    return segment * 16L + offset;
}

// Copies the part of the data at `address` that falls within the screen memory at `base`.
void placeInto(ScreenBuffer& screen, long base, long address, std::span<const std::uint8_t> data) {
    const long first = std::max(address, base);
    const long last = std::min(address + static_cast<long>(data.size()), base + kScreenBytes);
    std::span<Cell> cells = screen.cells();
    // Without an overlap, first is not below last and nothing is copied.
    for (long at = first; at < last; ++at) {
        const long byte = at - base;
        // Two bytes make a cell: byte 5 is the attribute of cell 2.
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

void loadScreenImage(Session& session, std::string_view fileName) {
    InputFile file(session.gameFolder / std::filesystem::path(fileName));
    std::array<std::uint8_t, kHeaderSize> header{};
    file.readExactly(header);
    // The 16-bit length allows at most 65535 bytes; a file with fewer than announced throws before
    // the screen is changed.
    std::vector<std::uint8_t> data(word(header, 5));
    file.readExactly(data);
    placeScreenImage(session.console.videoMemory(), word(header, 1), word(header, 3), data);
}

} // namespace vantaborne
