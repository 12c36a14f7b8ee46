#pragma once
// Playing the real game in a pseudo-terminal to the end, reading its screen through the
// emulator: what the figures programs share.

#include "emulated_screen.hpp"
#include "pty_session.hpp"
#include "support/game_screen_reader.hpp"

#include <chrono>
#include <functional>
#include <string_view>

namespace figures {

// Bytes written and glyph bytes changed over a stretch of output.
struct Tally {
    long bytes = 0;
    long glyphBytes = 0;
    void add(EmulatedScreen& screen, const Output& out);
    void add(const Tally& other);
};

// Prints the screen and `what` went wrong, and ends the program.
[[noreturn]] void fail(const EmulatedScreen& screen, const char* what);

bool rowHas(const EmulatedScreen& screen, int row, std::string_view text);

// The game screen as the emulator shows it, read by the test kit's reader.
vantaborne::testing::GameScreenText gameScreen(const EmulatedScreen& screen);

// Reads output into the screen and the tally until `done` holds once the program has been
// quiet for a moment, or `limit` passes. Returns the last stretch read.
Output readUntil(PtySession& game, EmulatedScreen& screen, Tally& tally,
                 const std::function<bool()>& done, std::chrono::milliseconds limit);

// From a question or its "Press Any Key..." box to the high-score table: each question
// answered right where `answerRight(number)` says so (numbers from 1 of those this call
// answers), wrong otherwise, every box dismissed, the congratulations too, a place on the
// table taken as "Figures". Returns the questions it answered.
int playToHighScores(PtySession& game, EmulatedScreen& screen, Tally& tally,
                     const std::function<bool(int)>& answerRight);

} // namespace figures
