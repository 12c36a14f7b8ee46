// Any bytes as the readable high-score list: the reader either reports a fault in the list or
// gives ten places with whole points from 0 to 10000 that never rise, and names the game reads
// back from the file exactly as they were listed.

#include "formats/high_score_table.hpp"
#include "high_score_list.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantaborne;
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    HighScoreTable table;
    try {
        table = art::readHighScoreList(list, "fuzz.txt");
    } catch (const art::ScoreListError& error) {
        if (std::string_view(error.what()).find("fuzz.txt") == std::string_view::npos) {
            std::abort(); // a fault is reported with the list's name
        }
        return 0;
    }
    for (int k = 1; k <= kHighScorePlaces; ++k) {
        const HighScoreEntry& entry = table.place(k);
        if (entry.points < 0 || entry.points > 10000 || entry.points != std::trunc(entry.points) ||
            (k > 1 && entry.points > table.place(k - 1).points) || entry.name.empty() ||
            entry.name.size() > 18) {
            std::abort();
        }
    }
    const std::string file = formatHighScores(table);
    const HighScoreTable read = parseHighScores(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    if (read != table) {
        std::abort();
    }
    return 0;
}
