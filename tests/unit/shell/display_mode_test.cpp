/*
 * Pins how the display mode is taken from monitor.dat: the first item's leading number decides, an
 * item that begins with none counts as 0, and a file without an item is an error. Two of the tests
 * go through readDisplayMode with a new folder for each case, while the one on extreme exponents
 * hands bare items to displayModeValue.
 */
#include "formats/game_error.hpp"
#include "storage/player_settings.hpp"
#include "support/virtual_run.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vantaborne::testing {
namespace {

using namespace std::string_literals;

TEST(DisplayMode, IsTheNumberTheFirstItemBeginsWith) {
    struct Case {
        std::string content;
        float mode;
    };
    // Blanks and line ends before the item are skipped, a leading comma is not: ",1" gives 0. In
    // the last case the 1 stands at the 71st decimal place, so e71 brings it back to exactly 1.
    const std::vector<Case> cases = {
        {"1", 1},
        {"0", 0},
        {"1\r\n", 1},
        {"0\r\n1\r\n", 0},
        {"   \t\r\n 1  0", 1},
        {"2", 2},
        {"-1", -1},
        {"+1", 1},
        {"1.0", 1},
        {"1.5", 1.5f},
        {".5", 0.5f},
        {"1e0", 1},
        {"10E-1", 1},
        {"007", 7},
        {"1,0", 1},
        {"1x", 1},
        {"1e", 1},
        {"0colour", 0},
        // Not a number at all: 0.
        {"mono", 0},
        {"colour 1", 0},
        {".", 0},
        {"-", 0},
        {",1", 0},
        // A NUL byte is a character of the item like any other.
        {"\xFD\x00\xB8"s, 0},
        {"\0001"s, 0},  // NUL, then "1"
        {"1\0002"s, 1}, // "1", NUL, "2"
        // However long the number, all of it counts.
        {std::string(64, '0') + "1", 1},
        {"+" + std::string(200, '0') + "1.5", 1.5f},
        {"0." + std::string(70, '0') + "1e71", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.content + "\"");
        TempFolder folder;
        folder.write("monitor.dat", c.content);
        EXPECT_EQ(readDisplayMode(folder.path() / "monitor.dat"), c.mode);
    }
}

// The menu treats 1, 0 and other modes differently, so an extreme number must not pass for either;
// that includes the tiny 1e-999, which must not turn into 0.
TEST(DisplayMode, ANumberTooLargeToHoldIsNeitherOneNorZero) {
    for (const char* item : {"1e999", "-1e999", "1e-999"}) {
        SCOPED_TRACE(item);
        const float mode = displayModeValue(item);
        EXPECT_NE(mode, 1);
        EXPECT_NE(mode, 0);
    }
}

TEST(DisplayMode, AMissingFileOrOneWithNoItemFails) {
    struct Case {
        const char* what;
        std::optional<std::string> content;
        ErrorCode code;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, ErrorCode::fileNotFound},
        {"empty", "", ErrorCode::inputPastEnd},
        {"only blanks and line ends", "  \r\n\t\n", ErrorCode::inputPastEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // No content leaves the file unwritten, which is a different error from an empty file.
        if (c.content) {
            folder.write("monitor.dat", *c.content);
        }
        try {
            readDisplayMode(folder.path() / "monitor.dat");
            // Reached only when the call returns; without it a read that wrongly succeeded would
            // pass.
            ADD_FAILURE() << "no failure";
        } catch (const GameError& error) {
            EXPECT_EQ(error.code(), c.code);
        }
    }
}

} // namespace
} // namespace vantaborne::testing
