// A score that earns a place: the name typed for it, and its save.
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "storage/file_system.hpp"
#include "words/screen_words.hpp"

#include <string>
#include <utility>

namespace vantaborne {

namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr int kFieldRow = 8;
constexpr int kFieldColumn = 22;

// Reads the name key by key, echoing it in the entry field, until Enter.
std::string typeName(Console& console) {
    std::string name;
    console.moveCursor(kFieldRow, kFieldColumn);
    for (;;) {
        const std::uint8_t c = console.readChar();
        if (c == kBackspace) {
            if (!name.empty()) {
                name.pop_back();
                console.printText("\x1D \x1D"); // left, blank, left
                words::describeNameEntry(console, name);
            }
        } else if (c == kEnter) {
            return name;
        } else if (refusedInName(c) || name.size() == kNameLimit) {
            // dropped without a sound
        } else {
            const char typed = static_cast<char>(c);
            console.printText(std::string_view(&typed, 1));
            name += typed;
            words::describeNameEntry(console, name);
        }
    }
}

// Blanks the rows' insides and writes the places again; the box's sides stay.
void redrawPlaces(Console& console, const HighScoreTable& table) {
    console.setColor(15, 0);
    for (int k = 1; k <= kHighScorePlaces; ++k) {
        console.moveCursor(kFirstPlaceRow + k - 1, 14);
        console.printLine(std::string(53, ' '));
    }
    drawPlaces(console, table);
}

} // namespace

bool refusedInName(std::uint8_t c) {
    return c == '"' || c == 7 || (c >= 9 && c <= 13) || (c >= 28 && c <= 31);
}

void enterHighScore(Session& session) {
    Console& console = session.console;
    console.setColor(15);
    console.moveCursor(7, 10);
    console.printLine("Congratulations!  You made it on the highscore list!");
    console.moveCursor(kFieldRow, 10);
    console.printText("Enter Name: ");
    console.setColor(0, 15);
    console.printLine(std::string(kNameLimit, ' '));
    words::describeNameEntry(console, "");

    std::string name = typeName(console);
    // Placed into the table as it stands on disk now (another game may have saved since this
    // screen loaded it), and shown as saved.
    saveHighScore(session, HighScoreEntry{std::move(name), session.game.score});
    redrawPlaces(console, session.highScores);
    words::describePlaces(console, session.highScores);
}

void loadHighScores(Session& session) {
    if (session.fileSystem != nullptr) {
        session.fileSystem->refresh(); // another tab may have saved since
    }
    session.highScores = loadHighScores(session.gameFolder, session.game.timeFactor);
}

void saveHighScore(Session& session, HighScoreEntry entry, FileSystem& files,
                   std::chrono::milliseconds lockWait) {
    saveHighScore(session.gameFolder, session.game.timeFactor, session.highScores, std::move(entry),
                  files, session.console.platform(), lockWait);
}

void saveHighScore(Session& session, HighScoreEntry entry) {
    saveHighScore(session, std::move(entry), session.files());
}

} // namespace vantaborne
