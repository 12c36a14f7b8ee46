// Every data file the game reads must be a plain file. A folder, a named pipe that nobody
// writes to (which a blocking open would wait on for ever) or a device that never ends, put in
// a data file's place, ends in code 75 at once; a link to a plain file is read as that file.

#include "formats/game_error.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/screen_image.hpp"
#include "storage/player_settings.hpp"
#include "support/virtual_run.hpp"

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantaborne::testing {
namespace {

constexpr int kSucceeded = 0;
constexpr int kOtherFailure = 255;

// Runs `read` in a child process that a hang cannot keep for more than a few seconds, and
// gives the code it failed with, kSucceeded, or kOtherFailure.
int exitOfRead(const std::function<void()>& read) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(5);
        try {
            read();
            ::_exit(kSucceeded);
        } catch (const GameError& error) {
            ::_exit(numberOf(error.code()));
        } catch (...) {
        }
        ::_exit(kOtherFailure);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (!WIFEXITED(status)) {
        ADD_FAILURE() << "the read did not end by itself (signal " << WTERMSIG(status) << ")";
        return kOtherFailure;
    }
    return WEXITSTATUS(status);
}

TEST(DataFileKind, OnlyPlainFilesAreRead) {
    const std::string plainImage = std::string("\xFD\x00\xB8\x00\x00\x02\x00", 7) + "A\x1E";
    const std::string plainScores = [] {
        std::string file;
        for (int k = 1; k <= 10; ++k) {
            file += "P" + std::to_string(k) + "\r\n 100 \r\n";
        }
        return file;
    }();

    struct Reader {
        const char* name;
        std::string plain;
        std::function<void(VirtualRun&)> read;
    };
    const std::vector<Reader> readers = {
        {"monitor.dat", "1\r\n",
         [](VirtualRun& run) { readDisplayMode(run.session.file("monitor.dat")); }},
        {"003.scr", plainImage, [](VirtualRun& run) { loadScreenImage(run.session, "003.scr"); }},
        {"highscor.sys", plainScores, [](VirtualRun& run) { loadHighScores(run.session); }},
        // The extended-time setting and a table of longer time limits, which a folder may lack.
        {"moretime.dat", "2\r\n",
         [](VirtualRun& run) { readTimeSetting(run.session.file("moretime.dat")); }},
        {"highscor.x4", plainScores,
         [](VirtualRun& run) {
             run.session.game.timeFactor = 4;
             loadHighScores(run.session);
         }},
    };
    struct Kind {
        const char* what;
        // Puts this kind of thing at `name` in `folder`; `plain` is what a plain file holds.
        std::function<void(const TempFolder& folder, const std::string& name,
                           const std::string& plain)>
            make;
        int code;
    };
    const std::vector<Kind> kinds = {
        {"a folder",
         [](const TempFolder& folder, const std::string& name, const std::string&) {
             std::filesystem::create_directory(folder.path() / name);
         },
         75},
        {"a named pipe",
         [](const TempFolder& folder, const std::string& name, const std::string&) {
             ASSERT_EQ(::mkfifo((folder.path() / name).c_str(), 0644), 0);
         },
         75},
        {"a link to a device that never ends",
         [](const TempFolder& folder, const std::string& name, const std::string&) {
             std::filesystem::create_symlink("/dev/zero", folder.path() / name);
         },
         75},
        {"a link to a plain file",
         [](const TempFolder& folder, const std::string& name, const std::string& plain) {
             folder.write("real", plain);
             std::filesystem::create_symlink(folder.path() / "real", folder.path() / name);
         },
         kSucceeded},
    };
    for (const Reader& reader : readers) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(reader.name) + " as " + kind.what);
            TempFolder folder;
            kind.make(folder, reader.name, reader.plain);
            VirtualRun run(folder.path());
            EXPECT_EQ(exitOfRead([&] { reader.read(run); }), kind.code);
        }
    }
}

} // namespace
} // namespace vantaborne::testing
