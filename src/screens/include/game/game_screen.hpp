#pragma once
// The game screen: the double-line frame drawn once per game, and the status panel at the top
// (labels, the arrow bar the countdown eats, and the four values) drawn for every question.

namespace vantaborne {

struct Session;

// The frame: rows 1, 5 and 23 and the sides, in the colours the display mode chooses.
void drawGameFrame(Session& session);
// The four labels and the full arrow bar of ten coloured blocks on row 4.
void drawStatusPanel(Session& session);
// Score, free misses, question number and correct count beside their labels.
void drawStatusValues(Session& session);

} // namespace vantaborne
