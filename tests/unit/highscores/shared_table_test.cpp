// Games that share one high-score file: saves from separate processes at once lose no entry, a
// save waits for another's and gives up after its time with code 75, and a signal that comes
// during a save takes effect after it, with the table whole.

#include "formats/game_error.hpp"
#include "formats/high_score_table.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "support/virtual_run.hpp"
#include "terminal/signal_handlers.hpp"
#include "unit/highscores/faulty_file_system.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantaborne {
namespace {

using highscore_testing::FaultyFileSystem;
using highscore_testing::Step;
using testing::contentsOf;
using testing::filesIn;

// Ten places of 0 points: every entry with points earns a place.
HighScoreTable keepers() {
    HighScoreTable table;
    for (int k = 1; k <= kHighScorePlaces; ++k) {
        table.place(k) = {"KEEPER " + std::to_string(k), 0};
    }
    return table;
}

HighScoreTable tableIn(const std::filesystem::path& folder) {
    testing::VirtualRun run(folder);
    loadHighScores(run.session);
    return run.session.highScores;
}

// The virtual platform holding the ending signals back as the terminal's platform does.
class SignalHoldingPlatform final : public VirtualPlatform {
public:
    void holdEndingSignals() override { held_.emplace(); }
    void releaseEndingSignals() override { held_.reset(); }

private:
    std::optional<SignalsHeldBack> held_;
};

// Waits for a child and gives how it ended: its exit status, or 1000 + the signal that ended it.
int endOf(pid_t child) {
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
}

class SharedTable : public ::testing::Test {
protected:
    SharedTable() { folder.write(kHighScoreFileName, formatHighScores(keepers())); }

    std::filesystem::path table() const { return folder.path() / kHighScoreFileName; }

    testing::TempFolder folder;
};

// Two processes save five entries each into one table at the same moment, round after round:
// every one of the ten entries is in the table afterwards.
TEST_F(SharedTable, SavesFromTwoProcessesAtOnceLoseNoEntry) {
    constexpr int kRounds = 20;
    constexpr int kSavesEach = 5;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        folder.write(kHighScoreFileName, formatHighScores(keepers()));
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> players;
        for (const char* player : {"ANN", "BOB"}) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(start[1]);
                char go = 0;
                if (::read(start[0], &go, 1) < 0) { // both start when the pipe closes
                    ::_exit(2);
                }
                int failures = 0;
                for (int k = 1; k <= kSavesEach; ++k) {
                    testing::VirtualRun run(folder.path());
                    try {
                        saveHighScore(run.session, {player + std::to_string(k),
                                                    static_cast<float>(100 * round + k)});
                    } catch (...) {
                        ++failures;
                    }
                }
                ::_exit(failures);
            }
            players.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t child : players) {
            EXPECT_EQ(endOf(child), 0) << "saves that failed";
        }

        std::set<std::string> names;
        for (const HighScoreEntry& entry : tableIn(folder.path()).places) {
            names.insert(entry.name);
        }
        EXPECT_EQ(names, (std::set<std::string>{"ANN1", "ANN2", "ANN3", "ANN4", "ANN5", "BOB1",
                                                "BOB2", "BOB3", "BOB4", "BOB5"}));
    }
}

// The save places its entry into the table as it is on disk, not as this game loaded it, and
// the session then holds the table as saved.
TEST_F(SharedTable, PlacesTheEntryIntoWhatIsOnDisk) {
    testing::VirtualRun ann(folder.path());
    testing::VirtualRun bob(folder.path());
    loadHighScores(ann.session);
    loadHighScores(bob.session);
    saveHighScore(ann.session, {"ANN", 500});
    saveHighScore(bob.session, {"BOB", 700});

    HighScoreTable expected = keepers();
    placeEntry(expected, {"ANN", 500});
    placeEntry(expected, {"BOB", 700});
    EXPECT_EQ(tableIn(folder.path()), expected);
    EXPECT_EQ(bob.session.highScores, expected);
}

// Another game holds the lock for a while: the save waits for it and then saves.
TEST_F(SharedTable, WaitsForAnotherGamesSave) {
    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        const int fd = ::open(saveLockFileFor(table()).c_str(), O_RDWR | O_CREAT, 0666);
        const bool held = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        if (::write(locked[1], "L", 1) != 1) {
            ::_exit(2);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::_exit(held ? 0 : 1); // the lock goes with the process
    }
    char byte = 0;
    ASSERT_EQ(::read(locked[0], &byte, 1), 1);
    ::close(locked[0]);
    ::close(locked[1]);

    testing::VirtualRun run(folder.path());
    saveHighScore(run.session, {"ANN", 500});
    EXPECT_EQ(endOf(other), 0);
    EXPECT_EQ(tableIn(folder.path()).place(1), (HighScoreEntry{"ANN", 500}));
}

// A lock that stays taken past the wait: code 75, and the file is as it was.
TEST_F(SharedTable, ALockHeldTooLongEndsWithCode75AndLosesNothing) {
    const std::string before = contentsOf(table());
    const int fd = ::open(saveLockFileFor(table()).c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0); // another open file: another holder, to flock

    testing::VirtualRun run(folder.path());
    SystemFileSystem files;
    try {
        saveHighScore(run.session, {"ANN", 500}, files, std::chrono::milliseconds(200));
        ADD_FAILURE() << "saved under another game's lock";
    } catch (const GameError& error) {
        EXPECT_EQ(error.code(), ErrorCode::kPathAccessError);
    }
    ::close(fd);
    EXPECT_EQ(contentsOf(table()), before);
    EXPECT_EQ(filesIn(folder.path()),
              (std::set<std::string>{kHighScoreFileName, ".highscor.lock"}));
}

// Ctrl-C, SIGTERM or SIGHUP in the middle of a save, with the signal's default action, on a
// platform that holds signals back as the terminal's does: the save asks it to, goes on to its
// end, and the signal ends the process before the save returns. Another thread
// (as the sound's) that does not block the signal may not take it meanwhile either.
TEST_F(SharedTable, ASignalDuringASaveTakesEffectAfterItWithTheTableWhole) {
    struct Case {
        int signal;
        bool otherThread;
    };
    for (const Case c : {Case{SIGINT, false}, Case{SIGTERM, false}, Case{SIGHUP, false},
                         Case{SIGINT, true}, Case{SIGTERM, true}, Case{SIGHUP, true}}) {
        SCOPED_TRACE(std::string(sigabbrev_np(c.signal)) + (c.otherThread ? " with a thread" : ""));
        folder.write(kHighScoreFileName, formatHighScores(keepers()));
        const std::filesystem::path returned = folder.path() / "returned";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (c.otherThread) {
                std::thread([] { ::pause(); }).detach();
            }
            SignalHoldingPlatform platform;
            Console console(platform);
            SystemFileSystem system;
            Session session = testing::buildSession(console, GameFolder{folder.path(), {}}, system);
            FaultyFileSystem files;
            files.chopWrites(5);
            files.inject(Step::writeNew, FaultyFileSystem::Fault::signal, c.signal, 3);
            try {
                saveHighScore(session, {"ANN", 500}, files);
            } catch (...) {
            }
            std::ofstream(returned) << "the save returned before the signal took effect";
            ::_exit(0);
        }
        EXPECT_EQ(endOf(child), 1000 + c.signal);
        EXPECT_FALSE(std::filesystem::exists(returned));
        HighScoreTable expected = keepers();
        placeEntry(expected, {"ANN", 500});
        EXPECT_EQ(tableIn(folder.path()), expected);
        EXPECT_EQ(filesIn(folder.path()),
                  (std::set<std::string>{kHighScoreFileName, ".highscor.lock"}));
    }
}

// Where each program holds its own copy of the folder (a browser's tabs), loading the table
// first brings that copy up to date: the table shown is what another program saved since.
TEST_F(SharedTable, LoadingTheTableRefreshesTheFolderFirst) {
    class CopyingFileSystem final : public SystemFileSystem {
    public:
        CopyingFileSystem(testing::TempFolder& folder, std::string stored)
            : folder_(folder), stored_(std::move(stored)) {}
        void refresh() override { folder_.write(kHighScoreFileName, stored_); }

    private:
        testing::TempFolder& folder_;
        std::string stored_;
    };
    HighScoreTable savedElsewhere = keepers();
    placeEntry(savedElsewhere, {"BOB", 700});
    CopyingFileSystem files(folder, formatHighScores(savedElsewhere));

    testing::VirtualRun run(folder.path());
    run.session.fileSystem = &files;
    loadHighScores(run.session);
    EXPECT_EQ(run.session.highScores, savedElsewhere);
}

} // namespace
} // namespace vantaborne
