#include "formats/game_error.hpp"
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
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
    run.play(Screen::next(showHighScores));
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

// A folder shared by two users as a games folder is: group-writable, setgid and sticky, on a
// file system of its own. The player (kPlayer) saves; another user of the group (kOther) has
// left something at one of the names a save uses: a link to a private file of the player's,
// a named pipe, or a file of their own. The save never touches the player's other files, never
// hangs, and either saves safely or ends on the error screen with the table as it was.
class SharedFolder : public ::testing::Test {
protected:
    static constexpr uid_t kPlayer = 65533;
    static constexpr uid_t kOther = 65534;
    static constexpr gid_t kGroup = 65530;

    void SetUp() override {
        if (::geteuid() != 0 || !testing::ownMountNamespace()) {
            GTEST_SKIP() << "needs root and a mount namespace of its own, to act as two users";
        }
    }

    // Takes on `user`, a member of the group, for the rest of this (child) process.
    static bool become(uid_t user) {
        const gid_t groups[] = {kGroup};
        return ::setgroups(1, groups) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
    }

    // A small file system of its own over `mountPoint`, shared as a games folder is: root's,
    // of the group, with the mode bits `mode`.
    static std::unique_ptr<Mount> sharedFolder(const TempFolder& mountPoint, mode_t mode) {
        auto shared = std::make_unique<Mount>(mountPoint.path(), "tmpfs", 0, "size=1m", "tmpfs");
        if (shared->mounted() && (::chown(mountPoint.path().c_str(), 0, kGroup) != 0 ||
                                  ::chmod(mountPoint.path().c_str(), mode) != 0)) {
            return nullptr;
        }
        return shared;
    }

    // The player's own file `name` with `contents`, in a folder of the player's that the other
    // user cannot even look into.
    static std::filesystem::path privateFile(const std::filesystem::path& folder,
                                             const std::string& name, const std::string& contents) {
        const std::filesystem::path home = folder / "home";
        std::filesystem::create_directory(home);
        const std::filesystem::path file = home / name;
        std::ofstream(file, std::ios::binary) << contents;
        const bool made = ::chmod(home.c_str(), 0700) == 0 && ::chmod(file.c_str(), 0600) == 0 &&
                          ::chown(home.c_str(), kPlayer, kPlayer) == 0 &&
                          ::chown(file.c_str(), kPlayer, kPlayer) == 0;
        EXPECT_TRUE(made) << "the player's private file";
        return file;
    }

    // Runs the player's qualifying visit in a child as kPlayer: 0 saved, 1 error screen,
    // 2 not the player needed, 1000 + n ended by signal n (14: it hung).
    static int visitAsPlayer(const std::filesystem::path& folder, bool asRoot = false) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(10);
            ::umask(022);
            if (!asRoot && !become(kPlayer)) {
                ::_exit(2);
            }
            VirtualRun run(folder);
            ::_exit(screenHolds(playQualifyingVisit(run), "Error:") ? 1 : 0);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child) {
            return -1;
        }
        return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
    }
};

TEST_F(SharedFolder, WhatAnotherUserPlantsAtTheSavesNamesNeitherHangsNorHarms) {
    enum class Kind { link, pipe, file };
    struct Case {
        const char* name;
        Kind kind;
        bool saves;
    };
    const Case cases[] = {
        {"highscor.sys", Kind::link, false},     {"highscor.sys", Kind::pipe, false},
        {"highscor.sys", Kind::file, false},     {".highscor.lock", Kind::link, false},
        {".highscor.lock", Kind::pipe, false},   {".highscor.lock", Kind::file, true},
        {".highscor.sys.new", Kind::link, true}, {".highscor.sys.new", Kind::pipe, true},
        {".highscor.sys.new", Kind::file, true},
    };
    const char* kinds[] = {"a link", "a named pipe", "a file"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kinds[static_cast<int>(c.kind)]) + " at " + c.name);
        TempFolder mountPoint;
        const auto shared = sharedFolder(mountPoint, 03775);
        ASSERT_TRUE(shared && shared->mounted()) << (shared ? shared->error() : "chmod, chown");
        const std::filesystem::path folder = mountPoint.path();

        // Prose with commas, which the lenient table reader would take for a table.
        std::string letters;
        for (int line = 1; line <= 40; ++line) {
            letters +=
                "Dear Ann, letter " + std::to_string(line) + ", with commas, as letters have\r\n";
        }
        const std::filesystem::path secret = privateFile(folder, "private", letters);
        const std::string secretBefore = contentsOf(secret);

        const std::filesystem::path table = folder / "highscor.sys";
        if (std::string(c.name) != "highscor.sys") {
            std::ofstream(table, std::ios::binary) << kOldFile;
            ASSERT_EQ(::chown(table.c_str(), kPlayer, kGroup), 0);
            ASSERT_EQ(::chmod(table.c_str(), 0664), 0);
        }
        const std::filesystem::path planted = folder / c.name;
        switch (c.kind) {
        case Kind::link:
            std::filesystem::create_symlink(secret, planted);
            break;
        case Kind::pipe:
            ASSERT_EQ(::mkfifo(planted.c_str(), 0444), 0);
            break;
        case Kind::file:
            std::ofstream(planted, std::ios::binary) << kOldFile;
            ASSERT_EQ(::chmod(planted.c_str(), 0444), 0);
            break;
        }
        ASSERT_EQ(::lchown(planted.c_str(), kOther, kOther), 0);

        struct stat tableBefore {};
        ::stat(table.c_str(), &tableBefore);
        EXPECT_EQ(visitAsPlayer(folder), c.saves ? 0 : 1)
            << "0: saved, 1: the error screen, 1014: it hung";
        EXPECT_EQ(contentsOf(secret), secretBefore);
        struct stat plantedNow {};
        ASSERT_EQ(::lstat(planted.c_str(), &plantedNow), 0) << "the other user's entry stays";
        EXPECT_EQ(plantedNow.st_uid, kOther);
        if (std::string(c.name) != "highscor.sys") {
            EXPECT_EQ(contentsOf(table), c.saves ? kNewFile : kOldFile);
            struct stat saved {};
            ASSERT_EQ(::stat(table.c_str(), &saved), 0);
            EXPECT_EQ(saved.st_mode & 07000, 0u);
            if (c.saves) {
                EXPECT_NE(saved.st_ino, tableBefore.st_ino) << "renamed into place, not rewritten";
            }
        }
        EXPECT_FALSE(std::filesystem::exists(folder / "made")) << "nothing made through a link";
    }
}

// Another user of the group swaps the table's name, as fast as they can, between a plain file
// of their own and a link to the player's private table, while the player saves again and
// again. The folder has no sticky bit, so each may rename over the other's entries. Whatever a
// save meets at the name (a file, a link, the one and then the other), none reaches the private
// table: a save lands in the folder or ends on the error screen.
TEST_F(SharedFolder, ANameSwappedBetweenAFileAndALinkNeverLeadsASaveToTheLinksTarget) {
    constexpr int kSaves = 400;
    TempFolder mountPoint;
    const auto shared = sharedFolder(mountPoint, 02775);
    ASSERT_TRUE(shared && shared->mounted()) << (shared ? shared->error() : "chmod, chown");
    const std::filesystem::path folder = mountPoint.path();

    // The player's private table, which a save through the link would gladly write into.
    const std::filesystem::path secret = privateFile(folder, "highscor.sys", kOldFile);
    const std::filesystem::path home = secret.parent_path();
    struct stat secretBefore {};
    ASSERT_EQ(::stat(secret.c_str(), &secretBefore), 0);

    // The swaps the other user has made and the player's saves that landed, in memory both
    // processes see.
    struct Counts {
        long swaps;
        long saved;
    };
    void* shared_memory =
        ::mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared_memory, MAP_FAILED);
    auto* counts = static_cast<volatile Counts*>(shared_memory);
    counts->swaps = 0;
    counts->saved = 0;

    const std::filesystem::path table = folder / "highscor.sys";
    const std::string file = (folder / ".their.file").string();
    const std::string link = (folder / ".their.link").string();
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        if (!become(kOther)) {
            ::_exit(2);
        }
        ::umask(0);
        for (;;) {
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (fd < 0 || ::write(fd, kOldFile.data(), kOldFile.size()) < 0 || ::close(fd) != 0 ||
                ::rename(file.c_str(), table.c_str()) != 0) {
                ::_exit(3);
            }
            ::unlink(link.c_str());
            if (::symlink(secret.c_str(), link.c_str()) != 0 ||
                ::rename(link.c_str(), table.c_str()) != 0) {
                ::_exit(4);
            }
            counts->swaps = counts->swaps + 1;
        }
    }

    const pid_t player = ::fork();
    ASSERT_GE(player, 0);
    if (player == 0) {
        ::alarm(120);
        if (!become(kPlayer)) {
            ::_exit(2);
        }
        ::umask(022);
        while (counts->swaps == 0) {
            ::usleep(1000); // the saves start once the swapping has
        }
        for (int save = 1; save <= kSaves; ++save) {
            VirtualRun run(folder);
            try {
                saveHighScore(run.session, {"ANN", static_cast<float>(2000 + save)});
                counts->saved = counts->saved + 1;
            } catch (const GameError&) {
                // refused: the name was another user's link, or changed under the save
            }
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(player, &status, 0), player);
    const long swapsMade = counts->swaps;
    const long saved = counts->saved;
    ::kill(other, SIGKILL);
    int otherStatus = 0;
    ::waitpid(other, &otherStatus, 0);
    ::munmap(shared_memory, sizeof(Counts));
    SCOPED_TRACE(std::to_string(saved) + " of " + std::to_string(kSaves) + " saves landed, " +
                 std::to_string(swapsMade) + " swaps");

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the saves ended with status " << status << " (signal 14: they hung)";
    EXPECT_TRUE(WIFSIGNALED(otherStatus) && WTERMSIG(otherStatus) == SIGKILL)
        << "the other user stopped swapping by themselves: " << otherStatus;
    EXPECT_GT(swapsMade, 0);
    EXPECT_EQ(contentsOf(secret), kOldFile);
    struct stat secretNow {};
    ASSERT_EQ(::stat(secret.c_str(), &secretNow), 0);
    EXPECT_EQ(secretNow.st_ino, secretBefore.st_ino) << "replaced by a save";
    EXPECT_EQ(secretNow.st_mtim.tv_nsec, secretBefore.st_mtim.tv_nsec) << "rewritten by a save";
    EXPECT_EQ(secretNow.st_mtim.tv_sec, secretBefore.st_mtim.tv_sec) << "rewritten by a save";
    EXPECT_EQ(filesIn(home), std::set<std::string>{"highscor.sys"}) << "a lock or a new file made";
}

// A table another user left with every mode bit set, saved by root: the new table is root's,
// so it must not keep a setuid or setgid bit (nor the sticky or execute bits).
TEST_F(SharedFolder, ATableOfMode6777LeavesNoSetuidOrSetgidBitOnTheNewOne) {
    TempFolder mountPoint;
    const Mount shared(mountPoint.path(), "tmpfs", 0, "size=256k,mode=2775", "tmpfs");
    ASSERT_TRUE(shared.mounted()) << shared.error();
    const std::filesystem::path table = mountPoint.path() / "highscor.sys";
    std::ofstream(table, std::ios::binary) << kOldFile;
    ASSERT_EQ(::chown(table.c_str(), kOther, kGroup), 0);
    ASSERT_EQ(::chmod(table.c_str(), 06777), 0);

    EXPECT_EQ(visitAsPlayer(mountPoint.path(), true), 0);
    EXPECT_EQ(contentsOf(table), kNewFile);
    struct stat saved {};
    ASSERT_EQ(::stat(table.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0644u) << "read and write as before, under umask 022";
    EXPECT_EQ(saved.st_uid, 0u);
}

} // namespace
} // namespace vantaborne
