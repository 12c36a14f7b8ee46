#include "terminal/terminfo.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <term.h>
#include <unistd.h>
#include <vector>

namespace vantaborne {
namespace {

namespace fs = std::filesystem;

// A compiled entry as ncurses writes one: the header, the names, `flags` flags (bce set or not
// where there is room for it), and no numbers or strings.
std::vector<unsigned char> entry(bool bce, int flags = 38, int magic = 0432) {
    const std::string names = "test|a terminal of the tests";
    std::vector<unsigned char> bytes;
    const auto putShort = [&](int value) {
        bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    };
    putShort(magic);
    putShort(static_cast<int>(names.size()) + 1);
    putShort(flags);
    putShort(0);
    putShort(0);
    putShort(0);
    bytes.insert(bytes.end(), names.begin(), names.end());
    bytes.push_back(0);
    for (int flag = 0; flag < flags; ++flag) {
        bytes.push_back(flag == 28 && bce ? 1 : 0);
    }
    return bytes;
}

TEST(Terminfo, ReadsTheBackColourEraseFlagOfACompiledEntry) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::optional<bool> bce;
    };
    std::vector<unsigned char> cancelled = entry(false);
    cancelled[12 + cancelled[2] + 28] = 0xFE; // tic writes a cancelled flag as -2
    std::vector<unsigned char> cut = entry(true);
    cut.pop_back();
    std::vector<unsigned char> bigNames = entry(true);
    bigNames[2] = 0xFF; // the names would run past the end
    std::vector<unsigned char> negativeFlags = entry(true);
    negativeFlags[5] = 0x80;
    const Case cases[] = {
        {"bce set", entry(true), true},
        {"bce not set", entry(false), false},
        {"the format with 32-bit numbers", entry(true, 38, 01036), true},
        {"cancelled", cancelled, false},
        {"too few flags to have bce", entry(true, 28), false},
        {"just enough flags", entry(true, 29), true},
        {"another magic number", entry(true, 38, 0433), std::nullopt},
        {"a header cut short", {0x1A, 0x01, 0x1E}, std::nullopt},
        {"names past the end", bigNames, std::nullopt},
        {"a negative count of flags", negativeFlags, std::nullopt},
        {"flags cut short", cut, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(backColorEraseOf(c.bytes), c.bce) << c.what;
    }
}

// Folders of a database made for a test, removed after it.
class TerminfoFolders : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("terminfo-test-" + std::to_string(::getpid()));
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes `bytes` as the entry of `name` in `folder` (under the test's root), kept under the
    // name's first letter, or its two hex digits.
    std::string put(const std::string& folder, const std::string& name,
                    const std::vector<unsigned char>& bytes, bool hex = false) {
        char hexName[3];
        std::snprintf(hexName, sizeof hexName, "%02x", static_cast<unsigned char>(name[0]));
        const fs::path where = root_ / folder / (hex ? std::string(hexName) : name.substr(0, 1));
        fs::create_directories(where);
        std::ofstream(where / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return (root_ / folder).string();
    }
    fs::path root_;
};

TEST_F(TerminfoFolders, TakesTheFirstWholeEntryInNcursesOrder) {
    // "both" has bce in the later folders only; "broken" is not a whole entry where it is
    // found first.
    const std::string terminfo = put("terminfo", "both", entry(false));
    put("home/.terminfo", "both", entry(true));
    const std::string first = put("first", "mine", entry(true), true);
    const std::string second = put("second", "mine", entry(false));
    put("terminfo", "broken", {0x1A, 0x01});
    put("home/.terminfo", "broken", entry(true));
    const std::string home = (root_ / "home").string();
    struct Case {
        const char* what;
        TerminfoPlaces places;
        std::string term;
        bool bce;
    };
    const Case cases[] = {
        {"TERMINFO before HOME's", {terminfo, home, "", false}, "both", false},
        {"HOME's when TERMINFO has none", {"", home, "", false}, "both", true},
        {"HOME's before TERMINFO_DIRS", {"", home, terminfo, false}, "both", true},
        {"TERMINFO_DIRS in its order (a hex folder)",
         {"", "", first + ":" + second, false},
         "mine",
         true},
        {"TERMINFO_DIRS in its order", {"", "", second + ":" + first, false}, "mine", false},
        {"an empty folder of TERMINFO_DIRS skipped to the next",
         {"", "", ":" + first, false},
         "mine",
         true},
        {"a broken entry passed over", {terminfo, home, "", false}, "broken", true},
        {"no entry anywhere", {terminfo, home, first, false}, "none", false},
        {"a name with a slash", {terminfo, "", "", false}, "b/both", false},
        {"the folder above", {terminfo + "/b", "", "", false}, "..", false},
        {"no name", {terminfo, home, "", false}, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminfoFacts(c.term, c.places).backColorErase, c.bce) << c.what;
    }
}

// Every entry of the system's database, read here and by ncurses' own reader: the same bce.
TEST(Terminfo, AgreesWithNcursesOnEveryEntryOfTheSystem) {
    const TerminfoPlaces system{"", "", "", true};
    ::unsetenv("TERMINFO");
    ::unsetenv("TERMINFO_DIRS");
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    ::setenv("HOME", "/nonexistent", 1);
    int compared = 0;
    int withBce = 0;
    // Each name once: ncurses keeps (and never lets go of) an entry asked for again.
    std::set<std::string> names;
    for (const char* folder : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
        std::error_code error;
        for (const auto& file : fs::recursive_directory_iterator(folder, error)) {
            if (file.is_regular_file() && file.path().parent_path() != folder) {
                names.insert(file.path().filename().string());
            }
        }
    }
    for (const std::string& name : names) {
        int status = 0;
        const bool read = ::setupterm(name.c_str(), -1, &status) == 0 && status == 1;
        char bce[] = "bce";
        const bool theirs = read && ::tigetflag(bce) == 1;
        if (cur_term != nullptr) {
            ::del_curterm(cur_term); // what ncurses read, whole or not
            cur_term = nullptr;
        }
        if (!read) {
            continue;
        }
        EXPECT_EQ(terminfoFacts(name, system).backColorErase, theirs) << name;
        ++compared;
        withBce += theirs ? 1 : 0;
    }
    ::setenv("HOME", savedHome.c_str(), 1);
    // The database must hold entries of both kinds for the comparison to mean anything.
    EXPECT_GT(withBce, 0);
    EXPECT_GT(compared - withBce, 0);
}

TEST(Terminfo, ReadsTheEntriesTheGameMeetsMost) {
    struct Case {
        std::string_view term;
        bool bce;
    };
    const Case cases[] = {
        {"screen", false},
        {"tmux-256color", false},
        {"xterm", true},
        {"xterm-256color", true},
        {"linux", true},
        {"rxvt-unicode-256color", true},
        {"no-such-terminal", false}, // no entry: blanks written
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminfoFacts(c.term, TerminfoPlaces{}).backColorErase, c.bce) << c.term;
    }
}

} // namespace
} // namespace vantaborne
