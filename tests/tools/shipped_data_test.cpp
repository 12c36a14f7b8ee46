// The sources in assets/ as the build compiles them: full screens at the right address, a
// monochrome title in greys only, room for the title's prompt, a valid high-score list.

#include "art_source.hpp"
#include "formats/high_score_table.hpp"
#include "high_score_list.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace vantaborne::art {
namespace {

const std::filesystem::path kAssets = VANTABORNE_ASSETS_DIR;

std::string readAsset(const std::string& name) {
    std::ifstream in(kAssets / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScreenImageFile compileAsset(const std::string& name) {
    return compileArt(readAsset(name), name,
                      [](const std::string& other) { return readAsset(other); });
}

std::uint8_t attributeAt(const ScreenImageFile& image, int row, int column) {
    return image.data[static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2 + 1)];
}

TEST(ShippedPictures, AreFullScreensForTheirTextMemory) {
    struct Case {
        const char* source;
        std::uint16_t segment;
    };
    for (const auto [source, segment] :
         {Case{"title.art", kColorTextSegment}, Case{"title-mono.art", kMonochromeTextSegment},
          Case{"instructions.art", kColorTextSegment}}) {
        const auto image = compileAsset(source);
        EXPECT_EQ(image.segment, segment) << source;
        EXPECT_EQ(image.offset, 0) << source;
        EXPECT_EQ(image.data.size(), 4000u) << source;
    }
}

TEST(ShippedPictures, MonochromeTitleUsesOnlyGreysAndWhites) {
    const auto image = compileAsset("title-mono.art");
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const auto attribute = attributeAt(image, row, column);
            const int fg = attribute & 0x0F;
            const int bg = attribute >> 4;
            EXPECT_TRUE((fg == 0 || fg == 7 || fg == 8 || fg == 15) && (bg == 0 || bg == 7))
                << "row " << row << " column " << column << " attribute " << int(attribute);
        }
    }
}

TEST(ShippedPictures, TitlesLeaveTheirPromptRowBlack) {
    // The title prints "Press any key..." at row 23, column 1 in yellow on black; the row
    // around it stays black so the prompt does not sit in a hole of the picture.
    for (const char* source : {"title.art", "title-mono.art"}) {
        const auto image = compileAsset(source);
        for (int column = 1; column <= 80; ++column) {
            EXPECT_EQ(attributeAt(image, 23, column) & 0x70, 0) << source << " column " << column;
        }
    }
}

TEST(ShippedHighScores, ListBuildsTheInstalledTable) {
    const auto bytes =
        formatHighScores(readHighScoreList(readAsset("highscores.txt"), "highscores.txt"));
    EXPECT_EQ(bytes.substr(0, 24), "Ottoline Brask\r\n 9000 \r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 22), "Malachor Dusk\r\n 500 \r\n");
}

} // namespace
} // namespace vantaborne::art
