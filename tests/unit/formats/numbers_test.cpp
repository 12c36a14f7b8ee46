// Numbers as text: the format of the screen and the high-score file, and reading one back.

#include "console/console.hpp"
#include "formats/game_error.hpp"
#include "formats/numbers.hpp"
#include "platform/virtual_platform.hpp"
#include "support/virtual_run.hpp"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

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

// The significant digits (no trailing zeros) and the decimal exponent of the first of them.
struct Digits {
    std::string digits;
    int exponent = 0;
    friend bool operator==(const Digits&, const Digits&) = default;
};

// What a text of formatNumber's says: " 12.5 " is 125 from 10^1, " 1.5E-07 " 15 from 10^-7.
Digits digitsShown(const std::string& text) {
    Digits shown;
    int pointAt = -1;
    int count = 0;
    std::size_t k = 1;
    for (; k < text.size() && text[k] != 'E' && text[k] != ' '; ++k) {
        if (text[k] == '.') {
            pointAt = count;
        } else {
            shown.digits += text[k];
            ++count;
        }
    }
    const int written = text[k] == 'E' ? std::stoi(text.substr(k + 1)) : 0;
    const std::size_t first = shown.digits.find_first_not_of('0');
    shown.exponent = (pointAt < 0 ? count : pointAt) - 1 - static_cast<int>(first) + written;
    shown.digits = shown.digits.substr(first);
    shown.digits.erase(shown.digits.find_last_not_of('0') + 1);
    return shown;
}

// The C library's exact expansion of the value, rounded to 7 digits with a first dropped digit
// of 5 or more rounding up.
Digits digitsOfTheCLibrary(float value) {
    char text[160];
    std::snprintf(text, sizeof text, "%.120e", std::fabs(static_cast<double>(value)));
    const std::string all(text);
    const std::size_t e = all.find('e');
    std::string digits = all.substr(0, 1) + all.substr(2, e - 2);
    int exponent = std::stoi(all.substr(e + 1));
    const bool up = digits[7] >= '5';
    digits.resize(7);
    for (int i = 6; up; --i) {
        if (i < 0) {
            digits = "1" + digits.substr(0, 6);
            ++exponent;
            break;
        }
        if (digits[static_cast<std::size_t>(i)] != '9') {
            ++digits[static_cast<std::size_t>(i)];
            break;
        }
        digits[static_cast<std::size_t>(i)] = '0';
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, exponent};
}

// The digits shown, for floats of every size (subnormals and the largest included), against
// those of the C library's exact printing.
TEST(NumberFormat, ShowsTheDigitsOfTheExactValueAsTheCLibraryPrintsIt) {
    std::mt19937 random(20270104);
    int differences = 0;
    for (int k = 0; k < 20000 && differences < 10; ++k) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value) || value == 0) {
            continue;
        }
        const std::string text = formatNumber(value);
        const Digits theirs = digitsOfTheCLibrary(value);
        EXPECT_EQ(digitsShown(text), theirs)
            << text << " for " << value << ", the C library: " << theirs.digits << " from 10^"
            << theirs.exponent;
        differences += digitsShown(text) == theirs ? 0 : 1;
    }
}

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

TEST(LeadingNumber, TakesTheDecimalNumberTheTextBeginsWith) {
    const LeadingNumberCase cases[] = {
        {"1500", 1500},
        {"-5", -5},
        {"+7", 7},
        {"12.5", 12.5f},
        {".5", 0.5f},
        {"5.", 5},
        {"0.1", 0.1f},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"--5", 0},
        {"1E+07", 1e7f},
        {"1.5E3", 1500},
        {"2e-1", 0.2f},
        {"2E", 2},
        {"2E+", 2},
        {"1E99", FLT_MAX},
        {"-1E99", -FLT_MAX},
        {"1E-99", 0},
        {"1E999999", FLT_MAX},
        {"1E-999999", 0},
        // out of a float's range either way: the place of the first digit, the exponent added,
        // tells which
        {"0.000001E45", FLT_MAX},
        {"100000E-51", 0},
        {"1000000000000000000000000000000000000000000000000E-5", FLT_MAX},
        {".00000000000000000000000000000000000000000000000000001E3", 0},
    };
    for (const LeadingNumberCase& c : cases) {
        EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_FALSE(std::signbit(leadingNumber("-0"))) << "negative zero would show as -0";
}

} // namespace
} // namespace vantaborne
