#pragma once
// Helpers for the screen tests of start-up, title, menu, instructions and images.

#include "console/screen_buffer.hpp"
#include "session/screen.hpp"
#include "support/virtual_run.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantaborne::testing {

// The bytes of a screen-image file: marker, segment, offset, length (the data's size unless
// given) and the data.
std::string screenImageFile(std::uint16_t segment, std::uint16_t offset, std::string_view data,
                            std::uint8_t marker = 0xFD,
                            std::optional<std::uint16_t> length = std::nullopt);

// Image data of `count` cells, each the same character and attribute.
std::string imageCells(int count, char character, std::uint8_t attribute);

// Text written with box-drawing characters (UTF-8, as in the tests' sources) in the code page
// 437 bytes the screen holds.
std::string cp437(std::string_view utf8);

// Runs the screens from `first` until the program ends, giving its exit status, or until the
// scripted keys run out, giving nothing.
std::optional<int> runUntilScriptEnds(VirtualRun& run, Screen first);

// Fills every cell, row 25 included, with one character and attribute.
void fillScreen(ScreenBuffer& screen, char character, std::uint8_t attribute);

// Attribute byte of a foreground 0-15 on a background 0-7.
constexpr std::uint8_t attr(int foreground, int background) {
    return static_cast<std::uint8_t>((background << 4) | foreground);
}

// Describes the first cell where two screens differ, or "" when they are equal.
std::string firstDifference(const ScreenBuffer& actual, const ScreenBuffer& expected);

} // namespace vantaborne::testing
