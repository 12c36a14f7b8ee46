#pragma once

#include <array>
#include <cassert>
#include <string>
#include <utility>

namespace vantaborne {

// One multiple-choice question of the quiz. Answer 1 is always the correct one; the game deals
// the four answers to screen positions at random each time the question is shown.

struct Question {
    std::string category;
    std::string questionLine1;
    std::string questionLine2; // empty for a one-line question
    std::array<std::string, 4> answers;
    std::string remarkLine1; // empty: no remark
    std::string remarkLine2; // non-empty only when remarkLine1 is

    friend bool operator==(const Question&, const Question&) = default;
};

// The 100 slots of the quiz, filled once at start-up and only read afterwards.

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
