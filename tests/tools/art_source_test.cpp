/*
 * Tests compileArt(), which turns a text source with a picture layer, a colour layer and a legend
 * into the bytes of a text screen, two per cell. The first tests check exact bytes, including
 * layers borrowed from another source through a reader function. The parameterised test feeds in
 * one faulty source per case and looks for parts of the SourceError message. Most cases are put
 * together by oneRow(), so the line numbers they expect depend on the length of the header used.
 */
#include "art_source.hpp"
#include "art_test_support.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace vantaborne::art {
namespace {

using testing::fenced;
using testing::rows;

// For sources that borrow nothing: if compileArt() asks for another source after all, the test
// fails with this error.
const SourceReader kNoOtherSources = [](const std::string& name) -> std::string {
    throw SourceError(name + ": no such source");
};

SourceReader readerOf(std::map<std::string, std::string> files) {
    return [files = std::move(files)](const std::string& name) -> std::string {
        const auto it = files.find(name);
        if (it == files.end()) {
            throw SourceError(name + ": no such source");
        }
        return it->second;
    };
}

constexpr std::string_view kHeader = "[image]\n"
                                     "segment = B800   # colour text memory\n"
                                     "offset = A0      # row 2\n"
                                     "[legend]\n"
                                     "a = 15 on 1\n"
                                     "b = 4 on 0 blink\n"
                                     "c = 0 on 7\n"
                                     ". = 14 on 0\n";

TEST(CompileArt, TinySourceGivesKnownBytes) {
    const std::string source = std::string(kHeader) + "[picture]\n" + fenced("AB╔█") +
                               "# a comment line between the layers\n[colours]\n" +
                               fenced("abca", ".");
    const auto image = compileArt(source, "tiny.art", kNoOtherSources);

    EXPECT_EQ(image.segment, 0xB800);
    EXPECT_EQ(image.offset, 0xA0);
    // Each cell is a character and an attribute: background times 16 plus foreground, plus 80 hex
    // for blink. So 15 on 1 gives 1F, 4 on 0 blink gives 84 and 0 on 7 gives 70. The 76 cells
    // after the four given are blanks in the fill colour '.', 14 on 0, which is 0E.
    std::vector<std::uint8_t> expected = {'A', 0x1F, 'B', 0x84, 0xC9, 0x70, 0xDB, 0x1F};
    for (int cell = 4; cell < 80; ++cell) {
        expected.push_back(' ');
        expected.push_back(0x0E);
    }
    EXPECT_EQ(image.data, expected);
}

TEST(CompileArt, BorrowedLayersTakeThisSourcesLegendAndSegment) {
    const std::string color =
        std::string(kHeader) + "[picture]\n" + fenced("Hi") + "[colours]\n" + fenced("ab", "c");
    const std::string mono = "[image]\nsegment = B000\nart = colour.art\n"
                             "[legend]\na = 15 on 0\nb = 7 on 0\nc = 0 on 7\n";
    const auto image = compileArt(mono, "mono.art", readerOf({{"colour.art", color}}));

    EXPECT_EQ(image.segment, 0xB000);
    // The offset A0 of the borrowed source is not taken over. Its legend isn't either: 'a' is 15
    // on 1 there but 15 on 0 here, so the colour byte is 0F and not 1F.
    EXPECT_EQ(image.offset, 0);
    ASSERT_EQ(image.data.size(), 160u);
    EXPECT_EQ(image.data[0], 'H');
    EXPECT_EQ(image.data[1], 0x0F);
    EXPECT_EQ(image.data[2], 'i');
    EXPECT_EQ(image.data[3], 0x07);
    EXPECT_EQ(image.data[159], 0x70);
}

TEST(CompileArt, FullScreenFillsAllTwentyFiveRows) {
    const std::string source = "[image]\nsegment = B800\n[legend]\nx = 7 on 0\n[picture]\n" +
                               rows(fenced("▒", "▓"), 25) + "[colours]\n" +
                               rows(fenced("", "x"), 25);
    const auto image = compileArt(source, "full.art", kNoOtherSources);
    // 25 rows of 80 cells at 2 bytes make 4000, so the last character is byte 3998 and its colour
    // byte 3999.
    ASSERT_EQ(image.data.size(), 4000u);
    EXPECT_EQ(image.data[0], 0xB1);
    EXPECT_EQ(image.data[3998], 0xB2);
}

// A faulty source is reported with its name, the line at fault and what is wrong.
struct FaultCase {
    const char* what;
    std::string source;
    std::vector<std::string> messageHolds;
};

std::string oneRow(const std::string& picture, const std::string& colors,
                   std::string_view header = kHeader) {
    return std::string(header) + "[picture]\n" + picture + "[colours]\n" + colors;
}

// These two rows are faultless under a legend that defines 'a', so a case that pairs them with its
// own header fails only for what that header has wrong.
const std::string kFine = fenced("");
const std::string kFineColors = fenced("", "a");

void PrintTo(const FaultCase& fault, std::ostream* os) {
    *os << fault.what;
}

class CompileArtFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CompileArtFaults, AreReportedNotCrashedOn) {
    const auto& fault = GetParam();
    // Only SourceError is caught; an exception of another type leaves the test body, and
    // GoogleTest counts it as a failure.
    try {
        compileArt(fault.source, "bad.art", readerOf({}));
        FAIL() << fault.what << ": no error reported";
    } catch (const SourceError& e) {
        const std::string message = e.what();
        for (const auto& part : fault.messageHolds) {
            EXPECT_NE(message.find(part), std::string::npos)
                << fault.what << ": \"" << message << "\" lacks \"" << part << "\"";
        }
    }
}

// Offset F02 is 3842, and a row of 160 bytes from there ends at 4002, 2 past the 4000 of the
// screen; F00 would just fit. The source name with a NUL in it needs the explicit length 59, or
// the string would end at the NUL and lose the legend.
INSTANTIATE_TEST_SUITE_P(
    Sources, CompileArtFaults,
    ::testing::Values(
        FaultCase{"picture row too narrow",
                  oneRow(fenced("", " ", 79), kFineColors),
                  {"bad.art:10:", "79 characters wide"}},
        FaultCase{"colour row too wide",
                  oneRow(kFine, fenced("", "a", 81)),
                  {"bad.art:12:", "81 characters wide"}},
        FaultCase{"row without fences",
                  oneRow(std::string(80, 'x') + "\n", kFineColors),
                  {"bad.art:10:", "|...|"}},
        FaultCase{"too many rows",
                  oneRow(rows(kFine, 26), rows(kFineColors, 26)),
                  {"26 rows", "1 to 25"}},
        FaultCase{"layers of different height",
                  oneRow(rows(kFine, 2), kFineColors),
                  {"colour layer has 1 rows and the picture 2"}},
        FaultCase{"unknown colour key",
                  oneRow(kFine, fenced("aaz", "a")),
                  {"bad.art:12:", "column 3", "colour key 'z' is not in the legend"}},
        FaultCase{"character with no code page 437 code",
                  oneRow(fenced("A€"), kFineColors),
                  {"bad.art:10:", "column 2", "U+20ac", "no code page 437 code"}},
        FaultCase{"invalid UTF-8",
                  oneRow(fenced("\xC3("), kFineColors),
                  {"bad.art:10:", "not valid UTF-8"}},
        FaultCase{"segment of no text screen",
                  oneRow(kFine, kFineColors, "[image]\nsegment = A000\n[legend]\na = 7 on 0\n"),
                  {"bad.art:2:", "B800", "B000"}},
        FaultCase{"no segment", oneRow(kFine, kFineColors, "[legend]\na = 7 on 0\n"), {"segment"}},
        FaultCase{
            "no legend", oneRow(kFine, kFineColors, "[image]\nsegment = B800\n"), {"[legend]"}},
        FaultCase{"foreground out of range",
                  oneRow(kFine, kFineColors, "[image]\nsegment = B800\n[legend]\na = 16 on 0\n"),
                  {"bad.art:4:", "foreground must be 0 to 15"}},
        FaultCase{"background out of range",
                  oneRow(kFine, kFineColors, "[image]\nsegment = B800\n[legend]\na = 1 on 8\n"),
                  {"bad.art:4:", "background 0 to 7"}},
        FaultCase{"colour not in words",
                  oneRow(kFine, kFineColors, "[image]\nsegment = B800\n[legend]\na = red\n"),
                  {"bad.art:4:", "FOREGROUND on BACKGROUND"}},
        FaultCase{"key given twice",
                  oneRow(kFine, kFineColors,
                         "[image]\nsegment = B800\n[legend]\na = 1 on 0\na = 2 on 0\n"),
                  {"bad.art:5:", "twice"}},
        FaultCase{"image past the end of the screen",
                  oneRow(kFine, kFineColors,
                         "[image]\nsegment = B800\noffset = F02\n[legend]\na = 7 on 0\n"),
                  {"past the end of the screen"}},
        FaultCase{"odd offset",
                  oneRow(kFine, kFineColors,
                         "[image]\nsegment = B800\noffset = 3\n[legend]\na = 7 on 0\n"),
                  {"bad.art:3:", "even"}},
        FaultCase{"unknown section", "[pictures]\n", {"bad.art:1:", "unknown section"}},
        FaultCase{"borrowed source missing",
                  "[image]\nsegment = B000\nart = gone.art\n[legend]\na = 7 on 0\n",
                  {"gone.art", "no such source"}},
        FaultCase{
            "borrowed source with a control character in its name",
            std::string("[image]\nsegment = B000\nart = go\0ne.art\n[legend]\na = 7 on 0\n", 59),
            {"bad.art:3:", "control character"}}),
    [](const auto& testCase) {
        // GoogleTest takes only letters, digits and underscores in these names and needs them
        // unique, so two descriptions must not differ only in spaces or punctuation. "no segment"
        // becomes no_segment.
        std::string name;
        for (const char c : std::string(testCase.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

} // namespace
} // namespace vantaborne::art
