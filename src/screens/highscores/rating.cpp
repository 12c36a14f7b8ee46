/*
 * Turns a count of correct answers into a rating line and finds the column that centres it.
 */
#include "highscores/rating.hpp"

#include <array>
#include <cmath>

namespace vantaborne {
namespace {

struct Step {
    float limit; // a count below this moves on to the next line
    std::string_view next;
};

constexpr std::string_view kTopLine =
    "!!! Excellent knowledge of Vantaborne.  Go buy yourself a ZORLAX!";

// Kept from highest limit to lowest; in any other order a low count could end on too high a
// rating.
constexpr std::array<Step, 6> kCascade{{
    {99, "Professional Vantaborne fan."},
    {90, "You have an very impressive knowledge of Vantaborne."},
    {75, "You rank an above average fan of Vantaborne."},
    {50, "You rank a fairly knowledgable Vantaborne fan."},
    {30, "You rank a a below an average Vantaborne fan."},
    {10, "You rank a beginner Vantaborne fan."},
}};

constexpr std::string_view kNoAnswersLine = " ";

} // namespace

// Later matches replace earlier ones: 95 is below 99 only and gets the "Professional" line, while
// 5 falls through to the beginner line.
std::string_view ratingLine(float correctCount) {
    std::string_view line = kTopLine;
    for (const Step& step : kCascade) {
        if (correctCount < step.limit) {
            line = step.next;
        }
    }
    if (correctCount == 0) {
        line = kNoAnswersLine;
    }
    return line;
}

// The single space of kNoAnswersLine gives 39.5, which rounds to column 40.
int ratingColumn(std::string_view line) {
    return static_cast<int>(std::nearbyint(40.0f - static_cast<float>(line.size()) / 2.0f));
}

} // namespace vantaborne
