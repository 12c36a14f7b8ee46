#pragma once
// The state of one run of the game: everything the screens share.

#include "console/console.hpp"
#include "formats/high_score_table.hpp"
#include "game/game_state.hpp"
#include "questions/question_bank.hpp"

#include <filesystem>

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
    // Where the data files are read and written; the current directory when the game runs.
    std::filesystem::path gameFolder;
    // The calls that saving a file makes; none: the operating system's own.
    FileSystem* fileSystem = nullptr;

    float displayMode = 0; // DisplayMode, read from "monitor.dat" at start-up
    QuestionBank bank;
    GameState game;
    QuestionRound round;
    HighScoreTable highScores;
    MenuState menu;

    std::filesystem::path file(const char* name) const { return gameFolder / name; }
};

} // namespace vantaborne
