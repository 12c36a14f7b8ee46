#include "formats/game_error.hpp"
#include "highscores/safe_file_replace.hpp"
#include "support/virtual_run.hpp"
#include "unit/highscores/faulty_file_system.hpp"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantaborne {
namespace {

using highscore_testing::FaultyFileSystem;
using highscore_testing::Step;
using Fault = FaultyFileSystem::Fault;

const std::string kOld = "OLD\r\n 100 \r\n";
const std::string kNew = "THE NEW CONTENT\r\n 2500 \r\n";

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

class SafeReplace : public ::testing::Test {
protected:
    SafeReplace() {
        folder.write("highscor.sys", kOld);
        ::chmod(target.c_str(), 0604);
    }
    testing::TempFolder folder;
    std::filesystem::path target = folder.path() / "highscor.sys";
};

TEST_F(SafeReplace, ReplacesTheFileKeepingItsPermissionsAndLeavingNothingElse) {
    SystemFileSystem files;
    replaceFile(target, kNew, files);
    EXPECT_EQ(contentsOf(target), kNew);
    EXPECT_EQ(modeOf(target), 0604u);
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
}

TEST_F(SafeReplace, ReplacesTheFileALinkLeadsToAndKeepsTheLink) {
    std::filesystem::create_directory(folder.path() / "elsewhere");
    const auto real = folder.path() / "elsewhere" / "scores";
    std::filesystem::rename(target, real);
    std::filesystem::create_symlink("elsewhere/scores", target);
    SystemFileSystem files;
    replaceFile(target, kNew, files);
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    EXPECT_EQ(contentsOf(real), kNew);
    EXPECT_EQ(filesIn(folder.path() / "elsewhere"), std::set<std::string>{"scores"});
}

TEST_F(SafeReplace, CreatesAMissingFileWithTheUsualPermissions) {
    std::filesystem::remove(target);
    const mode_t previous = ::umask(027);
    SystemFileSystem files;
    replaceFile(target, kNew, files);
    ::umask(previous);
    EXPECT_EQ(contentsOf(target), kNew);
    EXPECT_EQ(modeOf(target), 0640u);
}

TEST_F(SafeReplace, WritesEverythingThroughShortAndInterruptedWrites) {
    FaultyFileSystem files;
    files.chopWrites(3);
    replaceFile(target, kNew, files);
    EXPECT_EQ(contentsOf(target), kNew);
}

TEST_F(SafeReplace, TakesAnotherNameWhenTheFirstIsTaken) {
    FaultyFileSystem files;
    files.inject(Step::openNew, Fault::fail, EEXIST);
    replaceFile(target, kNew, files);
    EXPECT_EQ(contentsOf(target), kNew);
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
}

TEST_F(SafeReplace, AFolderThatCannotBeFlushedIsNoFailure) {
    FaultyFileSystem files;
    files.inject(Step::fsyncFolder, Fault::fail, EINVAL);
    replaceFile(target, kNew, files);
    EXPECT_EQ(contentsOf(target), kNew);
}

struct FailureCase {
    Step step;
    int error;
    ErrorCode code;
    bool replaced; // the failure came after the new file was renamed into place
};

class SafeReplaceFailure : public SafeReplace, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SafeReplaceFailure, ReportsTheCodeAndLeavesOneWholeFile) {
    const FailureCase& c = GetParam();
    FaultyFileSystem files;
    files.inject(c.step, Fault::fail, c.error);
    try {
        replaceFile(target, kNew, files);
        FAIL() << "no failure";
    } catch (const GameError& e) {
        EXPECT_EQ(e.code(), c.code);
    }
    EXPECT_EQ(contentsOf(target), c.replaced ? kNew : kOld);
    EXPECT_EQ(modeOf(target), 0604u);
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, SafeReplaceFailure,
    ::testing::Values(FailureCase{Step::statOld, EACCES, ErrorCode::kPermissionDenied, false},
                      FailureCase{Step::openNew, EROFS, ErrorCode::kPermissionDenied, false},
                      FailureCase{Step::openNew, EACCES, ErrorCode::kPermissionDenied, false},
                      FailureCase{Step::openNew, ENOSPC, ErrorCode::kDiskFull, false},
                      FailureCase{Step::openNew, ENOMEM, ErrorCode::kOutOfMemory, false},
                      FailureCase{Step::fchmodNew, EPERM, ErrorCode::kPermissionDenied, false},
                      FailureCase{Step::writeNew, ENOSPC, ErrorCode::kDiskFull, false},
                      FailureCase{Step::writeNew, EDQUOT, ErrorCode::kDiskFull, false},
                      FailureCase{Step::writeNew, EFBIG, ErrorCode::kDiskFull, false},
                      FailureCase{Step::writeNew, EIO, ErrorCode::kDeviceIoError, false},
                      FailureCase{Step::fsyncNew, EIO, ErrorCode::kDeviceIoError, false},
                      FailureCase{Step::fsyncNew, ENOSPC, ErrorCode::kDiskFull, false},
                      FailureCase{Step::closeNew, EIO, ErrorCode::kDeviceIoError, false},
                      FailureCase{Step::renameNew, EROFS, ErrorCode::kPermissionDenied, false},
                      FailureCase{Step::renameNew, EISDIR, ErrorCode::kPathAccessError, false},
                      FailureCase{Step::openFolder, EACCES, ErrorCode::kPermissionDenied, true},
                      FailureCase{Step::fsyncFolder, EIO, ErrorCode::kDeviceIoError, true},
                      FailureCase{Step::closeFolder, EIO, ErrorCode::kDeviceIoError, true}),
    [](const auto& info) {
        return std::string(highscore_testing::nameOf(info.param.step)) + "_" +
               strerrorname_np(info.param.error);
    });

// A process killed at any step leaves the old file or the new one, each whole.
class SafeReplaceKilled : public SafeReplace, public ::testing::WithParamInterface<Step> {};

TEST_P(SafeReplaceKilled, LeavesTheOldFileOrTheNewOneWhole) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FaultyFileSystem files;
        files.inject(GetParam(), Fault::kill);
        try {
            replaceFile(target, kNew, files);
        } catch (...) {
        }
        ::_exit(0); // not killed: the test fails below
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const bool renamed = GetParam() > Step::renameNew;
    EXPECT_EQ(contentsOf(target), renamed ? kNew : kOld);

    // What a kill leaves behind does not stop the next save.
    SystemFileSystem files;
    replaceFile(target, kNew + "AGAIN", files);
    EXPECT_EQ(contentsOf(target), kNew + "AGAIN");
}

TEST_F(SafeReplace, AKillHalfwayThroughTheWritingLeavesTheOldFile) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FaultyFileSystem files;
        files.chopWrites(4);
        files.inject(Step::writeNew, Fault::kill, 0, 6); // after some bytes are written
        try {
            replaceFile(target, kNew, files);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(contentsOf(target), kOld);
    EXPECT_EQ(filesIn(folder.path()).size(), 2u) << "the half-written new file stays beside it";
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SafeReplaceKilled,
                         ::testing::Values(Step::statOld, Step::openNew, Step::fchmodNew,
                                           Step::writeNew, Step::fsyncNew, Step::closeNew,
                                           Step::renameNew, Step::openFolder, Step::fsyncFolder,
                                           Step::closeFolder),
                         [](const auto& info) {
                             return std::string(highscore_testing::nameOf(info.param));
                         });

} // namespace
} // namespace vantaborne
