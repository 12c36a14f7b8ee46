// The high-score screen: the banner, the last game's figures, the rating and the ten places.
#include "console/console.hpp"
#include "formats/title_picture.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "words/screen_words.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace vantaborne {

namespace {

// Single-byte code page 437 box glyphs, not UTF-8, so each fills one character cell.
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
// Rows 11 to 20 lie inside the frame, one for each of the ten places.
constexpr int kBoxTop = 10, kBoxBottom = 21, kBoxLeft = 11, kBoxRight = 70;

void putGlyph(Console& console, int row, int column, char glyph) {
    console.moveCursor(row, column);
    // The view points at this call's own copy of the glyph, so it must not be used after the
    // return.
    console.printLine(std::string_view(&glyph, 1));
}

// The frame around the ten places, in blue.
void drawBox(Console& console) {
    console.setColor(1);
    for (int row = kBoxTop + 1; row < kBoxBottom; ++row) {
        putGlyph(console, row, kBoxRight, kVertical);
        putGlyph(console, row, kBoxLeft, kVertical);
    }
    putGlyph(console, kBoxTop, kBoxLeft, kTopLeft);
    putGlyph(console, kBoxBottom, kBoxLeft, kBottomLeft);
    // This run goes through kBoxRight itself, so the right-hand corners have to be drawn after it
    // or they would be overwritten.
    for (int column = kBoxLeft + 1; column <= kBoxRight; ++column) {
        putGlyph(console, kBoxTop, column, kHorizontal);
        putGlyph(console, kBoxBottom, column, kHorizontal);
    }
    putGlyph(console, kBoxTop, kBoxRight, kTopRight);
    putGlyph(console, kBoxBottom, kBoxRight, kBottomRight);
}

// A table of longer time limits says so in the box's top edge, from the names' column on.
void drawTimeLimitsLabel(Console& console, int timeFactor) {
    if (timeFactor == kStandardTime) {
        return;
    }
    console.setColor(15);
    console.moveCursor(kBoxTop, kNameColumn);
    console.printLine(" " + timeLimitsText(timeFactor) + " ");
}

// How many questions the game answered: the game has already moved past its last question.
float questionsAnswered(const GameState& game) {
    // Zero stays zero rather than becoming -1 when no question was reached; a questionNumber of 8
    // gives 7.
    return game.questionNumber == 0 ? 0 : game.questionNumber - 1;
}

// The headings go wherever the cursor stands, which must be row 5, where the banner's four lines
// leave it. The values then fit straight after their colons: the first heading ends in column 28,
// the second in 52 and the third in 64.
void drawFigures(Console& console, const GameState& game) {
    console.setColor(1);
    console.printLine("         Questions Answered:      Questions Correct:      Score:");
    console.moveCursor(5, 29);
    console.printNumber(questionsAnswered(game));
    console.moveCursor(5, 53);
    console.printNumber(game.correctCount);
    console.moveCursor(5, 65);
    console.printNumber(game.score);
}

void drawRating(Console& console, std::string_view line) {
    console.setColor(15);
    console.moveCursor(6, centredColumn(line));
    console.printLine(line);
}

// Waits for any key; the arrow keys belong to the menu's handlers and end nothing here.
void waitForAnyKey(Console& console) {
    console.moveCursor(23, 32);
    console.setColor(15);
    console.printLine("Press any key...");
    words::describeFinalPrompt(console);
    // An empty readKey means there is no key to act on yet, so the loop polls for events again
    // before each new read.
    for (;;) {
        console.pollEvents();
        if (!console.readKey().empty()) {
            return;
        }
    }
}

} // namespace

Screen showHighScores(Session& session) {
    Console& console = session.console;
    loadHighScores(session);
    console.clearScreen();
    console.setColor(15);
    drawPlaces(console, session.highScores);
    drawBox(console);
    drawTimeLimitsLabel(console, session.game.timeFactor);
    console.moveCursor(1, 1);
    drawHighScoreBanner(console);
    drawFigures(console, session.game);
    const std::string rating = ratingLine(session.game.correctCount, session.subject);
    drawRating(console, rating);
    words::describeHighScores(console, questionsAnswered(session.game), session.game, rating,
                              session.highScores);
    if (session.game.score > session.highScores.place(kHighScorePlaces).points) {
        enterHighScore(session);
    }
    waitForAnyKey(console);
    return Screen::next(showMainMenu);
}

namespace {

// The banner's words, set in from the left, and the colour of each of its rows.
constexpr std::string_view kBannerWords = "HIGH SCORES";
constexpr int kBannerIndent = 14;
// One colour per banner line, matched by index, so both arrays must keep the same length.
constexpr std::array<int, 4> kBannerColors{9, 1, 9, 9};

} // namespace

void drawHighScoreBanner(Console& console) {
    const std::array<std::string, 4> rows = blockLetters(kBannerWords);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        console.setColor(kBannerColors[row]);
        console.printLine(std::string(kBannerIndent, ' ') + rows[row]);
    }
}

// Overwrites without blanking first, so a shorter name would leave the tail of a longer one;
// redrawPlaces clears the rows before calling this.
void drawPlaces(Console& console, const HighScoreTable& table) {
    for (int k = 1; k <= kHighScorePlaces; ++k) {
        const int row = kFirstPlaceRow + k - 1;
        console.moveCursor(row, kNameColumn);
        console.printLine(table.place(k).name);
        console.moveCursor(row, kPointsColumn);
        console.printNumber(table.place(k).points);
    }
}

namespace {

// A line of the cascade: the words before and after the subject.
struct Rating {
    std::string_view before;
    std::string_view after;
};

struct Step {
    float limit; // a count below this moves on to the next line
    Rating next;
};

constexpr Rating kTopLine{"!!! Excellent knowledge of ", "."};
// What the top line adds for the game's own quiz.
constexpr std::string_view kTopReward = "  Go buy yourself a ZORLAX!";

constexpr std::array<Step, 6> kCascade{{
    {99, {"Professional ", " fan."}},
    {90, {"You have an very impressive knowledge of ", "."}},
    {75, {"You rank an above average fan of ", "."}},
    {50, {"You rank a fairly knowledgable ", " fan."}},
    {30, {"You rank a a below an average ", " fan."}},
    {10, {"You rank a beginner ", " fan."}},
}};

constexpr std::string_view kNoAnswersLine = " ";

} // namespace

std::string ratingLine(float correctCount, std::string_view subject) {
    Rating line = kTopLine;
    for (const Step& step : kCascade) {
        if (correctCount < step.limit) {
            line = step.next;
        }
    }
    if (correctCount == 0) {
        return std::string(kNoAnswersLine);
    }
    std::string text = std::string(line.before) + std::string(subject) + std::string(line.after);
    if (line.before == kTopLine.before && subject == kBuiltInSubject) {
        text += kTopReward;
    }
    return text;
}

} // namespace vantaborne
