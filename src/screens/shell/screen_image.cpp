/*
 * Puts a picture file's bytes into the screen's cells as if they were written to real-mode text
 * memory. A file is decoded to a segment, an offset and data; that address is compared with the
 * monochrome and the colour text areas, and whatever falls in either goes to the same cells. Bytes
 * outside both are dropped.
 */
#include "shell/screen_image.hpp"

#include "formats/screen_image_file.hpp"
#include "session/session.hpp"
#include "storage/picture_file.hpp"

#include <algorithm>
#include <vector>

namespace vantaborne {
namespace {

constexpr long kScreenBytes = 2L * kRows * kColumns;

long linearAddress(std::uint16_t segment, std::uint16_t offset) {
    // Segment 0xB800 with offset 4 gives 0xB8004.
    return segment * 16L + offset;
}

// Copies the part of the data at `address` that falls within the screen memory at `base`.
void placeInto(ScreenBuffer& screen, long base, long address, std::span<const std::uint8_t> data) {
    // Clips the data to the screen; with no overlap, first is not below last and the loop does
    // nothing.
    const long first = std::max(address, base);
    const long last = std::min(address + static_cast<long>(data.size()), base + kScreenBytes);
    std::span<Cell> cells = screen.cells();
    for (long at = first; at < last; ++at) {
        const long byte = at - base;
        Cell& cell = cells[static_cast<std::size_t>(byte / 2)];
        const std::uint8_t value = data[static_cast<std::size_t>(at - address)];
        // Each cell is a character byte followed by its attribute: byte 5 is the attribute of cell
        // 2.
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
    const ScreenImageFile image = decodeScreenImage(file);
    placeScreenImage(screen, image.segment, image.offset, image.data);
}

void loadScreenImage(Session& session, std::string_view fileName) {
    placeScreenImageFile(session.console.videoMemory(), readPictureFile(session.picture(fileName)));
}

} // namespace vantaborne
