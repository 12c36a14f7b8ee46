/*
 * Checks the writer of the high-score file, partly against bytes spelled out by hand and partly by
 * reading its output back through the parser. The early tests pin down the layout, the file sizes
 * and the choice of quoting. The later ones format a table, parse the result and compare, so they
 * fail as soon as writer and parser disagree, whichever of the two changed.
 */
#include "formats/high_score_format.hpp"
#include "formats/high_score_parser.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

// The parser takes raw bytes, so the string is viewed in place as unsigned characters; a temporary
// passed in lives long enough, since the table comes back by value.
HighScoreTable parse(const std::string& text) {
    return parseHighScores(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(HighScoreFormat, WritesEachPlaceAsTwoLinesEndedByCrLf) {
    HighScoreTable table;
    table.place(1) = {"ANN", 1500};
    // A negative number takes no blank in front, so this gives "-5 " where 1500 gives " 1500 ".
    table.place(2) = {"BOB", -5};
    table.place(3) = {"CY", 12.5f};
    // Places 4 to 10: empty names and 0 points.
    const std::string expected = std::string("\x41\x4E\x4E\x0D\x0A\x20\x31\x35\x30\x30\x20\x0D\x0A"
                                             "BOB\r\n-5 \r\n"
                                             "CY\r\n 12.5 \r\n") +
                                 [] {
                                     std::string empty;
                                     for (int k = 4; k <= 10; ++k) {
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
        e = {std::string(18, 'X'), 10000};
    }
    // The six fixed bytes are two line ends and the blanks around the number. An empty place with
    // 0 points takes 0 + 1 + 6 = 7 bytes, ten of them 70; a full one takes 18 + 5 + 6 = 29, ten of
    // them 290.
    EXPECT_EQ(formatHighScores(smallest).size(), 70u);
    EXPECT_EQ(formatHighScores(largest).size(), 290u);
}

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
    // Quotes are for names a plain field would lose: a comma or line end would split or change the
    // name, and leading blanks or tabs and trailing blanks are stripped. A trailing tab or an
    // inner quote survives without them.
    for (const auto& c : cases) {
        EXPECT_EQ(nameField(c.name), c.field) << '"' << c.name << '"';
    }
}

// Every name the name entry can produce, and names read from hand-made files, read back
// unchanged after a save.
TEST(HighScoreFormat, NamesAndPointsReadBackUnchanged) {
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
        // The name sits between ordinary neighbours, so one that split into two fields or
        // swallowed the next would shift places 5 to 10 and fail the comparison of the whole
        // table.
        table.place(4).name = name;
        EXPECT_EQ(parse(formatHighScores(table)), table) << '"' << name << '"';
    }
}

TEST(HighScoreFormat, EveryByteTheNameEntryAcceptsReadsBack) {
    std::string accepted;
    for (int c = 0; c < 256; ++c) {
        // Leaves out codes 7 to 13, 28 to 31 and the double quote, which makes 244 accepted bytes.
        const bool control = c == 7 || (c >= 8 && c <= 13) || (c >= 28 && c <= 31);
        if (!control && c != '"') {
            accepted += static_cast<char>(c);
        }
    }
    // Each table takes 180 bytes as ten names of 18. The second starts at 180 and holds the last
    // 64: three full names, one of 10 bytes and six empty ones.
    for (std::size_t start = 0; start < accepted.size(); start += 18 * 10) {
        HighScoreTable table;
        for (int k = 1; k <= 10; ++k) {
            const std::size_t from = start + static_cast<std::size_t>(k - 1) * 18;
            // The check is needed because substr throws when its start lies past the end of the
            // string.
            table.place(k) = {from < accepted.size() ? accepted.substr(from, 18) : "", 1};
        }
        EXPECT_EQ(parse(formatHighScores(table)), table);
    }
}

TEST(HighScoreFormat, EveryScoreReadsBack) {
    for (int points = -100; points <= 10000; ++points) {
        HighScoreTable table;
        table.place(1).points = static_cast<float>(points);
        ASSERT_EQ(parse(formatHighScores(table)).place(1).points, points);
    }
    // The comparison is exact, so the written text must carry enough digits to give the same float
    // again.
    for (const float points : {0.5f, 12.25f, 1e7f, 1.234568e8f, -3e-9f}) {
        HighScoreTable table;
        table.place(1).points = points;
        EXPECT_EQ(parse(formatHighScores(table)).place(1).points, points);
    }
}

} // namespace
} // namespace vantaborne
