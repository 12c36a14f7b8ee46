// A high-score save killed between any two of its file system calls (the lock's included), with
// the new file written a few bytes at a time: what is left under the file's name is always the
// old table or the new one, whole, and it loads; the next save still works and leaves no
// temporary file behind.

#include "formats/high_score_table.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "support/virtual_run.hpp"
#include "unit/highscores/faulty_file_system.hpp"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vantaborne {
namespace {

using highscore_testing::FaultyFileSystem;
using testing::contentsOf;
using testing::filesIn;

HighScoreTable tableOf(const std::string& prefix, float top) {
    HighScoreTable table;
    for (int k = 1; k <= kHighScorePlaces; ++k) {
        table.place(k) =
            HighScoreEntry{prefix + std::to_string(k), top - 100.0F * static_cast<float>(k)};
    }
    return table;
}

// Passes every call on, and kills the process just before call number `killAt` (counting
// from 1; 0 never kills). Counts the calls made.
class KillAtCall final : public FileSystem {
public:
    KillAtCall(FileSystem& inner, int killAt) : inner_(inner), killAt_(killAt) {}
    int calls() const { return calls_; }

    int open(const char* path, int flags, mode_t mode) override {
        return step(), inner_.open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return step(), inner_.write(fd, data, size);
    }
    int fchmod(int fd, mode_t mode) override { return step(), inner_.fchmod(fd, mode); }
    int fsync(int fd) override { return step(), inner_.fsync(fd); }
    int close(int fd) override { return step(), inner_.close(fd); }
    int lstat(const char* path, struct stat* status) override {
        return step(), inner_.lstat(path, status);
    }
    int rename(const char* from, const char* to) override {
        return step(), inner_.rename(from, to);
    }
    int link(const char* from, const char* to) override { return step(), inner_.link(from, to); }
    int fstat(int fd, struct stat* status) override { return step(), inner_.fstat(fd, status); }
    int unlink(const char* path) override { return step(), inner_.unlink(path); }
    int flock(int fd, int operation) override { return step(), inner_.flock(fd, operation); }
    int ftruncate(int fd, off_t length) override { return step(), inner_.ftruncate(fd, length); }
    int fallocate(int fd, off_t offset, off_t length) override {
        return step(), inner_.fallocate(fd, offset, length);
    }

private:
    void step() {
        if (++calls_ == killAt_) {
            std::raise(SIGKILL);
        }
    }
    FileSystem& inner_;
    int killAt_;
    int calls_ = 0;
};

TEST(SaveKilledAnywhere, LeavesTheOldTableOrTheNewOneWholeAndTheNextSaveWorks) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / kHighScoreFileName;
    const HighScoreTable oldTable = tableOf("OLD ", 2000);
    const HighScoreEntry entry{"NEW PLAYER", 1750};
    HighScoreTable newTable = oldTable;
    ASSERT_EQ(placeEntry(newTable, entry), 3);
    const std::string oldBytes = formatHighScores(oldTable);
    const std::string newBytes = formatHighScores(newTable);

    // How many calls a whole save makes, three bytes to a write, every other write interrupted.
    int total = 0;
    {
        folder.write(kHighScoreFileName, oldBytes);
        testing::VirtualRun run(folder.path());
        FaultyFileSystem chopped;
        chopped.chopWrites(3);
        KillAtCall counting(chopped, 0);
        saveHighScore(run.session, entry, counting);
        total = counting.calls();
        ASSERT_EQ(contentsOf(file), newBytes);
    }
    ASSERT_GT(total, 2 * static_cast<int>(newBytes.size() / 3));

    for (int k = 1; k <= total; ++k) {
        SCOPED_TRACE("killed before call " + std::to_string(k) + " of " + std::to_string(total));
        folder.write(kHighScoreFileName, oldBytes);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            testing::VirtualRun run(folder.path());
            FaultyFileSystem chopped;
            chopped.chopWrites(3);
            KillAtCall killing(chopped, k);
            try {
                saveHighScore(run.session, entry, killing);
            } catch (...) {
            }
            ::_exit(0); // not killed: the test fails below
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const std::string left = contentsOf(file);
        EXPECT_TRUE(left == oldBytes || left == newBytes) << "left: " << left;
        testing::VirtualRun after(folder.path());
        loadHighScores(after.session);
        EXPECT_TRUE(after.session.highScores == oldTable || after.session.highScores == newTable);

        HighScoreTable again = after.session.highScores;
        placeEntry(again, HighScoreEntry{"AGAIN", 5000});
        saveHighScore(after.session, HighScoreEntry{"AGAIN", 5000});
        EXPECT_EQ(contentsOf(file), formatHighScores(again));
        EXPECT_EQ(filesIn(folder.path()),
                  (std::set<std::string>{kHighScoreFileName, ".highscor.lock"}));
    }
}

} // namespace
} // namespace vantaborne
