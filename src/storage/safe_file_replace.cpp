#include "storage/safe_file_replace.hpp"

#include "file_steps.hpp"
#include "formats/game_error.hpp"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vantaborne {
namespace {

using file_steps::Descriptor;
using file_steps::fail;
using file_steps::StepFailed;
using file_steps::writeAll;

constexpr mode_t kNewFileMode = 0666; // less the umask, for a file that did not exist

// The new file, removed again unless it has been renamed into place.
class NewFile {
public:
    NewFile(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
    ~NewFile() {
        if (!path_.empty()) {
            const int saved = errno;
            files_.unlink(path_.c_str());
            errno = saved;
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    const std::string& path() const { return path_; }
    void keep() { path_.clear(); }

private:
    FileSystem& files_;
    std::string path_;
};

// Opened for a new file of its own: never through a link, never blocking, never an old one.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The open temporary file and its name.
struct Temporary {
    int fd;
    std::string path;
};

// A name of its own beside the fixed one (".NAME.new.XXXXXX"), for when that one is held by
// something the player may not remove (another user's file in a folder with the sticky bit).
// A killed save leaves it behind; nothing else ever does.
Temporary createUniqueTemporary(FileSystem& files, const std::string& fixed) {
    static unsigned made = 0;
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t seed = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ULL ^
                         static_cast<std::uint64_t>(monotonicNow().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL + ++made;
        std::string name = fixed + ".";
        for (int i = 0; i < 6; ++i) {
            name += kLetters[(seed >> (10 + 5 * i)) % kLetters.size()];
        }
        const int fd = files.open(name.c_str(), kNewFileFlags, kNewFileMode);
        if (fd >= 0) {
            return {fd, name};
        }
        if (errno != EEXIST) {
            fail(errno, "creating the new file");
        }
    }
    fail(EEXIST, "creating the new file");
}

// Creates the temporary file, first removing one that a killed replacement left (whatever it
// is: unlink never follows a link); one that cannot be removed is left, and a name of its
// own is taken instead.
Temporary createTemporary(FileSystem& files, const std::string& temporary) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (files.unlink(temporary.c_str()) != 0 && errno != ENOENT) {
            if (errno == EPERM || errno == EACCES) {
                return createUniqueTemporary(files, temporary);
            }
            fail(errno, "removing an old temporary file");
        }
        const int fd = files.open(temporary.c_str(), kNewFileFlags, kNewFileMode);
        if (fd >= 0) {
            return {fd, temporary};
        }
        if (errno != EEXIST) {
            fail(errno, "creating the new file");
        }
    }
    fail(EEXIST, "creating the new file");
}

// Writes the new file beside the old one and renames it into place.
void writeAndRename(FileSystem& files, const std::filesystem::path& path, std::string_view bytes,
                    const struct stat* old) {
    const Temporary temporary = createTemporary(files, temporaryFileFor(path).string());
    Descriptor out(files, temporary.fd);
    NewFile newFile(files, temporary.path);

    // The old file's read and write permissions, within those the new file was created with
    // (0666 under the umask): never a setuid, setgid, sticky or execute bit, whoever left them
    // on the old file.
    struct stat created {};
    if (old != nullptr && files.fstat(out.get(), &created) != 0) {
        fail(errno, "looking at the new file");
    }
    if (old != nullptr &&
        files.fchmod(out.get(), old->st_mode & created.st_mode & kNewFileMode) != 0) {
        fail(errno, "setting the new file's permissions");
    }
    writeAll(files, out.get(), bytes, "writing the new file");
    if (files.fsync(out.get()) != 0) {
        fail(errno, "flushing the new file");
    }
    if (out.close() != 0) {
        fail(errno, "closing the new file");
    }
    if (files.rename(newFile.path().c_str(), path.c_str()) != 0) {
        fail(errno, "renaming the new file into place");
    }
    newFile.keep();
}

// Writes the bytes over the old file itself.
void rewriteInPlace(FileSystem& files, const std::filesystem::path& path, std::string_view bytes) {
    Descriptor out(files,
                   files.open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
    if (out.get() < 0) {
        fail(errno, "opening the old file to rewrite it");
    }
    struct stat opened {};
    if (files.fstat(out.get(), &opened) != 0) {
        fail(errno, "looking at the old file");
    }
    if (!S_ISREG(opened.st_mode)) {
        fail(EINVAL, "rewriting the old file, which is no plain file");
    }
    // The space first: a disk without room for the new bytes fails here, before any changes.
    // A file system that cannot claim space ahead is written all the same.
    const auto size = static_cast<off_t>(bytes.size());
    if (files.fallocate(out.get(), 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        fail(errno, "claiming the space for the rewritten file");
    }
    writeAll(files, out.get(), bytes, "rewriting the old file");
    if (files.ftruncate(out.get(), size) != 0) {
        fail(errno, "cutting the rewritten file to length");
    }
    if (files.fsync(out.get()) != 0) {
        fail(errno, "flushing the rewritten file");
    }
    if (out.close() != 0) {
        fail(errno, "closing the rewritten file");
    }
}

// True for the failures of making a new file that rewriting the old one can get round.
bool rewritingMayHelp(int error) {
    return error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT;
}

} // namespace

std::filesystem::path temporaryFileFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary.replace_filename("." + path.filename().string() + ".new");
    return temporary;
}

void replaceFile(const std::filesystem::path& path, std::string_view bytes, FileSystem& files) {
    try {
        struct stat old {};
        const bool oldExists = files.lstat(path.c_str(), &old) == 0;
        if (!oldExists && errno != ENOENT) {
            fail(errno, "looking at the old file");
        }
        if (oldExists && !S_ISREG(old.st_mode)) {
            throw GameError(ErrorCode::pathAccessError, path.string() + " is not a plain file");
        }
        try {
            writeAndRename(files, path, bytes, oldExists ? &old : nullptr);
        } catch (const StepFailed& failed) {
            if (!oldExists || !rewritingMayHelp(failed.error)) {
                throw;
            }
            rewriteInPlace(files, path, bytes);
            return;
        }
        const std::filesystem::path folder = path.parent_path();
        file_steps::syncFolder(files, folder.empty() ? std::filesystem::path(".") : folder);
    } catch (const StepFailed& failed) {
        throwForErrno(failed.error, failed.what);
    }
}

} // namespace vantaborne
