// The reading mode's lines, made from the descriptions the screens gave on the virtual
// platform: what each screen says, once, in plain lines; the menu's highlight, the bonus's last
// steps, the prompt last, the name echoed as typed; a key that asks to hear something again.

#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "terminal/reading_lines.hpp"
#include "unit/game/game_fixture.hpp"
#include "unit/highscores/high_score_fixture.hpp"
#include "unit/shell/shell_test_support.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace vantaborne::testing {
namespace {

// Everything the reading mode writes for the descriptions recorded, in order.
std::string readAloud(const VirtualPlatform& platform) {
    // One object serves the whole recording, because update() gives only what differs from the
    // description before it. A fresh object for each description would tell the full screen every
    // time.
    ReadingLines lines;
    std::string out;
    for (const VirtualPlatform::ShownWords& shown : platform.descriptions()) {
        out += lines.update(shown.words);
    }
    return out;
}

// Splits at each CR LF and keeps the piece after the last one, even when it is empty: "a\r\nb"
// gives "a" and "b", and an empty string gives one empty line. The result therefore has at least
// one element.
std::vector<std::string> linesOf(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = out.find("\r\n", start);
        // With no further break, `end` is npos and the count is far larger than what remains;
        // substr cuts it to the end of the string.
        lines.push_back(out.substr(start, end - start));
        if (end == std::string::npos) {
            return lines;
        }
        // Steps over the two characters of the break. `start` may now equal the string's length,
        // which find and substr both accept.
        start = end + 2;
    }
}

// Matches whole lines only. An absent line gives lines.size(), so callers check for that before
// using the result as an index, or expect it to show that a line was never told.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line,
                    std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i] == line) {
            return i;
        }
    }
    return lines.size();
}

TEST(ReadingLines, TheMenuIsItsTitleItsEntriesWithTheHighlightAndThenEachNewHighlight) {
    TempFolder folder;
    VirtualRun run{folder.path()};
    run.platform.recordDescriptions();
    run.platform.typeAt(1, Key::extended(scan::kDown));
    run.platform.typeAt(2, Key::extended(scan::kDown));
    run.platform.typeAt(3, Key::extended(scan::kUp));
    ASSERT_FALSE(runUntilScriptEnds(run, Screen::next(showMainMenu)).has_value());

    // The full list is compared, so a menu told twice or an old entry told again as it loses its
    // highlight would fail. The last three lines answer the keys at ticks 1, 2 and 3.
    EXPECT_EQ(linesOf(readAloud(run.platform)),
              (std::vector<std::string>{
                  "Vantaborne Trivia Game Vol.1", "> (P)lay Game", "  (I)nstructions",
                  "  (H)ighscores", "  (Q)uit to DOS", "(T)ime limits standard",
                  "Type letter indicated in brackets or use arrow keys and enter to make "
                  "selection.",
                  "> (I)nstructions", "> (H)ighscores", "> (I)nstructions"}));
}

TEST(ReadingLines, TOnTheMenuTellsTheNewTimeSettingAlone) {
    TempFolder folder;
    VirtualRun run{folder.path()};
    run.platform.recordDescriptions();
    // Four presses go once round the settings: x2, x4, x10 and back to standard.
    for (int tick = 1; tick <= 4; ++tick) {
        run.platform.typeAt(tick, "t");
    }
    ASSERT_FALSE(runUntilScriptEnds(run, Screen::next(showMainMenu)).has_value());
    const std::vector<std::string> lines = linesOf(readAloud(run.platform));
    // The help text ends the menu's first telling, so whatever follows it is an answer to a key.
    const std::size_t help = indexOf(lines, "Type letter indicated in brackets or use arrow keys "
                                            "and enter to make selection.");
    ASSERT_LT(help, lines.size());
    EXPECT_EQ(lines[help - 1], "(T)ime limits standard");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(help) + 1, lines.end()),
              (std::vector<std::string>{"(T)ime limits x2", "(T)ime limits x4", "(T)ime limits x10",
                                        "(T)ime limits standard"}));
}

using gameplay::GameExit;
using gameplay::GameRun;
using gameplay::Move;

TEST(ReadingLines, AQuestionIsToldOnceWithThePromptLastAndTheBonusOnlyAtItsLastSteps) {
    GameRun run;
    run.platform.recordDescriptions();
    // The plan goes by question number: the first runs out of time, the second is answered
    // correctly, and the third quits, which brings the game back to the main menu.
    run.player.plan = [](int n) {
        return n == 1 ? Move{Move::waitOut} : n == 2 ? Move{Move::correct} : Move{Move::quit};
    };
    ASSERT_EQ(gameplay::runGame(run.session, run.enterThroughMenu()), GameExit::mainMenu);
    const std::string out = readAloud(run.platform);
    const std::vector<std::string> lines = linesOf(out);

    // Nothing of the frame, the arrow bar or the boxes' edges: plain text alone.
    for (const char c : out) {
        // Escape (0x1B) fails here, and so do bytes from 0x80 up, whether char is signed or not.
        ASSERT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
    }

    // The expected text is looked up from the slot the player was really asked, so the test does
    // not depend on which question comes first.
    const Question first = gameplay::fixtureQuestion(run.player.slotsAsked()[0]);
    // The status line anchors the offsets below: +1 to +3 are number, category and question, +4 to
    // +7 the answers, +8 the bonus, +9 the prompt, and +10 to +14 the countdown and its box.
    const std::size_t status = indexOf(lines, "Score: 0  Free Misses: 3");
    ASSERT_LT(status, lines.size()) << out;
    EXPECT_EQ(lines[status + 1], "Question #: 1  Correct: 0");
    EXPECT_EQ(lines[status + 2], "Category: " + first.category);
    const std::string asked = first.questionLine2.empty()
                                  ? first.questionLine1
                                  : first.questionLine1 + " " + first.questionLine2;
    EXPECT_EQ(lines[status + 3], asked);
    for (int p = 1; p <= 4; ++p) {
        // Only the number is compared, which leaves the order of the answers' texts open.
        EXPECT_EQ(lines[status + 3 + static_cast<std::size_t>(p)].substr(0, 3),
                  std::to_string(p) + ". ");
    }
    EXPECT_EQ(lines[status + 8], "BONUS = 100");
    EXPECT_EQ(lines[status + 9], "Enter Answer (1-4)?  (Q)uit");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), asked), 1);

    // The countdown: its last three steps, then the time-out and the box.
    const std::vector<std::string> after(lines.begin() + static_cast<long>(status) + 10,
                                         lines.begin() + static_cast<long>(status) + 15);
    EXPECT_EQ(after, (std::vector<std::string>{"BONUS = 30", "BONUS = 20", "BONUS = 10",
                                               "TIME EXPIRED", "Press Any Key..."}));
    // 90 stands for the steps between 100 and 30, which pass untold.
    EXPECT_EQ(indexOf(lines, "BONUS = 90"), lines.size());

    // The next question tells only what changed on the panel; its outcome comes before its
    // remark, the box's prompt after both.
    const std::size_t second = indexOf(lines, "Free Misses: 2", status + 15);
    ASSERT_LT(second, lines.size()) << out;
    // The time-out left the score and the correct count at 0, so "Score: 0" and "Correct: 0" are
    // missing from these two lines, unlike in the first telling.
    EXPECT_EQ(lines[second + 1], "Question #: 2");
    const std::size_t correct = indexOf(lines, "CORRECT", second);
    ASSERT_LT(correct, lines.size());
    const Question next = gameplay::fixtureQuestion(run.player.slotsAsked()[1]);
    // Without a remark the prompt follows the outcome directly; with one it stands a line further
    // on.
    std::size_t box = correct + 1;
    if (!next.remarkLine1.empty()) {
        // Compares the opening only, so a line that goes on after the first remark line still
        // passes.
        EXPECT_EQ(lines[correct + 1].substr(0, next.remarkLine1.size()), next.remarkLine1);
        box = correct + 2;
    }
    EXPECT_EQ(lines[box], "Press Any Key...");
}

using highscore_testing::HighScoreVisit;

TEST(ReadingLines, TheNameIsEchoedAsTypedAndTheTableTellsOnlyTheRowsThatChanged) {
    HighScoreVisit visit;
    visit.run.platform.recordDescriptions();
    // The backspace removes the second "n", so the name saved is "Ana"; Enter ends it and "x"
    // answers the last prompt. 950 points fall between 1000 and 900, hence place 2.
    visit.playTyping(950, 11, 10, "Ann\ba\rx");
    const std::string out = readAloud(visit.run.platform);
    const std::vector<std::string> lines = linesOf(out);

    EXPECT_EQ(lines[0], "HIGH SCORES");
    EXPECT_EQ(lines[1], "Questions Answered: 11  Questions Correct: 10  Score: 950");
    EXPECT_EQ(lines[2], "You rank a a below an average Vantaborne fan.");
    EXPECT_EQ(lines[3], "Congratulations!  You made it on the highscore list!");
    EXPECT_EQ(lines[4], "Name  Points");
    // In this first telling place p is at index 4 + p.
    EXPECT_EQ(lines[5], "1. P1  1000");
    EXPECT_EQ(lines[14], "10. P10  100");
    // The field last, where the cursor waits: its label, then each key's echo.
    EXPECT_EQ(lines[15], "Enter Name: Ann\b \ba");
    // Once saved: place 2 and every place below it, then the prompt.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 16, lines.begin() + 18),
              (std::vector<std::string>{"2. Ana  950", "3. P2  900"}));
    // In the second telling place p is at index 14 + p. P9 has moved down from place 9, and P10
    // has dropped off the table.
    EXPECT_EQ(lines[24], "10. P9  200");
    EXPECT_EQ(lines[25], "Press any key...");
    // The search starts at 6 to pass over the first telling of place 1 at index 5.
    EXPECT_EQ(indexOf(lines, "1. P1  1000", 6), lines.size()) << "place 1 did not change";
}

// What has been written to the pipe's read end `fd` (non-blocking) since the last look.
std::string drained(int fd) {
    std::string out;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // An empty non-blocking pipe makes read fail instead of wait, and that ends the loop.
        if (n <= 0) {
            return out;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

TEST(ReadingTerminal, AKeyThatAsksWritesWhatItAsksForAndStillReachesTheGame) {
    int fds[2];
    // Without O_NONBLOCK the checks that nothing was written would hang in read.
    ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    VirtualPlatform keys;
    ReadingTerminal reading(keys, fds[1]);
    ScreenDescription description;
    description.begin("game", "Game");
    for (const auto& [id, words, row] :
         {std::tuple{"score", "Score: 0", 2}, std::tuple{"bonus", "BONUS = 30", 19}}) {
        DescribedItem item;
        item.id = id;
        item.spoken = words;
        item.area = Area{row, 3, 1, 12};
        description.set(item);
    }
    // The request names the bonus first, the reverse of the order in which the items were set, so
    // the reply shows whose order counts.
    description.setRequest(Request{Key::character('b'), {"bonus", "score"}});
    reading.describe(description);
    EXPECT_EQ(drained(fds[0]), "Score: 0\r\nBONUS = 30");

    // The request is for "b"; a capital "B" must be answered too.
    keys.type("Bx");
    EXPECT_EQ(reading.pollKey(), Key::character('B'));
    // The reply opens with a line break because the text before it left its line open. The items
    // asked for share one line, two spaces apart.
    EXPECT_EQ(drained(fds[0]), "\r\nBONUS = 30  Score: 0");
    EXPECT_EQ(reading.pollKey(), Key::character('x'));
    EXPECT_EQ(drained(fds[0]), "");

    description.setRequest(std::nullopt);
    // The items are unchanged, so this must write nothing either; the empty read below covers both
    // this call and the key.
    reading.describe(description);
    keys.type("b");
    EXPECT_EQ(reading.pollKey(), Key::character('b'));
    EXPECT_EQ(drained(fds[0]), "") << "nothing to ask for once the request is withdrawn";
    close(fds[0]);
    close(fds[1]);
}

TEST(ReadingLines, TheEnvironmentAsksForTheReadingModeWithAnyYes) {
    struct Case {
        const char* value;
        bool reading;
    };
    // The null pointer is an unset variable. "orca" shows that a yes need not be a known word:
    // what is not empty and not one of the refusals turns the mode on.
    for (const Case c : {Case{nullptr, false}, Case{"", false}, Case{"0", false}, Case{"no", false},
                         Case{"false", false}, Case{"off", false}, Case{"1", true},
                         Case{"yes", true}, Case{"orca", true}}) {
        EXPECT_EQ(readingModeFromEnvironment(c.value), c.reading) << (c.value ? c.value : "unset");
    }
}

} // namespace
} // namespace vantaborne::testing
