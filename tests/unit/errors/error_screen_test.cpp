/*
 * Checks what a failed run leaves behind: the cells of the error screen, the cursor, the beeps and
 * the exit status. FailingRun first fills the screen with a marked cell and puts other colours in
 * force; after showErrorScreen, expectScreen compares every cell of rows 1 to 24 with the texts
 * from expectedRows. Later tests play whole screens through VirtualRun, where an exception thrown
 * by a screen procedure must lead to the same error screen. The last test checks the table from
 * errno values to error codes.
 */
#include "errors/error_screen.hpp"
#include "formats/game_error.hpp"
#include "session/screen.hpp"
#include "session/session.hpp"
#include "support/virtual_run.hpp"

#include <cerrno>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace vantaborne::testing {
namespace {

// The background goes into the upper four bits: attr(7, 4) is 0x47.
constexpr std::uint8_t attr(int foreground, int background) {
    return static_cast<std::uint8_t>((background << 4) | foreground);
}

constexpr std::uint8_t kText = attr(1, 0);          // blue on black
constexpr std::uint8_t kFailureColors = attr(7, 4); // in force when the failure came
// Fills the whole screen before the failure. In rows 1 to 24 it must be gone afterwards, and in
// row 25 it must still be there.
constexpr Cell kRow25{'Z', attr(14, 2)};

// The rows 1 to 24 the error screen should leave, as texts from column 1.
std::vector<std::string> expectedRows(std::string_view codeRow,
                                      const std::vector<std::string>& middle) {
    std::vector<std::string> rows = {"An Error has been found!", "", std::string(codeRow),
                                     "Error Line:  0 ", ""};
    // `middle` starts in row 6. A blank row and the contact lines follow, and the resize below
    // fills up with empty texts to row 24.
    rows.insert(rows.end(), middle.begin(), middle.end());
    rows.emplace_back("");
    for (const std::string_view line : contactLines()) {
        rows.emplace_back(line);
    }
    rows.resize(24);
    return rows;
}

// A run that fails with red as the background in force.
struct FailingRun {
    FailingRun() {
        for (Cell& cell : run.console.videoMemory().cells()) {
            cell = kRow25;
        }
        // Away from the top left corner, so that the expected rows come out only if the error
        // screen places its own text.
        run.console.moveCursor(17, 60);
        run.console.setColor(7, 4);
    }

    // Every cell of rows 1 to 24: the row's text in blue on black, the rest blank in the
    // colours of the failure; row 25 untouched.
    void expectScreen(const std::vector<std::string>& rows) {
        const ScreenBuffer& screen = run.console.screen();
        for (int row = 1; row <= 24; ++row) {
            const std::string& text = rows[static_cast<std::size_t>(row - 1)];
            EXPECT_EQ(textAt(screen, row, 1, static_cast<int>(text.size())), text) << "row " << row;
            for (int column = 1; column <= kColumns; ++column) {
                // Trailing blanks of a text count as written: "Error Line:  0 " takes 15 columns
                // in blue on black. An empty text has none, so its whole row must be in the
                // colours of the failure.
                const bool written = column <= static_cast<int>(text.size());
                const Cell& cell = screen.at(row, column);
                EXPECT_EQ(cell.attribute, written ? kText : kFailureColors)
                    << "row " << row << ", column " << column;
                if (!written) {
                    EXPECT_EQ(cell.character, ' ') << "row " << row << ", column " << column;
                }
            }
            // The row number serves as the column here, which looks at columns 1 to 24 of row 25.
            EXPECT_EQ(screen.at(25, row), kRow25);
        }
    }

    // Declared before `run`, which needs its path: members are made in this order and destroyed in
    // the reverse one, so the folder outlives the run.
    TempFolder folder;
    VirtualRun run{folder.path()};
};

// Each test gets a FailingRun of its own, already prepared, and uses its members directly.
class ErrorScreen : public ::testing::Test, protected FailingRun {};

TEST_F(ErrorScreen, AMissingFileShowsTheMissingFilesNotice) {
    EXPECT_EQ(showErrorScreen(run.session, ErrorCode::fileNotFound), 1);
    expectScreen(expectedRows("Error:  53 ",
                              {"Some of the files this game needs are missing from its folder.",
                               "Please install the game again, or get a new copy of it",
                               "from the author at the following", "address."}));
    EXPECT_EQ(run.console.cursor(), (CursorPosition{15, 1})) << "below the last contact line";
}

// In a volume's folder, the notice tells the author what the game does about it instead.
TEST_F(ErrorScreen, AMissingFileOfAVolumesFolderSaysWhatToDo) {
    // Set before the call, as it decides which notice is shown.
    run.session.ofVolume = true;
    EXPECT_EQ(showErrorScreen(run.session, ErrorCode::fileNotFound), 1);
    expectScreen(expectedRows(
        "Error:  53 ", {"Some of the files this game needs are missing from the volume's folder.",
                        "Start the game there again: it makes a missing monitor.dat and",
                        "highscor.sys anew. A missing picture is one of the game's own: get a",
                        "new copy of the game from the author at the following address."}));
}

TEST_F(ErrorScreen, EveryOtherCodeShowsTheReportRequest) {
    struct Case {
        ErrorCode code;
        const char* codeRow;
    };
    const std::vector<Case> cases = {
        {ErrorCode::inputPastEnd, "Error:  62 "},
        {ErrorCode::illegalValue, "Error:  5 "},
        {ErrorCode::permissionDenied, "Error:  70 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeRow);
        // A new run for each case, so that no case finds the cells and colours left by the one
        // before.
        FailingRun fixture;
        EXPECT_EQ(showErrorScreen(fixture.run.session, c.code), 1);
        fixture.expectScreen(expectedRows(
            c.codeRow, {"Please report this error to the author, if it is a programming error", "",
                        "Please report errors to:"}));
        // One row higher than for a missing file, because the middle part has three rows here
        // instead of four.
        EXPECT_EQ(fixture.run.console.cursor(), (CursorPosition{14, 1}));
    }
}

TEST_F(ErrorScreen, ContactLinesAreSetByTheBuild) {
    for (const std::string_view line : contactLines()) {
        EXPECT_FALSE(line.empty());
        // expectedRows gives each contact line a single row, and a row has 80 columns.
        EXPECT_LE(line.size(), 80u);
    }
}

TEST_F(ErrorScreen, BeepsTwiceShowsTheScreenAndWaitsForNothing) {
    // No key is scripted: a wait would end the script.
    EXPECT_EQ(showErrorScreen(run.session, ErrorCode::diskFull), 1);
    EXPECT_EQ(run.platform.bells().size(), 2u);
    EXPECT_EQ(textAt(run.platform.shownScreen(), 3, 1, 11), "Error:  61 ");
}

TEST_F(ErrorScreen, NoEventRunsOnceItHasBegun) {
    int arrows = 0;
    run.console.setArrowKeyHandler(11, [&arrows] { ++arrows; });
    // The key is waiting before the error screen begins. Polling afterwards would run the handler
    // if events were still in force.
    run.platform.type(Key::extended(scan::kUp));
    showErrorScreen(run.session, ErrorCode::fileNotFound);
    run.console.pollEvents();
    EXPECT_EQ(arrows, 0);
}

Screen failsWithDiskFull(Session&) {
    throw GameError(ErrorCode::diskFull);
}
// Not a GameError, yet it must end in the error screen too, with code 7.
Screen runsOutOfMemory(Session&) {
    throw std::bad_alloc();
}
Screen endsNormally(Session&) {
    return Screen::endProgram(0);
}
// Returns normally, so that the failure comes from the second procedure and not from the one the
// run started with.
Screen handsOverToAFailure(Session& session) {
    session.console.printLine("half drawn");
    return Screen::next(failsWithDiskFull);
}

TEST(ErrorScreenInForce, AFailureAnywhereEndsTheRunThereWithStatus1AndOnlyThere) {
    struct Case {
        const char* what;
        Screen::Procedure first;
        int status;
        const char* codeRow; // row 3, or nullptr: no error screen
    };
    const std::vector<Case> cases = {
        {"a failure", failsWithDiskFull, 1, "Error:  61 "},
        {"a failure on a later screen", handsOverToAFailure, 1, "Error:  61 "},
        {"memory running out", runsOutOfMemory, 1, "Error:  7 "},
        {"a normal end", endsNormally, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualRun run;
        EXPECT_EQ(run.play(Screen::next(c.first)).status, c.status);
        if (c.codeRow != nullptr) {
            std::string row3 = c.codeRow;
            // rowText gives the full width of the row, so the expected text is filled up with
            // blanks to match.
            row3.resize(kColumns, ' ');
            EXPECT_EQ(rowText(run.console.screen(), 3), row3);
        } else {
            // The error screen beeps, so silence shows that it did not appear.
            EXPECT_TRUE(run.platform.bells().empty());
        }
    }
}

TEST(ErrorCodes, AnOperatingSystemFailureGetsTheCodeOfItsMeaning) {
    struct Case {
        int errnoValue;
        ErrorCode code;
    };
    // Several system errors may share one code: EACCES, EPERM and EROFS all become
    // permissionDenied, and EISDIR and ENOTDIR both become pathAccessError.
    const std::vector<Case> cases = {
        {ENOENT, ErrorCode::fileNotFound},     {EACCES, ErrorCode::permissionDenied},
        {EPERM, ErrorCode::permissionDenied},  {EROFS, ErrorCode::permissionDenied},
        {ENOSPC, ErrorCode::diskFull},         {EIO, ErrorCode::deviceIoError},
        {ENOMEM, ErrorCode::outOfMemory},      {EISDIR, ErrorCode::pathAccessError},
        {ENOTDIR, ErrorCode::pathAccessError}, {ENOMEDIUM, ErrorCode::diskNotReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errnoValue);
        EXPECT_EQ(errorCodeForErrno(c.errnoValue), c.code);
    }
}

} // namespace
} // namespace vantaborne::testing
