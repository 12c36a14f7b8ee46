#include "storage/game_folder.hpp"

#include "file_steps.hpp"
#include "storage/data_files.hpp"
#include "storage/file_system.hpp"
#include "storage/folder_volume.hpp"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vantaborne {
namespace {

namespace fs = std::filesystem;
using file_steps::Descriptor;
using file_steps::StepFailed;

bool hasEntry(const fs::path& path) {
    return entryState(path) != EntryState::missing;
}

[[noreturn]] void fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// A temporary name, removed when it goes (the file stays under any other name it was given).
class TemporaryName {
public:
    TemporaryName(FileSystem& files, fs::path path) : files_(files), path_(std::move(path)) {}
    ~TemporaryName() {
        const int saved = errno;
        files_.unlink(path_.c_str());
        errno = saved;
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    const fs::path& path() const { return path_; }

private:
    FileSystem& files_;
    fs::path path_;
};

std::string readShipped(FileSystem& files, const fs::path& path) {
    Descriptor fd(files, files.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
    if (fd.get() < 0) {
        fail(errno, "cannot read the shipped " + path.string());
    }
    std::string bytes;
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
        if (got == 0) {
            return bytes;
        }
        if (got < 0 && errno != EINTR) {
            fail(errno, "cannot read the shipped " + path.string());
        }
        if (got > 0) {
            bytes.append(buffer.data(), static_cast<std::size_t>(got));
        }
    }
}

// Puts `bytes` in folder/name unless an entry of that name appears first. The bytes are
// written to a fresh temporary file (O_EXCL), flushed, and linked to the name: link never
// replaces an existing entry, and the name only ever shows the whole file.
void placeNewFile(FileSystem& files, const fs::path& folder, const char* name,
                  std::string_view bytes) {
    const fs::path target = folder / name;
    TemporaryName temporary(files,
                            folder / ("." + std::string(name) + "." + std::to_string(::getpid())));
    Descriptor fd(
        files, files.open(temporary.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        fail(errno, "cannot create " + temporary.path().string());
    }
    file_steps::writeAll(files, fd.get(), bytes, "cannot write " + temporary.path().string());
    if (files.fsync(fd.get()) != 0 || fd.close() != 0) {
        fail(errno, "cannot write " + temporary.path().string());
    }
    if (files.link(temporary.path().c_str(), target.c_str()) != 0 && errno != EEXIST) {
        fail(errno, "cannot create " + target.string());
    }
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// $HOME, or the password database's home folder when HOME is unset or empty.
std::string homeFolder() {
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid())) {
            home = entry->pw_dir ? entry->pw_dir : "";
        }
    }
    return home;
}

// Makes the folder and any missing folder above it, each readable by the player alone (0700),
// as the XDG base directory rules ask of the folders a program makes for a user's data.
void createPrivateFolders(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            fail(errno, "cannot create the folder " + made.string());
        }
    }
    if (!fs::is_directory(folder)) {
        fail(ENOTDIR, "cannot create the folder " + folder.string());
    }
}

} // namespace

std::optional<FolderChoice> chooseGameFolder(const std::optional<fs::path>& named,
                                             const fs::path& currentDirectory,
                                             const fs::path& programFolder,
                                             std::string_view xdgDataHome, std::string_view home) {
    if (named) {
        return FolderChoice{*named, FolderRule::named};
    }
    // An author's folder holding a volume plays it, as if named with --folder, at every start:
    // what a first start puts there changes nothing.
    if (holdsVolume(currentDirectory)) {
        return FolderChoice{currentDirectory, FolderRule::named};
    }
    std::error_code error;
    if (hasEntry(currentDirectory / kDisplayFileName) ||
        fs::equivalent(currentDirectory, programFolder, error)) {
        return FolderChoice{currentDirectory, FolderRule::currentDirectory};
    }
    // A relative value is no value at all, as the XDG base directory rules have it.
    const fs::path dataHome(xdgDataHome);
    if (dataHome.is_absolute()) {
        return FolderChoice{dataHome / "vantaborne", FolderRule::playersOwn};
    }
    const fs::path homePath(home);
    if (homePath.is_absolute()) {
        return FolderChoice{homePath / ".local" / "share" / "vantaborne", FolderRule::playersOwn};
    }
    return std::nullopt;
}

bool holdsGameFiles(const fs::path& folder) {
    for (const char* name : kPlayersFiles) {
        if (hasEntry(folder / name)) {
            return true;
        }
    }
    return false;
}

bool holdsVolume(const fs::path& folder) {
    return hasEntry(folder / kVolumeFileName);
}

void prepareVolumeFolder(const fs::path& folder, const fs::path& dataFolder,
                         const HighScoreTable& startingTable, FileSystem& files) {
    const bool needsDisplay = !hasEntry(folder / kDisplayFileName);
    const bool needsTable = !hasEntry(folder / kHighScoreFileName);
    if (needsDisplay && dataFolder.empty()) {
        fail(ENOENT, "cannot find the running program, so not the game's installed data either, "
                     "to give the volume's folder " +
                         folder.string() + " its display setting (monitor.dat)");
    }
    // What goes in is read before anything is written.
    const std::string display =
        needsDisplay ? readShipped(files, dataFolder / kDisplayFileName) : std::string();
    const std::string table = formatHighScores(startingTable);
    const auto failed = [&](int error, const std::string& what) {
        fail(error, "cannot give the volume's folder " + folder.string() +
                        " its display setting and high-score table (" + what +
                        "); the game keeps a volume's high scores beside it, in a folder you "
                        "may write to");
    };
    try {
        if (needsDisplay) {
            placeNewFile(files, folder, kDisplayFileName, display);
        }
        if (needsTable) {
            placeNewFile(files, folder, kHighScoreFileName, table);
        }
        if (needsDisplay || needsTable) {
            file_steps::syncFolder(files, folder);
        }
    } catch (const StepFailed& step) {
        failed(step.error, step.what + ": " + std::strerror(step.error));
    } catch (const std::system_error& error) {
        failed(error.code().value(), error.what());
    }
}

void prepareOwnFolder(const fs::path& folder, const fs::path& dataFolder) {
    SystemFileSystem files;
    prepareOwnFolder(folder, dataFolder, files);
}

void prepareOwnFolder(const fs::path& folder, const fs::path& dataFolder, FileSystem& files) {
    if (holdsGameFiles(folder)) {
        return;
    }
    std::vector<std::string> shipped;
    shipped.reserve(kPlayersFiles.size());
    for (const char* name : kPlayersFiles) {
        shipped.push_back(readShipped(files, dataFolder / name));
    }
    createPrivateFolders(folder);
    try {
        for (std::size_t k = 0; k < kPlayersFiles.size(); ++k) {
            placeNewFile(files, folder, kPlayersFiles[k], shipped[k]);
        }
        file_steps::syncFolder(files, folder);
    } catch (const StepFailed& failed) {
        fail(failed.error, failed.what);
    }
}

std::optional<fs::path> programFolder(const fs::path& selfLink, const char* executedAs) {
    std::error_code error;
    const fs::path binary = fs::read_symlink(selfLink, error);
    if (!error) {
        return binary.parent_path();
    }
    // No /proc (a container or chroot without it): the name the program was started by, as
    // the system handed it over, resolved against the directory it was started in.
    if (executedAs == nullptr || *executedAs == '\0') {
        return std::nullopt;
    }
    const fs::path started = fs::weakly_canonical(fs::absolute(executedAs, error), error);
    if (error || !fs::is_regular_file(started, error)) {
        return std::nullopt;
    }
    return started.parent_path();
}

std::optional<fs::path> programFolder() {
    // The auxiliary vector hands the path over as a number.
    const auto executedAs =
        reinterpret_cast<const char*>(::getauxval(AT_EXECFN)); // NOLINT(performance-no-int-to-ptr)
    return programFolder("/proc/self/exe", executedAs);
}

fs::path installedDataFolder(const fs::path& program) {
    return (program / VANTABORNE_DATA_FROM_BINARY).lexically_normal();
}

SettledFolder settleGameFolder(const std::optional<fs::path>& named) {
    // Unknown, the program's folder is no current directory and there is no installed data to
    // copy from or to read a missing picture from; a folder holding its files needs neither.
    const std::optional<fs::path> program = programFolder();
    const std::optional<FolderChoice> choice = chooseGameFolder(
        named, ".", program.value_or(fs::path()), environment("XDG_DATA_HOME"), homeFolder());
    if (!choice) {
        fail(ENOENT, "no home folder to keep the game's files in (HOME is not set); "
                     "name one with --folder");
    }
    const fs::path& folder = choice->path;
    const fs::path data = program ? installedDataFolder(*program) : fs::path();
    if (holdsVolume(folder)) {
        // A volume's folder: nothing changes in it unless its volume is played.
        SettledFolder settled{GameFolder{folder, data}, readFolderVolume(folder)};
        if (settled.volume.problems.empty()) {
            SystemFileSystem files;
            prepareVolumeFolder(folder, data, startingTable(*settled.volume.volume), files);
        }
        return settled;
    }
    if (choice->rule == FolderRule::currentDirectory) {
        return {GameFolder{folder, {}}, {}};
    }
    if (!program) {
        if (holdsGameFiles(folder)) {
            return {GameFolder{folder, {}}, {}};
        }
        fail(ENOENT, "cannot find the running program, so not the game's installed data "
                     "either, to set up " +
                         folder.string() +
                         "; start the game in a folder that holds its files, or name one with "
                         "--folder");
    }
    prepareOwnFolder(folder, data);
    return {GameFolder{folder, data}, {}};
}

} // namespace vantaborne
