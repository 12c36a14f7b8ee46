// The description of what a screen says: items replaced by name, kept in reading order, forgotten
// where the cells are blanked or drawn over; the words a row of cells spells; the description
// handed to the platform with the cells.

#include "console/console.hpp"
#include "console/screen_description.hpp"
#include "platform/virtual_platform.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

// An Area is given as top row, left column, number of rows and number of columns. Tests that look
// only at places or names leave the text at its default.
DescribedItem itemAt(std::string id, Area area, std::string text = "words") {
    DescribedItem item;
    item.id = std::move(id);
    item.text = std::move(text);
    item.area = area;
    return item;
}

// Keeps the order of items(), so that comparing the result also checks the order.
std::vector<std::string> idsOf(const ScreenDescription& description) {
    std::vector<std::string> ids;
    for (const DescribedItem& item : description.items()) {
        ids.push_back(item.id);
    }
    return ids;
}

TEST(ScreenDescription, AnItemSetAgainUnderItsNameReplacesTheOldOneAndIsNewsOnlyWhenItChanged) {
    ScreenDescription description;
    description.begin(ScreenKind::game);
    description.set(itemAt("bonus", Area{19, 35, 1, 12}, "100"));
    // The number is copied, because later calls to set replace the item that find points to.
    const std::uint64_t first = description.find("bonus")->revision;

    description.set(itemAt("bonus", Area{19, 35, 1, 12}, "100"));
    EXPECT_EQ(description.find("bonus")->revision, first) << "the same words again are no news";
    ASSERT_EQ(description.items().size(), 1u);

    description.set(itemAt("bonus", Area{19, 35, 1, 12}, "90"));
    ASSERT_EQ(description.items().size(), 1u);
    EXPECT_EQ(description.find("bonus")->text, "90");
    EXPECT_GT(description.find("bonus")->revision, first);

    // Works on a copy of the stored item, so that set receives the same words and place with only
    // the flag different.
    DescribedItem selected = *description.find("bonus");
    selected.selected = true; // a change of a flag alone is a change too
    description.set(selected);
    // Two changes have been made since the first revision, the words and then the flag, so the
    // number must have grown by at least two.
    EXPECT_GT(description.find("bonus")->revision, first + 1);
}

TEST(ScreenDescription, ItemsStandInReadingOrderWhateverOrderTheyWereSetIn) {
    ScreenDescription description;
    // Reading order goes by row, then by column: the prompt in column 32 comes before quit in
    // column 70 of the same row 21.
    description.set(itemAt("quit", Area{21, 70, 1, 6}));
    description.set(itemAt("answer 2", Area{12, 6, 1, 9}));
    description.set(itemAt("prompt", Area{21, 32, 1, 19}));
    description.set(itemAt("answer 1", Area{11, 6, 1, 9}));
    description.set(itemAt("score", Area{2, 3, 1, 15}));
    EXPECT_EQ(idsOf(description),
              (std::vector<std::string>{"score", "answer 1", "answer 2", "prompt", "quit"}));
    // Moved by being set again: it takes its new place.
    description.set(itemAt("score", Area{22, 1, 1, 15}));
    // Row 22 lies below quit's row 21, so the score moves from first place to last.
    EXPECT_EQ(idsOf(description).back(), "score");
}

struct RemovalCase {
    const char* what;
    Area item;
    Area removed;
    // True only if every cell of the item lies inside the removed area.
    bool goneWhenWithin;
    // True as soon as the item shares one cell with the removed area, so whatever goes by the
    // first rule goes by this one too.
    bool goneWhenOverlapping;
};

class ScreenDescriptionRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(ScreenDescriptionRemoval, BlankedCellsTakeWhatLiesWithinAndDrawingTakesWhatItTouches) {
    const RemovalCase& c = GetParam();
    ScreenDescription within;
    within.set(itemAt("item", c.item));
    within.removeWithin(c.removed);
    EXPECT_EQ(within.find("item") == nullptr, c.goneWhenWithin) << c.what;

    // A second description is needed, as the first removal may already have taken the item.
    ScreenDescription overlapping;
    overlapping.set(itemAt("item", c.item));
    overlapping.removeOverlapping(c.removed);
    EXPECT_EQ(overlapping.find("item") == nullptr, c.goneWhenOverlapping) << c.what;
}

// The area {6, 2, 16, 77} covers rows 6 to 21 and columns 2 to 78. An item in row 21 is therefore
// touched and one in row 22 is not, while {12, 70, 1, 10} reaches column 79 and sticks out by one.
// In the "next to it" case the item starts in column 17, just after the removed area ends in 16,
// so the two share no cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenDescriptionRemoval,
    ::testing::Values(
        RemovalCase{"inside", {11, 6, 1, 9}, {6, 2, 16, 77}, true, true},
        RemovalCase{"the same cells", {6, 2, 1, 77}, {6, 2, 1, 77}, true, true},
        RemovalCase{"one row below", {22, 6, 1, 9}, {6, 2, 16, 77}, false, false},
        RemovalCase{"last row touched", {21, 70, 1, 6}, {6, 2, 16, 77}, true, true},
        RemovalCase{"sticking out on the right", {12, 70, 1, 10}, {6, 2, 16, 77}, false, true},
        RemovalCase{"a column short on the left", {23, 1, 1, 16}, {23, 2, 1, 40}, false, true},
        RemovalCase{"next to it", {23, 17, 1, 5}, {23, 1, 1, 16}, false, false},
        RemovalCase{"two rows, one covered", {8, 20, 2, 40}, {9, 1, 1, 80}, false, true}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(ScreenDescription, ClearingTheScreenForgetsItsWordsAndAScreenBeginsAfresh) {
    VirtualPlatform platform;
    Console console(platform);
    console.description().begin(ScreenKind::menu);
    console.description().set(itemAt("entry 1", Area{8, 24, 1, 16}));
    // Taken before the clear, which must raise it while the kind of screen stays the same.
    const std::uint64_t generation = console.description().generation();

    console.clearScreen();
    EXPECT_TRUE(console.description().items().empty());
    EXPECT_EQ(console.description().screen(), ScreenKind::menu);
    EXPECT_GT(console.description().generation(), generation);

    // Set again because the clear took it away; otherwise the list would be empty before begin had
    // done anything.
    console.description().set(itemAt("entry 1", Area{8, 24, 1, 16}));
    console.description().begin(ScreenKind::highScores);
    EXPECT_TRUE(console.description().items().empty());
    EXPECT_EQ(console.description().screen(), ScreenKind::highScores);
}

TEST(ScreenDescription, ThePlatformIsHandedTheWordsWithTheCellsAndRecordsEachChangeOnce) {
    VirtualPlatform platform;
    // Without this call the platform keeps no history and descriptions() stays empty.
    platform.recordDescriptions();
    Console console(platform);
    console.description().begin(ScreenKind::game);
    // The twelve characters fill columns 1 to 12: "=" in 7, blanks in 8 and 9, and the digits in
    // 10 to 12.
    console.printText("BONUS =  100");
    DescribedItem bonus = itemAt("bonus", Area{1, 1, 1, 12}, "BONUS =");
    bonus.value = "100";
    console.description().set(bonus);
    console.flush();
    console.flush(); // nothing new: not recorded again

    ASSERT_EQ(platform.descriptions().size(), 1u);
    // The spoken form joins text and value with a single blank, although the cells show two.
    EXPECT_EQ(platform.descriptions()[0].words.find("bonus")->spoken(), "BONUS = 100");
    EXPECT_EQ(platform.descriptions()[0].screen.at(1, 9).character, ' ');
    EXPECT_EQ(platform.descriptions()[0].screen.at(1, 10).character, '1');

    console.moveCursor(1, 10);
    // The leading blank covers the old 1. Writing "90" alone from column 10 would leave the last 0
    // standing and show 900.
    console.printText(" 90");
    bonus.value = "90";
    console.description().set(bonus);
    console.flush();
    ASSERT_EQ(platform.descriptions().size(), 2u);
    EXPECT_EQ(platform.shownDescription().find("bonus")->value, "90");
    // Each record keeps the cells that were shown with it.
    EXPECT_EQ(platform.descriptions()[1].screen.at(1, 11).character, '9');
    EXPECT_EQ(platform.descriptions()[0].screen.at(1, 11).character, '0');

    console.description().remove("bonus"); // a removal is a change too
    // No cell has changed since the last flush, so the words alone must be enough for a third
    // record.
    console.flush();
    EXPECT_EQ(platform.descriptions().size(), 3u);
    EXPECT_TRUE(platform.shownDescription().items().empty());
}

TEST(ScreenDescription, WithoutRecordingThePlatformKeepsOnlyTheLastWordsShown) {
    VirtualPlatform platform;
    Console console(platform);
    // Nothing is printed and no screen is begun: setting an item is enough for flush to hand it
    // over.
    console.description().set(itemAt("prompt", Area{23, 32, 1, 16}, "Press any key..."));
    console.flush();
    EXPECT_TRUE(platform.descriptions().empty());
    ASSERT_NE(platform.shownDescription().find("prompt"), nullptr);
}

struct WordsCase {
    // Raw character codes as they stand in the cells, one byte for each column.
    std::string cells;
    std::string words;
};

class WordsOfCells : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WordsOfCells, GlyphsThatDrawAreBlanksAndTheEndsAreTrimmed) {
    ScreenBuffer screen;
    // Columns count from 1, so byte 0 goes to column 1. The rest of the row stays as the new
    // buffer has it and must be trimmed away too.
    for (std::size_t i = 0; i < GetParam().cells.size(); ++i) {
        screen.at(3, static_cast<int>(i) + 1).character =
            static_cast<std::uint8_t>(GetParam().cells[i]);
    }
    EXPECT_EQ(wordsOfCells(screen, 3), GetParam().words);
}

// Only the ends are trimmed: the two blanks inside "Score:  100" stay. The literal is split after
// \x9C because a hex escape takes in every hex digit that follows, and the 5 would become part of
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordsOfCells,
    ::testing::Values(
        WordsCase{"", ""}, WordsCase{"   Press any key...", "Press any key..."},
        // A box row: its sides go, the words stay.
        WordsCase{"\xBA    Press Any Key...     \xBA", "Press Any Key..."},
        // The backdrop's crosses, block letters, shades and the arrow bar's triangles.
        WordsCase{"\xC5\xC5\xC5 \xDB\xDF\xDC \xB0\xB1\xB2 \x10\x10", ""},
        WordsCase{"\xC4\xC4Score:  100 \xC4", "Score:  100"},
        // Letters with accents, the pound sign and Greek letters are words.
        WordsCase{"Caf\x82 \x9C"
                  "5 \xE0",
                  "Caf\x82 \x9C"
                  "5 \xE0"},
        WordsCase{"\x01\x02 hello \x7F\xFE", "hello"},
        // The dots of a starry sky.
        WordsCase{"\xF9 \xFA\xFA Lamp \xF9", "Lamp"}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(WordsOfCells, AStretchOfTheRowSaysOnlyItsOwnCells) {
    ScreenBuffer screen;
    // The score fills columns 1 to 10, eight blanks fill 11 to 18, and the second text starts in
    // column 19.
    const std::string row = "Score:  10        Free Misses: 3";
    for (std::size_t i = 0; i < row.size(); ++i) {
        screen.at(2, static_cast<int>(i) + 1).character = static_cast<std::uint8_t>(row[i]);
    }
    // Both column bounds are inclusive: column 10 holds the final 0 of the score.
    EXPECT_EQ(wordsOfCells(screen, 2, 1, 10), "Score:  10");
    // The stretch runs on to column 80, past the end of the text, and the blanks there are
    // trimmed.
    EXPECT_EQ(wordsOfCells(screen, 2, 19, 80), "Free Misses: 3");
    EXPECT_EQ(wordsOfCells(screen, 2, 11, 18), "");
}

} // namespace
} // namespace vantaborne
