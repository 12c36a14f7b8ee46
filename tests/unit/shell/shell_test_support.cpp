/*
 * Turns test inputs into the bytes the shell works with, plays the screens and reports how two of
 * them differ. Image data made of character and attribute pairs goes into a file with a seven-byte
 * header, and UTF-8 text becomes one byte per character. The screen helpers count rows and columns
 * from 1. Nothing here is shared between calls except the constant glyph table.
 */
#include "unit/shell/shell_test_support.hpp"

#include "session/session.hpp"

#include <map>
#include <sstream>

namespace vantaborne::testing {

std::string screenImageFile(std::uint16_t segment, std::uint16_t offset, std::string_view data,
                            std::uint8_t marker, std::optional<std::uint16_t> length) {
    // A given length is written as it stands, without a check against the data, so a test can
    // build a header that disagrees with what follows.
    const auto size = length.value_or(static_cast<std::uint16_t>(data.size()));
    std::string bytes;
    bytes += static_cast<char>(marker);
    // Words go low byte first: segment 0xB800 becomes 00 B8.
    for (const std::uint16_t word : {segment, offset, size}) {
        bytes += static_cast<char>(word & 0xFF);
        bytes += static_cast<char>(word >> 8);
    }
    bytes += data;
    return bytes;
}

std::string imageCells(int count, char character, std::uint8_t attribute) {
    std::string data;
    for (int i = 0; i < count; ++i) {
        data += character;
        data += static_cast<char>(attribute);
    }
    return data;
}

std::string cp437(std::string_view utf8) {
    static const std::map<std::string_view, char> boxes = {
        {"┼", '\xC5'}, {"┌", '\xDA'}, {"─", '\xC4'}, {"┐", '\xBF'}, {"│", '\xB3'},
        {"├", '\xC3'}, {"┤", '\xB4'}, {"└", '\xC0'}, {"┘", '\xD9'},
    };
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            text += utf8[i++];
            continue;
        }
        // The box characters in the table take three bytes each in UTF-8. Other non-ASCII text
        // makes `at` throw std::out_of_range, so it can't slip through as a wrong byte.
        const std::string_view glyph = utf8.substr(i, 3);
        text += boxes.at(glyph);
        i += 3;
    }
    return text;
}

std::optional<int> runUntilScriptEnds(VirtualRun& run, Screen first) {
    const RunEnd end = run.play(first);
    if (end.endedBy == RunEnded::Reason::scriptEnded) {
        return std::nullopt;
    }
    return end.status;
}

void fillScreen(ScreenBuffer& screen, char character, std::uint8_t attribute) {
    for (Cell& cell : screen.cells()) {
        cell = Cell{static_cast<std::uint8_t>(character), attribute};
    }
}

std::string firstDifference(const ScreenBuffer& actual, const ScreenBuffer& expected) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& a = actual.at(row, column);
            const Cell& e = expected.at(row, column);
            if (a != e) {
                std::ostringstream out;
                // Widening to int prints the codes as numbers; a std::uint8_t would be streamed as
                // a raw character.
                out << "row " << row << ", column " << column << ": character " << int{a.character}
                    << " attribute " << int{a.attribute} << ", expected " << int{e.character}
                    << " attribute " << int{e.attribute};
                return out.str();
            }
        }
    }
    return "";
}

} // namespace vantaborne::testing
