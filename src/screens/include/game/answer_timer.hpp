#pragma once
// Waiting for the answer key while the bonus counts down: the first step 4 seconds after the
// prompt, then one a second, each eating a block of the arrow bar with a rising tone.

namespace vantaborne {

struct Session;

// How the wait for an answer ended.
enum class AnswerResult { correct, wrong, timeExpired, quit };

// The input loop: reads keys until one of 1 to 4, "q" or "Q" arrives or the bonus runs out.
AnswerResult awaitAnswer(Session& session);

// One step of the countdown, run by the timer: erases a block, sounds its tone and lowers the
// bonus by 10; the step that brings it to 0 ends the wait as a time-out.
void countdownStep(Session& session);

} // namespace vantaborne
