// Prints every text of the built-in question content, one per line, for the spelling check.

#include "questions/question_content.hpp"

#include <iostream>

int main() {
    for (const vantaborne::ContentRecord& r : vantaborne::QuestionContent) {
        for (std::string_view text :
             {r.category, r.questionLine1, r.questionLine2, r.answers[0], r.answers[1],
              r.answers[2], r.answers[3], r.remarkLine1, r.remarkLine2}) {
            if (!text.empty()) {
                std::cout << text << '\n';
            }
        }
    }
    return std::cout.good() ? 0 : 1;
}
