/*
 * Prints the four-row high-score banner, one colour to a row. The patterns are kept in plain
 * characters and turned into block glyphs just before printing.
 */
#include "highscores/high_score_banner.hpp"

#include "console/console.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vantaborne {
namespace {

// The letters drawn with '#' for a full block, '^' for an upper half block and '_' for a
// lower half block.
constexpr std::array<std::string_view, 4> kBanner{
    "              #  # # #^^# #  #   #^^^ #^^^ #^^# #^^# #^^^ #^^^",
    "              #__# # # __ #__#   #___ #    #  # #__^ #__  #___",
    "              #  # # #  # #  #      # #    #  # #  # #       #",
    "              ^  ^ ^ ^^^^ ^  ^   ^^^^ ^^^^ ^^^^ ^  ^ ^^^^ ^^^^",
};
// One entry for each row of kBanner, used by the same index.
constexpr std::array<int, 4> kBannerColors{9, 1, 9, 9};

constexpr char kFullBlock = '\xDB';
constexpr char kUpperHalf = '\xDF';
constexpr char kLowerHalf = '\xDC';

std::string blockLetters(std::string_view pattern) {
    std::string line(pattern);
    for (char& c : line) {
        // One byte replaces one byte, so the columns stay aligned; spaces pass through unchanged.
        c = c == '#' ? kFullBlock : c == '^' ? kUpperHalf : c == '_' ? kLowerHalf : c;
    }
    return line;
}

} // namespace

void drawHighScoreBanner(Console& console) {
    for (std::size_t row = 0; row < kBanner.size(); ++row) {
        console.setColor(kBannerColors[row]);
        console.printLine(blockLetters(kBanner[row]));
    }
}

} // namespace vantaborne
