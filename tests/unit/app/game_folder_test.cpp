/*
 * Checks how the game folder is chosen, filled and settled, working on real temporary folders.
 * chooseGameFolder is tested as a function of its arguments, prepareOwnFolder and
 * prepareVolumeFolder by the files they leave behind, and settleGameFolder by the result of a
 * whole start, the volume's reading included. The OwnFolder fixture supplies the shipped files to
 * copy from, and WatchedFileSystem stands between the preparation and the system to record the
 * order of calls or step in before a link. Results are read back with entries() and contents(), so
 * a surplus file fails a test just as a wrong one does.
 */
#include "formats/volume.hpp"
#include "questions/question_bank.hpp"
#include "storage/game_folder.hpp"
#include "support/virtual_run.hpp"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vantaborne::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string and records no failure. The tests compare
// the result with text that is not empty, so a missing file still shows.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Hidden names are included, so a temporary copy left behind, such as .monitor.dat.123, makes a
// comparison fail. A set is used because a folder is listed in no particular order.
std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(GameFolder, IsChosenByTheFourRulesInTheirOrder) {
    // Current directories of every kind the second rule must tell apart.
    TempFolder tree;
    const fs::path withMonitor = tree.path() / "with-monitor";
    const fs::path withScoresOnly = tree.path() / "with-scores-only";
    const fs::path empty = tree.path() / "empty";
    const fs::path monitorIsFolder = tree.path() / "monitor-is-a-folder";
    const fs::path monitorIsBrokenLink = tree.path() / "monitor-is-a-broken-link";
    const fs::path elsewhere = tree.path() / "bin";
    const fs::path withVolume = tree.path() / "with-volume";
    const fs::path withVolumeAndMonitor = tree.path() / "with-volume-and-monitor";
    for (const fs::path& folder :
         {withMonitor, withScoresOnly, empty, monitorIsFolder, monitorIsBrokenLink, elsewhere,
          withVolume, withVolumeAndMonitor}) {
        fs::create_directory(folder);
    }
    tree.write("with-monitor/monitor.dat", "1\r\n");
    tree.write("with-scores-only/highscor.sys", "");
    tree.write("with-volume/questions.toml", "");
    tree.write("with-volume-and-monitor/questions.toml", "");
    tree.write("with-volume-and-monitor/monitor.dat", "1\r\n");
    fs::create_directory(monitorIsFolder / "monitor.dat");
    // The link's target is never made. fs::exists follows links and would report nothing here, so
    // the choice has to look at the entry itself to pass the broken link's case.
    fs::create_symlink(tree.path() / "nowhere", monitorIsBrokenLink / "monitor.dat");

    struct Case {
        const char* what;
        std::optional<fs::path> named;
        fs::path current;
        fs::path program; // the folder the program is in
        std::string xdg;
        std::string home;
        std::optional<fs::path> chosen; // nothing: no folder can be chosen
        FolderRule rule;
    };
    // The cases pin down which rule goes first. A folder given by --folder beats a ready current
    // directory, and a volume in the current directory beats both monitor.dat and the program's
    // own folder, reported as if it had been named. Paths such as /x/data need not exist, since
    // only a name is expected back. With the relative "data" passed over, a HOME of /h leads to
    // /h/.local/share/vantaborne.
    const std::vector<Case> cases = {
        {"--folder wins over a ready current directory", fs::path("saves"), withMonitor, elsewhere,
         "/x/data", "/h", fs::path("saves"), FolderRule::named},
        {"--folder wins over everything else", fs::path("/elsewhere"), empty, elsewhere, "", "",
         fs::path("/elsewhere"), FolderRule::named},
        {"a current directory with monitor.dat", std::nullopt, withMonitor, elsewhere, "/x/data",
         "/h", withMonitor, FolderRule::currentDirectory},
        {"monitor.dat as a folder still counts", std::nullopt, monitorIsFolder, elsewhere,
         "/x/data", "/h", monitorIsFolder, FolderRule::currentDirectory},
        {"monitor.dat as a broken link still counts", std::nullopt, monitorIsBrokenLink, elsewhere,
         "/x/data", "/h", monitorIsBrokenLink, FolderRule::currentDirectory},
        {"highscor.sys alone does not make it the game folder", std::nullopt, withScoresOnly,
         elsewhere, "/x/data", "/h", fs::path("/x/data/vantaborne"), FolderRule::playersOwn},
        {"an author's folder with a volume is played as if named", std::nullopt, withVolume,
         elsewhere, "/x/data", "/h", withVolume, FolderRule::named},
        {"a volume beside the monitor.dat a first start left: still the volume's", std::nullopt,
         withVolumeAndMonitor, elsewhere, "/x/data", "/h", withVolumeAndMonitor, FolderRule::named},
        {"a volume in the program's own folder: the volume's", std::nullopt, withVolume, withVolume,
         "/x/data", "/h", withVolume, FolderRule::named},
        {"XDG_DATA_HOME", std::nullopt, empty, elsewhere, "/x/data", "/h",
         fs::path("/x/data/vantaborne"), FolderRule::playersOwn},
        {"XDG_DATA_HOME unset: under HOME", std::nullopt, empty, elsewhere, "", "/h",
         fs::path("/h/.local/share/vantaborne"), FolderRule::playersOwn},
        {"a relative XDG_DATA_HOME is ignored", std::nullopt, empty, elsewhere, "data", "/h",
         fs::path("/h/.local/share/vantaborne"), FolderRule::playersOwn},
        {"the program's own folder, monitor.dat or not", std::nullopt, empty, empty, "/x/data",
         "/h", empty, FolderRule::currentDirectory},
        {"the same folder by another path", std::nullopt, empty / ".", empty, "/x/data", "/h",
         empty / ".", FolderRule::currentDirectory},
        {"neither variable", std::nullopt, empty, elsewhere, "", "", std::nullopt,
         FolderRule::playersOwn},
        {"a relative HOME is no home", std::nullopt, empty, elsewhere, "", "home", std::nullopt,
         FolderRule::playersOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<FolderChoice> choice =
            chooseGameFolder(c.named, c.current, c.program, c.xdg, c.home);
        // Both must agree before either is looked into. Where no folder can be chosen the rule is
        // not compared, so the rule in those rows only fills the field.
        ASSERT_EQ(choice.has_value(), c.chosen.has_value());
        if (choice) {
            EXPECT_EQ(choice->path, *c.chosen);
            EXPECT_EQ(choice->rule, c.rule);
        }
    }
}

// The shipped copies, as the installed data folder holds them.
class OwnFolder : public ::testing::Test {
protected:
    // Both texts are known and short, so a copy can be recognised by its contents.
    OwnFolder() {
        data.write("monitor.dat", "1\r\n");
        data.write("highscor.sys", "Someone\r\n 500 \r\n");
    }
    // data is the folder copied from and tree a place to build in; both are new for each test.
    TempFolder data;
    TempFolder tree;
};

TEST_F(OwnFolder, ANewOneIsCreatedWithBothShippedFilesAndNothingElse) {
    // The first path needs several levels made, while "." is the root itself, which exists but is
    // empty. Both must end up with the same two files.
    for (const char* where : {"player/deep/vantaborne", "."}) { // made, and already there
        SCOPED_TRACE(where);
        const TempFolder root;
        // Folds the "." away, so that the second round passes the root's plain path.
        const fs::path folder = (root.path() / where).lexically_normal();
        prepareOwnFolder(folder, data.path());
        EXPECT_EQ(entries(folder), (std::set<std::string>{"monitor.dat", "highscor.sys"}));
        EXPECT_EQ(contents(folder / "monitor.dat"), "1\r\n");
        EXPECT_EQ(contents(folder / "highscor.sys"), "Someone\r\n 500 \r\n");
    }
}

TEST_F(OwnFolder, TheFoldersItMakesAreThePlayersAlone) {
    const fs::path above = tree.path() / "share";
    const fs::path folder = above / "vantaborne";
    // The parent is opened to 0755 by hand, so that its mode surely differs from the owner-only
    // mode expected of the new folders, however TempFolder made it.
    fs::permissions(tree.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    // A fixed mask keeps the result independent of the machine. Under 022 a folder asked for with
    // 0777 would come out as 0755, so finding 0700 shows that the narrow mode was asked for.
    const mode_t before = ::umask(022);
    prepareOwnFolder(folder, data.path());
    ::umask(before);
    // The missing parent counts too: both levels that had to be made must be closed to others.
    for (const fs::path& made : {above, folder}) {
        SCOPED_TRACE(made.string());
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all);
    }
    // A folder that was there keeps its own mode.
    EXPECT_NE(fs::status(tree.path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(tree.path()).permissions() & fs::perms::others_read,
              fs::perms::others_read);
}

TEST_F(OwnFolder, TheCopiesAreThePlayersToRead) {
    // Under this mask a file created with 0666 comes out as 0644, the mode expected below. A copy
    // that kept a private 0600 from its temporary stage would fail.
    const mode_t before = ::umask(022);
    prepareOwnFolder(tree.path(), data.path());
    ::umask(before);
    for (const char* name : {"monitor.dat", "highscor.sys"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fs::status(tree.path() / name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read);
    }
}

// One of the two names is enough to make the folder the player's own, and then the other is not
// added. This differs from a volume's folder, where each missing file is filled in separately.
TEST_F(OwnFolder, OneHoldingEitherFileIsTakenAsItStands) {
    struct Case {
        const char* what;
        const char* name; // the one entry the folder holds
        bool isFolder;
    };
    const std::vector<Case> cases = {
        {"its own monitor.dat", "monitor.dat", false},
        {"its own highscor.sys", "highscor.sys", false},
        {"a folder named highscor.sys", "highscor.sys", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (c.isFolder) {
            fs::create_directory(folder.path() / c.name);
        } else {
            // Differs from both shipped texts, so a copy written over it would be noticed.
            folder.write(c.name, "0");
        }
        prepareOwnFolder(folder.path(), data.path());
        EXPECT_EQ(entries(folder.path()), (std::set<std::string>{c.name}));
        if (!c.isFolder) {
            EXPECT_EQ(contents(folder.path() / c.name), "0");
        }
    }
}

TEST_F(OwnFolder, WithoutTheShippedFilesNothingIsMade) {
    // The order of copying makes the second round the harder one: monitor.dat goes first, so a
    // missing highscor.sys must not come to light only after a folder with one file has been left
    // behind.
    for (const char* lacking : {"monitor.dat", "highscor.sys"}) {
        SCOPED_TRACE(lacking);
        TempFolder incomplete;
        for (const char* name : {"monitor.dat", "highscor.sys"}) {
            if (std::string(name) != lacking) {
                incomplete.write(name, "1");
            }
        }
        // Both rounds can use the same path because a correct first round leaves nothing there.
        const fs::path folder = tree.path() / "new";
        EXPECT_THROW(prepareOwnFolder(folder, incomplete.path()), std::system_error);
        EXPECT_FALSE(fs::exists(folder));
    }
}

// A volume's folder gets what a game needs to play it, and never the series' table: the
// shipped display setting and the volume's own starting table, each only where it is missing.
TEST_F(OwnFolder, AVolumesFolderGetsTheShippedDisplayAndTheVolumesOwnTable) {
    // This table differs from the "Someone" table in the shipped data, so the contents show which
    // of the two was used.
    HighScoreTable starting;
    starting.place(1) = {"The keeper", 900};
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> holds; // besides questions.toml
        std::string monitor;                                    // afterwards
        std::string table;
    };
    // The two files are decided independently. With only its own monitor.dat the folder keeps "0"
    // and gains the starting table; with only its own highscor.sys it keeps "mine" and gains the
    // shipped "1".
    const std::vector<Case> cases = {
        {"nothing but the volume", {}, "1\r\n", formatHighScores(starting)},
        {"a display setting of its own", {{"monitor.dat", "0"}}, "0", formatHighScores(starting)},
        {"a table of its own", {{"highscor.sys", "mine"}}, "1\r\n", "mine"},
        {"both", {{"monitor.dat", "0"}, {"highscor.sys", "mine"}}, "0", "mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.write("questions.toml", "# the author's");
        for (const auto& [name, text] : c.holds) {
            folder.write(name, text);
        }
        SystemFileSystem files;
        prepareVolumeFolder(folder.path(), data.path(), starting, files);
        // The same three names are expected in every case, which also shows that no temporary copy
        // stays behind.
        EXPECT_EQ(entries(folder.path()),
                  (std::set<std::string>{"questions.toml", "monitor.dat", "highscor.sys"}));
        EXPECT_EQ(contents(folder.path() / "monitor.dat"), c.monitor);
        EXPECT_EQ(contents(folder.path() / "highscor.sys"), c.table);
        EXPECT_EQ(contents(folder.path() / "questions.toml"), "# the author's");
    }
}

// Started in a volume's folder (named here; the current directory is chosen the same way), a
// volume with problems changes nothing in it; mended, it plays from a folder made ready, and a
// second start keeps what the first left.
TEST(GameFolder, AVolumesFolderIsAGameOfItsOwnAtEveryStart) {
    TempFolder folder;
    // Well-formed TOML, but the title is a number and not a text, so the reading ends in a problem
    // and gives no volume.
    folder.write("questions.toml", "title = 5\n");
    const SettledFolder refused = settleGameFolder(folder.path());
    EXPECT_FALSE(refused.volume.problems.empty());
    EXPECT_FALSE(refused.volume.volume.has_value());
    // Not even monitor.dat may be added: the volume has to be found good before its folder is
    // touched.
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"questions.toml"});

    // The built-in volume is a valid base, so only the title and the table need changing. Both are
    // distinctive, which lets the checks below tell this volume from the game's own.
    Volume volume = builtInVolume();
    volume.title = "Harbour Quiz";
    volume.highScores = {{"The keeper", 900}};
    folder.write("questions.toml", writeVolume(volume));
    for (const char* start : {"first", "second"}) {
        SCOPED_TRACE(std::string(start) + " start");
        const SettledFolder settled = settleGameFolder(folder.path());
        // Compared with an empty list instead of asking empty(), so that a failure prints the
        // problems themselves.
        EXPECT_EQ(settled.volume.problems, std::vector<std::string>{});
        ASSERT_TRUE(settled.volume.volume.has_value());
        EXPECT_EQ(settled.volume.volume->title, "Harbour Quiz");
        EXPECT_EQ(settled.folder.path, folder.path());
        EXPECT_FALSE(settled.folder.pictureFallback.empty()) << "pictures come from the game";
        EXPECT_EQ(entries(folder.path()),
                  (std::set<std::string>{"questions.toml", "monitor.dat", "highscor.sys"}));
        // The first start has to put the volume's own starting table here; the second has to find
        // the text written at the end of the first round untouched.
        EXPECT_EQ(contents(folder.path() / "highscor.sys"),
                  std::string(start) == "first" ? formatHighScores(startingTable(volume))
                                                : "a table the first game saved");
        // Takes the part of a game saving its scores between two starts. Without it, a second
        // start that wrote the starting table again would go unnoticed.
        folder.write("highscor.sys", "a table the first game saved");
    }
}

// The system's calls, with the ones that make a copy last written down in order, and a hook
// that runs just before each link.
class WatchedFileSystem final : public SystemFileSystem {
public:
    int open(const char* path, int flags, mode_t mode) override {
        const int fd = SystemFileSystem::open(path, flags, mode);
        // Only files opened for creation are written down and given a name. Opening a shipped file
        // to read it, or the folder to flush it, leaves no entry in the log.
        if ((flags & O_CREAT) != 0) {
            names_[fd] = fs::path(path).filename().string();
            log.push_back("create " + names_[fd]);
        }
        return fd;
    }
    int fsync(int fd) override {
        // A descriptor that was not created here is logged as "folder", which is how the flush of
        // the folder itself appears.
        log.push_back("fsync " + (names_.contains(fd) ? names_[fd] : "folder"));
        return SystemFileSystem::fsync(fd);
    }
    int close(int fd) override {
        // The system hands out closed descriptor numbers again. If the name stayed, a folder
        // opened later under the same number would be logged as the earlier copy.
        names_.erase(fd);
        return SystemFileSystem::close(fd);
    }
    int link(const char* from, const char* to) override {
        // The hook comes before the real call, so a file it creates at the target is already there
        // when the link is attempted.
        if (beforeLink) {
            beforeLink(fs::path(to));
        }
        log.push_back("link " + fs::path(from).filename().string() + " " +
                      fs::path(to).filename().string());
        return SystemFileSystem::link(from, to);
    }
    // Recorded because a rename replaces an existing target without complaint. The expected log
    // has no such entry, so a change from linking to renaming would be caught.
    int rename(const char* from, const char* to) override {
        log.push_back("rename " + fs::path(from).filename().string());
        return SystemFileSystem::rename(from, to);
    }

    std::vector<std::string> log;
    std::function<void(const fs::path&)> beforeLink;

private:
    std::map<int, std::string> names_;
};

TEST_F(OwnFolder, EachCopyIsFlushedBeforeItIsLinkedIntoPlace) {
    WatchedFileSystem files;
    prepareOwnFolder(tree.path(), data.path(), files);
    // The process number is part of each temporary name, so two games preparing the same folder at
    // once do not write into each other's copies.
    const std::string pid = std::to_string(::getpid());
    // Flushing before linking means that a final name never stands for a half-written file, even
    // after a crash. The folder is flushed once at the end, because the new names are entries of
    // the folder and not part of the files.
    EXPECT_EQ(files.log, (std::vector<std::string>{
                             "create .monitor.dat." + pid,
                             "fsync .monitor.dat." + pid,
                             "link .monitor.dat." + pid + " monitor.dat",
                             "create .highscor.sys." + pid,
                             "fsync .highscor.sys." + pid,
                             "link .highscor.sys." + pid + " highscor.sys",
                             "fsync folder",
                         }));
    // A link adds a second name and leaves the first, so the temporary names have to be removed
    // separately. That step is not logged and is checked here.
    EXPECT_EQ(entries(tree.path()), (std::set<std::string>{"monitor.dat", "highscor.sys"}));
}

TEST_F(OwnFolder, AFileThatAppearsMeanwhileIsNeverWrittenOver) {
    // Another game sets the same folder up at the same moment and is first with each name.
    WatchedFileSystem files;
    // Creates the target at the last moment, after any earlier check for it. Only the link itself
    // can notice this: it fails on an existing name and leaves that file as it is.
    files.beforeLink = [](const fs::path& target) {
        std::ofstream(target, std::ios::binary) << "the other game's";
    };
    // Coming second is no error: the call has to return normally, since an exception would fail
    // the test.
    prepareOwnFolder(tree.path(), data.path(), files);
    EXPECT_EQ(contents(tree.path() / "monitor.dat"), "the other game's");
    EXPECT_EQ(contents(tree.path() / "highscor.sys"), "the other game's");
    // The temporary copies must be gone here too, although neither could be linked into place.
    EXPECT_EQ(entries(tree.path()), (std::set<std::string>{"monitor.dat", "highscor.sys"}));
}

TEST_F(OwnFolder, AFileInThePlaceOfTheFolderIsAFailure) {
    tree.write("taken", "not a folder");
    // The path exists but cannot hold the files, so this must be reported as an error and the file
    // in the way must keep its text.
    EXPECT_THROW(prepareOwnFolder(tree.path() / "taken", data.path()), std::system_error);
    EXPECT_EQ(contents(tree.path() / "taken"), "not a folder");
}

} // namespace
} // namespace vantaborne::testing
