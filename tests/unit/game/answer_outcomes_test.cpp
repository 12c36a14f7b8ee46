// What answers lead to: the miss lines and their sweep, free misses earned and used up, the
// remark lines, and the "Press Any Key..." box.

#include "console/clock_ticks.hpp"
#include "game/game.hpp"
#include "session/session.hpp"
#include "unit/game/game_fixture.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace vantaborne::testing::gameplay {
namespace {

const std::string kBoxLines[3] = {
    "\xC9" + std::string(25, '\xCD') + "\xBB",
    "\xBA    Press Any Key...     \xBA",
    "\xC8" + std::string(25, '\xCD') + "\xBC",
};

// The falling sweep of a miss: 1000 Hz down to 165 Hz in steps of 5, a tenth of a tick each,
// one straight after the other.
void expectSweep(const std::vector<VirtualPlatform::Tone>& tones, std::size_t first) {
    ASSERT_GE(tones.size(), first + 168);
    for (std::size_t i = 0; i < 168; ++i) {
        const auto& tone = tones[first + i];
        ASSERT_EQ(tone.hertz, 1000 - 5 * static_cast<int>(i)) << "tone " << i;
        ASSERT_NEAR(tone.durationTicks, 0.1, 1e-6);
        if (i > 0) {
            const auto& before = tones[first + i - 1];
            ASSERT_NEAR(tone.startTick, before.startTick + 0.1, 1e-6);
        }
    }
}

void expectMissLine(const ScreenBuffer& screen, std::string_view line) {
    EXPECT_EQ(textAt(screen, 6, 16, 42), line);
    for (int column = 16; column <= 57; ++column) {
        EXPECT_EQ(screen.at(6, column).foreground(), 4) << "column " << column;
        EXPECT_TRUE(screen.at(6, column).blinking()) << "column " << column;
    }
    // The rest of row 6 holds nothing of the category.
    EXPECT_EQ(textAt(screen, 6, 2, 14), std::string(14, ' '));
    EXPECT_EQ(textAt(screen, 6, 58, 21), std::string(21, ' '));
}

TEST(AnswerMissed, ThreeMissesShowTheirLinesAndTheThirdGoesStraightToTheHighScores) {
    GameRun run;
    const Move moves[] = {{Move::waitOut}, {Move::wrong}, {Move::wrong, 2}};
    run.player.plan = [&](int n) { return moves[n - 1]; };

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::highScores);

    // A time-out, then a wrong key, each with its line and a box.
    const auto& boxes = run.player.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    expectMissLine(boxes[0], layout::kTimeExpiredLine);
    expectMissLine(boxes[1], layout::kIncorrectLine);
    // No trace of TIME EXPIRED beside the shorter word.
    EXPECT_EQ(textAt(boxes[1], 6, 35, 2), "  ");
    EXPECT_EQ(textAt(boxes[1], 6, 46, 2), "  ");

    // A miss shows neither the remark nor which answer was right.
    for (const ScreenBuffer& box : boxes) {
        EXPECT_EQ(rowText(box, 16).substr(1, 78), std::string(78, ' '));
        EXPECT_EQ(rowText(box, 17).substr(1, 78), std::string(78, ' '));
    }

    // The third miss: its line, and no box.
    const ScreenBuffer& last = run.console.screen();
    expectMissLine(last, layout::kIncorrectLine);
    EXPECT_FALSE(GameScreenText(last).pressAnyKeyBoxShown());

    const GameState& game = run.session.game;
    EXPECT_EQ(game.freeMisses, 0);
    EXPECT_EQ(game.questionNumber, 4);
    EXPECT_EQ(game.correctCount, 0);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.missKind, MissKind::incorrect);
    EXPECT_FALSE(run.console.timerIsOn());

    // Each miss sounds the sweep: after the time-out's ten steps, and straight after a key.
    const auto& tones = run.platform.tones();
    ASSERT_EQ(tones.size(), (1 + 10 + 168) + (1 + 168) + (1 + 2 + 168));
    expectSweep(tones, 11);
    expectSweep(tones, 180);
    expectSweep(tones, tones.size() - 168);
}

TEST(AnswerMissed, TheStatusPanelShowsTheNewValuesAndAWholeBarAtTheNextQuestion) {
    GameRun run;
    run.player.plan = [](int n) { return n == 1 ? Move{Move::waitOut} : Move{Move::quit}; };

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::mainMenu);

    const ScreenBuffer& screen = run.console.screen();
    EXPECT_EQ(textAt(screen, 2, 10, 3), " 0 ");
    EXPECT_EQ(textAt(screen, 2, 76, 3), " 2 ");
    EXPECT_EQ(textAt(screen, 3, 14, 3), " 2 ");
    EXPECT_EQ(textAt(screen, 3, 72, 3), " 0 ");
    EXPECT_EQ(textAt(screen, 4, 15, 50), std::string(50, '\x10'));
}

TEST(AnswerCorrect, TheTenthCorrectAnswerEarnsAFreeMissWithItsNoticeAndTones) {
    GameRun run;
    run.player.boxKey = [](int n) { return std::string(n == 10 ? "q" : " "); };

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::programEnd);

    const auto& boxes = run.player.boxes();
    ASSERT_EQ(boxes.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(textAt(boxes[i], 11, 59, 9).find("FREE"), std::string::npos) << "box " << i;
    }
    EXPECT_EQ(textAt(boxes[9], 11, 59, 9), "FREE MISS");
    for (int column = 59; column <= 67; ++column) {
        EXPECT_EQ(boxes[9].at(11, column).foreground(), 4);
        EXPECT_TRUE(boxes[9].at(11, column).blinking());
    }
    EXPECT_EQ(run.session.game.freeMisses, 4);
    EXPECT_EQ(run.session.game.correctCount, 10);
    EXPECT_EQ(run.session.game.score, 1000);

    const auto& tones = run.platform.tones();
    ASSERT_GE(tones.size(), 10u);
    const int jingle[] = {680, 480, 580, 600, 620, 640, 680, 670, 640, 700};
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(tones[tones.size() - 10 + i].hertz, jingle[i]);
    }
}

struct RemarkCase {
    std::string line1, line2;
    int column1, column2; // 0: the row stays blank
};

void PrintTo(const RemarkCase& c, std::ostream* os) {
    *os << "lengths_" << c.line1.size() << "_and_" << c.line2.size();
}

class RemarkLines : public ::testing::TestWithParam<RemarkCase> {};

TEST_P(RemarkLines, StandCentredInBrightWhiteAndAnEmptyLineLeavesItsRowBlank) {
    const RemarkCase c = GetParam();
    GameRun run;
    Question q = fixtureQuestion(4);
    q.remarkLine1 = c.line1;
    q.remarkLine2 = c.line2;
    run.session.bank.store(4, q);
    run.session.round.slot = 4;
    run.session.round.bonus = 100;
    run.session.game.questionNumber = 1;
    run.session.game.freeMisses = 3;
    run.player.boxKey = [](int) { return std::string("q"); };

    EXPECT_TRUE(answerCorrect(run.session).endsProgram());

    ASSERT_EQ(run.player.boxes().size(), 1u);
    const ScreenBuffer& box = run.player.boxes()[0];
    const std::pair<const std::string&, int> lines[] = {{c.line1, c.column1}, {c.line2, c.column2}};
    for (int i = 0; i < 2; ++i) {
        const int row = 16 + i;
        const auto& [text, column] = lines[i];
        if (column == 0) {
            EXPECT_EQ(textAt(box, row, 2, 78), std::string(78, ' ')) << "row " << row;
            continue;
        }
        const int length = static_cast<int>(text.size());
        EXPECT_EQ(textAt(box, row, 2, column - 2),
                  std::string(static_cast<std::size_t>(column - 2), ' '));
        EXPECT_EQ(textAt(box, row, column, length), text) << "row " << row;
        EXPECT_EQ(textAt(box, row, column + length, 79 - column - length + 1),
                  std::string(static_cast<std::size_t>(80 - column - length), ' '));
        EXPECT_EQ(box.at(row, column).foreground(), 15);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, RemarkLines,
    ::testing::Values(RemarkCase{"", "", 0, 0},
                      // 21 characters start in column 30, 23 in column 28 (halves to even).
                      RemarkCase{std::string(21, 'r'), std::string(23, 's'), 30, 28},
                      RemarkCase{"Remark on four", "", 33, 0},
                      // A leading blank counts in the length.
                      RemarkCase{" Leading blank", "x", 33, 40}));

TEST(PressAnyKeyBox, ShowsTheBoxAndAnyKeyButQClearsThePlayAreaAndAsksTheNextQuestion) {
    for (const Key key : {Key::character(' '), Key::character('x'), Key::character(13),
                          Key::extended(scan::kDelete)}) {
        SCOPED_TRACE(static_cast<int>(key.code));
        GameRun run;
        run.enterThroughMenu();
        run.console.clearScreen();
        // Something in every cell of rows 1 to 23, so that what is cleared shows.
        run.console.setColor(7, 0);
        for (int row = 1; row <= 23; ++row) {
            run.console.moveCursor(row, 1);
            run.console.printText(std::string(80, '#'));
        }
        run.player.boxKey = [&](int) {
            run.platform.type(key);
            return std::string();
        };

        const Screen next = pressAnyKeyBox(run.session);
        EXPECT_EQ(next.procedure(), &beginQuestion);

        ASSERT_EQ(run.player.boxes().size(), 1u);
        const ScreenBuffer& box = run.player.boxes()[0];
        for (int line = 0; line < 3; ++line) {
            EXPECT_EQ(textAt(box, 12 + line, 50, 27), kBoxLines[line]);
            for (int column = 50; column <= 76; ++column) {
                EXPECT_EQ(box.at(12 + line, column).foreground(), 15);
                EXPECT_EQ(box.at(12 + line, column).background(), 2);
            }
        }
        EXPECT_EQ(textAt(box, 12, 49, 1), "#");
        EXPECT_EQ(textAt(box, 12, 77, 1), "#");

        const ScreenBuffer& after = run.console.screen();
        for (int row = 1; row <= 23; ++row) {
            const bool playArea = row >= 6 && row <= 21;
            EXPECT_EQ(textAt(after, row, 1, 1), "#");
            EXPECT_EQ(textAt(after, row, 80, 1), "#");
            EXPECT_EQ(textAt(after, row, 2, 77), std::string(77, playArea ? ' ' : '#'))
                << "row " << row;
        }
        EXPECT_EQ(run.console.foreground(), 1);
        EXPECT_EQ(run.console.background(), 0);
    }
}

TEST(PressAnyKeyBox, QEndsTheProgramAndLeavesTheScreenAsItStands) {
    for (const std::string key : {"q", "Q"}) {
        SCOPED_TRACE(key);
        GameRun run;
        run.player.boxKey = [&](int) { return key; };

        EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::programEnd);
        ASSERT_EQ(run.player.boxes().size(), 1u);
        EXPECT_EQ(run.console.screen(), run.player.boxes()[0]);
        EXPECT_EQ(run.session.game.questionNumber, 2);
    }
}

TEST(PressAnyKeyBox, AKeyTypedWhileTheOutcomeSoundsOrSlidesDismissesTheBoxAtOnce) {
    struct Case {
        const char* what;
        Move::Kind answer;
        double typedAt;
        double slideStep; // ticks each animation step pauses
        double shownAt;   // when the box comes up; 0: not a fixed tick
    };
    const Case cases[] = {
        // The sweep runs from tick 1 to 17.8.
        {"during the miss's sweep", Move::wrong, 5, 0, 17.7},
        // The six tones run from tick 1 to 7.
        {"during the correct tones", Move::correct, 3, 0, 6},
        // With a pause of a tick a step, the category takes about 34 ticks and the six tones
        // 6 more; the 35 passes of "CORRECT" then run from about tick 40 to 75.
        {"during the correct slide", Move::correct, 55, 1, 0},
    };
    for (const Case& c : cases) {
        for (const std::string key : {"q", " "}) {
            SCOPED_TRACE(c.what + (" with \"" + key + "\""));
            GameRun run;
            run.platform.setAnimationStep(ticksToDuration(c.slideStep));
            const Move::Kind answer = c.answer;
            run.player.plan = [&](int n) { return Move{n == 1 ? answer : Move::quit}; };
            run.player.boxKey = [](int) { return std::string(); }; // never types at the box
            run.platform.typeAt(c.typedAt, key);

            const GameExit exit = runGame(run.session, run.enterThroughMenu());

            EXPECT_EQ(exit, key == "q" ? GameExit::programEnd : GameExit::mainMenu);
            EXPECT_TRUE(run.player.boxes().empty()); // it was never waited at
            if (key == "q") {
                EXPECT_TRUE(GameScreenText(run.console.screen()).pressAnyKeyBoxShown());
                // Shown as the last tone starts (and the slide has run), and left at once.
                const double lastTone = run.platform.tones().back().startTick;
                EXPECT_NEAR(run.platform.tick(), lastTone + 35 * c.slideStep, 1e-4);
                EXPECT_GT(run.platform.tick(), c.typedAt);
                if (c.shownAt > 0) {
                    EXPECT_NEAR(run.platform.tick(), c.shownAt, 1e-4);
                }
                if (c.slideStep > 0) {
                    EXPECT_GT(c.typedAt, lastTone) << "typed after the tones, while it slid";
                }
            }
        }
    }
}

// Arrow presses during a question and at the box, in a game entered through the menu: the
// game goes exactly as it does without them.
TEST(ArrowKeys, DoNothingDuringAQuestionOrAtTheBox) {
    const auto play = [](bool pressArrows) {
        auto run = std::make_unique<GameRun>();
        if (pressArrows) {
            // Before and after the first countdown step (tick 73) of question 1.
            for (const double tick : {0.5, 40.0, 80.0}) {
                run->platform.typeAt(tick, Key::extended(scan::kDown));
                run->platform.typeAt(tick, Key::extended(scan::kUp));
            }
        }
        run->player.plan = [](int n) { return Move{n == 1 ? Move::correct : Move::wrong, 2}; };
        // With arrows, the player presses all four at the first look at each box and types
        // its key at the second.
        run->player.boxKey = [&platform = run->platform, pressArrows](int look) {
            if (pressArrows && look % 2 == 1) {
                for (const auto scanCode : {scan::kUp, scan::kDown, scan::kLeft, scan::kRight}) {
                    platform.type(Key::extended(scanCode));
                }
                return std::string();
            }
            const int box = pressArrows ? look / 2 : look;
            return std::string(box == 2 ? "q" : " ");
        };
        EXPECT_EQ(runGame(run->session, run->enterThroughMenu()), GameExit::programEnd);
        return run;
    };
    const auto plain = play(false);
    const auto withArrows = play(true);

    ASSERT_EQ(plain->player.boxes().size(), 2u);
    ASSERT_EQ(withArrows->player.boxes().size(), 4u) << "each box waited on after its arrows";
    for (std::size_t box = 0; box < 2; ++box) {
        SCOPED_TRACE("box " + std::to_string(box + 1));
        EXPECT_EQ(withArrows->player.boxes()[2 * box], plain->player.boxes()[box]);
        EXPECT_EQ(withArrows->player.boxes()[2 * box + 1], plain->player.boxes()[box]);
    }
    EXPECT_EQ(withArrows->console.screen(), plain->console.screen());
    EXPECT_EQ(withArrows->session.game.score, 80);
    EXPECT_EQ(withArrows->session.game.freeMisses, 2);
    EXPECT_EQ(withArrows->session.menu.menuSelection, 1);
    ASSERT_EQ(withArrows->platform.tones().size(), plain->platform.tones().size());
    for (std::size_t i = 0; i < plain->platform.tones().size(); ++i) {
        EXPECT_EQ(withArrows->platform.tones()[i].hertz, plain->platform.tones()[i].hertz);
        EXPECT_NEAR(withArrows->platform.tones()[i].startTick, plain->platform.tones()[i].startTick,
                    1e-6);
    }
}

TEST(AnswerMissed, FreeMissesEarnedLetTheGameGoOnPastItsThirdMiss) {
    GameRun run;
    // Ten correct answers earn a fourth free miss; then every answer is wrong.
    run.player.plan = [](int n) { return Move{n <= 10 ? Move::correct : Move::wrong}; };

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::highScores);

    // The three misses after the award each show the box; the fourth ends the game.
    const auto& boxes = run.player.boxes();
    ASSERT_EQ(boxes.size(), 13u);
    EXPECT_EQ(textAt(boxes[12], 6, 16, 42), layout::kIncorrectLine);
    const GameState& game = run.session.game;
    EXPECT_EQ(game.freeMisses, 0);
    EXPECT_EQ(game.questionNumber, 15);
    EXPECT_EQ(game.correctCount, 10);
    EXPECT_FALSE(GameScreenText(run.console.screen()).pressAnyKeyBoxShown());
}

} // namespace
} // namespace vantaborne::testing::gameplay
