#pragma once
// The state of one run of the game: everything the screens share.

#include "console/console.hpp"
#include "formats/game_error.hpp"
#include "formats/high_score_table.hpp"
#include "formats/title_picture.hpp"
#include "game/game.hpp"
#include "questions/question_bank.hpp"
#include "storage/player_settings.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantaborne {

class FileSystem;

struct MenuState {
    int menuSelection = 1;
    // The arrow handlers move the highlight only while the menu's key loop runs.
    bool keyLoopRunning = false;
};

struct Session {
    explicit Session(Console& c, std::filesystem::path folder = ".")
        : console(c), gameFolder(std::move(folder)) {}

    Console& console;
    // Where the data files are read and written, chosen once at start-up.
    std::filesystem::path gameFolder;
    // Where a picture that the game folder lacks is read from instead (the installed data
    // folder); empty when the game folder must hold its own pictures.
    std::filesystem::path pictureFallback;
    // The calls that saving a file makes; none: the operating system's own.
    FileSystem* fileSystem = nullptr;
    // Those calls: fileSystem's, or the operating system's own.
    FileSystem& files() const;

    float displayMode = 0; // DisplayMode, read from "monitor.dat" at start-up
    // The extended-time setting: how many times as long the time limits of the next game are
    // (storage/player_settings.hpp). Read from "moretime.dat" at start-up, unless the program
    // was given one for the run; changed at the main menu, which keeps it in the file.
    int timeFactor = kStandardTime;
    // The setting a program was given for this run (its command line, the environment): taken
    // at start-up in place of the file's, which it leaves as it is.
    std::optional<int> timeFactorGiven;
    // The title the menu shows: the game's own, or that of the game folder's volume.
    std::string title{kBuiltInTitle};
    // What the rank line names as the quiz's matter: the game's own, or the volume's.
    std::string subject{kBuiltInSubject};
    // Whether the game folder plays a volume of its own (an author's folder, as its error screen
    // speaks to one).
    bool ofVolume = false;
    // A volume's own title drawn as its title pictures (formats/title_picture.hpp), shown where
    // the game folder has none of its own; none: the title picture is read like any other.
    std::optional<TitlePictures> drawnTitle;
    // The questions of the game folder's volume, or the built-in ones; filled when the session
    // is built (session_builder.hpp).
    QuestionBank bank;
    GameState game;
    QuestionRound round;
    HighScoreTable highScores;
    MenuState menu;
    // The failure the run ended in, once the error screen has shown it.
    std::optional<ErrorCode> failure;

    std::filesystem::path file(const char* name) const { return gameFolder / name; }
    // The picture `name`: the game folder's own, or the fallback's when the game folder has no
    // entry of that name and there is a fallback.
    std::filesystem::path picture(std::string_view name) const;
    // Whether the game folder has an entry `name` of any kind (a broken one is the folder's own
    // too, and read as it stands).
    bool folderHas(std::string_view name) const;
};

// Marks the menu's key loop as running for as long as the guard lives, however the loop is
// left; the arrow handlers act only then.

class KeyLoopGuard {
public:
    explicit KeyLoopGuard(MenuState& menu) : menu_(menu) { menu_.keyLoopRunning = true; }
    ~KeyLoopGuard() { menu_.keyLoopRunning = false; }
    KeyLoopGuard(const KeyLoopGuard&) = delete;
    KeyLoopGuard& operator=(const KeyLoopGuard&) = delete;

private:
    MenuState& menu_;
};

} // namespace vantaborne
