/*
 * Checks that replaceFile puts new bytes under a name without leaving a damaged file or a stray
 * one. The normal path writes a temporary file beside the target, flushes it, renames it over the
 * target and flushes the folder; when the new file cannot be made for lack of permission or space,
 * the old one is rewritten in place. FaultyFileSystem makes a chosen step of either path fail or
 * kill the process, and the tests then look at the real folder for contents, permissions and
 * leftover names. Tests that kill do so in a forked child.
 */
#include "formats/game_error.hpp"
#include "storage/safe_file_replace.hpp"
#include "support/virtual_run.hpp"
#include "unit/highscores/faulty_file_system.hpp"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantaborne {
namespace {

using highscore_testing::FaultyFileSystem;
using highscore_testing::Step;
using testing::contentsOf;
using testing::filesIn;
using Fault = FaultyFileSystem::Fault;

// The two contents differ in length, 12 bytes and 25, as well as in text, so a mixture or a
// cut-off file equals neither.
const std::string kOld = "OLD\r\n 100 \r\n";
const std::string kNew = "THE NEW CONTENT\r\n 2500 \r\n";

// The code a replacement fails with, or nothing when it succeeds.
std::optional<ErrorCode> failureOf(const std::filesystem::path& target, std::string_view bytes,
                                   FileSystem& files) {
    // Only a GameError is turned into a value. Anything else passes through and fails the test
    // that called.
    try {
        replaceFile(target, bytes, files);
        return std::nullopt;
    } catch (const GameError& e) {
        return e.code();
    }
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits, leaving the permissions with the set-id and sticky bits.
    return status.st_mode & 07777;
}

class SafeReplace : public ::testing::Test {
protected:
    SafeReplace() {
        // Mode 0604 gives others more than the group, which a umask would hardly produce for a new
        // file, so finding it again after a save means that it was carried over.
        folder.write("highscor.sys", kOld);
        ::chmod(target.c_str(), 0604);
    }
    // Must be declared before target, whose initializer calls folder.path(); members are
    // initialized in the order of declaration.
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

// The caller decides whether a link is followed (the high-score save follows the player's
// own): a link that is at the name by the time of the replacement is neither written through
// nor replaced.
TEST_F(SafeReplace, ALinkAtTheNameIsNeitherFollowedNorReplaced) {
    std::filesystem::create_directory(folder.path() / "elsewhere");
    const auto real = folder.path() / "elsewhere" / "scores";
    std::filesystem::rename(target, real);
    // A relative link is resolved from the folder that holds it, so this one leads to the moved
    // file. Both folders are listed below because a temporary file could be left beside the link
    // or beside the real file.
    std::filesystem::create_symlink("elsewhere/scores", target);
    SystemFileSystem files;
    EXPECT_EQ(failureOf(target, kNew, files), ErrorCode::pathAccessError);
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    EXPECT_EQ(contentsOf(real), kOld);
    EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"elsewhere", "highscor.sys"}));
    EXPECT_EQ(filesIn(folder.path() / "elsewhere"), std::set<std::string>{"scores"});
}

TEST_F(SafeReplace, CreatesAMissingFileWithTheUsualPermissions) {
    std::filesystem::remove(target);
    // With no old file to copy permissions from, the umask decides: 0666 without the bits of 027
    // is 0640. The umask belongs to the whole process, so the previous one is put back before the
    // checks.
    const mode_t previous = ::umask(027);
    SystemFileSystem files;
    replaceFile(target, kNew, files);
    ::umask(previous);
    EXPECT_EQ(contentsOf(target), kNew);
    EXPECT_EQ(modeOf(target), 0640u);
}

TEST_F(SafeReplace, WritesEverythingThroughShortAndInterruptedWrites) {
    FaultyFileSystem files;
    // At three bytes a write, the 25 bytes need at least nine writes, so the save has to go on
    // from where each one stopped.
    files.chopWrites(3);
    replaceFile(target, kNew, files);
    EXPECT_EQ(contentsOf(target), kNew);
}

TEST_F(SafeReplace, TriesTheTemporaryNameAgainWhenItIsTaken) {
    FaultyFileSystem files;
    // EEXIST is what an exclusive create reports for a name in use. It must lead to another try
    // and not reach the caller.
    files.inject(Step::openNew, Fault::fail, EEXIST);
    replaceFile(target, kNew, files);
    EXPECT_EQ(contentsOf(target), kNew);
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
}

TEST_F(SafeReplace, RemovesTheTemporaryFileAKilledSaveLeft) {
    // The leftover is read-only, so it cannot simply be opened and written over by an ordinary
    // user; removing it needs write permission on the folder only. The saved file must have the
    // target's 0604, not the leftover's 0400.
    folder.write(".highscor.sys.new", "HALF A TAB");
    ::chmod((folder.path() / ".highscor.sys.new").c_str(), 0400);
    SystemFileSystem files;
    replaceFile(target, kNew, files);
    EXPECT_EQ(contentsOf(target), kNew);
    EXPECT_EQ(modeOf(target), 0604u);
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
}

TEST_F(SafeReplace, AFolderThatCannotBeFlushedIsNoFailure) {
    FaultyFileSystem files;
    // Some file systems answer EINVAL when asked to flush a folder. The new file is already in
    // place by then, so the save counts as done. EIO at the same step is reported, as the failure
    // cases below show.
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

// The base fixture is built anew for every case, so each starts from the old content with mode
// 0604.
class SafeReplaceFailure : public SafeReplace, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SafeReplaceFailure, ReportsTheCodeAndLeavesOneWholeFile) {
    const FailureCase& c = GetParam();
    FaultyFileSystem files;
    files.inject(c.step, Fault::fail, c.error);
    EXPECT_EQ(failureOf(target, kNew, files), c.code);
    // The rename is the dividing line: a failure up to and including it leaves the old bytes, a
    // later one the new bytes. In both cases the temporary file must be gone.
    EXPECT_EQ(contentsOf(target), c.replaced ? kNew : kOld);
    EXPECT_EQ(modeOf(target), 0604u);
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
}

// The cases follow the order of a save. Those at the folder steps report an error although the new
// file already stands under the name, so a reported failure does not always mean that the old
// content is still there. ENOSPC and EDQUOT are absent because they lead to the rewrite tested
// further down, while EFBIG is reported as a full disk.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, SafeReplaceFailure,
    ::testing::Values(FailureCase{Step::statOld, EACCES, ErrorCode::permissionDenied, false},
                      FailureCase{Step::openNew, EROFS, ErrorCode::permissionDenied, false},
                      FailureCase{Step::openNew, ENOMEM, ErrorCode::outOfMemory, false},
                      FailureCase{Step::writeNew, EFBIG, ErrorCode::diskFull, false},
                      FailureCase{Step::writeNew, EIO, ErrorCode::deviceIoError, false},
                      FailureCase{Step::fsyncNew, EIO, ErrorCode::deviceIoError, false},
                      FailureCase{Step::closeNew, EIO, ErrorCode::deviceIoError, false},
                      FailureCase{Step::renameNew, EROFS, ErrorCode::permissionDenied, false},
                      FailureCase{Step::renameNew, EISDIR, ErrorCode::pathAccessError, false},
                      FailureCase{Step::openFolder, EACCES, ErrorCode::permissionDenied, true},
                      FailureCase{Step::fsyncFolder, EIO, ErrorCode::deviceIoError, true},
                      FailureCase{Step::closeFolder, EIO, ErrorCode::deviceIoError, true}),
    [](const auto& testCase) {
        // Test names must be unique, and steps such as openNew occur more than once, so the
        // error's name is added.
        return std::string(highscore_testing::nameOf(testCase.param.step)) + "_" +
               strerrorname_np(testCase.param.error);
    });

// A new file that cannot be made for lack of permission or of space: the old file is
// rewritten in place instead, and keeps its permissions. (These saves once failed with the
// failure's code.)
struct RewriteCase {
    Step step;
    int error;
};

class SafeReplaceRewrite : public SafeReplace, public ::testing::WithParamInterface<RewriteCase> {};

// An error from replaceFile would fail the test here, as nothing catches it. Where the fault comes
// after the new file was opened, as with fchmodNew or renameNew, that file has to be removed as
// well, which the folder listing checks.
TEST_P(SafeReplaceRewrite, SavesByRewritingTheOldFile) {
    FaultyFileSystem files;
    files.inject(GetParam().step, Fault::fail, GetParam().error);
    replaceFile(target, kNew, files);
    EXPECT_EQ(contentsOf(target), kNew);
    EXPECT_EQ(modeOf(target), 0604u);
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
}

// The error alone does not decide between rewriting and failing: the step counts too. EPERM at the
// rename leads to a rewrite, while EROFS there is reported.
INSTANTIATE_TEST_SUITE_P(
    PermissionOrSpace, SafeReplaceRewrite,
    ::testing::Values(RewriteCase{Step::openNew, EACCES}, RewriteCase{Step::openNew, EPERM},
                      RewriteCase{Step::openNew, ENOSPC}, RewriteCase{Step::openNew, EDQUOT},
                      RewriteCase{Step::fchmodNew, EPERM}, RewriteCase{Step::writeNew, ENOSPC},
                      RewriteCase{Step::writeNew, EDQUOT}, RewriteCase{Step::fsyncNew, ENOSPC},
                      RewriteCase{Step::renameNew, EPERM}),
    [](const auto& testCase) {
        return std::string(highscore_testing::nameOf(testCase.param.step)) + "_" +
               strerrorname_np(testCase.param.error);
    });

TEST_F(SafeReplace, ARewriteIsCutToTheNewLength) {
    // The old file is 75 bytes and the new content 12. Without the cut, 63 old bytes would remain
    // after the new ones.
    folder.write("highscor.sys", kNew + kNew + kNew);
    FaultyFileSystem files;
    files.inject(Step::openNew, Fault::fail, EACCES);
    replaceFile(target, kOld, files);
    EXPECT_EQ(contentsOf(target), kOld);
}

TEST_F(SafeReplace, ARewriteOnAFileSystemThatCannotClaimSpaceAheadIsWrittenAllTheSame) {
    FaultyFileSystem files;
    files.inject(Step::openNew, Fault::fail, ENOSPC);
    // EOPNOTSUPP only says that space cannot be claimed ahead, so the rewrite goes on without the
    // claim. ENOSPC at this step means that there is no room and ends the save.
    files.inject(Step::allocateOld, Fault::fail, EOPNOTSUPP);
    replaceFile(target, kNew, files);
    EXPECT_EQ(contentsOf(target), kNew);
}

// The rewrite needs an existing file to open. The empty folder shows that the attempt does not
// create one on the way to its error.
TEST_F(SafeReplace, NoRewriteOfAFileThatIsNotThere) {
    std::filesystem::remove(target);
    FaultyFileSystem files;
    files.inject(Step::openNew, Fault::fail, EACCES);
    EXPECT_THROW(replaceFile(target, kNew, files), GameError);
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

// A rewrite that fails: the code of its failure. Where the disk has no room for the new bytes,
// that is found before any of them is written, and the old file stays whole.
TEST_F(SafeReplace, ARewriteWithoutRoomLeavesTheOldFileAndShowsCode61) {
    struct Case {
        Step step;
        int error;
        ErrorCode code;
        bool oldKept;
    };
    for (const Case& c : {Case{Step::allocateOld, ENOSPC, ErrorCode::diskFull, true},
                          Case{Step::truncateOld, EIO, ErrorCode::deviceIoError, false}}) {
        SCOPED_TRACE(highscore_testing::nameOf(c.step));
        folder.write("highscor.sys", kOld);
        FaultyFileSystem files;
        // Two faults are needed: the first turns the save to the rewrite, the second makes the
        // rewrite itself fail.
        files.inject(Step::openNew, Fault::fail, ENOSPC);
        files.inject(c.step, Fault::fail, c.error);
        EXPECT_EQ(failureOf(target, kNew, files), c.code);
        // Only a failure while claiming space comes early enough to promise the old bytes, so
        // contents are not compared for the failed cut.
        if (c.oldKept) {
            EXPECT_EQ(contentsOf(target), kOld);
        }
        EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
    }
}

// A process killed at any step leaves the old file or the new one, each whole.
class SafeReplaceKilled : public SafeReplace, public ::testing::WithParamInterface<Step> {};

TEST_P(SafeReplaceKilled, LeavesTheOldFileOrTheNewOneWhole) {
    // The kill has to hit a separate process, or it would end the test program. The child works on
    // the same folder on disk, so the parent can inspect what it left.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FaultyFileSystem files;
        files.inject(GetParam(), Fault::kill);
        // Nothing may escape from the child into the test framework, and it leaves through _exit
        // so that the copied TempFolder is not destroyed there, which could remove the folder the
        // parent still needs.
        try {
            replaceFile(target, kNew, files);
        } catch (...) {
        }
        ::_exit(0); // not killed: the test fails below
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by SIGKILL proves that the chosen step was reached; a save that never came to it would
    // exit with 0.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Relies on Step listing its values in the order of a save. A kill at renameNew itself counts
    // as not renamed, because it strikes before the call takes effect.
    const bool renamed = GetParam() > Step::renameNew;
    EXPECT_EQ(contentsOf(target), renamed ? kNew : kOld);

    // What a kill leaves behind does not stop the next save, which removes it.
    SystemFileSystem files;
    // The added text makes this content differ from both possible leftovers, so a match can only
    // come from the second save.
    replaceFile(target, kNew + "AGAIN", files);
    EXPECT_EQ(contentsOf(target), kNew + "AGAIN");
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
}

TEST_F(SafeReplace, AKillHalfwayThroughTheWritingLeavesTheOldFile) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FaultyFileSystem files;
        files.chopWrites(4);
        // Several short writes go through before the kill, so the temporary file holds part of the
        // content. SIGKILL runs no cleanup, which is why two names remain in the folder.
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

// These are the steps of the path through a new file and a rename. The steps that rewrite the old
// file in place are not in the list, so the promise of a whole file is tested for the rename path
// only.
INSTANTIATE_TEST_SUITE_P(EveryStep, SafeReplaceKilled,
                         ::testing::Values(Step::statOld, Step::openNew, Step::fchmodNew,
                                           Step::writeNew, Step::fsyncNew, Step::closeNew,
                                           Step::renameNew, Step::openFolder, Step::fsyncFolder,
                                           Step::closeFolder),
                         [](const auto& testCase) {
                             return std::string(highscore_testing::nameOf(testCase.param));
                         });

} // namespace
} // namespace vantaborne
