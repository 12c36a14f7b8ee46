#pragma once
// What each screen says and when it is told, put into the console's description as the screen
// draws it: the words of its cells with their roles, the words spoken for them, the cells they
// occupy, the keys they stand for, the rule for when each is told, the screen's name and
// whether a tap anywhere is a key. Every such decision is made here, once; the back ends (the
// terminal's reading mode, the page's words, the tap targets) only render the description.
// Each screen calls these at the steps where its words appear, change or go.

#include "console/screen_description.hpp"
#include "formats/high_score_table.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

class Console;
struct GameState;
struct Question;
struct QuestionRound;

namespace words {

// The screens that say something, each known to the page's hooks by its id ("highScores")
// and to the player by its name ("High scores").
enum class ScreenKind { title, menu, instructions, game, highScores, error };
std::string_view screenId(ScreenKind kind);
std::string_view screenName(ScreenKind kind);

// What an item is to the player. Each role has its form and its rule for when it is told.
enum class Role {
    heading,      // the screen's title
    text,         // a line of words: help, a rating, a message
    picture,      // a line of words found in a picture
    entry,        // a menu entry; `selected` marks the highlighted one
    command,      // a word that stands for a key outside a menu, as "(Q)uit"
    category,     // the category of the question asked
    question,     // the question, both its lines
    answer,       // one of the numbered answers; its key is its number
    status,       // a labelled figure: `text` the label, `value` the figure
    bonus,        // the bonus the countdown lowers: `text` the label, `value` the figure
    outcome,      // what an answer led to: "CORRECT", a miss, "FREE MISS", a congratulation
    remark,       // the remark shown after a correct answer
    prompt,       // what the screen waits for: "Enter Answer (1-4)?", "Press Any Key..."
    columnHeader, // the heading of a table's column `tableColumn`
    cell,         // a table's cell at `tableRow`, `tableColumn`
    field,        // a text field: `text` its label, `value` what has been typed
};
// The role's name, as DescribedItem::role carries it ("columnHeader").
std::string_view roleName(Role role);
bool is(const DescribedItem& item, Role role);
// The items of `role`, in reading order.
std::vector<const DescribedItem*> itemsOf(const ScreenDescription& description, Role role);

// The bonus's values that are told as the countdown reaches them; the others are read off only
// when the question comes (or asked for, see describeQuestion).
inline constexpr float kToldBonusSteps[] = {30, 20, 10};

// What the cells of `row` from column `first` to `last` (both from 1) say, as code page 437
// bytes: glyphs that draw lines, blocks, shades, arrows and the like count as blanks, and the
// blanks at both ends are dropped. Describes a picture or a screen of plain text lines.
std::string wordsOfCells(const ScreenBuffer& screen, int row, int first = 1, int last = kColumns);

// A screen that shows a picture and waits for a key (the title, the instructions): a new
// screen of `kind` whose items are the words the picture's rows spell, each standing for any
// key; once it says something, a tap anywhere is a key.
void describePicture(Console& console, ScreenKind kind);
// The title's prompt "Press any key..." on row 23, over what the picture had there.
void describeTitlePrompt(Console& console);

// The main menu: the title as its heading, the four entries with their letters, entry 1
// highlighted, the time setting and the help below them; all of it told when it comes.
void describeMenu(Console& console, std::string_view title, int timeFactor);
// The time setting `timeFactor`, told when it comes and changes: where the menu's time box
// shows it, there, standing for T; the standard time, which the menu does not draw, between
// the entries and the help, so that a player who does not see the screen learns of the key.
void describeTimeSetting(Console& console, int timeFactor);
// The highlight on entry `selection` (1 to 4), and on no other: the entry it comes to is told.
void describeMenuSelection(Console& console, int selection);

// A game's screen begins (its frame is drawn).
void describeGameScreen(Console& console);
// The status panel's four figures, each told when it changes.
void describeStatus(Console& console, const GameState& game);
// "One Moment... " while the question's slot is drawn, and its erasing.
void describeWaitingForSlot(Console& console);
void describeSlotDrawn(Console& console);
// The question as it stands once drawn: category, question, the numbered answers at their
// positions, the bonus, the prompt and "(Q)uit". Until the answer is taken, B asks for the
// bonus and the score.
void describeQuestion(Console& console, const Question& question, const QuestionRound& round);
// The bonus after a countdown step: told at kToldBonusSteps.
void describeBonus(Console& console, float bonus);
// The answer is taken: the category's row is drawn over, and B asks for nothing.
void describeAnswerTaken(Console& console);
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

// The high-score screen: the banner as heading (naming the time limits of a table of longer
// ones, as the box's edge shows them), the game's three figures, the rating line and the table
// of places (a name and a points column), which stands to be read when wanted.
void describeHighScores(Console& console, float questionsAnswered, const GameState& game,
                        std::string_view rating, const HighScoreTable& table);
// The table's ten rows as they stand now.
void describePlaces(Console& console, const HighScoreTable& table);
// The name entry: the congratulation and the labelled field, open to typing, with what is
// typed so far.
void describeNameEntry(Console& console, std::string_view typed);
// "Press any key..." on row 23, the high-score screen's last wait: the field is closed, and a
// tap anywhere is a key.
void describeFinalPrompt(Console& console);

// The error screen: its lines as they stand in the cells, the first one its heading.
void describeErrorScreen(Console& console);

} // namespace words
} // namespace vantaborne
