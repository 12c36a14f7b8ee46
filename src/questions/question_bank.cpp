#include "questions/question_bank.hpp"

namespace vantaborne {
// Placeholder until the content is written: every slot holds the same question.
void QuestionBank::fill() {
    for (Question& q : slots_) {
        q = Question{"PLACEHOLDER", "Which answer is right?", "", {"One", "Two", "Three", "Four"},
                     "", ""};
    }
}
} // namespace vantaborne
