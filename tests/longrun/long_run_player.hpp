#pragma once
// A tireless player for the long runs: it goes from the menu into games of every ending, the
// instructions and the high-score screen, visit after visit, reading the screen whenever the
// program waits and typing what a person would. At every menu visit it notes how deep the
// stack stands and how much memory is in use.

#include "platform/virtual_platform.hpp"
#include "questions/question_bank.hpp"
#include "support/game_screen_reader.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace vantaborne::testing {

class LongRunPlayer {
public:
    // What the player does on menu visit `visit` (0-based).
    enum class Visit {
        wrongAnswers,      // every answer wrong: the misses run out
        timeOutFirst,      // the first question runs out of time, then wrong answers
        correctThenQuit,   // two right answers, the second after three countdown steps; quit
        rightWrongQuit,    // one right, one wrong, quit at the third after two steps
        enterFromMenu,     // a game started with Enter on the highlighted first item
        manyRightThenMiss, // twelve right (a free miss earned), then wrong: a high score
        allQuestions,      // every question right: the congratulations box, then high scores
        quitAtBox,         // one wrong answer, then "q" at the box: the program ends
        instructions,      // the instructions by their letter
        instructionsArrow, // the instructions reached with the arrow keys and Enter
        highScores,        // the high-score screen from the menu
    };
    static Visit visitFor(int visit, int lastVisit);

    // Plays `visits` menu visits; the last one ends the program at a box.
    LongRunPlayer(VirtualPlatform& platform, const QuestionBank& bank, int visits);

    // Per menu visit, in order: the address of a local of the idle handler, and the heap bytes
    // in use, both taken while the menu waits for its key.
    const std::vector<const void*>& menuFrames() const { return menuFrames_; }
    const std::vector<std::size_t>& menuHeapBytes() const { return menuHeapBytes_; }
    // The deepest the stack stood (lowest address) at any wait, per menu visit.
    const std::vector<const void*>& deepestFrames() const { return deepestFrames_; }
    // How many games reached the high-score screen, and how many names were entered.
    int highScoreScreens() const { return highScoreScreens_; }
    int namesEntered() const { return namesEntered_; }
    int congratulations() const { return congratulations_; }

private:
    void look(VirtualPlatform& platform);
    void atMenu(VirtualPlatform& platform);
    void atQuestion(VirtualPlatform& platform, const GameScreenText& screen);
    void answer(VirtualPlatform& platform, const GameScreenText& screen, bool right);

    const int visits_;
    const CribSheet crib_;
    std::vector<const void*> menuFrames_;
    std::vector<std::size_t> menuHeapBytes_;
    std::vector<const void*> deepestFrames_;
    const void* deepest_ = nullptr;
    Visit current_ = Visit::wrongAnswers;
    bool inGame_ = false;
    std::optional<Shown> previous_; // what the last wait showed: a screen is acted on once
    int questionAnswered_ = 0;      // the question number last answered in this game
    int highScoreScreens_ = 0;
    int namesEntered_ = 0;
    int congratulations_ = 0;
};

} // namespace vantaborne::testing
