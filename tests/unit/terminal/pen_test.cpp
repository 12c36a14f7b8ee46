/*
 * Compares, byte for byte, the escape sequences that take a terminal from one pen to another in 16
 * colours and in true colour. The helper gives appendPenChange an empty string, so the result
 * holds that one change and nothing before it. The last test covers the choice between the two
 * depths from a text setting.
 */
#include "terminal/pen.hpp"

#include <gtest/gtest.h>

namespace vantaborne {
namespace {

std::string change(std::optional<Pen> from, Pen to, ColorDepth depth) {
    std::string out;
    appendPenChange(out, from, to, depth);
    return out;
}

TEST(Pen, SendsOnlyWhatChanges) {
    struct Case {
        std::optional<Pen> from;
        Pen to;
        std::string_view expected;
    };
    const Pen whiteOnBlack{7, 0, false};
    // A pen lists foreground, background and blink. PC colours keep blue in bit 0 and red in bit
    // 2, ANSI the reverse, so 6 (110) becomes 3 (011) and is sent as 33. Foregrounds from 8 up use
    // the 90s: 14 is 8 + 6, hence 93.
    const Case cases[] = {
        {std::nullopt, {7, 0, false}, "\x1b[0;37;40m"},  // unknown: reset, then everything
        {std::nullopt, {4, 1, true}, "\x1b[0;5;31;44m"}, // PC red is ANSI 1, PC blue ANSI 4
        {whiteOnBlack, {7, 0, false}, ""},               // no change, no bytes
        {whiteOnBlack, {1, 0, false}, "\x1b[34m"},       // blue
        {whiteOnBlack, {6, 0, false}, "\x1b[33m"},       // brown is ANSI yellow
        {whiteOnBlack, {3, 0, false}, "\x1b[36m"},       // cyan
        {whiteOnBlack, {12, 0, false}, "\x1b[91m"},      // light red: bright foreground
        {whiteOnBlack, {15, 1, false}, "\x1b[97;44m"},   // bright white on blue
        {whiteOnBlack, {7, 6, false}, "\x1b[43m"},       // brown background
        {whiteOnBlack, {7, 0, true}, "\x1b[5m"},         // blink on
        {Pen{4, 0, true}, {4, 0, false}, "\x1b[25m"},    // blink off
        {Pen{4, 0, true}, {14, 2, false}, "\x1b[25;93;42m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(change(c.from, c.to, ColorDepth::ansi16), c.expected);
    }
}

TEST(Pen, TrueColourGivesThePcPaletteExactly) {
    const Pen black{0, 0, false};
    EXPECT_EQ(change(black, {6, 0, false}, ColorDepth::trueColor), "\x1b[38;2;170;85;0m");
    EXPECT_EQ(change(black, {0, 1, false}, ColorDepth::trueColor), "\x1b[48;2;0;0;170m");
    EXPECT_EQ(change(black, {8, 0, false}, ColorDepth::trueColor), "\x1b[38;2;85;85;85m");
    EXPECT_EQ(change(std::nullopt, {15, 4, true}, ColorDepth::trueColor),
              "\x1b[0;5;38;2;255;255;255;48;2;170;0;0m");
}

TEST(Pen, ColourTermChoosesTheDepth) {
    EXPECT_EQ(colorDepthFromColorTerm("truecolor"), ColorDepth::trueColor);
    EXPECT_EQ(colorDepthFromColorTerm("24bit"), ColorDepth::trueColor);
    // An empty or unlisted value gives the 16 colours, even one that promises 256.
    EXPECT_EQ(colorDepthFromColorTerm(""), ColorDepth::ansi16);
    EXPECT_EQ(colorDepthFromColorTerm("256color"), ColorDepth::ansi16);
}

} // namespace
} // namespace vantaborne
