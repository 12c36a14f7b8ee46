// Prints each built-in question as a player with a screen reader hears it, one line each: its
// two lines, then its four answers with their numbers ("1. ..."), for spoken_length.sh.

#include "questions/question_content.hpp"

#include <iostream>
#include <string>

int main() {
    for (const vantaborne::ContentRecord& r : vantaborne::QuestionContent) {
        std::string line{r.questionLine1};
        if (!r.questionLine2.empty()) {
            line += ' ';
            line += r.questionLine2;
        }
        for (int n = 1; n <= 4; ++n) {
            line += ' ' + std::to_string(n) + ". ";
            line += r.answers[static_cast<std::size_t>(n - 1)];
            line += '.';
        }
        std::cout << line << '\n';
    }
    return std::cout.good() ? 0 : 1;
}
