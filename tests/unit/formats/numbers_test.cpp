// Numbers as text: the format of the screen and the high-score file, and reading one back.

#include "console/console.hpp"
#include "formats/game_error.hpp"
#include "formats/numbers.hpp"
#include "platform/virtual_platform.hpp"
#include "support/virtual_run.hpp"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vantaborne {
namespace {

struct NumberCase {
    float value;
    const char* text;
};

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

// The sign position holds a blank for zero and positive numbers, and a fraction below 1 has no 0
// in front of its point: 0.5 gives " .5 ".
TEST_P(NumberFormat, WritesSignDigitsAndOneBlank) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().text) << GetParam().value;
}

// The cases sit on both sides of the change to E notation. 9999999 still fits seven digits and
// 10000000 does not; .0000001 fits seven decimals, while 1.5e-7 would need eight. 19999998 rounds
// to 2.000000E+07 and then loses its trailing zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberFormat,
    ::testing::Values(NumberCase{0.0f, " 0 "}, NumberCase{-0.0f, " 0 "},
                      NumberCase{100.0f, " 100 "}, NumberCase{-5.0f, "-5 "},
                      NumberCase{12.5f, " 12.5 "}, NumberCase{0.5f, " .5 "},
                      NumberCase{10000.0f, " 10000 "}, NumberCase{9999999.0f, " 9999999 "},
                      NumberCase{10000000.0f, " 1E+07 "},
                      // eight digits round to seven significant ones, shown in E notation
                      NumberCase{12345678.0f, " 1.234568E+07 "},
                      // a dropped digit of 5 rounds up, even where the digit kept is even
                      NumberCase{1234568.5f, " 1234569 "}, NumberCase{0.1f, " .1 "},
                      NumberCase{1.0e-7f, " .0000001 "}, NumberCase{1.5e-7f, " 1.5E-07 "},
                      NumberCase{-0.25f, "-.25 "}, NumberCase{3.0e38f, " 3E+38 "},
                      NumberCase{1.0e-30f, " 1E-30 "}, NumberCase{19999998.0f, " 2E+07 "}));

TEST(PrintNumber, EndsTheLine) {
    VirtualPlatform platform;
    Console console(platform);
    console.moveCursor(2, 10);
    console.printNumber(-5);
    EXPECT_EQ(testing::textAt(console.screen(), 2, 10, 3), "-5 ");
    EXPECT_EQ(console.cursor(), (CursorPosition{3, 1}));
}

TEST(PrintNumber, ANumberThatIsNotFiniteFailsWithCodeFiveAndWritesNothing) {
    for (const float value :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        VirtualPlatform platform;
        Console console(platform);
        console.moveCursor(2, 10);
        // A full copy, so that a single character or colour written before the failure is noticed.
        const ScreenBuffer before = console.screen();
        try {
            console.printNumber(value);
            // ADD_FAILURE does not leave the test, so the checks below and the remaining values
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const GameError& e) {
            EXPECT_EQ(e.code(), ErrorCode::illegalValue);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "a failure the error screen does not take: " << e.what();
        }
        EXPECT_EQ(console.screen(), before);
        EXPECT_EQ(console.cursor(), (CursorPosition{2, 10}));
        EXPECT_TRUE(platform.bells().empty());
        EXPECT_TRUE(platform.tones().empty());
    }
}

struct LeadingNumberCase {
    const char* text;
    float value;
};

// The longest beginning that forms a number counts. "2E+" gives 2, since an exponent without
// digits is left out, and "--5" gives 0, since no digit follows the first sign. Numbers too large
// stop at FLT_MAX with their sign instead of becoming infinite, and numbers too small become 0.
TEST(LeadingNumber, TakesTheDecimalNumberTheTextBeginsWith) {
    const LeadingNumberCase cases[] = {
        {"1500", 1500},    {"-5", -5},
        {"+7", 7},         {"12.5", 12.5f},
        {".5", 0.5f},      {"5.", 5},
        {"0.1", 0.1f},     {"12abc", 12},
        {"abc", 0},        {"", 0},
        {"-", 0},          {".", 0},
        {"--5", 0},        {"1E+07", 1e7f},
        {"1.5E3", 1500},   {"2e-1", 0.2f},
        {"2E", 2},         {"2E+", 2},
        {"1E99", FLT_MAX}, {"-1E99", -FLT_MAX},
        {"1E-99", 0},      {"1E999999", FLT_MAX},
        {"1E-999999", 0},
    };
    for (const LeadingNumberCase& c : cases) {
        EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
    }
    // Needs its own check, because -0 and 0 compare equal and EXPECT_EQ would accept either.
    EXPECT_FALSE(std::signbit(leadingNumber("-0"))) << "negative zero would show as -0";
}

} // namespace
} // namespace vantaborne
