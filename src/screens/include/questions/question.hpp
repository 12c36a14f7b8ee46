#pragma once
// One multiple-choice question of the quiz. Answer 1 is always the correct one; the game deals
// the four answers to screen positions at random each time the question is shown.

#include <array>
#include <string>

namespace vantaborne {

struct Question {
    std::string category;
    std::string questionLine1;
    std::string questionLine2; // empty for a one-line question
    std::array<std::string, 4> answers;
    std::string remarkLine1; // empty: no remark
    std::string remarkLine2; // non-empty only when remarkLine1 is

    friend bool operator==(const Question&, const Question&) = default;
};

} // namespace vantaborne
