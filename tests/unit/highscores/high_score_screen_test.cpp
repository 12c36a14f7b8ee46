/*
 * Runs the high-score screen on the virtual platform and compares the cells it leaves, the session
 * and the saved file with expected values. A test builds a HighScoreVisit, sets the session's
 * figures if it needs any, queues the keys and only then calls showHighScores, because the call
 * runs the whole visit and a run whose keys are used up ends with RunEnded. Expected rows are
 * built with rowWith and read back with rowText, both covering 80 columns, with rows and columns
 * counted from 1. Ratings and figures are checked apart from name entry by keeping the game's
 * score too low for a place.
 */
#include "formats/game_error.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "unit/highscores/high_score_fixture.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vantaborne {
namespace {

using highscore_testing::cp437;
using highscore_testing::HighScoreVisit;
using highscore_testing::rowWith;
using testing::rowText;
using testing::textAt;

// Rows 1 to 4 of the screen, placed from column 1. The 14 blanks in front are part of each line
// and bring it to 62 columns, the length ColoursEachPart checks.
const char* const kBanner[] = {
    "              █  █ █ █▀▀█ █  █   █▀▀▀ █▀▀▀ █▀▀█ █▀▀█ █▀▀▀ █▀▀▀",
    "              █▄▄█ █ █ ▄▄ █▄▄█   █▄▄▄ █    █  █ █▄▄▀ █▄▄  █▄▄▄",
    "              █  █ █ █  █ █  █      █ █    █  █ █  █ █       █",
    "              ▀  ▀ ▀ ▀▀▀▀ ▀  ▀   ▀▀▀▀ ▀▀▀▀ ▀▀▀▀ ▀  ▀ ▀▀▀▀ ▀▀▀▀",
};

// Appends the glyph as a string because a box line takes several bytes in UTF-8, which a single
// char cannot hold. With 58 lines between the corners in columns 11 and 70, the box is 60 columns
// wide.
std::string repeated(std::string_view glyph, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += glyph;
    }
    return text;
}

// Opened from the main menu: every figure 0, no name entry, and the whole screen as drawn.
TEST(HighScoreScreen, FromTheMenuShowsTheTableWithZeroFigures) {
    HighScoreVisit visit;
    visit.run.platform.type("x");
    const Screen next = showHighScores(visit.run.session);
    EXPECT_EQ(next.procedure(), &showMainMenu);

    // One entry for each row from 1 to 24, pushed in screen order: 4 of banner, the figures, 4
    // blank, the box on rows 10 to 21, a blank, the prompt on row 23 and a last blank. A row left
    // out here would shift all that follow it.
    std::vector<std::string> expected;
    for (const char* line : kBanner) {
        expected.push_back(rowWith({{1, line}}));
    }
    expected.push_back(rowWith({{1, "         Questions Answered: 0    Questions Correct: 0    "
                                    "Score: 0 "}}));
    expected.push_back(rowWith({}));
    expected.push_back(rowWith({}));
    expected.push_back(rowWith({}));
    expected.push_back(rowWith({}));
    expected.push_back(rowWith({{11, "┌" + repeated("─", 58) + "┐"}}));
    // Each number is drawn with a blank on both sides, so the field starts in column 63 and the
    // first digit stands in column 64 whatever the number's length.
    const char* const points[] = {" 1000 ", " 900 ", " 800 ", " 700 ", " 600 ",
                                  " 500 ",  " 400 ", " 300 ", " 200 ", " 100 "};
    // Place k belongs on row 10 + k: P1 on row 11, P10 on row 20.
    for (int k = 1; k <= 10; ++k) {
        const std::string name = "P" + std::to_string(k);
        expected.push_back(rowWith({{11, "│"}, {13, name}, {63, points[k - 1]}, {70, "│"}}));
    }
    expected.push_back(rowWith({{11, "└" + repeated("─", 58) + "┘"}}));
    expected.push_back(rowWith({}));
    expected.push_back(rowWith({{32, "Press any key..."}}));
    expected.push_back(rowWith({}));
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(rowText(visit.screen(), row), expected[static_cast<std::size_t>(row - 1)])
            << "row " << row;
    }
}

TEST(HighScoreScreen, ColoursEachPart) {
    HighScoreVisit visit;
    visit.run.platform.type("x");
    showHighScores(visit.run.session);
    // Each region is a run of cells on one row. The figures row is 67 columns long and is split
    // after the 64 that end with the last label, leaving three for the score, blank, digit, blank.
    // The places are sampled at the first and the last: " 1000 " covers six cells from column 63,
    // " 100 " five.
    const struct {
        int row, column, length, foreground;
    } regions[] = {
        {1, 1, 62, 9},    {2, 1, 62, 1},   {3, 1, 62, 9},   {4, 1, 62, 9},   // banner
        {5, 1, 64, 1},    {5, 65, 3, 1},                                     // figures
        {6, 40, 1, 15},                                                      // the blank rating
        {10, 11, 60, 1},  {21, 11, 60, 1}, {11, 11, 1, 1},  {20, 70, 1, 1},  // box
        {11, 13, 2, 15},  {20, 13, 3, 15}, {11, 63, 6, 15}, {20, 63, 5, 15}, // places
        {23, 32, 16, 15},                                                    // the prompt
    };
    for (const auto& r : regions) {
        for (int c = r.column; c < r.column + r.length; ++c) {
            const Cell& cell = visit.screen().at(r.row, c);
            EXPECT_EQ(cell.foreground(), r.foreground) << "row " << r.row << " column " << c;
            EXPECT_EQ(cell.background(), 0) << "row " << r.row << " column " << c;
        }
    }
}

struct RatingCase {
    float correctCount;
    const char* line;
    // Where the line starts: half of what 80 columns leave over, with a half rounded to the even
    // number. The 65 characters of the top line leave 15, and 7.5 gives 8; the 35 of the beginner
    // line leave 45, and 22.5 gives 22. Rounding halves always up or always down would break one
    // of the two.
    int column;
};

// The cases stand in pairs at the highest and lowest count of each rating, so a limit moved by one
// fails on one side: 99 still earns the top line and 98 no longer does. Only a count of 0 has a
// blank for its rating.
TEST(HighScoreScreen, RatesThePlayerByCorrectAnswersAtEachLimit) {
    const char* const top = "!!! Excellent knowledge of Vantaborne.  Go buy yourself a ZORLAX!";
    const char* const professional = "Professional Vantaborne fan.";
    const char* const impressive = "You have an very impressive knowledge of Vantaborne.";
    const char* const above = "You rank an above average fan of Vantaborne.";
    const char* const fairly = "You rank a fairly knowledgable Vantaborne fan.";
    const char* const below = "You rank a a below an average Vantaborne fan.";
    const char* const beginner = "You rank a beginner Vantaborne fan.";
    const RatingCase cases[] = {
        {100, top, 8},        {99, top, 8},         {98, professional, 26}, {90, professional, 26},
        {89, impressive, 14}, {75, impressive, 14}, {74, above, 18},        {50, above, 18},
        {49, fairly, 17},     {30, fairly, 17},     {29, below, 18},        {10, below, 18},
        {9, beginner, 22},    {1, beginner, 22},    {0, " ", 40},
    };
    for (const RatingCase& c : cases) {
        HighScoreVisit visit;
        visit.run.session.game.correctCount = c.correctCount;
        // The question number is one ahead of the questions answered, so this is a game without a
        // miss.
        visit.run.session.game.questionNumber = c.correctCount + 1;
        visit.run.platform.type("x");
        showHighScores(visit.run.session);
        EXPECT_EQ(rowText(visit.screen(), 6), rowWith({{c.column, c.line}}))
            << c.correctCount << " correct";
        // The row's text cannot show where a line begins if it starts with a blank, as the rating
        // for 0 does. The colour can: the first cell is 15 and the cell to its left is not.
        EXPECT_EQ(visit.screen().at(6, c.column).foreground(), 15);
        EXPECT_NE(visit.screen().at(6, c.column - 1).foreground(), 15)
            << c.correctCount << " correct: the line starts in column " << c.column;
    }
}

// A volume's own subject takes the series' place in every line, and the top line keeps no
// reward of the series; the longest subject the volume file takes still fits row 6.
TEST(HighScoreScreen, RatesThePlayerInAVolumesOwnSubject) {
    // With 89 correct the sentence around the subject is at its longest, so that case is the
    // tightest fit and starts in column 1. No colour is checked in this test, as column 1 has no
    // cell to its left.
    const std::string longest(volume_limits::kSubject, 'S');
    const struct {
        std::string subject;
        float correctCount;
        std::string line;
        int column;
    } cases[] = {
        {"Harbour Lights", 100, "!!! Excellent knowledge of Harbour Lights.", 19},
        {"Harbour Lights", 98, "Professional Harbour Lights fan.", 24},
        {"Harbour Lights", 89, "You have an very impressive knowledge of Harbour Lights.", 12},
        {"Harbour Lights", 74, "You rank an above average fan of Harbour Lights.", 16},
        {"Harbour Lights", 49, "You rank a fairly knowledgable Harbour Lights fan.", 15},
        {"Harbour Lights", 29, "You rank a a below an average Harbour Lights fan.", 16},
        {"Harbour Lights", 9, "You rank a beginner Harbour Lights fan.", 20},
        {"Harbour Lights", 0, " ", 40},
        {longest, 89, "You have an very impressive knowledge of " + longest + ".", 1},
        {longest, 100, "!!! Excellent knowledge of " + longest + ".", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject + ", " + std::to_string(c.correctCount) + " correct");
        HighScoreVisit visit;
        visit.run.session.subject = c.subject;
        visit.run.session.game.correctCount = c.correctCount;
        visit.run.session.game.questionNumber = c.correctCount + 1;
        visit.run.platform.type("x");
        showHighScores(visit.run.session);
        // Row 6 must hold the whole sentence; text that went past column 80 would show up on row
        // 7.
        EXPECT_EQ(rowText(visit.screen(), 6), rowWith({{c.column, c.line}}));
        EXPECT_EQ(rowText(visit.screen(), 7), std::string(80, ' ')) << "nothing runs over";
    }
}

// A table that no game's score beats, so that only the figures are in question.
std::string unbeatenFile() {
    // Every place gets 10000 points, above the 9470 that is the highest score used with this file.
    // A score that won a place would open the name entry, which takes the queued key and draws on
    // row 7.
    HighScoreTable table;
    for (auto& entry : table.places) {
        entry = {"TOP", 10000};
    }
    return highscore_testing::plainHighScoreFile(table);
}

// The answered figure is the question number less one: 8 shows 7, and 101 shows 100. Both counts
// fill five columns, "7" with four blanks and "100" with two, so the labels after them stay in
// place as the numbers grow.
TEST(HighScoreScreen, ShowsTheFiguresOfTheGameJustPlayed) {
    const struct {
        float questionNumber, correctCount, score;
        const char* row;
    } cases[] = {
        // A game ended by a miss on its seventh question.
        {8, 4, 340, "         Questions Answered: 7    Questions Correct: 4    Score: 340 "},
        // A game in which every question was answered.
        {101, 100, 9470, "         Questions Answered: 100  Questions Correct: 100  Score: 9470 "},
        {4, 0, 0, "         Questions Answered: 3    Questions Correct: 0    Score: 0 "},
    };
    for (const auto& c : cases) {
        HighScoreVisit visit(unbeatenFile());
        visit.run.session.game.questionNumber = c.questionNumber;
        visit.run.session.game.correctCount = c.correctCount;
        visit.run.session.game.score = c.score;
        visit.run.platform.type("x");
        showHighScores(visit.run.session);
        EXPECT_EQ(rowText(visit.screen(), 5), rowWith({{1, c.row}}));
        EXPECT_EQ(rowText(visit.screen(), 7), rowWith({})) << "no name entry";
    }
}

// A place is won only by more points than place ten holds, here 100 against 100. The single key is
// enough because no name is asked for, and the file must keep its exact bytes.
TEST(HighScoreScreen, AScoreEqualToPlaceTenGetsNoEntry) {
    HighScoreVisit visit;
    visit.run.session.game = {.score = 100, .questionNumber = 5, .correctCount = 2};
    visit.run.platform.type("x");
    showHighScores(visit.run.session);
    EXPECT_EQ(rowText(visit.screen(), 7), rowWith({}));
    EXPECT_EQ(rowText(visit.screen(), 8), rowWith({}));
    EXPECT_EQ(visit.savedFile(), highscore_testing::standardHighScoreFile());
}

// The comparison with place ten is the only condition for an entry, so the menu's score of 0 beats
// -5. Enter gives an empty name and the "x" then ends the final wait. The entry stays in place ten
// because place nine holds 200.
TEST(HighScoreScreen, ANegativePlaceTenIsBeatenEvenFromTheMenu) {
    HighScoreTable table = highscore_testing::standardHighScoreTable();
    table.place(10).points = -5;
    HighScoreVisit visit(highscore_testing::plainHighScoreFile(table));
    visit.run.platform.type("\rx");
    showHighScores(visit.run.session);
    EXPECT_EQ(textAt(visit.screen(), 7, 10, 16), "Congratulations!");
    EXPECT_EQ(visit.run.session.highScores.place(10), (HighScoreEntry{"", 0}));
}

// Place 3 is on row 13. An empty name is a valid entry: its columns stay blank while the points
// and the box are drawn as usual.
TEST(HighScoreScreen, AnEmptyNameShowsOnlyItsPoints) {
    HighScoreTable table = highscore_testing::standardHighScoreTable();
    table.place(3).name = "";
    HighScoreVisit visit(highscore_testing::plainHighScoreFile(table));
    visit.run.platform.type("x");
    showHighScores(visit.run.session);
    EXPECT_EQ(rowText(visit.screen(), 13), rowWith({{11, "│"}, {63, " 800 "}, {70, "│"}}));
}

TEST(HighScoreScreen, TheFinalWaitIgnoresArrowKeysAndEndsOnAnyOtherKey) {
    const struct {
        const char* what;
        Key key;
    } endings[] = {{"a letter", Key::character('q')},
                   {"Enter", Key::character(13)},
                   {"an extended key", Key::extended(scan::kF1)}};
    for (const auto& ending : endings) {
        HighScoreVisit visit;
        visit.attachArrowHandlers();
        // With nothing but arrow keys queued, the wait uses them all up and the run ends with
        // RunEnded. A normal return would mean that one of them had ended the wait.
        for (const auto scanCode : {scan::kUp, scan::kDown, scan::kLeft, scan::kRight}) {
            visit.run.platform.type(Key::extended(scanCode));
        }
        EXPECT_THROW(showHighScores(visit.run.session), RunEnded)
            << "the arrow keys ended the wait";

        // A fresh visit, since the first run is over. The arrow key comes first so that the ending
        // key is read by a wait that has already passed one over; no keys left shows that both
        // were read.
        HighScoreVisit again;
        again.attachArrowHandlers();
        again.run.platform.type(Key::extended(scan::kUp));
        again.run.platform.type(ending.key);
        EXPECT_EQ(showHighScores(again.run.session).procedure(), &showMainMenu) << ending.what;
        EXPECT_EQ(again.run.platform.keysLeft(), 0u) << ending.what;
    }
}

// Both visits share one session, which still holds the first table when the file is changed
// between them. Showing the new name proves that the table is loaded again and not taken from the
// session.
TEST(HighScoreScreen, ReadsTheFileAfreshOnEveryVisit) {
    HighScoreVisit visit;
    visit.run.platform.type("x");
    showHighScores(visit.run.session);
    HighScoreTable edited = highscore_testing::standardHighScoreTable();
    edited.place(1).name = "EDITED";
    visit.folder.write("highscor.sys", highscore_testing::plainHighScoreFile(edited));
    visit.run.platform.type("x");
    showHighScores(visit.run.session);
    EXPECT_EQ(textAt(visit.screen(), 11, 13, 7), "EDITED ");
}

// No keys are queued, because a failed load must leave showHighScores before any wait. The file of
// nineteen lines has ten names but only nine numbers, so reading the last number runs past its
// end.
TEST(HighScoreScreen, ALoadFailureComesBeforeAnythingIsDrawn) {
    const struct {
        const char* what;
        std::optional<std::string> file;
        ErrorCode code;
    } cases[] = {
        {"missing", std::nullopt, ErrorCode::fileNotFound},
        {"nineteen lines",
         "A\r\n 1 \r\nB\r\n 1 \r\nC\r\n 1 \r\nD\r\n 1 \r\nE\r\n 1 \r\n"
         "F\r\n 1 \r\nG\r\n 1 \r\nH\r\n 1 \r\nI\r\n 1 \r\nJ\r\n",
         ErrorCode::inputPastEnd},
        {"a folder in its place", std::nullopt, ErrorCode::pathAccessError},
    };
    for (const auto& c : cases) {
        HighScoreVisit visit;
        // The fixture has already written a good table, so it must go before a case sets up its
        // own state. The two cases without contents are told apart by their code: only the path
        // error gets a folder under the file's name.
        std::filesystem::remove(visit.folder.path() / "highscor.sys");
        if (c.file) {
            visit.folder.write("highscor.sys", *c.file);
        } else if (c.code == ErrorCode::pathAccessError) {
            std::filesystem::create_directory(visit.folder.path() / "highscor.sys");
        }
        // Text put on the screen beforehand shows whether anything was drawn: clearing the screen
        // or printing the banner would change row 1.
        visit.run.console.printText("THE SCREEN BEFORE");
        try {
            showHighScores(visit.run.session);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const GameError& e) {
            EXPECT_EQ(e.code(), c.code) << c.what;
        }
        EXPECT_EQ(textAt(visit.screen(), 1, 1, 17), "THE SCREEN BEFORE") << c.what;
    }
}

} // namespace
} // namespace vantaborne
