#pragma once
// Where the game screen puts everything, by name: the frame, the status panel, the outcome
// row, the question, the answers, the bonus, the prompt and the boxes. The screens' code reads
// its places from here; the test kit keeps a copy of its own to check them against.

namespace vantaborne::game_layout {

// The double-line frame: rows 1 to 23 and columns 1 to 80, with a divider on row 5 below the
// status panel and the middle of the top line on column 40.
inline constexpr int kFrameTopRow = 1;
inline constexpr int kFrameDividerRow = 5;
inline constexpr int kFrameBottomRow = 23;
inline constexpr int kFrameLeftColumn = 1;
inline constexpr int kFrameRightColumn = 80;
inline constexpr int kFrameMiddleColumn = 40;

// The status panel: the labels on rows 2 and 3 and each value after its label.
inline constexpr int kScoreRow = 2;
inline constexpr int kQuestionNumberRow = 3;
inline constexpr int kLeftLabelColumn = 3;
inline constexpr int kRightLabelColumn = 64;
inline constexpr int kScoreColumn = 10;
inline constexpr int kFreeMissesColumn = 76;
inline constexpr int kQuestionNumberColumn = 14;
inline constexpr int kCorrectCountColumn = 72;
// The arrow bar on row 4: ten blocks of five marks, block k from column 5 k + 10, the
// countdown erasing five marks a step from column kArrowBarEnd - 5 leftward.
inline constexpr int kArrowBarRow = 4;
inline constexpr int kArrowBarEnd = 60;

// Row 6 inside the frame: the category slides in from columns 2 and 78, "CORRECT" from
// columns 3 and 71, and a miss line stands from column 16.
inline constexpr int kOutcomeRow = 6;
inline constexpr int kOutcomeFirstColumn = 2;
inline constexpr int kOutcomeLastColumn = 78;
inline constexpr int kCorrectLeftStart = 3;
inline constexpr int kCorrectRightStart = 71;
inline constexpr int kMissLineColumn = 16;

// The question's two lines, centred.
inline constexpr int kQuestionRow1 = 8;
inline constexpr int kQuestionRow2 = 9;
// "One Moment..." and its spinner while a question is picked.
inline constexpr int kSpinnerRow = 10;
inline constexpr int kSpinnerColumn = 35;
// Answer position p (1 to 4) stands on row kFirstAnswerRow - 1 + p from kAnswerColumn.
inline constexpr int kFirstAnswerRow = 11;
inline constexpr int kAnswerColumn = 6;
// "FREE MISS" beside the answers.
inline constexpr int kFreeMissRow = 11;
inline constexpr int kFreeMissColumn = 59;
// The remark's two lines, centred.
inline constexpr int kRemarkRow1 = 16;
inline constexpr int kRemarkRow2 = 17;
// "BONUS = " and the bonus, which the countdown rewrites from kBonusValueColumn.
inline constexpr int kBonusRow = 19;
inline constexpr int kBonusColumn = 35;
inline constexpr int kBonusValueColumn = 44;
// The prompt, and "(Q)uit" beside it.
inline constexpr int kPromptRow = 21;
inline constexpr int kPromptColumn = 32;
inline constexpr int kQuitColumn = 70;
// The rows a new question clears, inside the frame.
inline constexpr int kFirstClearedRow = 6;
inline constexpr int kLastClearedRow = 21;

// The "Press Any Key..." box between questions, its three lines from row 12, column 50; the
// box of every question answered, its four lines from row 10, column 15.
inline constexpr int kPressAnyKeyBoxRow = 12;
inline constexpr int kPressAnyKeyBoxColumn = 50;
inline constexpr int kAllAnsweredBoxRow = 10;
inline constexpr int kAllAnsweredBoxColumn = 15;

} // namespace vantaborne::game_layout
