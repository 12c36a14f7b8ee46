#include "highscores/high_score_file.hpp"

#include "formats/game_error.hpp"
#include "formats/high_score_format.hpp"
#include "formats/high_score_parser.hpp"
#include "highscores/safe_file_replace.hpp"
#include "session/session.hpp"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vantaborne {
namespace {

// An open descriptor for reading, closed on every path out.
class ReadDescriptor {
public:
    explicit ReadDescriptor(int fd) : fd_(fd) {}
    ~ReadDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path) {
    // Not blocking, so that a named pipe nobody writes to cannot stop the game here; only a
    // plain file is read at all (a pipe or a device may never end).
    ReadDescriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) {
        throwForErrno(errno, "opening the high-score file");
    }
    struct stat status {};
    if (::fstat(in.get(), &status) != 0) {
        throwForErrno(errno, "looking at the high-score file");
    }
    if (!S_ISREG(status.st_mode)) {
        throw GameError(ErrorCode::kPathAccessError, "the high-score file is not a plain file");
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwForErrno(errno, "reading the high-score file");
        }
        if (got == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

} // namespace

void loadHighScores(Session& session) {
    const std::vector<std::uint8_t> bytes = readWholeFile(session.file(kHighScoreFileName));
    session.highScores = parseHighScores(bytes);
}

void saveHighScores(Session& session, FileSystem& files) {
    replaceFile(session.file(kHighScoreFileName), formatHighScores(session.highScores), files);
}

void saveHighScores(Session& session) {
    if (session.fileSystem != nullptr) {
        saveHighScores(session, *session.fileSystem);
        return;
    }
    SystemFileSystem files;
    saveHighScores(session, files);
}

} // namespace vantaborne
