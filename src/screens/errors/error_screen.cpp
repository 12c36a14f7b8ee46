// The error screen, where every failure of the run ends, and the contact lines it closes with.
#include "errors/error_screen.hpp"

#include "session/session.hpp"
#include "words/screen_words.hpp"

#include <array>
#include <string_view>

namespace vantaborne {

namespace {

// Told when files the game needs are not in its folder.
constexpr std::array<std::string_view, 4> kMissingFilesNotice = {
    "Some of the files this game needs are missing from its folder.",
    "Please install the game again, or get a new copy of it",
    "from the author at the following",
    "address.",
};

// Told instead when the files are missing from a volume's folder, an author's: there the game
// makes a missing display setting and table anew, and the pictures are the game's.
constexpr std::array<std::string_view, 4> kMissingFromVolumeNotice = {
    "Some of the files this game needs are missing from the volume's folder.",
    "Start the game there again: it makes a missing monitor.dat and",
    "highscor.sys anew. A missing picture is one of the game's own: get a",
    "new copy of the game from the author at the following address.",
};

// Told for every other failure.
constexpr std::array<std::string_view, 3> kReportRequest = {
    "Please report this error to the author, if it is a programming error",
    "",
    "Please report errors to:",
};

// The exit status of a run that ended in the error screen.
constexpr int kFailureStatus = 1;

template <std::size_t N>
void printLines(Console& console, const std::array<std::string_view, N>& lines) {
    for (const std::string_view line : lines) {
        console.printLine(line);
    }
}

} // namespace

int showErrorScreen(Session& session, ErrorCode code) {
    Console& console = session.console;
    session.failure = code;
    console.stopEvents();
    console.beep();
    console.beep();
    // In the colours of the moment, so the rest of the screen keeps the background it had.
    console.clearScreen();
    console.setColor(1, 0);
    console.printLine("An Error has been found!");
    console.printLine("");
    console.printText("Error: ");
    console.printNumber(static_cast<float>(numberOf(code)));
    console.printText("Error Line: ");
    console.printNumber(0);
    console.printLine("");
    if (code == ErrorCode::fileNotFound) {
        printLines(console, session.ofVolume ? kMissingFromVolumeNotice : kMissingFilesNotice);
    } else {
        printLines(console, kReportRequest);
    }
    console.printLine("");
    printLines(console, contactLines());
    words::describeErrorScreen(console);
    console.flush();
    return kFailureStatus;
}

#if !defined(VANTABORNE_CONTACT_LINE_1) || !defined(VANTABORNE_CONTACT_LINE_2) ||                  \
    !defined(VANTABORNE_CONTACT_LINE_3) || !defined(VANTABORNE_CONTACT_LINE_4)
#error "the build sets the four contact lines"
#endif

std::array<std::string_view, 4> contactLines() {
    return {VANTABORNE_CONTACT_LINE_1, VANTABORNE_CONTACT_LINE_2, VANTABORNE_CONTACT_LINE_3,
            VANTABORNE_CONTACT_LINE_4};
}

} // namespace vantaborne
