// The high-score file as both of its readers take it, the high-score screen's load and a save
// that reads it again under the lock: a file up to kHighScoreFileLimit bytes is a table, a
// longer one is code 62 and is never read whole (a sparse file of a gigabyte costs its maker
// nothing), and a save that meets one leaves it as it is.

#include "formats/game_error.hpp"
#include "formats/high_score_table.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "unit/highscores/high_score_fixture.hpp"

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace vantaborne {
namespace {

using highscore_testing::standardHighScoreFile;
using highscore_testing::standardHighScoreTable;
using testing::contentsOf;
using testing::TempFolder;
using testing::VirtualRun;

struct Reader {
    const char* what;
    std::function<void(Session&)> read;
};

const Reader kReaders[] = {
    {"the high-score screen's load", [](Session& session) { loadHighScores(session); }},
    {"a save's read under the lock",
     [](Session& session) {
         saveHighScore(session, {"ANN", 5000});
     }},
};

// The code the reader fails with, or nothing.
std::optional<ErrorCode> codeOf(const Reader& reader, Session& session) {
    try {
        reader.read(session);
    } catch (const GameError& error) {
        return error.code();
    }
    return std::nullopt;
}

TEST(HighScoreFileLength, AFileUpToTheLimitIsATableAndOneByteMoreIsCode62) {
    const struct {
        std::size_t length;
        std::optional<ErrorCode> code;
    } cases[] = {
        {kHighScoreFileLimit, std::nullopt},
        {kHighScoreFileLimit + 1, ErrorCode::inputPastEnd},
    };
    for (const Reader& reader : kReaders) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(reader.what) + ", " + std::to_string(c.length) + " bytes");
            // The standard table, then blanks, which the reader ignores after the 20th field.
            std::string file = standardHighScoreFile();
            file.resize(c.length, ' ');
            TempFolder folder;
            folder.write(kHighScoreFileName, file);
            VirtualRun run(folder.path());
            EXPECT_EQ(codeOf(reader, run.session), c.code);
            if (c.code) {
                EXPECT_EQ(contentsOf(folder.path() / kHighScoreFileName), file);
                continue;
            }
            HighScoreTable expected = standardHighScoreTable();
            if (std::string(reader.what).starts_with("a save")) {
                placeEntry(expected, {"ANN", 5000});
                EXPECT_EQ(contentsOf(folder.path() / kHighScoreFileName),
                          formatHighScores(expected));
            }
            EXPECT_EQ(run.session.highScores, expected);
        }
    }
}

// The most resident memory the process has held since the last reset (VmHWM), in KiB.
long peakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Lets the peak start again from the memory held now; false where the system does not.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return clear.good();
}

TEST(HighScoreFileLength, ASparseGigabyteIsCode62WithoutBeingRead) {
    if (!resetPeak() || peakKiB() < 0) {
        GTEST_SKIP() << "this system does not tell the peak of resident memory";
    }
    TempFolder folder;
    folder.write(kHighScoreFileName, standardHighScoreFile());
    const std::filesystem::path table = folder.path() / kHighScoreFileName;
    ASSERT_EQ(::truncate(table.c_str(), off_t{1} << 30), 0);
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.what);
        VirtualRun run(folder.path());
        ASSERT_TRUE(resetPeak());
        const long before = peakKiB();
        EXPECT_EQ(codeOf(reader, run.session), ErrorCode::inputPastEnd);
        // Reading the file whole would take a gigabyte; a few pages of it take next to nothing.
        EXPECT_LT(peakKiB() - before, 16 * 1024) << "KiB more at the peak";
        EXPECT_EQ(std::filesystem::file_size(table), std::uintmax_t{1} << 30);
    }
}

} // namespace
} // namespace vantaborne
