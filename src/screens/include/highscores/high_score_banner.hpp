#pragma once
// The words HIGH SCORES in block letters across rows 1 to 4 of the high-score screen.

namespace vantaborne {

class Console;

// Prints the four banner lines from the cursor on, in light blue with the second row blue.
void drawHighScoreBanner(Console& console);

} // namespace vantaborne
