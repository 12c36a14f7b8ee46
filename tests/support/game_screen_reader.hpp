#pragma once
// Reading the game screen as a player does: the question, the four numbered answers, the
// status values, the bonus and the boxes, wherever the screen was captured (the virtual
// platform's buffer, a tmux capture, a terminal emulator). Every scripted player reads the
// screen through here, so the places of the fields are written down once, in `layout`.

#include "console/screen_buffer.hpp"
#include "questions/question_bank.hpp"

#include <array>
#include <bitset>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantaborne::testing {

// Where a field stands: `length` cells of `row` from `column` on (both from 1).
struct Field {
    int row;
    int column;
    int length;
};

namespace layout {
// The status panel's values, each printed after its label.
inline constexpr Field kScore{2, 10, 8};
inline constexpr Field kFreeMisses{2, 76, 4};
inline constexpr Field kQuestionNumber{3, 14, 6};
inline constexpr Field kCorrectCount{3, 72, 6};
// The arrow bar of ten blocks of five marks that the countdown eats from the right.
inline constexpr Field kArrowBar{4, 15, 50};
inline constexpr char kArrowMark = '\x10';
// Row 6 inside the frame: the category, then the outcome ("CORRECT" or a miss line).
inline constexpr Field kOutcomeRow{6, 2, 77};
inline constexpr Field kMissLine{6, 16, 42};
// The question's two lines, centred between the frame's sides.
inline constexpr std::array<Field, 2> kQuestionLines{{{8, 2, 78}, {9, 2, 78}}};
// Answer position p (1 to 4) stands on row kFirstAnswerRow - 1 + p: "p. " then its text.
inline constexpr int kFirstAnswerRow = 11;
inline constexpr int kAnswerNumberColumn = 6;
inline constexpr int kAnswerTextColumn = 9;
inline constexpr int kAnswerTextLength = 71;
// "FREE MISS" beside the answers when a correct answer earns one.
inline constexpr Field kFreeMissNote{11, 59, 9};
// The remark lines a correct answer brings.
inline constexpr std::array<Field, 2> kRemarkLines{{{16, 2, 78}, {17, 2, 78}}};
// The bonus the countdown lowers, after "BONUS = ".
inline constexpr Field kBonus{19, 43, 5};
inline constexpr Field kPrompt{21, 32, 19};
inline constexpr std::string_view kPromptText = "Enter Answer (1-4)?";
// The middle line of the "Press Any Key..." box between questions.
inline constexpr Field kBoxMiddle{13, 50, 27};
inline constexpr std::string_view kBoxMiddleText = "\xBA    Press Any Key...     \xBA";
// The first words of the box that ends a game of every question answered.
inline constexpr Field kCongratulations{11, 17, 16};
inline constexpr std::string_view kCongratulationsText = "Congratulations.";

// The miss lines, the whole width of kMissLine.
inline constexpr std::string_view kTimeExpiredLine = "                   TIME  EXPIRED          ";
inline constexpr std::string_view kIncorrectLine = "                     INCORRECT            ";

// The screens a game hands over to.
inline constexpr Field kNameEntry{8, 10, 12};
inline constexpr std::string_view kNameEntryText = "Enter Name: ";
inline constexpr Field kHighScoresKey{23, 32, 16};
inline constexpr std::string_view kHighScoresKeyText = "Press any key...";
// The high-score screen's figures of the game just played.
inline constexpr Field kQuestionsAnswered{5, 29, 6};
inline constexpr Field kQuestionsCorrect{5, 53, 6};
inline constexpr Field kFinalScore{5, 65, 8};
} // namespace layout

// The text without the blanks at either end.
std::string trimmed(std::string_view text);

// What a screen shows at a wait, as far as a player cares.
enum class Shown { menu, question, box, congratulations, nameEntry, highScores, other };
std::string_view nameOf(Shown shown);

// A screen as 25 rows of 80 code page 437 bytes, read field by field.
class GameScreenText {
public:
    // Reads `screen`, which must outlast this; a row is copied when first read, since
    // players look at the screen at every wait.
    explicit GameScreenText(const ScreenBuffer& screen) : source_(&screen) {}
    // A screen as a terminal shows it: UTF-8 text, one line per row. Short rows, missing
    // rows and U+0000 (a cell never written) read as blanks; a character with no code page
    // 437 form reads as '?'.
    static GameScreenText fromUtf8(std::string_view text);
    static GameScreenText fromUtf8Rows(std::span<const std::string> rows);

    // `length` cells of `row` from `column` on; cells past the edge are left out. The view
    // lasts as long as this screen.
    std::string_view text(int row, int column, int length) const;
    std::string_view text(Field field) const { return text(field.row, field.column, field.length); }
    // The whole row (1 to 25), 80 bytes.
    std::string_view row(int row) const { return text(row, 1, kColumns); }

    Shown shown() const;
    bool promptShown() const;
    bool pressAnyKeyBoxShown() const;
    bool congratulationsShown() const;
    bool freeMissShown() const;

    // The status values; empty where the field holds no number.
    std::optional<int> score() const { return number(layout::kScore); }
    std::optional<int> freeMisses() const { return number(layout::kFreeMisses); }
    std::optional<int> questionNumber() const { return number(layout::kQuestionNumber); }
    std::optional<int> correctCount() const { return number(layout::kCorrectCount); }
    std::optional<int> bonus() const { return number(layout::kBonus); }
    // How many marks of the arrow bar are left.
    int arrowMarks() const;

    // Question line 1 or 2, trimmed.
    std::string questionLine(int line) const;
    // The text of answer position 1 to 4, trimmed; empty when the row shows no such number.
    std::string answerAt(int position) const;
    // The position (1 to 4) whose answer reads `answer` (trimmed alike), or 0.
    int positionShowing(std::string_view answer) const;

    // A field read as a number after trimming; empty when it is not one.
    std::optional<int> number(Field field) const;

private:
    GameScreenText() = default;
    const ScreenBuffer* source_ = nullptr;
    mutable std::array<char, static_cast<std::size_t>(kRows* kColumns)> cells_{};
    mutable std::bitset<kRows> copied_; // rows taken from source_ so far
};

// A bank's questions by the lines a screen shows them in, to know what was asked and where
// its correct answer went.
class CribSheet {
public:
    explicit CribSheet(const QuestionBank& bank);
    // The slot (1 to kQuestionCount) of the question the screen shows, or 0.
    int slotShown(const GameScreenText& screen) const;
    // The position (1 to 4) the correct answer of the question shown stands at, or 0.
    int rightPosition(const GameScreenText& screen) const;

private:
    const QuestionBank& bank_;
    std::map<std::string, int> slotByLines_;
};

} // namespace vantaborne::testing
