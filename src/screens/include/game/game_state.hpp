#pragma once
// What a game keeps between its questions, and what one question keeps while it is asked.
// Numeric values are single-precision and compared exactly, as the game has always done.

#include <array>

namespace vantaborne {

// The reason the next miss is given: a wrong key, or the answer time running out.
enum class MissKind { incorrect, timeExpired };

struct GameState {
    float score = 0;
    float freeMisses = 0;
    float questionNumber = 0;
    float correctCount = 0;
    // Entry p (1 to 100) is the bank slot of the p-th question; entry 0 is not used.
    std::array<float, 101> questionOrder{};

    // These two live for the whole run and are not reset by a new game.
    int spinnerIndex = 0;
    MissKind missKind = MissKind::incorrect;
};

struct QuestionRound {
    float slot = 0;
    float countdownSteps = 0;
    float barErased = 0;
    float bonus = 0;
    bool rearmPending = false;
    // The countdown has taken its last step: the wait for the answer ends as a time-out.
    bool timeUp = false;
    // Display positions 1 to 4 of answers 1 to 4.
    std::array<float, 4> answerPositions{};
};

} // namespace vantaborne
