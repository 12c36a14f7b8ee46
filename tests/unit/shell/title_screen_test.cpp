#include "formats/text_encoding.hpp"
#include "formats/title_picture.hpp"
#include "formats/volume.hpp"
#include "questions/question_bank.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "unit/shell/shell_test_support.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantaborne::testing {
namespace {

constexpr std::uint8_t kPicture = attr(11, 1);

// A game folder with both title pictures, each a full screen of its own letter.
struct TitleScreenRun {
    TitleScreenRun() {
        folder.write("001.scr", screenImageFile(0xB800, 0, imageCells(2000, 'C', kPicture)));
        folder.write("001.sci", screenImageFile(0xB000, 0, imageCells(2000, 'M', kPicture)));
    }

    std::optional<int> startWithMode(const std::string& monitor) {
        folder.write("monitor.dat", monitor);
        return runUntilScriptEnds(run, Screen::next(startUp));
    }

    // Must stay above run: members are initialised in the order of declaration, and run takes its
    // path from folder.
    TempFolder folder;
    VirtualRun run{folder.path()};
};

class TitleScreen : public ::testing::Test, protected TitleScreenRun {};

// The heading is 28 characters long, so it fills columns 24 to 51 of row 6.
bool showsMenu(const ScreenBuffer& screen) {
    return textAt(screen, 6, 24, 28) == "Vantaborne Trivia Game Vol.1";
}

TEST_F(TitleScreen, ShowsThePictureForTheDisplay) {
    struct Case {
        const char* monitor;
        char picture; // the letter the title shows, or ' ' for none
    };
    // An unreadable mode such as "x" shows the same picture as "0", while "2" shows none and
    // leaves the blanks of the cleared screen.
    for (const Case c : std::vector<Case>{{"1", 'C'}, {"0", 'M'}, {"2", ' '}, {"x", 'M'}}) {
        SCOPED_TRACE(c.monitor);
        // A fresh folder, clock and session for each case; the test's own inherited run would
        // carry keys and state over.
        TitleScreenRun fixture;
        fixture.run.platform.typeAt(10, "\r");
        int looks = 0;
        fixture.run.platform.setIdleHandler([&](VirtualPlatform& platform) {
            if (platform.tick() < 5) { // still on the title
                ++looks;
                const Cell cell = fixture.run.console.screen().at(12, 40);
                EXPECT_EQ(cell.character, c.picture);
                EXPECT_EQ(cell.attribute, c.picture == ' ' ? attr(7, 0) : kPicture);
            }
        });
        EXPECT_EQ(fixture.startWithMode(c.monitor), std::nullopt);
        // Without this, a handler that never ran during the title would let the case pass
        // unchecked.
        EXPECT_GT(looks, 0);
        EXPECT_TRUE(showsMenu(fixture.run.console.screen()));
    }
}

TEST_F(TitleScreen, PromptsWithATone5SecondsAfterItAppeared) {
    EXPECT_EQ(startWithMode("1"), std::nullopt);
    const std::vector<VirtualPlatform::Tone>& tones = run.platform.tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].hertz, 680);
    // The PC timer ticks about 18.2 times a second, so 5 seconds are 91 ticks.
    EXPECT_NEAR(tones[0].startTick, 91, 1e-6);
    EXPECT_NEAR(tones[0].durationTicks, 1, 1e-6);

    const ScreenBuffer& screen = run.console.screen();
    // The prompt covers 16 columns; the C in column 17 shows that the picture beside it is
    // untouched.
    EXPECT_EQ(textAt(screen, 23, 1, 17), "Press any key...C");
    for (int column = 1; column <= 16; ++column) {
        EXPECT_EQ(screen.at(23, column).attribute, attr(14, 0)) << "column " << column;
    }
    EXPECT_EQ(screen.at(24, 1), (Cell{'C', kPicture})) << "the line end scrolls nothing";
    EXPECT_FALSE(run.console.timerIsOn()) << "the prompt comes once";
}

TEST_F(TitleScreen, WaitsForAKeyAfterThePromptAndThenShowsTheMenu) {
    // Tick 300 lies long after the prompt at tick 91, so the single tone below also shows that
    // waiting on does not repeat it.
    run.platform.typeAt(300, "z");
    EXPECT_EQ(startWithMode("1"), std::nullopt);
    EXPECT_EQ(run.platform.tones().size(), 1u);
    EXPECT_TRUE(showsMenu(run.console.screen()));
}

TEST_F(TitleScreen, AKeyWithin5SecondsGoesStraightToTheMenuWithoutPrompt) {
    struct Case {
        const char* what;
        double tick;
        Key key;
    };
    // Tick 90 is the last whole tick before the prompt is due at 91. Extended keys are included
    // because they carry no character, yet must end the title too.
    const std::vector<Case> cases = {
        {"at once", 0, Key::character('a')},
        {"just before the prompt", 90, Key::character(' ')},
        {"an arrow key", 20, Key::extended(scan::kDown)},
        {"a function key", 20, Key::extended(scan::kF1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TitleScreenRun fixture;
        fixture.run.platform.typeAt(c.tick, c.key);
        fixture.run.platform.typeAt(400, "x"); // the menu ignores it; time passes the 5 s
        EXPECT_EQ(fixture.startWithMode("1"), std::nullopt);
        EXPECT_TRUE(fixture.run.platform.tones().empty());
        EXPECT_TRUE(showsMenu(fixture.run.console.screen()));
        EXPECT_EQ(fixture.run.session.menu.menuSelection, 1) << "the arrow only ended the title";
    }
}

TEST_F(TitleScreen, AMissingPictureEndsInTheErrorScreen) {
    // The fixture's constructor has already written both pictures, so the one that mode "0" needs
    // is taken away again.
    std::filesystem::remove(folder.path() / "001.sci");
    EXPECT_EQ(startWithMode("0"), 1);
    EXPECT_EQ(textAt(run.console.screen(), 3, 1, 11), "Error:  53 ");
}

// The code page 437 bytes of UTF-8 text the screen can show.
std::string screenCodes(std::string_view utf8) {
    return vantaborne::cp437::screenText(utf8).value();
}

// The title screen of a game folder holding a volume titled `title`, with a title picture of
// its own or not, and the installed pictures of `installed` where it has none.
struct VolumeTitleRun {
    VolumeTitleRun(const std::string& title, const std::string& monitor, bool ownPicture) {
        Volume volume = builtInVolume();
        volume.title = title;
        folder.write("questions.toml", writeVolume(volume));
        folder.write("monitor.dat", monitor);
        if (ownPicture) {
            folder.write("001.scr", screenImageFile(0xB800, 0, imageCells(2000, 'C', kPicture)));
        }
        installed.write("001.scr", screenImageFile(0xB800, 0, imageCells(2000, 'I', kPicture)));
        installed.write("001.sci", screenImageFile(0xB000, 0, imageCells(2000, 'I', kPicture)));
    }
    // The screen while the title stands.
    ScreenBuffer title() {
        VirtualRun run(folder.path());
        run.session.pictureFallback = installed.path();
        std::optional<ScreenBuffer> shown;
        run.platform.typeAt(10, "q");
        run.platform.setIdleHandler([&](VirtualPlatform& platform) {
            if (platform.tick() < 5) {
                shown = run.console.screen();
            }
        });
        runUntilScriptEnds(run, Screen::next(startUp));
        EXPECT_TRUE(shown.has_value());
        return shown.value_or(ScreenBuffer{});
    }
    TempFolder folder;
    TempFolder installed;
};

// A volume of its own wears its own title on the title screen: drawn in the game's block
// letters where its folder has no title picture, the folder's own picture where it has one,
// and the game's installed picture where the volume has no title.
TEST(VolumeTitlePicture, IsDrawnWhereTheVolumesFolderHasNone) {
    const std::string ruleRow = screenCodes("═══════╡ Hi ╞═══════");
    struct Case {
        const char* what;
        std::string title;
        const char* monitor;
        bool ownPicture;
        char atCentre;        // what stands at row 12, column 40 (a picture's letter)
        std::uint8_t letters; // the colours of the block letters ('-': none drawn)
    };
    const std::vector<Case> cases = {
        {"colour", "Hi", "1", false, ' ', attr(14, 1)},
        {"monochrome", "Hi", "0", false, ' ', attr(15, 0)},
        {"a picture of the folder's own", "Hi", "1", true, 'C', 0},
        {"no title of its own: the game's picture", "", "1", false, 'I', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VolumeTitleRun run(c.title, c.monitor, c.ownPicture);
        const ScreenBuffer screen = run.title();
        if (c.letters == 0) {
            EXPECT_EQ(screen.at(12, 40).character, c.atCentre);
            continue;
        }
        // "Hi": six columns of letters centred from column 37, on rows 9 to 12 of the 22
        // rows of sky, the rule two rows below.
        EXPECT_EQ(textAt(screen, 9, 36, 8), screenCodes(" █  █ █ "));
        EXPECT_EQ(textAt(screen, 10, 36, 8), screenCodes(" █▄▄█ █ "));
        EXPECT_EQ(textAt(screen, 11, 36, 8), screenCodes(" █  █ █ "));
        EXPECT_EQ(textAt(screen, 12, 36, 8), screenCodes(" ▀  ▀ ▀ "));
        EXPECT_EQ(screen.at(9, 37).attribute, c.letters);
        EXPECT_EQ(textAt(screen, 14, 30, 20), ruleRow);
        EXPECT_EQ(screen.at(14, 40).attribute,
                  c.monitor == std::string("1") ? attr(15, 1) : attr(15, 0))
            << "the title's own letters";
        for (const int row : {23, 24, 25}) {
            EXPECT_EQ(textAt(screen, row, 1, 80), std::string(80, ' ')) << "row " << row;
            EXPECT_EQ(screen.at(row, 1).attribute, attr(7, 0)) << "row " << row;
        }
    }
}

// The block letters: every letter and digit its own, as wide on every row, the same in either
// case and with or without its accent; a character without one is a blank.
TEST(BlockLetters, EveryLetterIsItsOwn) {
    const std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?'\"-+:()/&";
    std::set<std::array<std::string, 4>> seen;
    for (const char c : letters) {
        SCOPED_TRACE(std::string(1, c));
        const std::array<std::string, 4> rows = blockLetters(std::string(1, c));
        for (const std::string& row : rows) {
            EXPECT_EQ(row.size(), rows[0].size());
        }
        EXPECT_TRUE(seen.insert(rows).second) << "drawn like another";
    }
    EXPECT_EQ(blockLetters("harbour"), blockLetters("HARBOUR"));
    EXPECT_EQ(blockLetters("Caf\x82 \x9A"), blockLetters("CAFE U")); // e acute, U umlaut
    EXPECT_EQ(blockLetters("A#B"), blockLetters("A B"));
    // The banner's words, as the high-score screen has always shown them.
    EXPECT_EQ(blockLetters("HIGH SCORES")[0],
              screenCodes("█  █ █ █▀▀█ █  █   █▀▀▀ █▀▀▀ █▀▀█ █▀▀█ █▀▀▀ █▀▀▀"));
}

// A title too long for one line of block letters breaks at its blanks, a word too long for a
// line between two of its letters; every line is centred, and the picture never changes for a
// title.
TEST(VolumeTitlePicture, ALongTitleBreaksIntoCentredLines) {
    const auto linesOf = [](const ScreenImageFile& image) {
        std::vector<std::string> lines;
        for (int row = 1; row <= 22; ++row) {
            std::string text;
            for (int column = 1; column <= 80; ++column) {
                const auto c = static_cast<char>(
                    image.data[static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2)]);
                text += c == '\xDB' || c == '\xDF' || c == '\xDC' ? '#' : ' ';
            }
            if (text.find('#') != std::string::npos) {
                lines.push_back(text);
            }
        }
        return lines;
    };
    const std::string title = "The Lanterns of the Ashen S";
    const ScreenImageFile image = drawTitlePicture(title, true);
    EXPECT_EQ(image.data, drawTitlePicture(title, true).data);
    EXPECT_EQ(image.segment, 0xB800);
    EXPECT_EQ(drawTitlePicture(title, false).segment, 0xB000);
    ASSERT_EQ(image.data.size(), 4000U);
    const std::vector<std::string> rows = linesOf(image);
    ASSERT_EQ(rows.size(), 8U) << "two lines of four rows";
    const std::array<std::string, 4> first = blockLetters("THE LANTERNS OF");
    const std::array<std::string, 4> second = blockLetters("THE ASHEN S");
    for (const std::size_t line : {0U, 1U}) {
        // The columns the line's four rows take, from its first block to its last.
        std::size_t start = 80;
        std::size_t end = 0;
        for (std::size_t r = 0; r < 4; ++r) {
            start = std::min(start, rows[4 * line + r].find('#'));
            end = std::max(end, rows[4 * line + r].rfind('#'));
        }
        const std::string& width = (line == 0 ? first : second)[0];
        EXPECT_EQ(end - start + 1, width.size());
        EXPECT_EQ(static_cast<int>(start) + 1, centredColumn(width)) << "centred as every text";
    }
    // One word of 28 letters M, six columns each with the blank after it: twelve to a line
    // of at most 76 columns, the last four on a third.
    const std::vector<std::string> word = linesOf(drawTitlePicture(std::string(28, 'M'), true));
    ASSERT_EQ(word.size(), 12U);
    EXPECT_EQ(word[0].rfind('#') - word[0].find('#') + 1, 71U);
    EXPECT_EQ(word[8].rfind('#') - word[8].find('#') + 1, 23U);
}

} // namespace
} // namespace vantaborne::testing
