#include "highscores/safe_file_replace.hpp"

#include "formats/game_error.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <utility>

namespace vantaborne {
namespace {

constexpr mode_t kNewFileMode = 0666; // less the umask, for a file that did not exist
constexpr int kNameAttempts = 100;

[[noreturn]] void fail(int error, const std::string& what) {
    throwForErrno(error, what);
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

// A name for the new file beside the old one that no other file has yet.
std::string candidateName(const std::filesystem::path& path, std::mt19937_64& random) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    std::filesystem::path candidate = path;
    candidate.replace_filename("." + path.filename().string() + "." + suffix);
    return candidate.string();
}

void writeAll(FileSystem& files, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = files.write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno, "writing the new file");
        }
        if (written == 0) {
            fail(EIO, "writing the new file");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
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

void replaceFile(const std::filesystem::path& given, std::string_view bytes, FileSystem& files) {
    // A symbolic link stays a link: the file it leads to is the one replaced.
    std::error_code unresolved;
    std::filesystem::path path = std::filesystem::canonical(given, unresolved);
    if (unresolved) {
        path = given;
    }

    struct stat old {};
    const bool oldExists = files.stat(path.c_str(), &old) == 0;
    if (!oldExists && errno != ENOENT) {
        fail(errno, "looking at the old file");
    }

    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    std::string newPath;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        newPath = candidateName(path, random);
        fd = files.open(newPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd < 0 && errno != EEXIST) {
            fail(errno, "creating the new file");
        }
    }
    if (fd < 0) {
        fail(EEXIST, "creating the new file");
    }
    NewFile newFile(files, newPath);
    Descriptor out(files, fd);

    if (oldExists && files.fchmod(out.get(), old.st_mode & 07777) != 0) {
        fail(errno, "setting the new file's permissions");
    }
    writeAll(files, out.get(), bytes);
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
    syncFolder(files, path);
}

} // namespace vantaborne
