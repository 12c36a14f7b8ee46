/*
 * Plays a game by keystrokes, judging its progress from the emulated screen alone. Output read
 * from the session goes through a Tally into the EmulatedScreen, whose rows are handed to the test
 * kit's reader, and what that reader recognises decides the next key. The same screen has to be
 * used along a whole session, because its picture builds up from all the output fed so far. A
 * state that cannot be handled ends the process through fail.
 */
#include "game_play.hpp"

#include "questions/question_bank.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using vantaborne::testing::Shown;

namespace figures {

// Feeding read by read counts a cell again when a later read changes it once more, so the total
// covers intermediate drawing and not just the final picture.
void Tally::add(EmulatedScreen& screen, const Output& out) {
    bytes += static_cast<long>(out.bytes.size());
    for (const std::string& chunk : out.chunks) {
        glyphBytes += screen.feed(chunk);
    }
}

void Tally::add(const Tally& other) {
    bytes += other.bytes;
    glyphBytes += other.glyphBytes;
}

void fail(const EmulatedScreen& screen, const char* what) {
    std::fprintf(stderr, "figures: %s; the screen shows:\n", what);
    for (int r = 1; r <= 25; ++r) {
        std::fprintf(stderr, "|%s|\n", screen.row(r).c_str());
    }
    std::exit(1);
}

bool rowHas(const EmulatedScreen& screen, int row, std::string_view text) {
    return screen.row(row).find(text) != std::string::npos;
}

vantaborne::testing::GameScreenText gameScreen(const EmulatedScreen& screen) {
    std::vector<std::string> rows;
    for (int r = 1; r <= vantaborne::kRows; ++r) {
        rows.push_back(screen.row(r));
    }
    return vantaborne::testing::GameScreenText::fromUtf8Rows(rows);
}

Output readUntil(PtySession& game, EmulatedScreen& screen, Tally& tally,
                 const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    Output last;
    while (Clock::now() < deadline) {
        Output out = game.readUntilQuiet(200ms, limit);
        tally.add(screen, out);
        // A silent read leaves the previous stretch in place, so the caller can still use the time
        // of its last byte.
        if (!out.bytes.empty()) {
            last = std::move(out);
        }
        if (done()) {
            return last;
        }
    }
    return last;
}

int playToHighScores(PtySession& game, EmulatedScreen& screen, Tally& tally,
                     const std::function<bool(int)>& answerRight) {
    const auto shown = [&] { return gameScreen(screen).shown(); };
    // A question that follows directly on another is no change by this test, and neither is a
    // screen the reader classes as other; reading then goes on until the limit.
    const auto changed = [&](Shown from) {
        return [&, from] {
            const Shown now = shown();
            return now != from && now != Shown::other;
        };
    };
    const auto bank = std::make_unique<vantaborne::QuestionBank>();
    vantaborne::fillQuestionBank(*bank);
    const vantaborne::testing::CribSheet crib(*bank);
    int questions = 0;
    for (;;) {
        const Shown now = shown();
        if (now == Shown::highScores) {
            return questions;
        }
        if (now == Shown::question) {
            const int right = crib.rightPosition(gameScreen(screen));
            if (right == 0) {
                fail(screen, "the question or its right answer is not on the screen");
            }
            if (++questions > 100) {
                fail(screen, "the game did not end");
            }
            // Position 4 wraps to 1 and position 2 gives 3, so the wrong key is still one of 1 to
            // 4 but never the right one.
            game.send(std::to_string(answerRight(questions) ? right : right % 4 + 1));
        } else if (now == Shown::box || now == Shown::congratulations) {
            game.send(" ");
        } else if (now == Shown::nameEntry) {
            game.send("Figures\r");
        } else {
            fail(screen, "the game shows neither a question, a box nor the high scores");
        }
        readUntil(game, screen, tally, changed(now), 30s); // a deadline for what never comes
        if (!changed(now)()) {
            fail(screen, "the game did not go on");
        }
    }
}

} // namespace figures
