/*
 * Tests renderAnsi, which turns a saved piece of text-mode screen memory into 25 lines of terminal
 * text with colour sequences. An image is a segment, an offset and pairs of character and
 * attribute bytes; the tests vary where it lies and which colours it uses, then compare the lines
 * that linesOf cuts from the output.
 */
#include "image_view.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne::art {
namespace {

// Gives one line more than there are line feeds, so a count of 25 also means that the output does
// not end in a line feed.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out(1);
    for (const char c : text) {
        if (c == '\n') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// An untouched row: one colour sequence serves the whole run of 80 equal cells, and a reset closes
// the line.
const std::string kGreyBlanks80 = "\x1b[0;37;40m" + std::string(80, ' ') + "\x1b[0m";

TEST(RenderAnsi, PartialImageShowsItsCellsAndLeavesTheRestBlank) {
    // Two cells on row 2 from column 79: bright white on blue, then blinking yellow on red.
    const ScreenImageFile image{kColorTextSegment, 2 * (80 + 78), {'V', 0x1F, 0xDB, 0xCE}};
    const auto lines = linesOf(renderAnsi(image));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], kGreyBlanks80);
    // The offset 2 * (80 + 78) skips 158 cells of two bytes, one full row and 78 cells of the
    // next. In attribute 0x1F the low digit F gives 97 and the high digit 1 gives 44; in 0xCE, E
    // gives 93, while C is 4 plus the blink bit, giving 41 and 5.
    EXPECT_EQ(lines[1], "\x1b[0;37;40m" + std::string(78, ' ') + "\x1b[0;97;44mV" +
                            "\x1b[0;93;41;5m█\x1b[0m");
    EXPECT_EQ(lines[24], kGreyBlanks80);
}

TEST(RenderAnsi, DataPastTheLastCellIsLeftOut) {
    // Starting two bytes before the end leaves room for one cell, so 'a' lands in the last column
    // and 'b' is dropped.
    const ScreenImageFile image{kColorTextSegment, kScreenBytes - 2, {'a', 0x02, 'b', 0x03}};
    const auto lines = linesOf(renderAnsi(image));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[24], "\x1b[0;37;40m" + std::string(79, ' ') + "\x1b[0;32;40ma\x1b[0m");
}

TEST(RenderAnsi, DarkGreyAndBrownUseTheirTerminalColours) {
    const ScreenImageFile image{kMonochromeTextSegment, 0, {'x', 0x08, 'y', 0x76}};
    const auto lines = linesOf(renderAnsi(image));
    // Each sequence with its letter is 11 characters, so 22 cover both cells and leave out the
    // blanks that follow.
    EXPECT_EQ(lines[0].substr(0, 22), "\x1b[0;90;40mx\x1b[0;33;47my");
}

TEST(RenderAnsi, PlacesTheImageByItsSegmentAsTheGameDoes) {
    struct Case {
        const char* what;
        std::uint16_t segment;
        std::uint16_t offset;
        std::string firstLineStart;
    };
    const std::vector<Case> cases = {
        {"colour screen", kColorTextSegment, 2, "\x1b[0;37;40m \x1b[0;31;40mq"},
        {"monochrome screen", kMonochromeTextSegment, 2, "\x1b[0;37;40m \x1b[0;31;40mq"},
        // B7FF:0010 is the address B800:0000 written another way.
        {"the colour screen's address another way", kColorTextSegment - 1, 16, "\x1b[0;31;40mq"},
        {"memory of neither screen", 0xA000, 2, "\x1b[0;37;40m  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Offset 2 is the second cell, hence the grey blank before the q. In the third case
        // segment and offset add up to the start of the screen, so the q comes first; at 0xA000 no
        // q appears.
        const ScreenImageFile image{c.segment, c.offset, {'q', 0x04}};
        const auto lines = linesOf(renderAnsi(image));
        ASSERT_EQ(lines.size(), 25u);
        EXPECT_EQ(lines[0].substr(0, c.firstLineStart.size()), c.firstLineStart);
    }
}

} // namespace
} // namespace vantaborne::art
