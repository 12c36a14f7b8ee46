/*
 * Checks the scripts that type keys into the game at given ticks, and the run that plays one in a
 * game folder up to a screen. The parser tests compare a list of steps with the keys, ticks and
 * stop tick it must give. The run test works on a temporary copy of the game folder and reads the
 * menu's title row back as text, first without a question file, then with a good one and last with
 * a broken one.
 */
#include "formats/volume.hpp"
#include "questions/question_bank.hpp"
#include "shell/shell.hpp"
#include "shot_script.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // Keys typed before the first "@" step belong to tick 0. Each "@" step sets the tick for the
    // steps after it, and all keys of one step share that tick, as the three at 110 do. The last
    // one has no keys after it and becomes the stop tick.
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
    // The loop below indexes script.keys by the length of the expected list, so the sizes must
    // agree first.
    ASSERT_EQ(script.keys.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.keys[i].key, expected[i]) << i;
    }
}

TEST(ShotScript, TypesALoneAtSign) {
    EXPECT_EQ(parse({"@"}).keys, (std::vector<ScriptedKey>{{0, Key::character('@')}}));
}

TEST(ShotScript, RefusesWhatItCannotRead) {
    // In order: no number, a negative tick, characters after the number, an unknown key name, and
    // a brace that is not closed.
    for (const char* bad : {"@x", "@-1", "@5s", "{F13}", "{Down"}) {
        EXPECT_THROW(parse({bad}), std::invalid_argument) << bad;
    }
}

// A copy of the build's game folder, removed when it goes.
class FolderCopy {
public:
    FolderCopy() {
        std::string name = (std::filesystem::temp_directory_path() / "shot-XXXXXX").string();
        // mkdtemp makes the folder and writes its real name over the X's, so it needs a buffer it
        // may change; path_ can be set only afterwards.
        if (::mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = name;
        // The question file is not among these, so a fresh copy has only the questions a test
        // writes into it.
        for (const char* file : {"monitor.dat", "001.sci", "001.scr", "003.scr", "highscor.sys"}) {
            std::filesystem::copy_file(std::filesystem::path(VANTABORNE_TEST_GAME_FOLDER) / file,
                                       path_ / file);
        }
    }
    ~FolderCopy() {
        // With an error code remove_all reports a failure without a filesystem exception, which
        // must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A second object with the same path would remove the folder while the first still uses it.
    FolderCopy(const FolderCopy&) = delete;
    FolderCopy& operator=(const FolderCopy&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void write(const char* name, const std::string& text) const {
        // The stream is a temporary and closes at the end of the statement, so the text is written
        // out before the next run reads it. An earlier file of that name is replaced.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

std::string rowOf(const ScreenBuffer& screen, int row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) {
        text += static_cast<char>(screen.at(row, column).character);
    }
    return text;
}

TEST(ShotScript, ShowsAFoldersOwnVolumeAndRefusesABrokenOne) {
    FolderCopy folder;
    const Script toTheMenu = parse({" "});
    const int titleRow = menu::kBoxTopRow + 1;
    EXPECT_NE(rowOf(runToScreen(folder.path(), toTheMenu), titleRow).find(kBuiltInTitle),
              std::string::npos);

    Volume volume = builtInVolume();
    volume.title = "Harbour Quiz";
    folder.write("questions.toml", writeVolume(volume));
    // The blanks are part of the search, so the title must stand clear of the frame on both sides.
    EXPECT_NE(rowOf(runToScreen(folder.path(), toTheMenu), titleRow).find(" Harbour Quiz "),
              std::string::npos);

    folder.write("questions.toml", "title = 5\n");
    try {
        runToScreen(folder.path(), toTheMenu);
        // This records a failure without throwing, so the handler below cannot swallow it.
        ADD_FAILURE() << "a broken volume was shown";
    } catch (const std::runtime_error& error) {
        const std::string file = (folder.path() / "questions.toml").string();
        // Both faults of the volume must be reported in one message, a line for each, with the
        // file and line number in front.
        EXPECT_EQ(std::string(error.what()),
                  file + ":1: the title must be a text in double quotes\n" + file +
                      ":1: the volume has 0 questions; it needs 100");
    }
}

} // namespace
} // namespace vantaborne::shot
