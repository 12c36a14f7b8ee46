#pragma once
// What each screen says, put into the console's description as the screen draws it: the words
// of its cells with their roles, the cells they occupy and the keys they stand for. Each screen
// calls these at the steps where its words appear, change or go.

#include "console/screen_description.hpp"
#include "formats/high_score_table.hpp"

#include <string_view>

namespace vantaborne {

class Console;
struct GameState;
struct Question;
struct QuestionRound;

namespace words {

// A screen that shows a picture and waits for a key (the title, the instructions): a new
// screen of `kind` whose items are the words the picture's rows spell, each standing for any
// key.
void describePicture(Console& console, ScreenKind kind);
// The title's prompt "Press any key..." on row 23, over what the picture had there.
void describeTitlePrompt(Console& console);

// The main menu: the title as its heading, the four entries with their letters, entry 1
// highlighted, and the help below them.
void describeMenu(Console& console, std::string_view title);
// The highlight on entry `selection` (1 to 4), and on no other.
void describeMenuSelection(Console& console, int selection);

// A game's screen begins (its frame is drawn).
void describeGameScreen(Console& console);
// The status panel's four figures.
void describeStatus(Console& console, const GameState& game);
// "One Moment... " while the question's slot is drawn, and its erasing.
void describeWaitingForSlot(Console& console);
void describeSlotDrawn(Console& console);
// The question as it stands once drawn: category, question, the numbered answers at their
// positions, the bonus, the prompt and "(Q)uit".
void describeQuestion(Console& console, const Question& question, const QuestionRound& round);
// The bonus after a countdown step.
void describeBonus(Console& console, float bonus);
// Row 6 is drawn over: the category is no longer said.
void describeCategoryCovered(Console& console);
// "CORRECT" where the category was, and the remark lines.
void describeCorrect(Console& console, const Question& question);
// "FREE MISS" beside the answers.
void describeFreeMiss(Console& console);
// The miss line where the category was: "TIME EXPIRED" after a time-out, else "INCORRECT".
void describeMiss(Console& console, bool timeExpired);
// The "Press Any Key..." box.
void describePressAnyKeyBox(Console& console);
// The play area cleared between questions: everything said in it goes.
void describePlayAreaCleared(Console& console);
// The congratulations box after the last question.
void describeAllAnswered(Console& console);

// The high-score screen: the banner as heading, the game's three figures, the rating line and
// the table of places (a name and a points column).
void describeHighScores(Console& console, float questionsAnswered, const GameState& game,
                        std::string_view rating, const HighScoreTable& table);
// The table's ten rows as they stand now.
void describePlaces(Console& console, const HighScoreTable& table);
// The name entry: the congratulation and the labelled field with what is typed so far.
void describeNameEntry(Console& console, std::string_view typed);
// "Press any key..." on row 23, the high-score screen's last wait.
void describeFinalPrompt(Console& console);

// The error screen: its lines as they stand in the cells, the first one its heading.
void describeErrorScreen(Console& console);

} // namespace words
} // namespace vantaborne
