#include "highscores/high_score_screen.hpp"

#include "session/session.hpp"
#include "highscores/high_score_banner.hpp"
#include "highscores/high_score_file.hpp"
#include "highscores/high_score_rows.hpp"
#include "highscores/name_entry.hpp"
#include "highscores/rating.hpp"
#include "shell/main_menu.hpp"

namespace vantaborne {
namespace {

constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr int kBoxTop = 10, kBoxBottom = 21, kBoxLeft = 11, kBoxRight = 70;

void putGlyph(Console& console, int row, int column, char glyph) {
    console.moveCursor(row, column);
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
    for (int column = kBoxLeft + 1; column <= kBoxRight; ++column) {
        putGlyph(console, kBoxTop, column, kHorizontal);
        putGlyph(console, kBoxBottom, column, kHorizontal);
    }
    putGlyph(console, kBoxTop, kBoxRight, kTopRight);
    putGlyph(console, kBoxBottom, kBoxRight, kBottomRight);
}

// How many questions the game answered: the game has already moved past its last question.
float questionsAnswered(const GameState& game) {
    return game.questionNumber == 0 ? 0 : game.questionNumber - 1;
}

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

void drawRating(Console& console, float correctCount) {
    const std::string_view line = ratingLine(correctCount);
    console.setColor(15);
    console.moveCursor(6, ratingColumn(line));
    console.printLine(line);
}

// Waits for any key; the arrow keys belong to the menu's handlers and end nothing here.
void waitForAnyKey(Console& console) {
    console.moveCursor(23, 32);
    console.setColor(15);
    console.printLine("Press any key...");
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
    console.moveCursor(1, 1);
    drawHighScoreBanner(console);
    drawFigures(console, session.game);
    drawRating(console, session.game.correctCount);
    if (session.game.score > session.highScores.place(kHighScorePlaces).points) {
        enterHighScore(session);
    }
    waitForAnyKey(console);
    return Screen::next(showMainMenu);
}

} // namespace vantaborne
