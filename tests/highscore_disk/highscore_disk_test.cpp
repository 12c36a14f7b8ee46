#include "highscore_disk/own_mount_namespace.hpp"
#include "highscores/high_scores.hpp"
#include "session/screen.hpp"
#include "session/session.hpp"
#include "support/virtual_run.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantaborne {
namespace {

using testing::contentsOf;
using testing::filesIn;
using testing::TempFolder;
using testing::VirtualRun;

const std::string kOldFile = "P1\r\n 1000 \r\nP2\r\n 900 \r\nP3\r\n 800 \r\nP4\r\n 700 \r\n"
                             "P5\r\n 600 \r\nP6\r\n 500 \r\nP7\r\n 400 \r\nP8\r\n 300 \r\n"
                             "P9\r\n 200 \r\nP10\r\n 100 \r\n";
// kOldFile after the visit below saves ANN with 950 points in place 2.
const std::string kNewFile = "P1\r\n 1000 \r\nANN\r\n 950 \r\nP2\r\n 900 \r\nP3\r\n 800 \r\n"
                             "P4\r\n 700 \r\nP5\r\n 600 \r\nP6\r\n 500 \r\nP7\r\n 400 \r\n"
                             "P8\r\n 300 \r\nP9\r\n 200 \r\n";

bool screenHolds(const ScreenBuffer& screen, const std::string& text) {
    for (int row = 1; row <= kRows; ++row) {
        if (testing::rowText(screen, row).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A mount over a folder, undone when it goes.
class Mount {
public:
    Mount(const std::filesystem::path& where, const char* type, unsigned long flags,
          const char* options, const char* source)
        : where_(where) {
        mounted_ = ::mount(source, where.c_str(), type, flags, options) == 0;
        error_ = mounted_ ? 0 : errno;
    }
    ~Mount() {
        if (mounted_) {
            ::umount2(where_.c_str(), MNT_DETACH);
        }
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    bool mounted() const { return mounted_; }
    std::string error() const { return std::strerror(error_); }

private:
    std::filesystem::path where_;
    bool mounted_ = false;
    int error_ = 0;
};

// A game worth place 2 whose name is typed and saved, run as the game runs its screens: a
// failure ends on the error screen, a success in the main menu, which waits for keys. Gives
// what the screen shows at the end.
const ScreenBuffer& playQualifyingVisit(VirtualRun& run) {
    run.session.game = {.score = 950, .questionNumber = 12, .correctCount = 10};
    run.platform.type("ANN\rx");
    try {
        runScreens(run.session, Screen::next(showHighScores));
    } catch (const VirtualPlatform::ScriptEnded&) {
    }
    return run.console.screen();
}

// A disk with no room but the old table's own: the new file cannot be written, so the table is
// rewritten in place. (This save once ended on the error screen with code 61.)
TEST(HighScoreDisk, AFullDiskSavesByRewritingTheTableInPlace) {
    if (!testing::ownMountNamespace()) {
        GTEST_SKIP() << "needs a mount namespace of its own (run as root)";
    }
    TempFolder folder;
    const Mount small(folder.path(), "tmpfs", 0, "size=8k", "tmpfs");
    ASSERT_TRUE(small.mounted()) << small.error();
    folder.write("highscor.sys", kOldFile);
    ASSERT_EQ(contentsOf(folder.path() / "highscor.sys"), kOldFile);
    {
        // Fill what is left of the file system.
        const int fd = ::open((folder.path() / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'F');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }

    VirtualRun run(folder.path());
    EXPECT_FALSE(screenHolds(playQualifyingVisit(run), "Error:"));
    EXPECT_EQ(contentsOf(folder.path() / "highscor.sys"), kNewFile);
    EXPECT_EQ(filesIn(folder.path()),
              (std::set<std::string>{"filler", "highscor.sys", ".highscor.lock"}));
}

TEST(HighScoreDisk, AReadOnlyFolderKeepsTheOldFileAndShowsCode70) {
    if (!testing::ownMountNamespace()) {
        GTEST_SKIP() << "needs a mount namespace of its own (run as root)";
    }
    TempFolder folder;
    folder.write("highscor.sys", kOldFile);
    const Mount bound(folder.path(), nullptr, MS_BIND, nullptr, folder.path().c_str());
    ASSERT_TRUE(bound.mounted()) << bound.error();
    const Mount readOnly(folder.path(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr,
                         nullptr);
    ASSERT_TRUE(readOnly.mounted()) << readOnly.error();

    VirtualRun run(folder.path());
    EXPECT_TRUE(screenHolds(playQualifyingVisit(run), "Error:  70 "));
    EXPECT_EQ(contentsOf(folder.path() / "highscor.sys"), kOldFile);
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
}

// A file size limit stops the writing part way, as a disk that fills up during it would.
TEST(HighScoreDisk, AFileSizeLimitKeepsTheOldFileAndShowsCode61) {
    TempFolder folder;
    folder.write("highscor.sys", kOldFile);
    VirtualRun run(folder.path());

    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    limited.rlim_cur = 40; // less than the new file
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const ScreenBuffer& screen = playQualifyingVisit(run);
    ::setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(screenHolds(screen, "Error:  61 "));
    EXPECT_EQ(contentsOf(folder.path() / "highscor.sys"), kOldFile);
    EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"highscor.sys", ".highscor.lock"}));
}

// The same visit where nothing fails saves the new table: the failures above are the disk's.
TEST(HighScoreDisk, ASmallFileSystemWithRoomSavesTheNewTable) {
    if (!testing::ownMountNamespace()) {
        GTEST_SKIP() << "needs a mount namespace of its own (run as root)";
    }
    TempFolder folder;
    const Mount small(folder.path(), "tmpfs", 0, "size=8k", "tmpfs");
    ASSERT_TRUE(small.mounted()) << small.error();
    folder.write("highscor.sys", kOldFile);

    VirtualRun run(folder.path());
    EXPECT_FALSE(screenHolds(playQualifyingVisit(run), "Error:"));
    const std::string saved = contentsOf(folder.path() / "highscor.sys");
    EXPECT_EQ(saved.substr(0, 28), "P1\r\n 1000 \r\nANN\r\n 950 \r\nP2\r\n");
    EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"highscor.sys", ".highscor.lock"}));
}

// A folder the player may not write to, holding a table they may: the table is rewritten in
// place. The visit runs as an unprivileged user (root may write anywhere). (This save once
// ended on the error screen with code 70.)
TEST(HighScoreDisk, AFolderThePlayerCannotWriteSavesByRewritingTheTable) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to run the game as another user";
    }
    constexpr uid_t kPlayer = 65534; // nobody
    TempFolder folder;
    folder.write("highscor.sys", kOldFile);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::chown((folder.path() / "highscor.sys").c_str(), kPlayer, kPlayer), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(kPlayer) != 0 || ::setuid(kPlayer) != 0 ||
            ::access(folder.path().c_str(), W_OK) == 0) {
            ::_exit(2); // not the player the test needs
        }
        VirtualRun run(folder.path());
        ::_exit(screenHolds(playQualifyingVisit(run), "Error:") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(contentsOf(folder.path() / "highscor.sys"), kNewFile);
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
}

} // namespace
} // namespace vantaborne
