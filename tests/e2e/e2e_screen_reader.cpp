// Reads a captured game screen (UTF-8 text, one line per row, as `tmux capture-pane -p` gives
// it) from standard input, through the test kit's reader, for the end-to-end player.
//
//   e2e_screen_reader          one field a line, name=value: the status values, the bonus,
//                              the question and its answers, the slot of the built-in bank
//                              it is and where its correct answer stands (0 for none), which
//                              boxes are up and what the screen is (menu, question, box, ...)
//   e2e_screen_reader --rows   the 25 rows as code page 437 bytes, 80 to a row
//
// A number that is not on the screen prints as an empty value.

#include "questions/question_bank.hpp"
#include "support/game_screen_reader.hpp"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using vantaborne::testing::GameScreenText;
namespace layout = vantaborne::testing::layout;

void print(std::string_view name, std::string_view value) {
    std::printf("%.*s=%.*s\n", static_cast<int>(name.size()), name.data(),
                static_cast<int>(value.size()), value.data());
}

void print(std::string_view name, std::optional<int> value) {
    print(name, value ? std::to_string(*value) : std::string());
}

void print(std::string_view name, bool value) {
    print(name, std::string_view(value ? "1" : "0"));
}

} // namespace

int main(int argc, char** argv) {
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    const GameScreenText screen = GameScreenText::fromUtf8(input);
    if (argc == 2 && std::string_view(argv[1]) == "--rows") {
        for (int row = 1; row <= vantaborne::kRows; ++row) {
            const std::string_view text = screen.row(row);
            std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
        }
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--rows] < captured-screen\n", argv[0]);
        return 2;
    }

    const auto bank = std::make_unique<vantaborne::QuestionBank>();
    fillQuestionBank(*bank);
    const vantaborne::testing::CribSheet crib(*bank);

    print("shown", vantaborne::testing::nameOf(screen.shown()));
    print("score", screen.score());
    print("free_misses", screen.freeMisses());
    print("question_number", screen.questionNumber());
    print("correct", screen.correctCount());
    print("bonus", screen.bonus());
    print("arrow_marks", std::optional(screen.arrowMarks()));
    print("question_line1", screen.questionLine(1));
    print("question_line2", screen.questionLine(2));
    for (int position = 1; position <= 4; ++position) {
        print("answer" + std::to_string(position), screen.answerAt(position));
    }
    print("slot", std::optional(crib.slotShown(screen)));
    print("right_position", std::optional(crib.rightPosition(screen)));
    print("prompt", screen.promptShown());
    print("box", screen.pressAnyKeyBoxShown());
    print("congratulations", screen.congratulationsShown());
    print("free_miss", screen.freeMissShown());
    print("outcome_row", screen.text(layout::kOutcomeRow));
    print("miss_line", screen.text(layout::kMissLine));
    print("remark1", screen.text(layout::kRemarkLines[0]));
    print("remark2", screen.text(layout::kRemarkLines[1]));
    print("box_middle", screen.text(layout::kBoxMiddle));
    print("questions_answered", screen.number(layout::kQuestionsAnswered));
    print("questions_correct", screen.number(layout::kQuestionsCorrect));
    print("final_score", screen.number(layout::kFinalScore));
    return 0;
}
