// Every shipped data file built from its source by vantaborne-art, as the build does, and read
// back through the game's own loaders: the pictures into the console, the high-score table
// into the session, the display setting by the start-up's reader. What the game sees is held
// against the sources themselves, read here without the tool's code.

#include "console/console.hpp"
#include "formats/text_encoding.hpp"
#include "highscores/high_scores.hpp"
#include "platform/virtual_platform.hpp"
#include "session/session.hpp"
#include "shell/screen_image.hpp"
#include "storage/player_settings.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = VANTABORNE_ASSETS_DIR;
const fs::path kTool = VANTABORNE_ART_TOOL;

// Opened in binary so that line ends arrive as the file has them; linesOf deals with a carriage
// return itself. A file that does not open is recorded as a failure, but the caller still goes on,
// with an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits at '\n' and drops one '\r' before it, so either kind of line end gives the same lines:
// "a\r\n\r\nb" becomes "a", "" and "b". Empty lines are kept, and the callers skip them.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// A picture source as a reader sees it: the legend's attributes, the two layers' rows (the
// text between the fences), and the source the layers are borrowed from, if any.
struct ArtSource {
    std::map<char, std::uint8_t> legend;
    std::vector<std::u32string> picture;
    std::vector<std::u32string> colors;
    std::string borrowed;
};

ArtSource readArt(const std::string& name) {
    ArtSource art;
    std::string section;
    for (const std::string& line : linesOf(readText(kAssets / name))) {
        // A '#' makes the whole line a comment only as its first character after blanks. A layer's
        // row starts with its fence, so a '#' drawn inside the row survives.
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        if (line[first] == '[') {
            section = line.substr(first);
            continue;
        }
        // Trailing comments are cut for the image and legend lines alone; the layers' rows below
        // are taken from the uncut line.
        std::istringstream words(line.substr(0, line.find('#')));
        if (section == "[image]") {
            std::string key, equals, value;
            words >> key >> equals >> value;
            if (key == "art") {
                art.borrowed = value;
            }
        } else if (section == "[legend]") {
            char key = 0;
            std::string equals, on, blink;
            int foreground = 0, background = 0;
            words >> key >> equals >> foreground >> on >> background >> blink;
            // The attribute byte has the foreground in its low four bits, the background from bit
            // 4 and blinking in bit 7. "a = 14 on 1 blink" gives 14 | 16 | 128, which is 0x9E.
            art.legend[key] = static_cast<std::uint8_t>(foreground | background << 4 |
                                                        (blink == "blink" ? 0x80 : 0));
        } else {
            // Decoding comes before the fences are cut off, so that one element is one screen
            // column. Counted in UTF-8 bytes, a line-drawing character would take up three.
            const std::u32string row = decodeUtf8(line.substr(first)).value();
            (section == "[picture]" ? art.picture : art.colors)
                .push_back(row.substr(1, row.size() - 2));
        }
    }
    return art;
}

// Each test has a fresh folder that is also the session's game folder, so the loaders look where
// the tool has just written.
class ShippedFiles : public ::testing::Test {
protected:
    ShippedFiles() {
        // mkdtemp puts the real name over the X's in place, so the pattern has to be a writable
        // string and is only used as a path after the call.
        std::string pattern = (fs::temp_directory_path() / "shipped-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        session.gameFolder = folder;
    }
    ~ShippedFiles() override { fs::remove_all(folder); }

    // Runs vantaborne-art with the arguments, as the build does.
    void tool(const std::string& arguments) {
        // The assertion leaves only this helper: after a failed run the test is marked as failed
        // but carries on with its next statement.
        const std::string command = kTool.string() + " " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    fs::path folder;
    // The order of these three matters: members are built from top to bottom, and the console
    // needs the platform as the session needs the console.
    VirtualPlatform platform;
    Console console{platform};
    Session session{console};
};

TEST_F(ShippedFiles, PicturesShowTheirSourcesGlyphsAndColours) {
    struct Picture {
        const char* file;
        const char* source;
    };
    for (const auto [file, source] :
         {Picture{"001.scr", "title.art"}, Picture{"001.sci", "title-mono.art"},
          Picture{"003.scr", "instructions.art"}}) {
        SCOPED_TRACE(file);
        tool("compile " + (kAssets / source).string() + " " + (folder / file).string());
        // One console serves all three pictures. Without this fill, a cell the loader missed could
        // still hold the right value from the picture before.
        for (Cell& cell : console.videoMemory().cells()) {
            cell = Cell{'?', 0x5A}; // neither a glyph nor a colour of any picture
        }
        loadScreenImage(session, file);

        const ArtSource art = readArt(source);
        // Only the rows come from the borrowed source. The attributes are still looked up in the
        // picture's own legend, so the same colour letters can stand for other colours in the
        // monochrome title.
        const ArtSource layers = art.borrowed.empty() ? art : readArt(art.borrowed);
        ASSERT_EQ(layers.picture.size(), static_cast<std::size_t>(kRows));
        ASSERT_EQ(layers.colors.size(), static_cast<std::size_t>(kRows));
        for (int row = 1; row <= kRows; ++row) {
            const auto r = static_cast<std::size_t>(row - 1);
            ASSERT_EQ(layers.picture[r].size(), static_cast<std::size_t>(kColumns));
            for (int column = 1; column <= kColumns; ++column) {
                const auto c = static_cast<std::size_t>(column - 1);
                const Cell cell = console.videoMemory().at(row, column);
                // The screen holds code page 437 bytes and the source holds Unicode, so the byte
                // is turned into its code point before the two are compared.
                ASSERT_EQ(cp437::toUnicode(cell.character), layers.picture[r][c])
                    << "row " << row << " column " << column;
                // at() throws for a letter the legend does not have, so an undefined colour cannot
                // pass as attribute 0.
                ASSERT_EQ(cell.attribute, art.legend.at(static_cast<char>(layers.colors[r][c])))
                    << "row " << row << " column " << column;
            }
        }
    }
}

TEST_F(ShippedFiles, HighScoreTableHoldsTheListsPlaces) {
    tool("scores " + (kAssets / "highscores.txt").string() + " " +
         (folder / kHighScoreFileName).string());
    loadHighScores(session);

    int place = 0;
    for (const std::string& line : linesOf(readText(kAssets / "highscores.txt"))) {
        std::istringstream fields(line);
        float points = 0;
        // Only a line that begins with a number is a place in the table; reading the points also
        // moves the stream up to the name.
        if (line.empty() || line[0] == '#' || !(fields >> points)) {
            continue;
        }
        std::string name;
        // The rest of the line is the name, inner spaces included; std::ws drops only the blanks
        // between it and the points.
        std::getline(fields >> std::ws, name);
        ++place;
        // Stops the test before place() is asked for a place beyond the last. The check after the
        // loop catches a list that is too short.
        ASSERT_LE(place, kHighScorePlaces);
        std::string shownName;
        for (const char byte : session.highScores.place(place).name) {
            shownName += cp437::toUtf8(static_cast<std::uint8_t>(byte));
        }
        EXPECT_EQ(shownName, name) << "place " << place;
        EXPECT_EQ(session.highScores.place(place).points, points) << "place " << place;
    }
    EXPECT_EQ(place, kHighScorePlaces);
}

TEST_F(ShippedFiles, DisplaySettingReadsAsItsNumber) {
    const std::string text = readText(kAssets / "monitor.dat");
    fs::copy_file(kAssets / "monitor.dat", folder / "monitor.dat");
    // std::stof stops at the line end after the number. This check ties the reader to the file's
    // text, and the next one fixes the value itself.
    EXPECT_EQ(readDisplayMode(folder / "monitor.dat"), std::stof(text));
    EXPECT_EQ(readDisplayMode(folder / "monitor.dat"), 1) << "the shipped setting is colour";
}

} // namespace
} // namespace vantaborne
