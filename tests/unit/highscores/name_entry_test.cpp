/*
 * Plays visits whose score earns a place, and follows the name from the keys to the entry field,
 * the redrawn table, the session and the saved file. The keys are queued before the screen runs,
 * in the order it will ask for them: the name, Enter to accept it, then one key for the final
 * wait. Several tests load the file again, since a name counts as kept only if it survives saving
 * and reading.
 */
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "unit/highscores/high_score_fixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace vantaborne {
namespace {

using highscore_testing::HighScoreVisit;
using highscore_testing::rowWith;
using testing::rowText;
using testing::textAt;

using Typed = std::variant<std::string_view, Key>;

// Queues text and single keys in the order given. Extended keys need the second form because they
// have no character of their own to put in a string.
void typeAll(VirtualPlatform& platform, const std::vector<Typed>& keys) {
    for (const Typed& k : keys) {
        if (const auto* text = std::get_if<std::string_view>(&k)) {
            platform.type(*text);
        } else {
            platform.type(std::get<Key>(k));
        }
    }
}

// A game whose 950 points earn place 2 of the usual table, with the menu's arrow handlers
// attached as they always are by then.
struct QualifyingVisit : HighScoreVisit {
    QualifyingVisit() {
        attachArrowHandlers();
        run.session.game = {.score = 950, .questionNumber = 12, .correctCount = 10};
    }
    // The keys must contain the Enter that accepts the name. Without it the "x" would be added to
    // the name and the final wait would find no key.
    Screen typeAndShow(const std::vector<Typed>& keys) {
        typeAll(run.platform, keys);
        run.platform.type("x"); // ends the final wait
        return showHighScores(run.session);
    }
};

TEST(NameEntry, CongratulatesAndOffersAnEntryField) {
    QualifyingVisit visit;
    EXPECT_EQ(visit.typeAndShow({"\r"}).procedure(), &showMainMenu);
    EXPECT_EQ(rowText(visit.screen(), 7),
              rowWith({{10, "Congratulations!  You made it on the highscore list!"}}));
    EXPECT_EQ(rowText(visit.screen(), 8), rowWith({{10, "Enter Name: "}}));
    for (int column = 10; column <= 39; ++column) {
        const Cell& cell = visit.screen().at(8, column);
        // "Enter Name: " fills columns 10 to 21, so the field starts at 22 and its 18 columns end
        // at 39. It is drawn in reverse, 0 on 7.
        const bool field = column >= 22 && column <= 39;
        EXPECT_EQ(cell.foreground(), field ? 0 : 15) << "column " << column;
        EXPECT_EQ(cell.background(), field ? 7 : 0) << "column " << column;
    }
    EXPECT_EQ(visit.screen().at(8, 40).background(), 0);
    EXPECT_EQ(visit.screen().at(7, 10).foreground(), 15);
    EXPECT_EQ(textAt(visit.screen(), 23, 32, 16), "Press any key...");
    // The reverse colours must be given up after the entry, or the prompt drawn later would have
    // them too.
    EXPECT_EQ(visit.screen().at(23, 32).background(), 0);
}

struct TypingCase {
    const char* what;
    std::vector<Typed> keys;
    std::string name;
};

TEST(NameEntry, TakesTheTypedName) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTU"; // 21 letters
    // At the limit further letters are dropped, not stored: after 21 letters the name ends in R,
    // so Backspace removes the R and Z takes its place. The literal with the control codes is
    // split before "B" because B is a hex digit and would be read as part of the escape. The name
    // with a zero byte gives its length, since the constructor would otherwise stop at that byte.
    const TypingCase cases[] = {
        {"Enter first", {"\r"}, ""},
        {"Backspace on an empty name", {"\b\bAB\r"}, "AB"},
        {"Backspace removes the last character", {"ABC\bD\r"}, "ABD"},
        {"18 characters and no more", {alphabet, "\r"}, alphabet.substr(0, 18)},
        {"Backspace still works at the limit", {alphabet, "\bZ\r"}, "ABCDEFGHIJKLMNOPQZ"},
        {"arrow keys do nothing",
         {"A", Key::extended(scan::kUp), Key::extended(scan::kLeft), Key::extended(scan::kRight),
          Key::extended(scan::kDown), "B\r"},
         "AB"},
        {"the double quote is refused", {"\"A\"B\"\r"}, "AB"},
        {"codes that act on the screen are refused",
         {"A\x07\t\n\x0b\x0c\x1c\x1d\x1e\x1f"
          "B\r"},
         "AB"},
        {"commas, edge blanks and lower case are taken", {" Smith, ann \r"}, " Smith, ann "},
        {"other bytes are taken as they come", {"\x01\x1b\x82\xDB\x7f\r"}, "\x01\x1b\x82\xDB\x7f"},
        {"an extended key gives its two characters",
         {Key::extended(scan::kF1), "\r"},
         std::string("\0;", 2)},
    };
    for (const TypingCase& c : cases) {
        QualifyingVisit visit;
        visit.typeAndShow(c.keys);
        EXPECT_EQ(visit.run.session.highScores.place(2), (HighScoreEntry{c.name, 950})) << c.what;
        std::string field = c.name;
        // Padded to the full 18 columns, so a deleted or refused character still showing in the
        // field makes the comparison fail.
        field.resize(18, ' ');
        EXPECT_EQ(textAt(visit.screen(), 8, 22, 18), field) << c.what;
        EXPECT_EQ(visit.screen().at(8, 40).background(), 0) << c.what << ": past the field";
        // A refused key must be dropped without a sound, and code 7 must not reach the screen,
        // where it would ring the bell.
        EXPECT_TRUE(visit.run.platform.bells().empty()) << c.what;
        // The first block of the banner is still there, so none of the typed codes cleared or
        // scrolled the screen.
        EXPECT_EQ(visit.screen().at(1, 15).character, 0xDB) << c.what << ": banner gone";

        // The saved file gives the same name back.
        loadHighScores(visit.run.session);
        EXPECT_EQ(visit.run.session.highScores.place(2), (HighScoreEntry{c.name, 950})) << c.what;
        // The old second place has moved down whole. If the name had been split into two fields in
        // the file, this place would have come back shifted.
        EXPECT_EQ(visit.run.session.highScores.place(3), (HighScoreEntry{"P2", 900})) << c.what;
    }
}

TEST(NameEntry, RedrawsTheRowsWithoutLeavingOldText) {
    HighScoreTable table = highscore_testing::standardHighScoreTable();
    // This entry moves down to row 13 while "AB" takes its row, so the short name must leave
    // nothing of the long one behind.
    table.place(2).name = "A VERY LONG NAME THAT REACHES FAR ALONG THE ROW";
    // A name from the file that runs to column 66, past where the points start, on the row
    // of a one-digit score: only blanking the whole inside clears its last letter.
    table.place(9).points = 5;
    table.place(10) = {"A NAME FROM THE FILE SO LONG THAT IT RUNS UNDER THE PT", 0};
    // Guards the premise of the test: 54 characters from column 13 reach column 66, while " 5 "
    // covers only columns 63 to 65, so a shorter name would prove nothing.
    ASSERT_EQ(table.place(10).name.size(), 54u);
    QualifyingVisit visit;
    // Replaces the file the visit was created with, in time because it is read only when the
    // screen is shown.
    visit.folder.write("highscor.sys", highscore_testing::plainHighScoreFile(table));
    visit.typeAndShow({"AB\r"});
    EXPECT_EQ(rowText(visit.screen(), 11),
              rowWith({{11, "│"}, {13, "P1"}, {63, " 1000 "}, {70, "│"}}));
    EXPECT_EQ(rowText(visit.screen(), 12),
              rowWith({{11, "│"}, {13, "AB"}, {63, " 950 "}, {70, "│"}}));
    EXPECT_EQ(rowText(visit.screen(), 13),
              rowWith({{11, "│"}, {13, table.place(2).name}, {63, " 900 "}, {70, "│"}}));
    EXPECT_EQ(rowText(visit.screen(), 20),
              rowWith({{11, "│"}, {13, "P9"}, {63, " 5 "}, {70, "│"}}));
    for (int row = 11; row <= 20; ++row) {
        EXPECT_EQ(visit.screen().at(row, 13).foreground(), 15);
        EXPECT_EQ(visit.screen().at(row, 14).background(), 0);
    }
}

// A game that ends with a qualifying score, as the game hands it over.
TEST(NameEntry, AQualifyingGameEndSavesTheFileByteForByte) {
    HighScoreVisit visit;
    visit.attachArrowHandlers();
    // 540 lies between the 600 of place 5 and the 500 of place 6, so the entry becomes sixth and
    // P10 drops out of the file.
    visit.run.session.game = {.score = 540, .questionNumber = 8, .correctCount = 6};
    typeAll(visit.run.platform, {"ANN\r", "x"});
    showHighScores(visit.run.session);
    EXPECT_EQ(visit.savedFile(), "P1\r\n 1000 \r\n"
                                 "P2\r\n 900 \r\n"
                                 "P3\r\n 800 \r\n"
                                 "P4\r\n 700 \r\n"
                                 "P5\r\n 600 \r\n"
                                 "ANN\r\n 540 \r\n"
                                 "P6\r\n 500 \r\n"
                                 "P7\r\n 400 \r\n"
                                 "P8\r\n 300 \r\n"
                                 "P9\r\n 200 \r\n");
}

TEST(NameEntry, ANameWithACommaAndEdgeBlanksSurvivesTheNextVisit) {
    HighScoreVisit visit;
    visit.attachArrowHandlers();
    visit.run.session.game = {.score = 540, .questionNumber = 8, .correctCount = 6};
    typeAll(visit.run.platform, {" SMITH, ANN \r", "x"});
    showHighScores(visit.run.session);
    // The comma and the edge blanks make the writer put this name in quotes; the other names stay
    // plain.
    EXPECT_EQ(visit.savedFile(), "P1\r\n 1000 \r\nP2\r\n 900 \r\nP3\r\n 800 \r\nP4\r\n 700 \r\n"
                                 "P5\r\n 600 \r\n\" SMITH, ANN \"\r\n 540 \r\nP6\r\n 500 \r\n"
                                 "P7\r\n 400 \r\nP8\r\n 300 \r\nP9\r\n 200 \r\n");

    // From the menu: every place as it was placed, place 10 with its points.
    visit.run.session.game = {};
    // With the figures reset to 0 the score beats no place, so no name is asked for and one key is
    // enough.
    visit.run.platform.type("x");
    showHighScores(visit.run.session);
    // Place 6 is in row 16, and its leading blank shows as an extra blank before the S.
    EXPECT_EQ(rowText(visit.screen(), 16),
              rowWith({{11, "│"}, {13, " SMITH, ANN "}, {63, " 540 "}, {70, "│"}}));
    EXPECT_EQ(rowText(visit.screen(), 20),
              rowWith({{11, "│"}, {13, "P9"}, {63, " 200 "}, {70, "│"}}));
}

} // namespace
} // namespace vantaborne
