#pragma once
// What an answer leads to: the score and free misses, the outcome's texts and tones, and the
// "Press Any Key..." box between questions.

#include "session/screen.hpp"

namespace vantaborne {

// A correct key: the tones, the "CORRECT" slide, the bonus added, a free miss every tenth
// correct answer up to the ninetieth, the remark lines, then the box.
Screen answerCorrect(Session& session);

// A wrong key or a time-out: the falling sweep, the miss line, one free miss fewer; the miss
// that uses up the last free miss ends the game, any other goes on to the box.
Screen answerMissed(Session& session);

// The box: waits for a key; "q" or "Q" ends the program, any other clears the play area and
// goes on to the next question.
Screen pressAnyKeyBox(Session& session);

} // namespace vantaborne
