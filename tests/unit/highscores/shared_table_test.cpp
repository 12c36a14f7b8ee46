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
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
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

// The system's calls, but the lock is found taken at the first `busy` tries, as while another
// game's save takes its moment.
class BusyLock final : public SystemFileSystem {
public:
    explicit BusyLock(int busy) : busy_(busy) {}
    int flock(int fd, int operation) override {
        if (busy_ > 0 && (operation & LOCK_NB) != 0) {
            --busy_;
            errno = EWOULDBLOCK;
            return -1;
        }
        return SystemFileSystem::flock(fd, operation);
    }

private:
    int busy_;
};

// A save tries the lock again often: one that finds it taken at its first few tries saves as
// soon as it is free, well within a wait far shorter than the usual one.
TEST_F(SharedTable, ALockTakenAtTheFirstTriesIsTakenSoonAfter) {
    testing::VirtualRun run(folder.path());
    BusyLock files(5);
    EXPECT_NO_THROW(saveHighScore(run.session, {"ANN", 500}, files, std::chrono::seconds(1)));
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
        EXPECT_EQ(error.code(), ErrorCode::pathAccessError);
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

// The system's calls, but the ones `refuse` picks fail with its errno, as where another user's
// file sits in a folder with the sticky bit or a folder is closed to the player.
class RefusingFileSystem final : public SystemFileSystem {
public:
    std::function<int(std::string_view call, const char* path, int flags)> refuse;

    int open(const char* path, int flags, mode_t mode) override {
        return failed("open", path, flags) ? -1 : SystemFileSystem::open(path, flags, mode);
    }
    int unlink(const char* path) override {
        return failed("unlink", path, 0) ? -1 : SystemFileSystem::unlink(path);
    }

private:
    bool failed(std::string_view call, const char* path, int flags) {
        const int error = refuse ? refuse(call, path, flags) : 0;
        errno = error;
        return error != 0;
    }
};

bool endsWith(const char* path, std::string_view name) {
    return std::string_view(path).ends_with(name);
}

// The save's code, or nothing when it saved.
std::optional<ErrorCode> saveCode(const std::filesystem::path& folder, FileSystem& files) {
    testing::VirtualRun run(folder);
    try {
        saveHighScore(run.session, {"ANN", 500}, files);
    } catch (const GameError& error) {
        return error.code();
    }
    return std::nullopt;
}

// The table read again under the lock: only a missing table is saved from the one in memory;
// any other failure to read it ends the save with its code and leaves the file as it is.
TEST_F(SharedTable, ATableThatCannotBeReadAgainIsLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::optional<ErrorCode> code;
    };
    const std::string cutShort = [] {
        const std::string whole = formatHighScores(keepers());
        return whole.substr(0, whole.rfind("\r\n", whole.size() - 3) + 2); // 19 lines
    }();
    const Case cases[] = {
        {"cut short, as a killed rewrite leaves it",
         [&] { folder.write(kHighScoreFileName, cutShort); }, ErrorCode::inputPastEnd},
        {"empty", [&] { folder.write(kHighScoreFileName, ""); }, ErrorCode::inputPastEnd},
        {"a folder", [&] { std::filesystem::create_directory(table()); },
         ErrorCode::pathAccessError},
        {"gone", [&] {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::VirtualRun run(folder.path());
        loadHighScores(run.session); // minutes before: the table as it was
        std::filesystem::remove_all(table());
        c.make();
        const std::set<std::string> before = filesIn(folder.path());
        const std::string contents =
            std::filesystem::is_regular_file(table()) ? contentsOf(table()) : "";
        SystemFileSystem files;
        std::optional<ErrorCode> code;
        try {
            saveHighScore(run.session, {"ANN", 500}, files);
        } catch (const GameError& error) {
            code = error.code();
        }
        EXPECT_EQ(code, c.code);
        if (c.code) {
            EXPECT_EQ(std::filesystem::is_regular_file(table()) ? contentsOf(table()) : "",
                      contents);
        } else {
            EXPECT_EQ(tableIn(folder.path()).place(1), (HighScoreEntry{"ANN", 500}));
        }
        std::filesystem::remove_all(table());
        std::filesystem::remove(saveLockFileFor(table()));
        folder.write(kHighScoreFileName, formatHighScores(keepers()));
    }
}

// What another user of a shared folder may leave at the names a save uses. Run as root, to
// make the files another user's; elsewhere the cases that need that are skipped.
class PlantedFiles : public SharedTable {
protected:
    static constexpr uid_t kOtherUser = 65534;
    bool canActAsAnotherUser() const { return ::geteuid() == 0; }
};

TEST_F(PlantedFiles, ATableLinkOfAnotherUsersIsRefusedAndThePlayersOwnFollowed) {
    if (!canActAsAnotherUser()) {
        GTEST_SKIP() << "needs root, to make a link another user's";
    }
    testing::TempFolder elsewhere;
    elsewhere.write("private", "a file of the player's own, 35 kB of it");
    for (const uid_t owner : {kOtherUser, ::geteuid()}) {
        SCOPED_TRACE(owner == kOtherUser ? "another user's link" : "the player's own link");
        std::filesystem::remove(table());
        elsewhere.write("private", owner == kOtherUser ? "a file of the player's own"
                                                       : formatHighScores(keepers()));
        std::filesystem::create_symlink(elsewhere.path() / "private", table());
        ASSERT_EQ(::lchown(table().c_str(), owner, owner), 0);
        const std::string before = contentsOf(elsewhere.path() / "private");
        SystemFileSystem files;
        const std::optional<ErrorCode> code = saveCode(folder.path(), files);
        EXPECT_TRUE(std::filesystem::is_symlink(table()));
        if (owner == kOtherUser) {
            EXPECT_EQ(code, ErrorCode::pathAccessError);
            EXPECT_EQ(contentsOf(elsewhere.path() / "private"), before);
        } else {
            EXPECT_EQ(code, std::nullopt);
            EXPECT_EQ(tableIn(folder.path()).place(1), (HighScoreEntry{"ANN", 500}));
        }
    }
}

TEST_F(PlantedFiles, ALockThatIsALinkOrAPipeEndsTheSaveAtOnceWithTheTableWhole) {
    testing::TempFolder elsewhere;
    const std::filesystem::path lock = saveLockFileFor(table());
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool closedFolder; // the lock cannot be made: it is opened for reading only
    };
    const Case cases[] = {
        {"a link to where no file is",
         [&] { std::filesystem::create_symlink(elsewhere.path() / "made-by-the-save", lock); },
         false},
        {"a link to a file of the player's",
         [&] {
             elsewhere.write("made-by-the-save", "kept");
             std::filesystem::create_symlink(elsewhere.path() / "made-by-the-save", lock);
         },
         false},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0444), 0); }, false},
        {"a named pipe, the folder closed to the player",
         [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0444), 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(lock);
        std::filesystem::remove(elsewhere.path() / "made-by-the-save");
        c.plant();
        const std::string before = contentsOf(table());
        // In a child, so that a save that waits for ever fails the test instead of hanging it.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            RefusingFileSystem files;
            files.refuse = [&](std::string_view call, const char*, int flags) {
                return c.closedFolder && call == "open" && (flags & O_CREAT) != 0 ? EACCES : 0;
            };
            const std::optional<ErrorCode> code = saveCode(folder.path(), files);
            ::_exit(code == ErrorCode::pathAccessError ? 0 : code ? 1 : 2);
        }
        EXPECT_EQ(endOf(child), 0) << "0: code 75; 1: another code; 2: saved; 1014: it hung";
        EXPECT_EQ(contentsOf(table()), before);
        EXPECT_EQ(std::filesystem::exists(elsewhere.path() / "made-by-the-save"),
                  std::string(c.what).find("player's") != std::string::npos)
            << "nothing made through the link";
        if (std::filesystem::exists(elsewhere.path() / "made-by-the-save")) {
            EXPECT_EQ(contentsOf(elsewhere.path() / "made-by-the-save"), "kept");
        }
    }
}

TEST_F(PlantedFiles, TheNewTableNeverTakesTheSetuidSetgidStickyOrExecuteBits) {
    const mode_t umask = ::umask(022);
    for (const mode_t old : {06777, 07777, 0600, 0664}) {
        SCOPED_TRACE(old);
        folder.write(kHighScoreFileName, formatHighScores(keepers()));
        ASSERT_EQ(::chmod(table().c_str(), old), 0);
        SystemFileSystem files;
        EXPECT_EQ(saveCode(folder.path(), files), std::nullopt);
        struct stat saved {};
        ASSERT_EQ(::stat(table().c_str(), &saved), 0);
        EXPECT_EQ(saved.st_mode & 07777, old & 0644) << "the old read and write bits, umask 022";
    }
    ::umask(umask);
}

TEST_F(PlantedFiles, ATemporaryThatCannotBeRemovedGivesWayToOneOfItsOwn) {
    const std::filesystem::path fixed = folder.path() / ".highscor.sys.new";
    folder.write(".highscor.sys.new", "another user's, in a folder with the sticky bit");
    struct stat before {};
    ASSERT_EQ(::stat(table().c_str(), &before), 0);
    RefusingFileSystem files;
    files.refuse = [&](std::string_view call, const char* path, int) {
        return call == "unlink" && endsWith(path, "/.highscor.sys.new") ? EPERM : 0;
    };
    EXPECT_EQ(saveCode(folder.path(), files), std::nullopt);
    EXPECT_EQ(tableIn(folder.path()).place(1), (HighScoreEntry{"ANN", 500}));
    struct stat after {};
    ASSERT_EQ(::stat(table().c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file renamed into place, not a rewrite";
    EXPECT_EQ(contentsOf(fixed), "another user's, in a folder with the sticky bit");
    EXPECT_EQ(filesIn(folder.path()),
              (std::set<std::string>{kHighScoreFileName, ".highscor.lock", ".highscor.sys.new"}));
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
