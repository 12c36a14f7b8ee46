// The extended-time setting in "moretime.dat": the factors it names, what a folder without it or
// with a spoiled one plays, and how a change is kept. And the tables of longer time limits
// beside "highscor.sys".

#include "formats/game_error.hpp"
#include "formats/high_score_table.hpp"
#include "platform/virtual_platform.hpp"
#include "storage/high_score_file.hpp"
#include "storage/player_settings.hpp"
#include "support/virtual_run.hpp"
#include "unit/highscores/faulty_file_system.hpp"

#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantaborne::testing {
namespace {

using namespace std::string_literals;

// Names are matched whole: an offered number, optionally after one x in either case. Nothing is
// trimmed or read as a number first, so "01", "+2" and " 4" name nothing although they could be
// parsed as 1, 2 and 4.
TEST(TimeSetting, NamesTheOfferedFactorsAlone) {
    struct Case {
        std::string text;
        std::optional<int> factor;
    };
    // In the last case the octal escape takes three digits, leaving a null character followed by
    // '2'. The s suffix keeps both; a plain literal would end at the null and repeat the empty
    // case.
    const std::vector<Case> cases = {
        {"1", 1},
        {"2", 2},
        {"4", 4},
        {"10", 10},
        {"x2", 2},
        {"X4", 4},
        {"x10", 10},
        {"x1", 1},
        {"3", std::nullopt},
        {"0", std::nullopt},
        {"20", std::nullopt},
        {"01", std::nullopt},
        {"4x", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
        {" 4", std::nullopt},
        {"4 ", std::nullopt},
        {"+2", std::nullopt},
        {"2.0", std::nullopt},
        {"xx2", std::nullopt},
        {"\0002"s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(timeFactorNamed(c.text), c.factor);
    }
}

TEST(TimeSetting, IsTheFactorTheFirstItemNamesAndOtherwiseTheStandardTime) {
    struct Case {
        std::optional<std::string> content; // none: no file at all
        int factor;
    };
    // Blanks, tabs and line ends before the first item are skipped, and a blank or comma ends it:
    // "4,10" gives 4. In ",4" the first item is empty, and the 4 after it is not tried. "40" is
    // one item, not a 4 with something behind it.
    const std::vector<Case> cases = {
        {std::nullopt, 1},
        {"2\r\n", 2},
        {"4", 4},
        {"10\r\n", 10},
        {"x4\r\n", 4},
        {"  \r\n\t 2  4", 2},
        {"4,10", 4},
        {"1\r\n", 1},
        // Nothing that names a factor: the standard time, never a failure.
        {"", 1},
        {"\r\n  \r\n", 1},
        {"3\r\n", 1},
        {"40", 1},
        {",4", 1},
        {"more", 1},
        {"\0004"s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? "\"" + *c.content + "\"" : "no file");
        TempFolder folder;
        if (c.content) {
            folder.write("moretime.dat", *c.content);
        }
        // With no content the folder stays empty, so the path names a file that doesn't exist and
        // the read still has to return 1.
        EXPECT_EQ(readTimeSetting(folder.path() / "moretime.dat"), c.factor);
    }
}

TEST(TimeSetting, IsKeptAsItsDigitsAndReadBackWhateverTheFileHeldBefore) {
    for (const int factor : kTimeFactors) {
        SCOPED_TRACE(factor);
        TempFolder folder;
        // The old text is longer than what replaces it, so a save that overwrote without
        // shortening the file would leave a tail for the exact comparison below to find.
        folder.write("moretime.dat", "spoilt, and longer than any setting\r\n");
        SystemFileSystem files;
        saveTimeSetting(folder.path() / "moretime.dat", factor, files);
        EXPECT_EQ(contentsOf(folder.path() / "moretime.dat"), std::to_string(factor) + "\r\n");
        EXPECT_EQ(readTimeSetting(folder.path() / "moretime.dat"), factor);
        // The setting's own file must be the sole one left, so a save may not leave a temporary or
        // backup copy behind.
        EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"moretime.dat"});
    }
}

// Both halves use the same folder, so the 4 written at the start has to survive the refused factor
// and then the failed write.
TEST(TimeSetting, AFactorNotOfferedOrAFailedWriteKeepsNothingNewAndSaysSo) {
    TempFolder folder;
    folder.write("moretime.dat", "4\r\n");
    SystemFileSystem files;
    try {
        saveTimeSetting(folder.path() / "moretime.dat", 3, files);
        // Reached when no exception came; without it a save that silently accepted the factor
        // would skip the catch block and its check.
        ADD_FAILURE() << "a factor of 3 was kept";
    } catch (const GameError& error) {
        EXPECT_EQ(error.code(), ErrorCode::illegalValue);
    }
    EXPECT_EQ(contentsOf(folder.path() / "moretime.dat"), "4\r\n");

    using highscore_testing::FaultyFileSystem;
    FaultyFileSystem failing;
    // The fault strikes at the writeNew step, and its EIO has to come out as the game's
    // deviceIoError.
    failing.inject(highscore_testing::Step::writeNew, FaultyFileSystem::Fault::fail, EIO);
    try {
        saveTimeSetting(folder.path() / "moretime.dat", 2, failing);
        ADD_FAILURE() << "a failed write was taken for a kept setting";
    } catch (const GameError& error) {
        EXPECT_EQ(error.code(), ErrorCode::deviceIoError);
    }
    // Reading takes no file system argument, so the injected fault plays no part in this check of
    // the kept file.
    EXPECT_EQ(readTimeSetting(folder.path() / "moretime.dat"), 4);
}

// Fills the places in falling order: tableOf("FOUR", 500) starts with FOUR1 at 499 points, then
// FOUR2 at 498. Different names and points make a table loaded from the wrong file compare
// unequal.
HighScoreTable tableOf(std::string_view name, float points) {
    HighScoreTable table;
    for (int k = 1; k <= kHighScorePlaces; ++k) {
        table.place(k) =
            HighScoreEntry{std::string(name) + std::to_string(k), points - static_cast<float>(k)};
    }
    return table;
}

TEST(TablesOfMoreTime, EachFactorHasItsOwnFileBesideTheStandardOne) {
    EXPECT_EQ(highScoreFileFor(1), "highscor.sys");
    EXPECT_EQ(highScoreFileFor(2), "highscor.x2");
    EXPECT_EQ(highScoreFileFor(4), "highscor.x4");
    EXPECT_EQ(highScoreFileFor(10), "highscor.x10");

    // Files exist for factors 1 and 4 but not for 2, which covers a found table, the default
    // argument standing for factor 1, and a table not yet begun.
    TempFolder folder;
    folder.write("highscor.sys", formatHighScores(tableOf("STANDARD", 1000)));
    folder.write("highscor.x4", formatHighScores(tableOf("FOUR", 500)));
    EXPECT_EQ(loadHighScores(folder.path()), tableOf("STANDARD", 1000));
    EXPECT_EQ(loadHighScores(folder.path(), 1), tableOf("STANDARD", 1000));
    EXPECT_EQ(loadHighScores(folder.path(), 4), tableOf("FOUR", 500));
    // Not played with that time yet: ten empty places, and nothing is written by looking.
    EXPECT_EQ(loadHighScores(folder.path(), 2), HighScoreTable{});
    EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"highscor.sys", "highscor.x4"}));
}

TEST(TablesOfMoreTime, ASaveGoesIntoTheTableOfItsFactorAndLeavesTheStandardOneAlone) {
    TempFolder folder;
    const std::string standard = formatHighScores(tableOf("STANDARD", 1000));
    folder.write("highscor.sys", standard);
    VirtualPlatform platform;
    SystemFileSystem files;

    // There is no file for factor 2 yet, so this starts from an empty table and the save has to
    // create the file.
    HighScoreTable table = loadHighScores(folder.path(), 2);
    saveHighScore(folder.path(), 2, table, HighScoreEntry{"SLOW", 300}, files, platform);
    HighScoreTable expected;
    expected.place(1) = HighScoreEntry{"SLOW", 300};
    // The save also updates the table passed in, so memory and file must agree afterwards.
    EXPECT_EQ(table, expected);
    EXPECT_EQ(loadHighScores(folder.path(), 2), expected);
    // Compared byte for byte, which would also show a standard table rewritten with equal entries
    // in another form.
    EXPECT_EQ(contentsOf(folder.path() / "highscor.sys"), standard);
    EXPECT_EQ(loadHighScores(folder.path(), 4), HighScoreTable{});

    // The standard table is the one a standard save goes into; the table of 2 stays.
    table = loadHighScores(folder.path());
    // 5000 points beat the best standard entry, 1000 - 1 = 999, so the new entry must take place
    // 1.
    saveHighScore(folder.path(), 1, table, HighScoreEntry{"FAST", 5000}, files, platform);
    EXPECT_EQ(loadHighScores(folder.path()).place(1), (HighScoreEntry{"FAST", 5000}));
    EXPECT_EQ(loadHighScores(folder.path(), 2), expected);
}

// An absent table counts as empty for a longer time but not for the standard one. The table of
// factor 2 is there to show that it isn't taken as a substitute.
TEST(TablesOfMoreTime, AMissingStandardTableIsStillAFailure) {
    TempFolder folder;
    folder.write("highscor.x2", formatHighScores(tableOf("TWO", 100)));
    try {
        loadHighScores(folder.path());
        ADD_FAILURE() << "a missing highscor.sys was taken for an empty table";
    } catch (const GameError& error) {
        EXPECT_EQ(error.code(), ErrorCode::fileNotFound);
    }
}

} // namespace
} // namespace vantaborne::testing
