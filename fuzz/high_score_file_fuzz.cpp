// Any bytes in place of the high-score file: the reader either fails with the code of a file
// that ends too early or gives a table whose names and whole points survive being saved and
// read again, and, where all points are whole, whose saved file saves again to the same bytes.

#include "formats/game_error.hpp"
#include "formats/high_score_table.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantaborne;
    HighScoreTable table;
    try {
        table = parseHighScores(std::span<const std::uint8_t>(data, size));
    } catch (const GameError& e) {
        if (e.code() != ErrorCode::inputPastEnd) {
            std::abort();
        }
        return 0;
    }
    const std::string saved = formatHighScores(table);
    const HighScoreTable again = parseHighScores(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size()));
    // Whole points of up to seven digits are written exactly; larger or broken ones only to
    // the seven digits of the number format, which need not read back to the same value.
    bool allExact = true;
    for (int k = 1; k <= kHighScorePlaces; ++k) {
        if (again.place(k).name != table.place(k).name) {
            std::abort();
        }
        const float points = table.place(k).points;
        const bool exact = std::fabs(points) < 1e7F && points == std::trunc(points);
        if (exact && again.place(k).points != points) {
            std::abort();
        }
        allExact = allExact && exact;
    }
    // Such a file, once written by the game, reads back to the same bytes when written again.
    if (allExact && formatHighScores(again) != saved) {
        std::abort();
    }
    return 0;
}
