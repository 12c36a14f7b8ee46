// The high-score file: reading its fields back and writing the table so that it reads back.

#include "formats/game_error.hpp"
#include "formats/high_score_table.hpp"

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

// The span only refers to the string's bytes, so the string has to outlive it; here the test
// parameter does.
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

// A case names either places to compare or an error to expect. With an error set, the places are
// not looked at, which is why those cases leave them empty.
struct LoaderCase {
    const char* what;
    std::string bytes;
    std::vector<Expected> places; // the places worth checking
    std::optional<ErrorCode> error = std::nullopt;
};

class Loader : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(Loader, ReadsFieldsAsTheFileHoldsThem) {
    const LoaderCase& c = GetParam();
    if (c.error) {
        try {
            parseHighScores(bytesOf(c.bytes));
            // Reached only when the parse returns normally. An exception of another type is not
            // caught here and fails the test as well.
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

const std::string kTail = fileWith("", 2); // places 2 to 10 as usual

// The shifted cases follow from reading twenty fields in turn, whatever line they stand on. For
// SMITH, ANN without quotes, place 1 takes "SMITH" and "ANN" (no number, so 0), place 2 takes
// "1500" and "P2", and so on until place 10 takes "200" and "P10"; the last 100 is left over. An
// empty line still counts as a field, so an empty twentieth line gives 0, while blanks or nothing
// at the end of the file give inputPastEnd. A line feed alone ends no plain field, so such a file
// runs out of input.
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
                   ErrorCode::inputPastEnd},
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
                   ErrorCode::inputPastEnd},
        LoaderCase{"19 lines", fileWith("", 0, 19), {}, ErrorCode::inputPastEnd},
        LoaderCase{
            "19 lines and an empty twentieth", fileWith("", 0, 19) + "\r\n", {{10, "P10", 0}}},
        LoaderCase{"line feeds alone",
                   "A\n 10 \nB\n 9 \nC\n 8 \nD\n 7 \nE\n 6 \nF\n 5 \n"
                   "G\n 4 \nH\n 3 \nI\n 2 \nJ\n 1 \n",
                   {},
                   ErrorCode::inputPastEnd},
        LoaderCase{"empty file", "", {}, ErrorCode::inputPastEnd},
        LoaderCase{"blanks only", "      ", {}, ErrorCode::inputPastEnd}),
    [](const auto& testCase) {
        std::string name;
        for (const char c : std::string(testCase.param.what)) {
            // GoogleTest takes only letters, digits and underscores in these names, so "19 lines"
            // becomes "19_lines". Two descriptions must not become equal this way. The cast is
            // needed because isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

HighScoreTable parse(const std::string& text) {
    return parseHighScores(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The first place is spelled in hex to pin the exact bytes. The literal has to end before BOB: a
// hex escape takes every hex digit that follows, so a B right behind \x0A would become part of it.
TEST(HighScoreFormat, WritesEachPlaceAsTwoLinesEndedByCrLf) {
    HighScoreTable table;
    table.place(1) = {"ANN", 1500};
    table.place(2) = {"BOB", -5};
    table.place(3) = {"CY", 12.5f};
    // Places 4 to 10: empty names and 0 points.
    const std::string expected = std::string("\x41\x4E\x4E\x0D\x0A\x20\x31\x35\x30\x30\x20\x0D\x0A"
                                             "BOB\r\n-5 \r\n"
                                             "CY\r\n 12.5 \r\n") +
                                 [] {
                                     std::string empty;
                                     for (int k = 4; k <= 10; ++k) {
                                         // Seven bytes for each empty place: the line end of the
                                         // empty name, then blank, 0, blank and another line end.
                                         empty += "\x0D\x0A\x20\x30\x20\x0D\x0A";
                                     }
                                     return empty;
                                 }();
    EXPECT_EQ(formatHighScores(table), expected);
}

TEST(HighScoreFormat, FileSizeIsNameAndDigitsPlusSixPerPlace) {
    HighScoreTable smallest;
    HighScoreTable largest;
    for (auto& e : largest.places) {
        // 10000 has five digits, so a place takes 18 + 5 + 6 = 29 bytes and the table 290. An
        // empty place with its single 0 takes 0 + 1 + 6 = 7, which makes 70. The six are the sign
        // position, the blank behind the number and two line ends of two bytes.
        e = {std::string(18, 'X'), 10000};
    }
    EXPECT_EQ(formatHighScores(smallest).size(), 70u);
    EXPECT_EQ(formatHighScores(largest).size(), 290u);
}

// Quotes are needed where the loader would cut or trim a plain field: at a comma, at blanks on
// either edge, at a leading tab or at a line end. A trailing tab or a quote inside the name
// survives without them. A name that begins with a quote cannot go between quotes, since its own
// quote would close the field at once.
TEST(HighScoreFormat, QuotesOnlyNamesThatWouldNotReadBackWhole) {
    const struct {
        const char* name;
        const char* field;
    } cases[] = {
        {"ANN", "ANN"},
        {"", ""},
        {"ANN\t", "ANN\t"},
        {"A\"B", "A\"B"},
        {"\x82t\x82", "\x82t\x82"},
        {"SMITH, ANN", "\"SMITH, ANN\""},
        {",", "\",\""},
        {" ANN", "\" ANN\""},
        {"ANN ", "\"ANN \""},
        {"   ", "\"   \""},
        {"\tANN", "\"\tANN\""},
        {"AN\r\nN", "\"AN\r\nN\""},
        {"AN\nN", "\"AN\nN\""},
        // Cannot be quoted: a tab in front keeps the line a plain field.
        {"\"AB", "\t\"AB"},
        {"\"", "\t\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameField(c.name), c.field) << '"' << c.name << '"';
    }
}

// Every name the name entry can produce, and names read from hand-made files, read back
// unchanged after a save.
TEST(HighScoreFormat, NamesAndPointsReadBackUnchanged) {
    // The NUL entry passes its length of 6, because a string built from the bare literal would
    // stop at the zero byte.
    const std::vector<std::string> names = {
        "ANN",
        "SMITH, ANN",
        ",,,",
        " LEADING",
        "TRAILING ",
        "  BOTH  ",
        " ",
        "",
        "A,",
        ",A",
        "MID\"QUOTE",
        "\x82\xDB\xB3\x01",
        "TAB\tINSIDE",
        "\tTAB FIRST",
        "LINE\r\nEND",
        std::string("NUL\0IN", 6),
        "\"LEADING QUOTE",
        "\"",
    };
    for (const std::string& name : names) {
        HighScoreTable table;
        for (int k = 1; k <= 10; ++k) {
            table.place(k) = {"P" + std::to_string(k), static_cast<float>(1100 - 100 * k)};
        }
        // A place in the middle is used so that a name read as too many or too few fields also
        // shifts places 5 to 10, and the comparison of whole tables sees it.
        table.place(4).name = name;
        EXPECT_EQ(parse(formatHighScores(table)), table) << '"' << name << '"';
    }
}

TEST(HighScoreFormat, EveryByteTheNameEntryAcceptsReadsBack) {
    std::string accepted;
    for (int c = 0; c < 256; ++c) {
        // Twelve codes are left out, the quote included, which leaves 244 for the names below.
        const bool control = c == 7 || (c >= 8 && c <= 13) || (c >= 28 && c <= 31);
        if (!control && c != '"') {
            accepted += static_cast<char>(c);
        }
    }
    // One table takes 180 bytes, 18 for each name, so two tables cover the 244. In the second,
    // places 1 to 3 are full, place 4 gets the last 10 bytes and the others stay empty.
    for (std::size_t start = 0; start < accepted.size(); start += 18 * 10) {
        HighScoreTable table;
        for (int k = 1; k <= 10; ++k) {
            const std::size_t from = start + static_cast<std::size_t>(k - 1) * 18;
            // The test on from is needed because substr throws when it starts beyond the end, as
            // it would for the last places of the second table.
            table.place(k) = {from < accepted.size() ? accepted.substr(from, 18) : "", 1};
        }
        EXPECT_EQ(parse(formatHighScores(table)), table);
    }
}

TEST(HighScoreFormat, EveryScoreReadsBack) {
    for (int points = -100; points <= 10000; ++points) {
        HighScoreTable table;
        table.place(1).points = static_cast<float>(points);
        // ASSERT stops at the first score that fails instead of reporting up to ten thousand of
        // them.
        ASSERT_EQ(parse(formatHighScores(table)).place(1).points, points);
    }
    // Fractions and E notation are covered here. None of these values needs more than seven
    // significant digits, which is as many as formatNumber writes; 1234568.5 would come back as
    // 1234569.
    for (const float points : {0.5f, 12.25f, 1e7f, 1.234568e8f, -3e-9f}) {
        HighScoreTable table;
        table.place(1).points = points;
        EXPECT_EQ(parse(formatHighScores(table)).place(1).points, points);
    }
}

} // namespace
} // namespace vantaborne
