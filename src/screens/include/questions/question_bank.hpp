#pragma once
// The 100 slots of the quiz, filled once at start-up and only read afterwards.

#include "questions/question.hpp"

#include <array>
#include <cassert>
#include <utility>

namespace vantaborne {

inline constexpr int kQuestionCount = 100;

class QuestionBank {
public:
    // The question in slot 1 to 100.
    const Question& slot(int number) const {
        assert(number >= 1 && number <= kQuestionCount);
        return slots_[static_cast<std::size_t>(number - 1)];
    }

    // Puts a question into slot 1 to 100; tests set up banks of their own with it.
    void store(int number, Question question) {
        assert(number >= 1 && number <= kQuestionCount);
        slots_[static_cast<std::size_t>(number - 1)] = std::move(question);
    }

private:
    std::array<Question, kQuestionCount> slots_{};
};

// Start-up's filling of the bank: copies record k of the built-in content into slot k, for k
// from 1 to 100.
void fillQuestionBank(QuestionBank& bank);

} // namespace vantaborne
