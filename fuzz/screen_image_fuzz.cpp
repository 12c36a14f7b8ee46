// Any bytes in place of a screen-image file: putting them on the screen either fails with the
// code of a file that ends too early, leaving every cell as it was, or changes exactly the
// cells the header's address and length reach, each to the byte meant for it.

#include "console/screen_buffer.hpp"
#include "console/video_memory.hpp"
#include "formats/game_error.hpp"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

namespace {

using namespace vantaborne;

constexpr std::size_t kHeader = 7;

// Every cell a pattern the data can be told from only by its position.
ScreenBuffer patterned() {
    ScreenBuffer screen;
    std::span<Cell> cells = screen.cells();
    for (std::size_t k = 0; k < cells.size(); ++k) {
        cells[k] = Cell{static_cast<std::uint8_t>(k * 7), static_cast<std::uint8_t>(k * 13)};
    }
    return screen;
}

std::uint16_t word(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The byte the image puts at byte `at` of the screen's memory: from the colour screen's copy
// where the data reaches it (those bytes come last), else from the monochrome one's.
std::optional<std::uint8_t> imageByte(long address, std::span<const std::uint8_t> data, long at) {
    for (const long base : {0xB8000L, 0xB0000L}) {
        const long from = base + at - address;
        if (from >= 0 && from < static_cast<long>(data.size())) {
            return data[static_cast<std::size_t>(from)];
        }
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScreenBuffer before = patterned();
    ScreenBuffer screen = before;
    try {
        placeScreenImageFile(screen, std::span<const std::uint8_t>(data, size));
    } catch (const GameError& e) {
        if (e.code() != ErrorCode::inputPastEnd || !(screen == before)) {
            std::abort();
        }
        if (size >= kHeader && size - kHeader >= word(data + 5)) {
            std::abort(); // a whole file was refused
        }
        return 0;
    }
    if (size < kHeader || size - kHeader < word(data + 5)) {
        std::abort(); // a short file was taken
    }
    const long address = word(data + 1) * 16L + word(data + 3);
    const std::span<const std::uint8_t> image(data + kHeader, word(data + 5));
    for (long at = 0; at < kScreenBytes; ++at) {
        const Cell& was = before.cells()[static_cast<std::size_t>(at / 2)];
        const Cell& is = screen.cells()[static_cast<std::size_t>(at / 2)];
        const std::uint8_t old = at % 2 == 0 ? was.character : was.attribute;
        const std::uint8_t now = at % 2 == 0 ? is.character : is.attribute;
        if (now != imageByte(address, image, at).value_or(old)) {
            std::abort();
        }
    }
    return 0;
}
