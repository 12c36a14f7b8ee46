// What a tap means, from the screen's description: items with keys and their reach, items that
// any key answers, screens that take a tap anywhere, and the open text field. Which screen
// takes a tap anywhere, and when a field is open, is the screens' (tests/unit/words).
#include "browser/tap_targets.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne::browser {
namespace {

DescribedItem keyed(std::string id, Area area, char key, Form form = Form::choice) {
    DescribedItem item;
    item.id = std::move(id);
    item.form = form;
    item.area = area;
    item.key = Key::character(static_cast<std::uint8_t>(key));
    return item;
}

// An answer, which reaches across its whole line.
DescribedItem answer(std::string id, Area area, char key) {
    DescribedItem item = keyed(std::move(id), area, key, Form::numbered);
    item.reach = Area{area.row, 1, area.rows, kColumns};
    return item;
}

DescribedItem anyKey(std::string id, Area area) {
    DescribedItem item;
    item.id = std::move(id);
    item.form = Form::prompt;
    item.area = area;
    item.anyKey = true;
    return item;
}

DescribedItem plain(std::string id, Form form, Area area) {
    DescribedItem item;
    item.id = std::move(id);
    item.form = form;
    item.area = area;
    return item;
}

// Whether the screen says that a tap anywhere is a key.
enum class Taps { onItems, anywhere };

TapTargets targetsOf(Taps taken, const std::vector<DescribedItem>& items) {
    ScreenDescription description;
    description.begin("screen", "Screen");
    for (const DescribedItem& item : items) {
        description.set(item);
    }
    description.setTapAnywhere(taken == Taps::anywhere);
    TapTargets taps;
    taps.update(description);
    return taps;
}

// One tap and the key it must give; an empty expected means that the tap does nothing.
struct TapCase {
    const char* what;
    int row;
    int column;
    std::optional<Key> expected;
};

const std::vector<DescribedItem> kGameAtTheBox = {
    answer("answer 1", Area{11, 6, 1, 6}, '1'), // "1. Six"
    answer("answer 2", Area{12, 6, 1, 30}, '2'),
    keyed("quit", Area{21, 70, 1, 6}, 'q', Form::prompt),
    anyKey("box", Area{12, 50, 3, 27}),
    plain("score", Form::text, Area{3, 60, 1, 10}),
};

TEST(TapTargets, OnAGameScreenOnlyItemsAnswerATap) {
    const TapTargets taps = targetsOf(Taps::onItems, kGameAtTheBox);
    const std::vector<TapCase> cases = {
        {"an answer's first cell", 11, 6, Key::character('1')},
        {"an answer's last cell", 12, 35, Key::character('2')},
        {"past a short answer's end", 11, 40, Key::character('1')},
        {"the frame's edge on an answer's line", 11, 1, Key::character('1')},
        {"the row above the answers", 10, 10, std::nullopt},
        {"the row below the answers", 13, 10, std::nullopt},
        {"(Q)uit", 21, 72, Key::character('q')},
        {"the box", 13, 60, TapTargets::kAnyKey},
        {"an answer's line where the box covers it", 12, 60, TapTargets::kAnyKey},
        {"a figure with no key", 3, 62, std::nullopt},
        {"blank cells of the game screen", 20, 20, std::nullopt},
    };
    for (const TapCase& c : cases) {
        EXPECT_EQ(taps.keyAt(c.row, c.column), c.expected) << c.what;
    }
    EXPECT_FALSE(taps.textField());
}

TEST(TapTargets, AnItemWithItsOwnKeyWinsOverTheBoxAroundIt) {
    const TapTargets taps = targetsOf(Taps::onItems, {anyKey("box", Area{10, 10, 5, 40}),
                                                      keyed("quit", Area{12, 20, 1, 6}, 'q')});
    EXPECT_EQ(taps.keyAt(12, 22), Key::character('q'));
    EXPECT_EQ(taps.keyAt(11, 22), TapTargets::kAnyKey);
}

TEST(TapTargets, AScreenThatSaysSoTakesATapAnywhere) {
    const TapTargets taps = targetsOf(Taps::anywhere, {anyKey("line 3", Area{3, 10, 1, 20})});
    EXPECT_EQ(taps.keyAt(24, 1), TapTargets::kAnyKey);
    EXPECT_EQ(taps.keyAt(3, 12), TapTargets::kAnyKey);
    // The same screen before it waits for a key, and one that takes taps on its items alone,
    // take no tap elsewhere.
    EXPECT_EQ(targetsOf(Taps::onItems, {}).keyAt(5, 5), std::nullopt);
    EXPECT_EQ(
        targetsOf(Taps::onItems, {plain("line 1", Form::heading, Area{1, 1, 1, 30})}).keyAt(1, 2),
        std::nullopt);
}

TEST(TapTargets, MenuEntriesAreTheirLetters) {
    const TapTargets taps =
        targetsOf(Taps::onItems, {keyed("entry 1", Area{8, 24, 1, 15}, 'p'),
                                  keyed("entry 2", Area{9, 24, 1, 15}, 'i'),
                                  plain("help", Form::text, Area{13, 24, 3, 28})});
    EXPECT_EQ(taps.keyAt(8, 30), Key::character('p'));
    EXPECT_EQ(taps.keyAt(9, 24), Key::character('i'));
    EXPECT_EQ(taps.keyAt(14, 30), std::nullopt);
    EXPECT_EQ(taps.keyAt(1, 1), std::nullopt);
}

TEST(TapTargets, AnOpenFieldIsTheTextEntryAndTakesNoTap) {
    DescribedItem field = plain("name entry", Form::field, Area{8, 10, 1, 30});
    field.open = true;
    const TapTargets typing = targetsOf(Taps::onItems, {field});
    ASSERT_TRUE(typing.textField());
    EXPECT_EQ(*typing.textField(), (Area{8, 10, 1, 30}));
    // While the name is typed a tap is no key: the keys are the typed ones.
    EXPECT_EQ(typing.keyAt(20, 20), std::nullopt);

    field.open = false;
    const TapTargets done =
        targetsOf(Taps::anywhere, {field, anyKey("prompt", Area{23, 32, 1, 16})});
    EXPECT_FALSE(done.textField());
    EXPECT_EQ(done.keyAt(20, 20), TapTargets::kAnyKey);
}

TEST(TapTargets, ATargetGoesWithTheItem) {
    ScreenDescription description;
    description.begin("game", "Game");
    description.set(keyed("answer 1", Area{11, 6, 1, 30}, '1'));
    TapTargets taps;
    taps.update(description);
    ASSERT_EQ(taps.keyAt(11, 8), Key::character('1'));
    description.remove("answer 1");
    taps.update(description);
    EXPECT_EQ(taps.keyAt(11, 8), std::nullopt);
}

} // namespace
} // namespace vantaborne::browser
