#pragma once
// The built-in question content: a constant table of 100 records in the shape of `Question`,
// record k destined for slot k of the bank. Its texts are string literals, so the table is
// constant-initialised and costs nothing at start-up until the bank copies it.

#include "questions/question_bank.hpp"

#include <array>
#include <string_view>

namespace vantaborne {

// One record of the content, as constant texts. An empty text is an absent line.
struct ContentRecord {
    std::string_view category{};
    std::string_view questionLine1{};
    std::string_view questionLine2{};
    std::array<std::string_view, 4> answers{}; // answer 1 is the correct one
    std::string_view remarkLine1{};
    std::string_view remarkLine2{};
};

// Record k (1 to 100) is QuestionContent[k - 1].
extern const std::array<ContentRecord, kQuestionCount> QuestionContent;

} // namespace vantaborne
