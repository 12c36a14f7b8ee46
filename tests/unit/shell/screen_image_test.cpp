/*
 * Checks how a saved text screen gets into video memory at three levels: bare data at a segment
 * and offset, the bytes of a whole file with its header, and a picture loaded by name from the
 * game folder or its fallback. The tests start from a screen of '.' cells, and withNewCells
 * derives the expected one by turning a run of them into 'N', so cells that should stay untouched
 * are compared too. Failures arrive as GameError and must leave the old screen as it was.
 */
#include "formats/game_error.hpp"
#include "session/session.hpp"
#include "shell/screen_image.hpp"
#include "unit/shell/shell_test_support.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace vantaborne::testing {
namespace {

constexpr std::uint8_t kOld = attr(2, 0);
constexpr std::uint8_t kNew = attr(14, 1);

// The screen before the load: every cell '.' in green on black.
ScreenBuffer oldScreen() {
    ScreenBuffer screen;
    fillScreen(screen, '.', kOld);
    return screen;
}

// `expected` with `count` cells from cell `first` (0 = row 1, column 1) made 'N' in kNew.
ScreenBuffer withNewCells(ScreenBuffer expected, int first, int count) {
    // The span looks into the by-value parameter, so the caller's screen is not changed. Cells run
    // row after row, 80 to a row: cell 85 is row 2, column 6.
    std::span<Cell> cells = expected.cells();
    for (int k = first; k < first + count; ++k) {
        cells[static_cast<std::size_t>(k)] = Cell{'N', kNew};
    }
    return expected;
}

struct PlacementCase {
    const char* what;
    // Segment and offset together name one address, segment * 16 + offset.
    std::uint16_t segment;
    std::uint16_t offset;
    int cells;      // in the data, each 'N' in kNew
    // Has no effect in the cases that show nothing, where shown is 0.
    int firstShown; // the cell the first shown one lands on
    int shown;      // how many are shown
};

TEST(ScreenImage, PutsTheDataAtTheCellsItsAddressNames) {
    // 0xB000:0x800E and 0xB800:0x000E are both address 0xB800E, byte 14 of the colour screen and
    // so cell 7. 0xB7FF:0x000C is 0xB7FFC, four bytes before that screen, so two of its four cells
    // are lost and the other two land on cells 0 and 1. From cell 1998 only two of five cells fit,
    // as the screen ends with cell 1999.
    const std::vector<PlacementCase> cases = {
        {"whole colour screen", 0xB800, 0, 2000, 0, 2000},
        {"whole monochrome screen", 0xB000, 0, 2000, 0, 2000},
        {"partial: the first two rows", 0xB800, 0, 160, 0, 160},
        {"partial: one cell", 0xB000, 0, 1, 0, 1},
        {"offset 2k starts at cell k", 0xB800, 2 * 85, 3, 85, 3},
        {"the same address by another segment", 0xB000, 0x8000 + 2 * 7, 2, 7, 2},
        {"data past row 25, column 80 is not shown", 0xB800, 2 * 1998, 5, 1998, 2},
        {"a long image is cut at the screen's end", 0xB800, 0, 2100, 0, 2000},
        {"data before the screen is not shown", 0xB7FF, 0x10 - 4, 4, 0, 2},
        {"an address in neither text screen", 0xA000, 0, 2000, 0, 0},
        {"just past the colour screen", 0xB800, 4000, 10, 0, 0},
        {"the monochrome memory past its first screen", 0xB000, 4000, 10, 0, 0},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenBuffer screen = oldScreen();
        const std::string data = imageCells(c.cells, 'N', kNew);
        // The image helper returns a string, while the function takes unsigned bytes; the cast
        // only changes how the same bytes are viewed.
        placeScreenImage(
            screen, c.segment, c.offset,
            std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
        EXPECT_EQ(firstDifference(screen, withNewCells(oldScreen(), c.firstShown, c.shown)), "");
    }
}

TEST(ScreenImage, AnOddOffsetStartsAtACellsAttribute) {
    ScreenBuffer screen = oldScreen();
    // A cell is a character byte followed by an attribute byte. From offset 1 the first byte
    // colours cell 1, the next two fill cell 2, and cell 3 is not reached.
    const std::vector<std::uint8_t> data = {kNew, 'N', kNew};
    placeScreenImage(screen, 0xB800, 1, data);
    EXPECT_EQ(screen.at(1, 1), (Cell{'.', kNew}));
    EXPECT_EQ(screen.at(1, 2), (Cell{'N', kNew}));
    EXPECT_EQ(screen.at(1, 3), (Cell{'.', kOld}));
}

TEST(ScreenImageFile, PlacesWholeFilesAndRefusesShortOnesLeavingTheScreen) {
    struct Case {
        const char* what;
        std::string file;
        std::optional<ErrorCode> code;
        int shown;
    };
    // 2000 cells of two bytes each, 4000 bytes of data after the header; the short files below are
    // cut from this one.
    const std::string full = screenImageFile(0xB800, 0, imageCells(2000, 'N', kNew));
    // The last two arguments of screenImageFile, where given, are the first byte and the length
    // the header states. A length of 6 bytes shows three cells although the data holds four.
    const std::vector<Case> cases = {
        {"a whole screen", full, std::nullopt, 2000},
        {"bytes after the data are not looked at",
         screenImageFile(0xB800, 0, imageCells(4, 'N', kNew), 0xFD, 6) + "XY", std::nullopt, 3},
        {"no bytes at all", "", ErrorCode::inputPastEnd, 0},
        {"six header bytes", full.substr(0, 6), ErrorCode::inputPastEnd, 0},
        {"one data byte short", full.substr(0, full.size() - 1), ErrorCode::inputPastEnd, 0},
        {"the largest length with no data", screenImageFile(0xB800, 0, "", 0xFD, 0xFFFF),
         ErrorCode::inputPastEnd, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenBuffer screen = oldScreen();
        // Stays empty when nothing is thrown, which is what the cases without a code expect.
        std::optional<ErrorCode> code;
        try {
            placeScreenImageFile(
                screen,
                std::span(reinterpret_cast<const std::uint8_t*>(c.file.data()), c.file.size()));
        } catch (const GameError& error) {
            code = error.code();
        }
        EXPECT_EQ(code, c.code);
        // A refused file has shown = 0, so even the one that lacks just its last byte must be
        // rejected before the first cell is written.
        EXPECT_EQ(firstDifference(screen, withNewCells(oldScreen(), 0, c.shown)), "");
    }
}

class LoadScreenImage : public ::testing::Test {
protected:
    // Runs after folder and run are constructed, so each test begins with the old screen.
    LoadScreenImage() { run.console.videoMemory() = oldScreen(); }

    // The code the load fails with, or nothing when it succeeds.
    std::optional<ErrorCode> load(std::string_view name) {
        try {
            loadScreenImage(run.session, name);
            return std::nullopt;
        } catch (const GameError& error) {
            // Only a GameError becomes a result; another exception would leave load() and fail the
            // test.
            return error.code();
        }
    }

    // Must stay above run, which is built from this folder's path.
    TempFolder folder;
    VirtualRun run{folder.path()};
};

TEST_F(LoadScreenImage, ReplacesAllRowsOrOnlyTheCellsItHoldsWhateverItsFirstByte) {
    struct Case {
        const char* what;
        std::string file;
        int shown;
    };
    const std::vector<Case> cases = {
        {"a full screen", screenImageFile(0xB800, 0, imageCells(2000, 'N', kNew)), 2000},
        {"a partial image", screenImageFile(0xB800, 0, imageCells(250, 'N', kNew)), 250},
        {"first byte 0", screenImageFile(0xB800, 0, imageCells(2000, 'N', kNew), 0x00), 2000},
        {"first byte 'A'", screenImageFile(0xB000, 0, imageCells(80, 'N', kNew), 'A'), 80},
        {"bytes after the data are not read",
         screenImageFile(0xB800, 0, imageCells(3, 'N', kNew), 0xFD, 6) + "XXXXXXXX", 3},
        {"an empty image", screenImageFile(0xB800, 0, ""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one run, so the cells of the previous picture have to be wiped before
        // the next load.
        run.console.videoMemory() = oldScreen();
        folder.write("pic.scr", c.file);
        EXPECT_EQ(load("pic.scr"), std::nullopt);
        EXPECT_EQ(firstDifference(run.console.screen(), withNewCells(oldScreen(), 0, c.shown)), "");
    }
}

TEST_F(LoadScreenImage, ChangesNothingButTheCells) {
    // Cursor, colours and timer are set to recognisable values first, so a load that printed its
    // cells through the console, or reset it, would be noticed.
    run.console.moveCursor(7, 33);
    run.console.setColor(20, 2);
    run.console.setTimerHandler(5, [] {});
    run.console.timerOn();
    folder.write("pic.scr", screenImageFile(0xB800, 0, imageCells(2000, 'N', kNew)));
    ASSERT_EQ(load("pic.scr"), std::nullopt);
    EXPECT_EQ(run.console.cursor(), (CursorPosition{7, 33}));
    EXPECT_EQ(run.console.foreground(), 20);
    EXPECT_EQ(run.console.background(), 2);
    EXPECT_TRUE(run.console.timerIsOn());
}

TEST_F(LoadScreenImage, FailsWithTheCodeOfItsCauseAndShowsNothing) {
    struct Case {
        const char* what;
        std::optional<std::string> file; // nothing: no such file
        ErrorCode code;
    };
    // The length counts bytes: 100 cells are 200 bytes, so a stated 201 is one too many and
    // already makes the load fail.
    const std::vector<Case> cases = {
        {"no such file", std::nullopt, ErrorCode::fileNotFound},
        {"an empty file", "", ErrorCode::inputPastEnd},
        {"a header cut short", screenImageFile(0xB800, 0, "").substr(0, 5),
         ErrorCode::inputPastEnd},
        {"data shorter than its length",
         screenImageFile(0xB800, 0, imageCells(100, 'N', kNew), 0xFD, 201),
         ErrorCode::inputPastEnd},
        {"no data at all for its length", screenImageFile(0xB800, 0, "", 0xFD, 4000),
         ErrorCode::inputPastEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a file that does not exist is no error, so this also works in the first round;
        // without it a case could read the file of the one before.
        std::filesystem::remove(folder.path() / "pic.scr");
        if (c.file) {
            folder.write("pic.scr", *c.file);
        }
        EXPECT_EQ(load("pic.scr"), c.code);
        // The screen is not reset between these cases, because no load here may change a cell.
        EXPECT_EQ(firstDifference(run.console.screen(), oldScreen()), "");
    }
}

TEST_F(LoadScreenImage, AFolderInPlaceOfTheFileCannotBeReadAsOne) {
    // The name exists but cannot be opened as a file, which must be reported differently from a
    // missing picture.
    std::filesystem::create_directory(folder.path() / "pic.scr");
    EXPECT_EQ(load("pic.scr"), ErrorCode::pathAccessError);
}

// A folder of the player's own reads the pictures it lacks from the installed data folder; a
// picture it has, even a broken one, is its own, and without a fallback a lack is error 53.
TEST_F(LoadScreenImage, TakesOnlyAMissingPictureFromTheFallback) {
    // The two pictures differ in length, so the number of new cells tells which was read: 10 for
    // the folder's own, 20 for the fallback's.
    const std::string own = screenImageFile(0xB800, 0, imageCells(10, 'N', kNew));
    const std::string shipped = screenImageFile(0xB800, 0, imageCells(20, 'N', kNew));
    struct Case {
        const char* what;
        std::optional<std::string> ownFile;     // nothing: the game folder lacks it
        std::optional<std::string> shippedFile; // nothing: the fallback lacks it too
        bool fallback;                          // the session has a fallback folder
        std::optional<ErrorCode> code;
        int shown;
    };
    const std::vector<Case> cases = {
        {"lacking: the fallback's", std::nullopt, shipped, true, std::nullopt, 20},
        {"its own wins", own, shipped, true, std::nullopt, 10},
        {"its own broken one is read, not replaced", "", shipped, true, ErrorCode::inputPastEnd, 0},
        {"lacking in both", std::nullopt, std::nullopt, true, ErrorCode::fileNotFound, 0},
        {"no fallback: lacking is missing", std::nullopt, shipped, false, ErrorCode::fileNotFound,
         0},
    };
    TempFolder data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.console.videoMemory() = oldScreen();
        // Both folders serve all cases, so each must be emptied of the picture first; a left-over
        // in either would decide the next case.
        std::filesystem::remove(folder.path() / "pic.scr");
        std::filesystem::remove(data.path() / "pic.scr");
        if (c.ownFile) {
            folder.write("pic.scr", *c.ownFile);
        }
        if (c.shippedFile) {
            data.write("pic.scr", *c.shippedFile);
        }
        // A default-constructed path stands for having no fallback, even though the data folder
        // may hold the picture.
        run.session.pictureFallback = c.fallback ? data.path() : std::filesystem::path();
        EXPECT_EQ(load("pic.scr"), c.code);
        EXPECT_EQ(firstDifference(run.console.screen(), withNewCells(oldScreen(), 0, c.shown)), "");
    }
}

TEST_F(LoadScreenImage, ABrokenLinkInTheFolderIsItsOwnPicture) {
    TempFolder data;
    data.write("pic.scr", screenImageFile(0xB800, 0, imageCells(20, 'N', kNew)));
    // The link's target does not exist. A test for existence that follows links would call the
    // picture missing and show the fallback's 20 cells; the link itself has to count as the
    // folder's own picture, and opening it then fails.
    std::filesystem::create_symlink(folder.path() / "nowhere", folder.path() / "pic.scr");
    run.session.pictureFallback = data.path();
    EXPECT_EQ(load("pic.scr"), ErrorCode::fileNotFound);
}

} // namespace
} // namespace vantaborne::testing
