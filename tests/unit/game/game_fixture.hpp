#pragma once
// Shared pieces of the game play tests: a bank of distinct fixture questions, a scripted
// player that reads the screen and types as a person would, and a driver that runs a game's
// screens until the game hands over to a screen outside it.

#include "questions/question_bank.hpp"
#include "session/screen.hpp"
#include "support/game_screen_reader.hpp"
#include "support/virtual_run.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantaborne::testing::gameplay {

// The question of fixture slot k: every text names k, so no two slots look alike. Odd slots
// have a second question line; remarks come in none, one and two lines by k modulo 3.
Question fixtureQuestion(int slot);
void fillWithFixtures(QuestionBank& bank);

// Where a game left to.
enum class GameExit { mainMenu, highScores, programEnd };

// Runs screens from `first` until the game hands over to the menu or the high-score screen or
// ends the program.
GameExit runGame(Session& session, Screen first);

// What the player does with one question.
struct Move {
    enum Kind { correct, wrong, waitOut, quit } kind = correct;
    int afterSteps = 0; // countdown steps to wait for before the key
    std::string quitKey = "q";
};

// A player who looks at the screen whenever the game waits and types what its plan says.
class ScriptedPlayer {
public:
    // What the player saw at one moment of a question.
    struct Sighting {
        int questionNumber;
        double tick;
        ScreenBuffer screen;
    };

    ScriptedPlayer(VirtualPlatform& platform, const QuestionBank& bank);

    // The move for question n (1-based, as the status panel shows it).
    std::function<Move(int)> plan = [](int) { return Move{}; };
    // The key for the n-th "Press Any Key..." box; empty types nothing.
    std::function<std::string(int)> boxKey = [](int) { return std::string(" "); };
    // The key for the congratulations box.
    std::string congratulationsKey = " ";

    // The slots of the questions seen, in the order they were asked.
    const std::vector<int>& slotsAsked() const { return slotsAsked_; }
    // The screen each time a "Press Any Key..." box came up.
    const std::vector<ScreenBuffer>& boxes() const { return boxes_; }
    // How deep the stack stood each time a "Press Any Key..." box came up.
    const std::vector<const void*>& boxFrames() const { return boxFrames_; }
    // The screen when the congratulations box last came up.
    const std::optional<ScreenBuffer>& congratulations() const { return congratulations_; }
    // The screen each time the bonus shown changed while a question waited.
    const std::vector<Sighting>& bonusSightings() const { return sightings_; }

private:
    void look(VirtualPlatform& platform);
    void answer(VirtualPlatform& platform, const ScreenBuffer& screen);

    const QuestionBank& bank_;
    std::optional<CribSheet> crib_; // made at the first question, once the bank is filled
    std::vector<int> slotsAsked_;
    std::vector<ScreenBuffer> boxes_;
    std::vector<const void*> boxFrames_;
    std::optional<ScreenBuffer> congratulations_;
    std::vector<Sighting> sightings_;
    int questionSeen_ = 0;
    bool keyTyped_ = false;
    std::optional<int> lastBonus_;
    Move move_;
};

// A game on the virtual platform with the fixture bank and a scripted player.
struct GameRun : VirtualRun {
    GameRun() : player(platform, session.bank) { fillWithFixtures(session.bank); }
    // Opens the main menu and types "p" now, as a player starts a game, so that the menu's
    // arrow-key handlers are attached as they are in every real game; returns the game's
    // first screen.
    Screen enterThroughMenu();
    ScriptedPlayer player;
};

} // namespace vantaborne::testing::gameplay
