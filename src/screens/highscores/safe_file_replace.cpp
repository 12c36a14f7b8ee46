#include "highscores/safe_file_replace.hpp"

#include "formats/game_error.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <utility>

namespace vantaborne {
namespace {

constexpr mode_t kNewFileMode = 0666; // less the umask, for a file that did not exist

// A failed step: the errno it met and what was being done.
struct StepFailed {
    int error;
    const char* what;
};

[[noreturn]] void fail(int error, const char* what) {
    throw StepFailed{error, what};
}

// An open descriptor, closed on every path out.
class Descriptor {
public:
    Descriptor(FileSystem& files, int fd) : files_(files), fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            const int saved = errno;
            files_.close(fd_);
            errno = saved;
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and reports the result, since a delayed write error can surface here.
    int close() { return files_.close(std::exchange(fd_, -1)); }

private:
    FileSystem& files_;
    int fd_;
};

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

void writeAll(FileSystem& files, int fd, std::string_view bytes, const char* what) {
    while (!bytes.empty()) {
        const ssize_t written = files.write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno, what);
        }
        if (written == 0) {
            fail(EIO, what);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Creates the temporary file, first removing one that a killed replacement left.
int createTemporary(FileSystem& files, const std::string& temporary) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (files.unlink(temporary.c_str()) != 0 && errno != ENOENT) {
            fail(errno, "removing an old temporary file");
        }
        const int fd =
            files.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) {
            return fd;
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
    const std::string temporary = temporaryFileFor(path).string();
    Descriptor out(files, createTemporary(files, temporary));
    NewFile newFile(files, temporary);

    if (old != nullptr && files.fchmod(out.get(), old->st_mode & 07777) != 0) {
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
    Descriptor out(files, files.open(path.c_str(), O_WRONLY | O_CLOEXEC, 0));
    if (out.get() < 0) {
        fail(errno, "opening the old file to rewrite it");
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

// Makes the rename itself last: flushes the folder that holds the file.
void syncFolder(FileSystem& files, const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    Descriptor dir(files, files.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (dir.get() < 0) {
        fail(errno, "opening the folder");
    }
    // Some file systems cannot flush a folder at all; that is no failure of the save.
    if (files.fsync(dir.get()) != 0 && errno != EINVAL) {
        fail(errno, "flushing the folder");
    }
    if (dir.close() != 0) {
        fail(errno, "closing the folder");
    }
}

} // namespace

std::filesystem::path temporaryFileFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary.replace_filename("." + path.filename().string() + ".new");
    return temporary;
}

void replaceFile(const std::filesystem::path& given, std::string_view bytes, FileSystem& files) {
    // A symbolic link stays a link: the file it leads to is the one replaced.
    std::error_code unresolved;
    std::filesystem::path path = std::filesystem::canonical(given, unresolved);
    if (unresolved) {
        path = given;
    }
    try {
        struct stat old {};
        const bool oldExists = files.stat(path.c_str(), &old) == 0;
        if (!oldExists && errno != ENOENT) {
            fail(errno, "looking at the old file");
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
        syncFolder(files, path);
    } catch (const StepFailed& failed) {
        throwForErrno(failed.error, failed.what);
    }
}

} // namespace vantaborne
