// Thousands of games and menu visits in one run of the program on the virtual platform: the
// screens hand over to one another and never call each other deeper, so the stack stands at
// the same depth on every visit and the memory in use does not grow.
//
//   long_run_tests --visits=N --game-folder=DIR
//
// DIR holds the data files the game starts with; they are copied into a temporary folder.

#include "longrun/long_run_player.hpp"
#include "session/screen.hpp"
#include "shell/shell.hpp"
#include "support/virtual_run.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <string_view>

namespace vantaborne::testing {
namespace {

int gVisits = 10000;
std::filesystem::path gGameFolder;

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LongRun, ManyGamesAndMenuVisitsKeepStackAndMemoryFlat) {
    ASSERT_GE(gVisits, 1100) << "the first thousand visits are the yardstick";
    TempFolder folder;
    for (const char* name : {"monitor.dat", "001.scr", "001.sci", "003.scr", "highscor.sys"}) {
        const std::filesystem::path source = gGameFolder / name;
        ASSERT_TRUE(std::filesystem::exists(source)) << source;
        folder.write(name, readWhole(source));
    }
    QuestionBank bank;
    fillQuestionBank(bank);
    VirtualRun run(folder.path());
    LongRunPlayer player(run.platform, bank, gVisits);

    const int status = run.play(Screen::next(startUp)).status;

    EXPECT_EQ(status, 0);
    const auto& frames = player.menuFrames();
    const auto& heap = player.menuHeapBytes();
    const auto& deepest = player.deepestFrames();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(gVisits)) << "the run ended early";
    // Every ending was reached, as often as the player's plan says.
    const int thousands = (gVisits - 2) / 1000 + 1;
    EXPECT_EQ(player.congratulations(), thousands);
    EXPECT_GT(player.namesEntered(), 0);
    EXPECT_GT(player.highScoreScreens(), gVisits / 4);

    // The menu waits at one and the same depth on every visit.
    const auto otherDepth =
        std::find_if(frames.begin(), frames.end(), [&](const void* f) { return f != frames[0]; });
    EXPECT_TRUE(otherDepth == frames.end())
        << "visit " << (otherDepth - frames.begin()) << " waited at a different depth: "
        << static_cast<long>(static_cast<const char*>(frames[0]) -
                             static_cast<const char*>(*otherDepth))
        << " bytes deeper";

    // No wait anywhere later stands deeper than the waits of the first thousand visits, which
    // hold every kind of visit and ending.
    const auto deeper = [](const void* a, const void* b) { return std::less<const void*>()(a, b); };
    const void* deepestEarly =
        *std::min_element(deepest.begin() + 1, deepest.begin() + 1000, deeper);
    const void* deepestLate = *std::min_element(deepest.begin() + 1000, deepest.end(), deeper);
    EXPECT_FALSE(deeper(deepestLate, deepestEarly))
        << static_cast<const char*>(deepestEarly) - static_cast<const char*>(deepestLate)
        << " bytes deeper than in the first thousand visits";

    // The heap in use at the menu: once every kind of visit has run (the high-score table
    // loaded, a name entered), it stays within what the first thousand visits used. From visit
    // to visit it moves within a small bounded range (what the random games leave behind in
    // the capacity of strings and containers): a new high of a few bytes may come late (16
    // bytes at visit 2261 of one run), so that much is allowed. A leak of one small allocation
    // every few dozen visits would exceed it many times over in 9,000 visits.
    constexpr std::size_t kBoundedMovement = 256;
    const std::size_t earlyMost = *std::max_element(heap.begin() + 100, heap.begin() + 1000);
    const std::size_t lateMost = *std::max_element(heap.begin() + 1000, heap.end());
    std::printf("%d visits: %d high-score screens, %d names entered, %d games of all questions\n",
                gVisits, player.highScoreScreens(), player.namesEntered(),
                player.congratulations());
    std::printf("heap in use at the menu: visit 1 %zu, most of visits 100-999 %zu, most of "
                "visits 1000-%d %zu, last %zu bytes\n",
                heap.front(), earlyMost, gVisits - 1, lateMost, heap.back());
    EXPECT_LE(lateMost, earlyMost + kBoundedMovement);
}

} // namespace
} // namespace vantaborne::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--visits=")) {
            vantaborne::testing::gVisits = std::stoi(std::string(arg.substr(9)));
        } else if (arg.starts_with("--game-folder=")) {
            vantaborne::testing::gGameFolder = std::string(arg.substr(14));
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
