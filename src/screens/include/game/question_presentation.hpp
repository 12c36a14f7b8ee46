#pragma once
// Showing a question: the category sliding in on row 6, the centred question lines, the four
// answers dealt to random positions, the bonus and the prompt.

#include <string_view>

namespace vantaborne {

class Console;
struct Session;

// The column a text centred on the screen starts in: 40 minus half its length, halves going
// to the even neighbour.
int centredColumn(std::string_view text);

// moveCursor to the centred column of `row`, then printLine. An empty text only ends the line.
void printCentred(Console& console, int row, std::string_view text);

// Draws the question in the round's slot and deals its answers to answerPositions.
void presentQuestion(Session& session);

} // namespace vantaborne
