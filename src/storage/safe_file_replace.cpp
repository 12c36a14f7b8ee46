#include "storage/safe_file_replace.hpp"

#include "file_steps.hpp"
#include "formats/game_error.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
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
        const std::filesystem::path folder = path.parent_path();
        file_steps::syncFolder(files, folder.empty() ? std::filesystem::path(".") : folder);
    } catch (const StepFailed& failed) {
        throwForErrno(failed.error, failed.what);
    }
}

} // namespace vantaborne
