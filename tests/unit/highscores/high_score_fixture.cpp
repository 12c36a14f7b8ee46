/*
 * Builds the score tables, file texts and screen rows that high-score tests compare with, and runs
 * the high-score screen on a folder of its own. A visit first puts a score file into that folder;
 * playTyping then sets up a finished game, queues the keys and shows the screen, after which
 * savedFile reads back what the folder holds.
 */
#include "unit/highscores/high_score_fixture.hpp"

#include "console/console.hpp"
#include "formats/numbers.hpp"
#include "highscores/high_scores.hpp"

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace vantaborne::highscore_testing {

HighScoreTable standardHighScoreTable() {
    HighScoreTable table;
    for (int k = 1; k <= 10; ++k) {
        // Place 1 gets P1 with 1000 points, place 10 gets P10 with 100.
        table.place(k) = {"P" + std::to_string(k), static_cast<float>(1100 - 100 * k)};
    }
    return table;
}

std::string plainHighScoreFile(const HighScoreTable& table) {
    std::string text;
    for (const auto& entry : table.places) {
        text += entry.name + "\r\n" + formatNumber(entry.points) + "\r\n";
    }
    return text;
}

std::string standardHighScoreFile() {
    return plainHighScoreFile(standardHighScoreTable());
}

std::string cp437(std::string_view utf8) {
    static const std::map<std::string_view, char> glyphs = {
        {"█", '\xDB'}, {"▀", '\xDF'}, {"▄", '\xDC'}, {"┌", '\xDA'}, {"┐", '\xBF'},
        {"└", '\xC0'}, {"┘", '\xD9'}, {"─", '\xC4'}, {"│", '\xB3'},
    };
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            bytes += utf8[i++];
            continue;
        }
        // The glyphs in the table each take three bytes in UTF-8. Any other character beyond
        // ASCII, or one cut short, is not found and throws.
        const auto glyph = glyphs.find(utf8.substr(i, 3));
        if (glyph == glyphs.end()) {
            throw std::invalid_argument("no code page 437 glyph for this text");
        }
        bytes += glyph->second;
        i += 3;
    }
    return bytes;
}

std::string rowWith(std::initializer_list<std::pair<int, std::string_view>> pieces) {
    std::string row(kColumns, ' ');
    for (const auto& [column, text] : pieces) {
        // Converted before placing, so that one byte stands for one column; a block character
        // would otherwise take up three.
        const std::string bytes = cp437(text);
        row.replace(static_cast<std::size_t>(column - 1), bytes.size(), bytes);
    }
    // A piece that runs past the last column lengthens the row, and this cuts it back to the
    // screen's width.
    row.resize(kColumns);
    return row;
}

HighScoreVisit::HighScoreVisit(const std::string& file) : run(folder.path()) {
    folder.write("highscor.sys", file);
}

void HighScoreVisit::attachArrowHandlers() {
    // Relies on the arrow events being numbered without gaps from kUp to kDown. The handlers do
    // nothing; what counts is that they are attached.
    for (int event = arrow_event::kUp; event <= arrow_event::kDown; ++event) {
        run.console.setArrowKeyHandler(event, [] {});
    }
}

std::string HighScoreVisit::savedFile() const {
    // Binary mode keeps the line ends byte for byte; a file that cannot be opened reads as an
    // empty string.
    std::ifstream in(folder.path() / "highscor.sys", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void HighScoreVisit::playTyping(float score, float answered, float correct, std::string_view keys) {
    attachArrowHandlers();
    // The question number runs one ahead of the questions answered: after 12 answers it stands at
    // 13.
    run.session.game = {.score = score, .questionNumber = answered + 1, .correctCount = correct};
    double tick = 1;
    for (const char c : keys) {
        // All keys are queued before the screen opens, one per tick from tick 1, because
        // showHighScores runs to its end before returning.
        run.platform.typeAt(tick++, std::string(1, c));
    }
    showHighScores(run.session);
}

} // namespace vantaborne::highscore_testing
