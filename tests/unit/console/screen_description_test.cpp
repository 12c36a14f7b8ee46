// The description of what a screen says: items replaced by name, kept in reading order, news as
// their rules say and told in order, forgotten where the cells are blanked or drawn over; the
// request; the description handed to the platform with the cells.

#include "console/console.hpp"
#include "console/screen_description.hpp"
#include "platform/virtual_platform.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

// Form, rule and flags keep their defaults here; a test that depends on one sets it on the
// returned item. An Area reads row, column, rows, columns, so {19, 35, 1, 12} is twelve cells of
// row 19 from column 35.
DescribedItem itemAt(std::string id, Area area, std::string text = "words") {
    DescribedItem item;
    item.id = std::move(id);
    item.text = std::move(text);
    item.area = area;
    return item;
}

// Keeps the order of items(), so that comparing the result checks the order as well as which items
// are there.
std::vector<std::string> idsOf(const ScreenDescription& description) {
    std::vector<std::string> ids;
    for (const DescribedItem& item : description.items()) {
        ids.push_back(item.id);
    }
    return ids;
}

TEST(ScreenDescription, AnItemSetAgainUnderItsNameReplacesTheOldOneAndIsNewsOnlyWhenItChanged) {
    ScreenDescription description;
    description.begin("game", "Game");
    description.set(itemAt("bonus", Area{19, 35, 1, 12}, "100"));
    // Copied out as a number, because the item found here is replaced by the calls below.
    const std::uint64_t first = description.find("bonus")->revision;

    description.set(itemAt("bonus", Area{19, 35, 1, 12}, "100"));
    EXPECT_EQ(description.find("bonus")->revision, first) << "the same words again are no news";
    ASSERT_EQ(description.items().size(), 1u);

    description.set(itemAt("bonus", Area{19, 35, 1, 12}, "90"));
    ASSERT_EQ(description.items().size(), 1u);
    EXPECT_EQ(description.find("bonus")->text, "90");
    EXPECT_GT(description.find("bonus")->revision, first);

    // Starts from a copy of the item as it stands, so that the flag is the one thing that differs
    // when it is set again.
    DescribedItem selected = *description.find("bonus");
    selected.selected = true; // a change of a flag alone is a change too
    description.set(selected);
    // The change to "90" has already taken the revision past `first`. The bound is therefore one
    // higher, so that the flag's change must add a step of its own.
    EXPECT_GT(description.find("bonus")->revision, first + 1);
}

TEST(ScreenDescription, ItemsStandInReadingOrderWhateverOrderTheyWereSetIn) {
    ScreenDescription description;
    // Set out of order on purpose. Rows decide first (2, 11, 12, 21), then columns: the prompt and
    // the quit item share row 21, and column 32 comes before column 70.
    description.set(itemAt("quit", Area{21, 70, 1, 6}));
    description.set(itemAt("answer 2", Area{12, 6, 1, 9}));
    description.set(itemAt("prompt", Area{21, 32, 1, 19}));
    description.set(itemAt("answer 1", Area{11, 6, 1, 9}));
    description.set(itemAt("score", Area{2, 3, 1, 15}));
    EXPECT_EQ(idsOf(description),
              (std::vector<std::string>{"score", "answer 1", "answer 2", "prompt", "quit"}));
    // Moved by being set again: it takes its new place.
    description.set(itemAt("score", Area{22, 1, 1, 15}));
    // The move from row 2 to row 22 puts it below the quit item in row 21.
    EXPECT_EQ(idsOf(description).back(), "score");
}

// What each of a sequence of placings of one item was by the item's rule: 'N' news, '-' a
// change that is no news, '=' no change at all.
struct RuleCase {
    const char* what;
    Told told;
    // Filled in for Told::atSteps alone: the values at which a change is news.
    std::vector<std::string> steps;
    std::vector<std::string> values; // "gone" removes the item
    // A "gone" adds no letter, so {"100", "gone", "90"} gives the two letters "NN".
    std::string placings;            // one letter for each value placed
};

TEST(ScreenDescription, AnItemIsNewsWhenItComesAndChangesAsItsRuleSays) {
    // In the case at steps, "100" is news because the item arrives, "90" is a plain change, "30"
    // and "20" are news as listed steps, and "10" is a plain change again. In the first case the
    // second "90" changes nothing and gives '='.
    const std::vector<RuleCase> cases = {
        {"on change", Told::onChange, {}, {"100", "90", "90", "30"}, "NN=N"},
        {"on arrival", Told::onArrival, {}, {"100", "90", "30"}, "N--"},
        {"on arrival, again after going", Told::onArrival, {}, {"100", "gone", "90"}, "NN"},
        {"at steps", Told::atSteps, {"30", "20"}, {"100", "90", "30", "20", "10"}, "N-NN-"},
        {"on request", Told::onRequest, {}, {"100", "90"}, "--"},
    };
    for (const RuleCase& c : cases) {
        // Each case begins with an empty description, so that its first value is an arrival.
        ScreenDescription description;
        std::string placings;
        for (const std::string& value : c.values) {
            if (value == "gone") {
                // The removal moves the last revision too, but `before` is read afresh at the next
                // placing, so it is not counted there.
                description.remove("bonus");
                continue;
            }
            // Built anew for each value with the same words and place, so that two placings of one
            // case differ in the value alone.
            DescribedItem bonus = itemAt("bonus", Area{19, 35, 1, 12}, "BONUS =");
            bonus.value = value;
            bonus.told = c.told;
            bonus.steps = c.steps;
            const std::uint64_t before = description.lastRevision();
            description.set(bonus);
            const DescribedItem* placed = description.find("bonus");
            // An unchanged last revision means that the call did nothing. Otherwise the item has a
            // new revision, and its `news` mark equals it only if this very change was news; an
            // older mark shows a silent change.
            placings += description.lastRevision() == before ? '='
                        : placed->news == placed->revision   ? 'N'
                                                             : '-';
        }
        EXPECT_EQ(placings, c.placings) << c.what;
    }
}

TEST(ScreenDescription, NewsIsToldInReadingOrderWithWhatTheScreenWaitsForLast) {
    ScreenDescription description;
    DescribedItem box = itemAt("box", Area{12, 50, 3, 27}, "Press Any Key...");
    box.form = Form::prompt;
    box.anyKey = true;
    description.set(box);
    description.set(itemAt("remark", Area{16, 20, 1, 30}));
    DescribedItem picture = itemAt("line 3", Area{3, 1, 1, 30});
    picture.anyKey = true;
    description.set(picture);
    description.set(itemAt("outcome", Area{6, 37, 1, 7}));
    DescribedItem field = itemAt("field", Area{8, 10, 1, 30});
    field.form = Form::field;
    description.set(field);
    DescribedItem cell = itemAt("cell", Area{11, 13, 1, 5});
    // Left out under Quiet::stand. Under Quiet::told it takes its place by row among the plain
    // items: row 11, between the outcome in row 6 and the remark in row 16.
    cell.told = Told::onRequest;
    description.set(cell);

    // Takes the names out at once, since newsSince gives pointers to items and not copies.
    const auto idsIn = [](const std::vector<const DescribedItem*>& items) {
        std::vector<std::string> ids;
        for (const DescribedItem* item : items) {
            ids.push_back(item->id);
        }
        return ids;
    };
    EXPECT_EQ(idsIn(description.newsSince(0, Quiet::stand)),
              (std::vector<std::string>{"outcome", "remark", "line 3", "field", "box"}));
    // A back end without a quiet place tells the words told on request as they come.
    EXPECT_EQ(idsIn(description.newsSince(0, Quiet::told)),
              (std::vector<std::string>{"outcome", "cell", "remark", "line 3", "field", "box"}));

    // A reader's mark: what came up to and including this revision counts as told. The check for
    // emptiness uses Quiet::told, the wider choice, so that it covers the cell as well.
    const std::uint64_t told = description.lastRevision();
    EXPECT_TRUE(description.newsSince(told, Quiet::told).empty());
    description.set(itemAt("remark", Area{16, 20, 1, 30}, "changed"));
    // Both items have now changed after the mark, yet the cell is listed only under Quiet::told.
    // The items left alone do not come back in either list.
    cell.text = "changed";
    description.set(cell);
    EXPECT_EQ(idsIn(description.newsSince(told, Quiet::stand)),
              (std::vector<std::string>{"remark"}));
    EXPECT_EQ(idsIn(description.newsSince(told, Quiet::told)),
              (std::vector<std::string>{"cell", "remark"}));
}

TEST(ScreenDescription, NewsNotYetToldIsToldWithTheWordsAsTheyStand) {
    ScreenDescription description;
    DescribedItem entry = itemAt("entry 2", Area{9, 24, 1, 15}, "(I)nstructions");
    entry.told = Told::onArrival;
    description.set(entry);
    // Marks the point between the arrival, which is news, and the selection, which is not.
    const std::uint64_t arrived = description.lastRevision();
    entry.selected = true; // a change that is no news by itself
    description.set(entry);
    // The arrival is still untold from revision 0, and the list points at the item as it now
    // stands, so the later selection is seen with it. From `arrived` on, there is nothing to tell.
    const std::vector<const DescribedItem*> news = description.newsSince(0, Quiet::stand);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_TRUE(news[0]->selected);
    EXPECT_TRUE(description.newsSince(arrived, Quiet::stand).empty());
}

TEST(ScreenDescription, ARequestIsAskedByItsLetterInEitherCaseAndTellsItsItemsInItsOrder) {
    ScreenDescription description;
    description.begin("game", "Game");
    description.set(itemAt("score", Area{2, 3, 1, 15}, "Score: 0"));
    description.set(itemAt("bonus", Area{19, 35, 1, 12}, "BONUS = 30"));
    std::uint64_t before = description.lastRevision();
    // Names the bonus first although the score stands higher on the screen, and includes a name
    // that no item has. requested() must follow this order and pass over the missing one.
    description.setRequest(Request{Key::character('b'), {"bonus", "missing", "score"}});
    EXPECT_GT(description.lastRevision(), before) << "a new request is a change";
    const Request& request = *description.request();
    EXPECT_TRUE(request.asks(Key::character('b')));
    EXPECT_TRUE(request.asks(Key::character('B')));
    EXPECT_FALSE(request.asks(Key::character('c')));
    // An extended key is a different key, even when its code is that of the letter.
    EXPECT_FALSE(request.asks(Key::extended('b')));
    const std::vector<const DescribedItem*> requested = description.requested();
    ASSERT_EQ(requested.size(), 2u);
    EXPECT_EQ(requested[0]->id, "bonus");
    EXPECT_EQ(requested[1]->id, "score");

    // Every change of what is said moves the last revision on, a removal and a tap too.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { description.remove("score"); }, [&] { description.setTapAnywhere(true); },
             [&] { description.setRequest(std::nullopt); }}) {
        // Read again for each change, so that every one of the three has to move the revision by
        // itself.
        before = description.lastRevision();
        change();
        EXPECT_GT(description.lastRevision(), before);
    }
    before = description.lastRevision();
    description.remove("nothing");
    // The loop above has already turned this on, so setting it once more changes nothing.
    description.setTapAnywhere(true);
    EXPECT_EQ(description.lastRevision(), before) << "what changes nothing is no change";

    // The loop ended by dropping the request, so one is set again; without it the check after
    // begin() would prove nothing. The tap is still on from above.
    description.setRequest(Request{Key::character('b'), {"bonus"}});
    description.begin("menu", "Main menu");
    EXPECT_FALSE(description.request().has_value()) << "a new screen asks for nothing";
    EXPECT_FALSE(description.tapAnywhere());
}

struct RemovalCase {
    const char* what;
    Area item;
    // {6, 2, 16, 77} covers rows 6 to 21 and columns 2 to 78.
    Area removed;
    bool goneWhenWithin;
    bool goneWhenOverlapping;
};

class ScreenDescriptionRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(ScreenDescriptionRemoval, BlankedCellsTakeWhatLiesWithinAndDrawingTakesWhatItTouches) {
    const RemovalCase& c = GetParam();
    // Two descriptions, because an item taken by the first removal could not be tried with the
    // second.
    ScreenDescription within;
    within.set(itemAt("item", c.item));
    within.removeWithin(c.removed);
    EXPECT_EQ(within.find("item") == nullptr, c.goneWhenWithin) << c.what;

    ScreenDescription overlapping;
    overlapping.set(itemAt("item", c.item));
    overlapping.removeOverlapping(c.removed);
    EXPECT_EQ(overlapping.find("item") == nullptr, c.goneWhenOverlapping) << c.what;
}

// The edges count. An item in columns 70 to 79 sticks out by one column past 78, so only drawing
// takes it, and one starting in column 17 is not touched by an area that ends in column 16. The
// tests are named by index, since a test name cannot hold the blanks in `what`.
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
    console.description().begin("menu", "Main menu");
    console.description().set(itemAt("entry 1", Area{8, 24, 1, 16}));
    const std::uint64_t generation = console.description().generation();

    // Forgets the items and raises the generation, but the screen keeps its identifier and name,
    // as it is still the same screen.
    console.clearScreen();
    EXPECT_TRUE(console.description().items().empty());
    EXPECT_EQ(console.description().screen(), "menu");
    EXPECT_EQ(console.description().name(), "Main menu");
    EXPECT_GT(console.description().generation(), generation);

    // Put back so that begin() has an item to forget.
    console.description().set(itemAt("entry 1", Area{8, 24, 1, 16}));
    console.description().begin("highScores", "High scores");
    EXPECT_TRUE(console.description().items().empty());
    EXPECT_EQ(console.description().screen(), "highScores");
}

TEST(ScreenDescription, ThePlatformIsHandedTheWordsWithTheCellsAndRecordsEachChangeOnce) {
    VirtualPlatform platform;
    // Turned on before the first flush, so that the first words shown are recorded too.
    platform.recordDescriptions();
    Console console(platform);
    console.description().begin("game", "Game");
    // The cells hold two blanks before the number, which begins in column 10. The words for the
    // same place, from shown(), join text and value with a single blank.
    console.printText("BONUS =  100");
    DescribedItem bonus = itemAt("bonus", Area{1, 1, 1, 12}, "BONUS =");
    bonus.value = "100";
    console.description().set(bonus);
    console.flush();
    console.flush(); // nothing new: not recorded again

    ASSERT_EQ(platform.descriptions().size(), 1u);
    EXPECT_EQ(platform.descriptions()[0].words.find("bonus")->shown(), "BONUS = 100");
    EXPECT_EQ(platform.descriptions()[0].screen.at(1, 9).character, ' ');
    EXPECT_EQ(platform.descriptions()[0].screen.at(1, 10).character, '1');

    // Writes " 90" over "100" in columns 10 to 12, so column 11 changes from '0' to '9'. The
    // checks below use that column to tell the two records apart.
    console.moveCursor(1, 10);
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
    console.flush();
    // Nothing was drawn since the last flush: the change in the words alone makes the record.
    EXPECT_EQ(platform.descriptions().size(), 3u);
    EXPECT_TRUE(platform.shownDescription().items().empty());
}

TEST(ScreenDescription, WithoutRecordingThePlatformKeepsOnlyTheLastWordsShown) {
    VirtualPlatform platform;
    Console console(platform);
    console.description().set(itemAt("prompt", Area{23, 32, 1, 16}, "Press any key..."));
    console.flush();
    // recordDescriptions() was not called, so the list stays empty, while the words last flushed
    // can still be asked for.
    EXPECT_TRUE(platform.descriptions().empty());
    ASSERT_NE(platform.shownDescription().find("prompt"), nullptr);
}

} // namespace
} // namespace vantaborne
