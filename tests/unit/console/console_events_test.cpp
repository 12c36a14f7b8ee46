// The keyboard, the arrow-key events, the timer and the speaker, on the virtual clock.

#include "console/clock_ticks.hpp"
#include "console/console.hpp"
#include "platform/virtual_platform.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

using namespace std::string_literals;

// The clock is virtual: it moves on when the console waits or a test stalls it, so a wait of 200
// ticks costs no real time and the expected ticks can be stated exactly.
class ConsoleEvents : public ::testing::Test {
protected:
    // Runs `pollEvents; readKey` passes until a key comes, as the game's key loops do.
    std::string waitForKey() {
        // Polling comes before reading, so a handler whose event came up during the last read runs
        // before the next one. A key must have been typed or scheduled beforehand, or the loop
        // does not end.
        for (;;) {
            console.pollEvents();
            if (std::string key = console.readKey(); !key.empty()) {
                return key;
            }
        }
    }

    // Declared before the console, which is built on it and so must be destroyed first.
    VirtualPlatform platform;
    Console console{platform};
    std::vector<std::string> log;
};

TEST_F(ConsoleEvents, ReadKeyGivesNothingCharactersAndExtendedKeys) {
    EXPECT_EQ(console.readKey(), "") << "nothing waiting: returns at once";
    EXPECT_DOUBLE_EQ(platform.tick(), 0);
    platform.type("\r");
    platform.type(Key::extended(scan::kF1));
    EXPECT_EQ(console.readKey(), "\r");
    // An extended key is a zero followed by its scan code. The s suffix keeps both characters; a
    // plain literal would end at the zero.
    EXPECT_EQ(console.readKey(), "\0\x3b"s);
}

TEST_F(ConsoleEvents, AKeyLoopSleepsUntilTheNextKeyInsteadOfSpinning) {
    platform.typeAt(10, "a");
    // The first empty read returns at once. A second one in a row takes the caller for a waiting
    // loop and sleeps, here until tick 10.
    EXPECT_EQ(console.readKey(), "");
    EXPECT_EQ(console.readKey(), "a") << "the second empty pass slept until the key came";
    EXPECT_NEAR(platform.tick(), 10, 1e-6);
    EXPECT_LE(platform.showCount(), 1) << "shown once, before the sleep";
}

TEST_F(ConsoleEvents, AKeyLoopWakesForTheTimerWithoutAKey) {
    int fired = 0;
    console.setTimerHandler(1, [&] { ++fired; });
    console.timerOn();
    platform.typeAt(40, "a");
    // An expiry ends the sleep with an empty read, which gives the loop its chance to poll. One
    // second is 18 ticks, so two expiries come before the key at tick 40 and the third, at 54, is
    // too late.
    while (console.readKey().empty()) {
        console.pollEvents();
    }
    EXPECT_EQ(fired, 2) << "at ticks 18 and 36";
}

TEST_F(ConsoleEvents, ReadCharWaitsAndSplitsAnExtendedKey) {
    platform.typeAt(5, Key::extended(scan::kDelete));
    platform.typeAt(6, "z");
    // The zero is handed out at tick 5 and the scan code kept for the next call, so one key press
    // answers two reads.
    EXPECT_EQ(console.readChar(), 0);
    EXPECT_NEAR(platform.tick(), 5, 1e-6);
    EXPECT_EQ(console.readChar(), scan::kDelete) << "the scan code follows without waiting";
    EXPECT_EQ(console.readChar(), 'z');
}

TEST_F(ConsoleEvents, ArrowKeysAreExtendedKeysUntilTheirEventIsAttached) {
    platform.type(Key::extended(scan::kLeft));
    EXPECT_EQ(console.readKey(), "\0\x4b"s);

    // From here on a Left press no longer comes out of readKey: it is taken from the keys and
    // marks its event as pending.
    console.setArrowKeyHandler(arrow_event::kLeft, [&] { log.push_back("left"); });
    platform.type(Key::extended(scan::kLeft));
    platform.type("x");
    EXPECT_EQ(console.readKey(), "") << "the key behind the arrow waits one call";
    EXPECT_EQ(console.readKey(), "x") << "the arrow press is taken by its event";
    EXPECT_TRUE(log.empty()) << "handlers run only inside pollEvents";
    console.pollEvents();
    EXPECT_EQ(log, std::vector<std::string>{"left"});
}

TEST_F(ConsoleEvents, PressesBeforeAPollMakeOneEventDeliveredInTheOrderTheyCame) {
    console.setArrowKeyHandler(arrow_event::kUp, [&] { log.push_back("up"); });
    console.setArrowKeyHandler(arrow_event::kDown, [&] { log.push_back("down"); });
    // Down becomes pending first, then Up; the last two presses fall in with the Down that already
    // waits. Four presses thus give two calls, down before up.
    for (const auto scanCode : {scan::kDown, scan::kUp, scan::kDown, scan::kDown}) {
        platform.type(Key::extended(scanCode));
    }
    console.pollEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    console.pollEvents();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ConsoleEvents, AKeyTypedRightAfterAnArrowComesAfterTheArrowsHandler) {
    // Down and Enter typed together, read by a loop that polls before or after it reads.
    for (const bool pollFirst : {true, false}) {
        log.clear();
        console.setArrowKeyHandler(arrow_event::kDown, [&] { log.push_back("down"); });
        platform.type(Key::extended(scan::kDown));
        platform.type("\r");
        // The limit on passes turns a lost key into a failed comparison instead of an endless
        // loop. When reading comes first, pass one reads nothing and then polls, which runs the
        // handler; pass two reads Enter.
        for (int pass = 0; pass < 4 && log.size() < 2; ++pass) {
            if (pollFirst) {
                console.pollEvents();
            }
            if (std::string key = console.readKey(); !key.empty()) {
                log.push_back(key);
            }
            if (!pollFirst) {
                console.pollEvents();
            }
        }
        EXPECT_EQ(log, (std::vector<std::string>{"down", "\r"})) << "poll first: " << pollFirst;
    }
}

TEST_F(ConsoleEvents, ALoopThatNeverPollsStillGetsTheKeyBehindAnArrow) {
    console.setArrowKeyHandler(arrow_event::kDown, [&] { log.push_back("down"); });
    platform.type(Key::extended(scan::kDown));
    platform.type("z");
    // The key is held back for one call only, not until a poll, since a loop like this one would
    // otherwise wait for it for ever.
    EXPECT_EQ(console.readKey(), "");
    EXPECT_EQ(console.readKey(), "z");
    EXPECT_TRUE(log.empty());
}

TEST_F(ConsoleEvents, AHandlerIsNeverEnteredAgainWhileItRuns) {
    int depth = 0;
    int maxDepth = 0;
    int runs = 0;
    console.setArrowKeyHandler(arrow_event::kRight, [&] {
        ++runs;
        // Depth goes up on entry and down at the end, so a handler entered again while running
        // would leave a maximum of 2.
        maxDepth = std::max(maxDepth, ++depth);
        // Only the first run types another press; without this condition each run would leave a
        // new one pending.
        if (runs == 1) {
            platform.type(Key::extended(scan::kRight));
            console.pollEvents(); // its own new press must wait
        }
        --depth;
    });
    platform.type(Key::extended(scan::kRight));
    console.pollEvents();
    EXPECT_EQ(runs, 1);
    console.pollEvents();
    EXPECT_EQ(runs, 2) << "remembered and delivered after the handler ended";
    EXPECT_EQ(maxDepth, 1);
}

TEST_F(ConsoleEvents, AHandlersOwnPollEventsRunsTheOthersThatWait) {
    console.setArrowKeyHandler(arrow_event::kUp, [&] {
        log.push_back("up");
        platform.type(Key::extended(scan::kLeft)); // pending only once the handler has begun
        // Up is running and is passed over. Down has waited since before the first poll and Left
        // was typed just now, so they run in that order, both before this handler ends.
        console.pollEvents();
        log.push_back("up ends");
    });
    console.setArrowKeyHandler(arrow_event::kDown, [&] { log.push_back("down"); });
    console.setArrowKeyHandler(arrow_event::kLeft, [&] { log.push_back("left"); });
    platform.type(Key::extended(scan::kUp));
    platform.type(Key::extended(scan::kDown));
    console.pollEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"up", "down", "left", "up ends"}));
    console.pollEvents();
    EXPECT_EQ(log.size(), 4u) << "what ran inside the handler does not run again";
}

// A handler that sounds a long tone and then waits on a second tone or a beep. What becomes
// pending during that wait runs on the key loop's next pass, not when the next key comes.
TEST_F(ConsoleEvents, AnEventThatCameWhileAHandlerWaitedOnASoundRunsAtTheNextPass) {
    // What becomes pending during the wait: another arrow, the arrow whose handler is running, or
    // the timer.
    enum class Happening { otherArrow, ownArrowAgain, timerFallsDue };
    for (const bool waitOnBeep : {false, true}) {
        for (const Happening happening :
             {Happening::otherArrow, Happening::ownArrowAgain, Happening::timerFallsDue}) {
            SCOPED_TRACE("beep " + std::to_string(waitOnBeep) + ", case " +
                         std::to_string(static_cast<int>(happening)));
            // A platform and console of its own for each case, so the clock starts at 0 and no
            // tone, key or handler carries over.
            VirtualPlatform p;
            Console c(p);
            std::vector<std::string> runs;
            const auto record = [&](const std::string& what) {
                runs.push_back(what + " at " + std::to_string(p.tick()));
            };
            // The first tone returns at once and the second sound waits for it to end, at 5 + 20 =
            // 25. Whatever came at tick 10 or 18 is pending by then and must run at 25; a loop
            // that went to sleep first would run it later, at worst with the key at 100.
            c.setArrowKeyHandler(arrow_event::kUp, [&] {
                record("up");
                c.playTone(700, 20); // from tick 5 to 25
                if (waitOnBeep) {
                    c.beep();
                } else {
                    c.playTone(700, 1);
                }
            });
            c.setArrowKeyHandler(arrow_event::kDown, [&] { record("down"); });
            c.setTimerHandler(1, [&] { record("timer"); });
            p.typeAt(5, Key::extended(scan::kUp));
            switch (happening) {
            case Happening::otherArrow:
                p.typeAt(10, Key::extended(scan::kDown));
                break;
            case Happening::ownArrowAgain:
                p.typeAt(10, Key::extended(scan::kUp));
                break;
            case Happening::timerFallsDue:
                c.timerOn(); // due at tick 18, then 36
                break;
            }
            p.typeAt(100, "x");
            for (;;) {
                c.pollEvents();
                if (!c.readKey().empty()) {
                    break;
                }
            }
            const std::string second = happening == Happening::otherArrow      ? "down"
                                       : happening == Happening::ownArrowAgain ? "up"
                                                                               : "timer";
            // Later timer expiries may add more runs before the key comes, so only the first two
            // are compared.
            ASSERT_GE(runs.size(), 2u);
            // to_string writes six decimals, as in record, so the texts match exactly: "up at
            // 5.000000".
            EXPECT_EQ(runs[0], "up at " + std::to_string(5.0));
            EXPECT_EQ(runs[1], second + " at " + std::to_string(25.0));
        }
    }
}

TEST_F(ConsoleEvents, AnExpiryAndAPressDuringOneWaitRunInTheOrderTheyHappened) {
    for (const bool waitOnBeep : {false, true}) {
        SCOPED_TRACE(waitOnBeep ? "beep" : "tone");
        log.clear();
        VirtualPlatform p;
        Console c(p);
        c.setTimerHandler(1, [&] { log.push_back("timer"); });
        c.setArrowKeyHandler(arrow_event::kUp, [&] { log.push_back("up"); });
        c.timerOn();                            // due at tick 18
        p.typeAt(19, Key::extended(scan::kUp)); // one tick later
        // This tone fills ticks 0 to 30 and the next sound waits for its end, so the expiry at 18
        // and the press at 19 both fall into one wait. The poll afterwards must still know which
        // came first.
        c.playTone(700, 30);
        if (waitOnBeep) {
            c.beep();
        } else {
            c.playTone(700, 1);
        }
        EXPECT_NEAR(p.tick(), 30, 1e-6);
        c.pollEvents();
        EXPECT_EQ(log, (std::vector<std::string>{"timer", "up"}));
    }
}

TEST_F(ConsoleEvents, AFiveSecondTimerFiresAtTickNinetyOneAndNotBefore) {
    console.setTimerHandler(5, [&] { log.push_back("tick " + std::to_string(platform.tick())); });
    console.timerOn();
    // Five seconds are 91 ticks, so this key ends the first wait just before the timer is due.
    platform.typeAt(90.9, "a");
    EXPECT_EQ(waitForKey(), "a");
    EXPECT_TRUE(log.empty());

    platform.typeAt(200, "b");
    EXPECT_EQ(waitForKey(), "b");
    // The expiries are at 91 and 182; the next, at 273, lies beyond the key at 200.
    ASSERT_EQ(log.size(), 2u) << "it repeats every interval while on";
    EXPECT_EQ(log[0], "tick " + std::to_string(91.0));
    EXPECT_EQ(log[1], "tick " + std::to_string(182.0));
}

TEST_F(ConsoleEvents, ATimerSeveralIntervalsLateFiresOnceThenAtTheNextBoundary) {
    console.setTimerHandler(1, [&] { log.push_back("tick " + std::to_string(platform.tick())); });
    console.timerOn();
    // Moves the clock on without the console getting a chance to notice the deadlines in between.
    platform.stall(100); // past the deadlines at ticks 18, 36, 54, 72 and 90
    console.pollEvents();
    console.pollEvents();
    EXPECT_EQ(log, std::vector<std::string>{"tick " + std::to_string(100.0)})
        << "the missed expiries make one, not a burst";

    // The next deadline is 108, six intervals of 18 from the start. Counting afresh from the late
    // call at 100 would give 118 instead.
    platform.typeAt(107.5, "a");
    EXPECT_EQ(waitForKey(), "a");
    EXPECT_EQ(log.size(), 1u);
    platform.typeAt(130, "b");
    EXPECT_EQ(waitForKey(), "b");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "tick " + std::to_string(108.0)) << "still on the grid of the intervals";
    EXPECT_EQ(log[2], "tick " + std::to_string(126.0));
}

TEST_F(ConsoleEvents, IntervalsAreCountedInWholeTicks) {
    // A second has 18.2 ticks and the product is rounded to the nearest whole: 18.2 becomes 18 and
    // 72.8 becomes 73. Five seconds make exactly 91, and a day comes to 1572480.
    EXPECT_EQ(timerIntervalTicks(1), 18);
    EXPECT_EQ(timerIntervalTicks(4), 73);
    EXPECT_EQ(timerIntervalTicks(5), 91);
    EXPECT_EQ(timerIntervalTicks(86400), 18 * 86400 + 17280);
}

TEST_F(ConsoleEvents, TimerOffForgetsAnExpiryWhoseHandlerHasNotRun) {
    console.setTimerHandler(1, [&] { log.push_back("fired"); });
    console.timerOn();
    platform.typeAt(30, "a");
    EXPECT_EQ(console.readKey(), "");
    EXPECT_EQ(console.readKey(), "") << "slept until the expiry";
    EXPECT_NEAR(platform.tick(), 18, 1e-6);
    // The expiry at tick 18 has ended the sleep but its handler waits for a poll. Turning the
    // timer off in between must drop it, which the next two polls confirm.
    console.timerOff();
    console.pollEvents();
    EXPECT_EQ(console.readKey(), "a");
    console.pollEvents();
    EXPECT_TRUE(log.empty());

    // Turned on again, the timer counts down afresh and falls due again.
    console.timerOn();
    // The timer was turned on at tick 30, when "a" was read, so it is due at 30 + 18 = 48, between
    // the two keys.
    platform.typeAt(47.5, "b");
    EXPECT_EQ(waitForKey(), "b");
    EXPECT_TRUE(log.empty());
    platform.typeAt(49, "c");
    EXPECT_EQ(waitForKey(), "c");
    EXPECT_EQ(log, std::vector<std::string>{"fired"}) << "at tick 48";
}

TEST_F(ConsoleEvents, TimerOnRestartsTheCountdownOnlyWhenItWasOff) {
    console.setTimerHandler(1, [&] { log.push_back(std::to_string(platform.tick())); });
    console.timerOn();
    platform.typeAt(10, "a");
    EXPECT_EQ(waitForKey(), "a");
    console.timerOn(); // already on: the countdown goes on from tick 0
    platform.typeAt(19, "b");
    EXPECT_EQ(waitForKey(), "b");
    ASSERT_EQ(log.size(), 1u);
    // A restart at tick 10 would have made this 28.
    EXPECT_EQ(log[0], std::to_string(18.0));

    console.timerOff();
    console.timerOn(); // from off: restarts at tick 19
    platform.typeAt(38, "c");
    EXPECT_EQ(waitForKey(), "c");
    ASSERT_EQ(log.size(), 2u);
    // 19 + 18 = 37; on the old countdown the second expiry would have come at 36.
    EXPECT_EQ(log[1], std::to_string(37.0));
}

TEST_F(ConsoleEvents, SetTimerHandlerRestartsTheCountdownEvenWhenOn) {
    console.setTimerHandler(1, [&] { log.push_back(std::to_string(platform.tick())); });
    console.timerOn();
    platform.typeAt(10, "a");
    EXPECT_EQ(waitForKey(), "a");
    // Sets a new interval as well as a new handler, and the count starts again at tick 10. Counted
    // from tick 0, the four seconds would end at 73.
    console.setTimerHandler(4, [&] { log.push_back(std::to_string(platform.tick())); });
    platform.typeAt(100, "b");
    EXPECT_EQ(waitForKey(), "b");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], std::to_string(83.0)) << "73 ticks after tick 10";
}

TEST_F(ConsoleEvents, TwoTonesInARowTheSecondStartsWhenTheFirstEnds) {
    console.playTone(680, 1);
    EXPECT_DOUBLE_EQ(platform.tick(), 0) << "the first returns at once";
    console.playTone(480, 2);
    EXPECT_NEAR(platform.tick(), 1, 1e-6) << "the second waited for the first";
    // The second tone runs from tick 1 to 3, and the beep cannot sound before that.
    console.beep();
    EXPECT_NEAR(platform.tick(), 3, 1e-6) << "a beep waits for the tone";
    ASSERT_EQ(platform.tones().size(), 2u);
    EXPECT_EQ(platform.tones()[1].hertz, 480);
    EXPECT_NEAR(platform.tones()[1].startTick, 1, 1e-6);
    EXPECT_NEAR(platform.tones()[1].durationTicks, 2, 1e-6);
    EXPECT_EQ(platform.bells().size(), 1u);
}

TEST_F(ConsoleEvents, ASweepOfShortTonesAddsUpWithoutDrift) {
    // From 1000 down to 165 in steps of 5 makes 168 tones of 0.1 tick, 16.8 in all. A start
    // rounded to whole ticks, or taken from the time of the call, would add up to something else.
    for (int f = 1000; f >= 165; f -= 5) {
        console.playTone(f, 0.1);
    }
    // The last tone of the sweep is still sounding here; a tone of no length is enough to wait for
    // its end.
    console.playTone(100, 0);
    EXPECT_NEAR(platform.tick(), 16.8, 1e-5);
}

TEST_F(ConsoleEvents, KeysTypedDuringATonesWaitAreKeptInOrder) {
    console.setArrowKeyHandler(arrow_event::kUp, [&] { log.push_back("up"); });
    platform.typeAt(0.5, "1");
    platform.typeAt(0.6, Key::extended(scan::kUp));
    platform.typeAt(0.7, "2");
    console.playTone(700, 1);
    // This call waits from tick 0 to 1, and all three keys arrive meanwhile. They must be kept,
    // with the arrow still in its place between "1" and "2".
    console.playTone(700, 1);
    EXPECT_EQ(console.readKey(), "1");
    EXPECT_EQ(console.readKey(), "") << "held back behind the arrow press";
    console.pollEvents();
    EXPECT_EQ(log, std::vector<std::string>{"up"});
    EXPECT_EQ(console.readKey(), "2");
}

TEST_F(ConsoleEvents, SecondsSinceMidnightHasHundredths) {
    // The fourth number is hundredths of a second: 12 * 3600 + 34 * 60 + 56 = 45296, and 37
    // hundredths more.
    VirtualPlatform atNoon({12, 34, 56, 37});
    Console c(atNoon);
    EXPECT_DOUBLE_EQ(c.secondsSinceMidnight(), 45296.37);
}

TEST_F(ConsoleEvents, NoHandlerRunsOnceEventsAreStopped) {
    console.setArrowKeyHandler(arrow_event::kUp, [&] { log.push_back("up"); });
    platform.type(Key::extended(scan::kUp));
    // The press is already waiting and its handler is attached, so a poll would run it if events
    // had not been stopped first.
    console.stopEvents();
    console.pollEvents();
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace vantaborne
