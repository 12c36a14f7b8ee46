#pragma once
// The state of one run of the game: everything the screens share.

#include "console/console.hpp"
#include "formats/game_error.hpp"
#include "formats/high_score_table.hpp"
#include "game/game.hpp"
#include "questions/question_bank.hpp"

#include <filesystem>
#include <optional>

namespace vantaborne {

struct MenuState {
    int menuSelection = 1;
    // The arrow handlers move the highlight only while the menu's key loop runs.
    bool keyLoopRunning = false;
};

struct Session {
    explicit Session(Console& c, std::filesystem::path folder = ".")
        : console(c), gameFolder(std::move(folder)) {}

    Console& console;
    // Where the data files are read and written; the current directory when the game runs.
    std::filesystem::path gameFolder;

    float displayMode = 0; // DisplayMode, read from "monitor.dat" at start-up
    // The game folder's own volume (questions.toml), read before the game starts; none: the
    // built-in questions and title.
    std::optional<Volume> volume;
    QuestionBank bank;
    GameState game;
    QuestionRound round;
    HighScoreTable highScores;
    MenuState menu;
    // The failure the run ended in, once the error screen has shown it.
    std::optional<ErrorCode> failure;

    std::filesystem::path file(const char* name) const { return gameFolder / name; }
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
