/*
 * Checks how the high-score parser cuts the bytes of a file into names and numbers, and how it
 * fails when they run out. One parameterised test goes through a list of cases and either compares
 * chosen places or expects a GameError with a given code; a separate test covers turning a field's
 * text into a number. Many inputs are a regular twenty-line file with its first lines swapped for
 * the ones under test.
 */
#include "formats/game_error.hpp"
#include "formats/high_score_parser.hpp"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

// The span points into the string and owns nothing, so the string must outlive its use.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Ten lines pairs "P1" / " 1000 " down to "P10" / " 100 ", each line ended by CR LF, with
// `first` in place of the first lines.
std::string fileWith(const std::string& first = "", int linesReplaced = 0, int lines = 20) {
    std::string text = first;
    for (int line = linesReplaced + 1; line <= lines; ++line) {
        const int place = (line + 1) / 2;
        text += line % 2 == 1 ? "P" + std::to_string(place)
                              : " " + std::to_string(1100 - 100 * place) + " ";
        text += "\r\n";
    }
    return text;
}

struct Expected {
    int place;
    std::string name;
    float points;
};

struct LoaderCase {
    // Also becomes the test's name once the other characters are replaced, so two cases must not
    // differ in punctuation alone.
    const char* what;
    std::string bytes;
    // Not looked at when an error is expected.
    std::vector<Expected> places; // the places worth checking
    std::optional<ErrorCode> error = std::nullopt;
};

class Loader : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(Loader, ReadsFieldsAsTheFileHoldsThem) {
    const LoaderCase& c = GetParam();
    if (c.error) {
        try {
            // The result is dropped because the call has to throw; coming back at all is the
            // failure.
            parseHighScores(bytesOf(c.bytes));
            FAIL() << "no failure";
        } catch (const GameError& e) {
            EXPECT_EQ(e.code(), *c.error);
        }
        return;
    }
    const HighScoreTable table = parseHighScores(bytesOf(c.bytes));
    for (const Expected& e : c.places) {
        EXPECT_EQ(table.place(e.place).name, e.name) << "place " << e.place;
        EXPECT_EQ(table.place(e.place).points, e.points) << "place " << e.place;
    }
}

// Holds eighteen lines, so a case that puts exactly two fields in front of it keeps places 2 to 10
// where they belong.
const std::string kTail = fileWith("", 2); // places 2 to 10 as usual

// The parser counts fields, not lines, which explains the shifted results. In "SMITH, ANN" the
// comma ends the name, "ANN" is read as the number 0, "1500" becomes the name of place 2 and "P2"
// its number, and so on until place 10 is "200" with 0, the last field being left over. Line feeds
// do not end a plain field, so a file with line feeds alone is one long name with no number behind
// it. An empty twentieth line counts as a field and gives 0, whereas blanks without a line end
// count as the end of the file.
INSTANTIATE_TEST_SUITE_P(
    HighScoreFile, Loader,
    ::testing::Values(
        LoaderCase{"plain", fileWith(), {{1, "P1", 1000}, {5, "P5", 600}, {10, "P10", 100}}},
        LoaderCase{"quoted name keeps its comma",
                   "\"SMITH, ANN\"\r\n 1500 \r\n" + kTail,
                   {{1, "SMITH, ANN", 1500}, {2, "P2", 900}, {10, "P10", 100}}},
        LoaderCase{"quoted name keeps edge blanks",
                   "  \"  ANN  \"   \r\n 1500 \r\n" + kTail,
                   {{1, "  ANN  ", 1500}, {2, "P2", 900}}},
        LoaderCase{"quoted name holds a line end",
                   "\"AN\r\nN\"\r\n 1500 \r\n" + kTail,
                   {{1, "AN\r\nN", 1500}, {2, "P2", 900}, {10, "P10", 100}}},
        LoaderCase{"bytes behind a closing quote start the number field",
                   "\"AB\"CD\r\n 1500 \r\n" + kTail,
                   {{1, "AB", 0}, {2, "1500", 0}}},
        LoaderCase{"unterminated quote takes the rest of the file",
                   "\"ANN\r\n 1500 \r\n" + kTail,
                   {},
                   ErrorCode::kInputPastEnd},
        LoaderCase{"plain name loses edge blanks and leading tabs",
                   " \t ANN  \r\n 1500 \r\n" + kTail,
                   {{1, "ANN", 1500}}},
        LoaderCase{"trailing tab stays", "ANN\t\r\n 1500 \r\n" + kTail, {{1, "ANN\t", 1500}}},
        LoaderCase{"name of blanks only comes back empty",
                   "     \r\n 1500 \r\n" + kTail,
                   {{1, "", 1500}, {2, "P2", 900}}},
        LoaderCase{"empty name", "\r\n 0 \r\n" + kTail, {{1, "", 0}, {2, "P2", 900}}},
        LoaderCase{"a comma in a plain name shifts every later field",
                   "SMITH, ANN\r\n 1500 \r\n" + kTail,
                   {{1, "SMITH", 0}, {2, "1500", 0}, {3, "900", 0}, {10, "200", 0}}},
        LoaderCase{"comma-separated pairs on ten lines",
                   "A, 10\r\nB,9\r\nC ,8\r\nD,7\r\nE,6\r\nF,5\r\nG,4\r\nH,3\r\nI,2\r\nJ, 1\r\n",
                   {{1, "A", 10}, {3, "C", 8}, {10, "J", 1}}},
        LoaderCase{"line feeds inside a plain name are dropped, with a CR right behind one",
                   "AN\n\rN\nO\r\n 1500 \r\n" + kTail,
                   {{1, "ANNO", 1500}, {2, "P2", 900}}},
        LoaderCase{"a lone CR ends a field", "ANN\r 1500 \r" + kTail, {{1, "ANN", 1500}}},
        LoaderCase{"number fields that are no number give 0",
                   "A\r\nabc\r\nB\r\n12abc\r\nC\r\n\r\n" + fileWith("", 6),
                   {{1, "A", 0}, {2, "B", 12}, {3, "C", 0}, {4, "P4", 700}}},
        LoaderCase{"a blank inside a number leaves the rest for the next field",
                   "A\r\n 1 500 \r\n" + kTail,
                   {{1, "A", 1}, {2, "500", 0}}},
        LoaderCase{"code page 437 bytes are kept",
                   "\x82t\x82 \xDB\r\n 5 \r\n" + kTail,
                   {{1, "\x82t\x82 \xDB", 5}}},
        LoaderCase{"more than 20 lines: the rest is ignored",
                   fileWith() + "EXTRA\r\n 99999 \r\n",
                   {{10, "P10", 100}}},
        LoaderCase{"last line without its CR LF",
                   fileWith().substr(0, fileWith().size() - 2),
                   {{10, "P10", 100}}},
        LoaderCase{"only blanks where the last number should be",
                   fileWith("", 0, 19) + "   ",
                   {},
                   ErrorCode::kInputPastEnd},
        LoaderCase{"19 lines", fileWith("", 0, 19), {}, ErrorCode::kInputPastEnd},
        LoaderCase{
            "19 lines and an empty twentieth", fileWith("", 0, 19) + "\r\n", {{10, "P10", 0}}},
        LoaderCase{"line feeds alone",
                   "A\n 10 \nB\n 9 \nC\n 8 \nD\n 7 \nE\n 6 \nF\n 5 \n"
                   "G\n 4 \nH\n 3 \nI\n 2 \nJ\n 1 \n",
                   {},
                   ErrorCode::kInputPastEnd},
        LoaderCase{"empty file", "", {}, ErrorCode::kInputPastEnd},
        LoaderCase{"blanks only", "      ", {}, ErrorCode::kInputPastEnd}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.what)) {
            // GoogleTest accepts only letters, digits and underscores in these names. The cast
            // matters because isalnum is undefined for negative values, which a plain char can
            // hold.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

struct NumberCase {
    const char* text;
    float value;
};

TEST(HighScoreNumber, TakesTheDecimalNumberTheTextBeginsWith) {
    // The longest leading part that forms a number counts and the rest is ignored: "12abc" gives
    // 12, and "2E+" gives 2 because its exponent has no digits. Text without such a start, like
    // "--5", gives 0. Values too large for a float stop at FLT_MAX with their sign, values too
    // small become 0, and an exponent of six digits must do the same.
    const NumberCase cases[] = {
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
    for (const NumberCase& c : cases) {
        EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
    }
    // Checked through the sign bit because -0 and 0 compare equal, so the comparison above could
    // not tell them apart.
    EXPECT_FALSE(std::signbit(leadingNumber("-0"))) << "negative zero would show as -0";
}

} // namespace
} // namespace vantaborne
