#include "shot_script.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantaborne::shot {
namespace {

Script parse(std::vector<std::string> steps) {
    return parseScript(steps);
}

TEST(ShotScript, TypesKeysAtTheTicksGiven) {
    const Script script = parse({"x", "@100", " ", "@110", "p{Down}{Enter}", "@120"});
    const std::vector<ScriptedKey> expected = {
        {0, Key::character('x')},          {100, Key::character(' ')}, {110, Key::character('p')},
        {110, Key::extended(scan::kDown)}, {110, Key::character(13)},
    };
    EXPECT_EQ(script.keys, expected);
    EXPECT_EQ(script.stopTick, 120);
}

TEST(ShotScript, StopsOnlyAtATickWithNoKeysAfterIt) {
    EXPECT_EQ(parse({"@5", "q"}).stopTick, std::nullopt);
    EXPECT_EQ(parse({"@5"}).stopTick, 5);
    EXPECT_EQ(parse({}).stopTick, std::nullopt);
    EXPECT_EQ(parse({"@2.5"}).stopTick, 2.5);
}

TEST(ShotScript, NamesEveryKeyItKnows) {
    const Script script = parse({"{Up}{Left}{Right}{Esc}{Backspace}{Tab}"});
    const std::vector<Key> expected = {Key::extended(scan::kUp),    Key::extended(scan::kLeft),
                                       Key::extended(scan::kRight), Key::character(27),
                                       Key::character(8),           Key::character(9)};
    ASSERT_EQ(script.keys.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.keys[i].key, expected[i]) << i;
    }
}

TEST(ShotScript, TypesALoneAtSign) {
    EXPECT_EQ(parse({"@"}).keys, (std::vector<ScriptedKey>{{0, Key::character('@')}}));
}

TEST(ShotScript, RefusesWhatItCannotRead) {
    for (const char* bad : {"@x", "@-1", "@5s", "{F13}", "{Down"}) {
        EXPECT_THROW(parse({bad}), std::invalid_argument) << bad;
    }
}

} // namespace
} // namespace vantaborne::shot
