#pragma once
// The four ways out of a game: quitting while a question waits, quitting at the box, the last
// free miss used up, and every question answered.

#include "session/screen.hpp"

namespace vantaborne {

// "q" while a question waits: the countdown stops and the main menu is drawn afresh.
Screen quitDuringQuestion(Session& session);

// "q" at the "Press Any Key..." box: the program ends, the screen left as it stands.
Screen quitAtBox(Session& session);

// The miss that used the last free miss: straight on to the high-score screen.
Screen missesUsedUp(Session& session);

// All 100 questions answered: a rising fanfare, the congratulations box and a key, then the
// high-score screen.
Screen allQuestionsAnswered(Session& session);

} // namespace vantaborne
