/*
 * Tests the path from a plain text list of high scores to the bytes of the game's table.
 * readHighScoreList parses the text and formatHighScores writes the result with CRLF line ends.
 * One test follows a good list of ten places through both; the parameterised suite spoils that
 * list in one respect at a time and looks for part of the ScoreListError message.
 */
#include "formats/high_score_table.hpp"
#include "high_score_list.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne::art {
namespace {

// The comment and the empty line come first, so the place at index i stands on line i + 3.
// Messages count these two lines, which the expected line numbers rely on.
std::string listOf(const std::vector<std::string>& places) {
    std::string out = "# a comment\n\n";
    for (const auto& place : places) {
        out += place + "\n";
    }
    return out;
}

// A valid list that uses the freedom of the format: several blanks or tabs around the points,
// equal points, a name with a blank inside, an accented letter and a score of zero.
const std::vector<std::string> kTen = {"1500 ANN", "1200  Tock",     "1200 Jory Pike", "900 é",
                                       "800 B",    "\t700\tC",       "600 D",          "500 E",
                                       "10 F",     "0 Mother Gannet"};

TEST(HighScoreList, BuildsNameAndPointsLinesWithCrLf) {
    const auto bytes = formatHighScores(readHighScoreList(listOf(kTen), "scores.txt"));
    // The two places with 1200 points keep the order of the list, and é comes out as its code page
    // 437 byte, 0x82.
    const std::string expected = "ANN\r\n 1500 \r\n"
                                 "Tock\r\n 1200 \r\n"
                                 "Jory Pike\r\n 1200 \r\n"
                                 "\x82\r\n 900 \r\n"
                                 "B\r\n 800 \r\n"
                                 "C\r\n 700 \r\n"
                                 "D\r\n 600 \r\n"
                                 "E\r\n 500 \r\n"
                                 "F\r\n 10 \r\n"
                                 "Mother Gannet\r\n 0 \r\n";
    EXPECT_EQ(bytes, expected);
}

// `messageHolds` is a part of the expected message, enough to tell which rule refused the list.
struct ListFault {
    const char* what;
    std::vector<std::string> places;
    std::string messageHolds;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case by its
// description instead of dumping its bytes.
void PrintTo(const ListFault& fault, std::ostream* os) {
    *os << fault.what;
}

class HighScoreListFaults : public ::testing::TestWithParam<ListFault> {};

TEST_P(HighScoreListFaults, AreReported) {
    const auto& fault = GetParam();
    try {
        readHighScoreList(listOf(fault.places), "scores.txt");
        FAIL() << fault.what << ": accepted";
    } catch (const ScoreListError& e) {
        EXPECT_NE(std::string(e.what()).find(fault.messageHolds), std::string::npos)
            << fault.what << ": " << e.what();
    }
}

std::vector<std::string> tenWith(std::size_t place, std::string text) {
    auto places = kTen;
    places[place] = std::move(text);
    return places;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, HighScoreListFaults,
    ::testing::Values(
        ListFault{"nine places", {kTen.begin(), kTen.end() - 1}, "exactly ten places, the list 9"},
        ListFault{"eleven places", tenWith(9, "0 X\n0 Y"), "scores.txt:13: the table has exactly"},
        ListFault{"rising points", tenWith(4, "1000 B"), "scores.txt:7: places go from best"},
        ListFault{"more than a game can score", tenWith(0, "10010 ANN"), "at most 10000"},
        ListFault{"no name", tenWith(2, "1200"), "the points, blanks, then the name"},
        ListFault{"points not a number", tenWith(2, "many Jory"), "the points, blanks"},
        ListFault{"name too long", tenWith(2, "1200 Professor Ambrose K"), "1 to 18 characters"},
        ListFault{"comma in name", tenWith(2, "1200 Pike, Jory"), "comma"},
        ListFault{"leading quote", tenWith(2, "1200 \"Jory\""), "double quote"},
        ListFault{"character outside the page", tenWith(2, "1200 Jory€"), "cannot be part"}),
    [](const auto& testCase) {
        std::string name;
        for (const char c : std::string(testCase.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

} // namespace
} // namespace vantaborne::art
