// Prints the built-in question bank as a player's crib sheet for the end-to-end game test:
// one line per slot with the two question lines, the correct answer and the two remark lines,
// separated by tabs.

#include "questions/question_bank.hpp"

#include <cstdio>
#include <memory>
#include <string>

int main() {
    const auto bank = std::make_unique<vantaborne::QuestionBank>();
    fillQuestionBank(*bank);
    for (int slot = 1; slot <= vantaborne::kQuestionCount; ++slot) {
        const vantaborne::Question& q = bank->slot(slot);
        const std::string line = q.questionLine1 + '\t' + q.questionLine2 + '\t' + q.answers[0] +
                                 '\t' + q.remarkLine1 + '\t' + q.remarkLine2;
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
