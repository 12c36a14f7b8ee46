#include "session/session_builder.hpp"

#include "questions/question_bank.hpp"
#include "storage/folder_volume.hpp"

#include <stdexcept>
#include <utility>

namespace vantaborne {

SessionBuilder::SessionBuilder(GameFolder folder, FileSystem& files)
    : folder_(std::move(folder)), files_(files) {
    FolderVolume read = readFolderVolume(folder_.path);
    problems_ = std::move(read.problems);
    volume_ = std::move(read.volume);
}

Session SessionBuilder::build(Console& console) {
    if (!problems_.empty() || built_) {
        throw std::logic_error(built_ ? "a session builder builds one session"
                                      : "a session cannot be built on a volume with problems");
    }
    built_ = true;
    Session session(console, folder_.path);
    session.pictureFallback = folder_.pictureFallback;
    session.fileSystem = &files_;
    if (volume_) {
        fillQuestionBank(session.bank, std::move(volume_->questions));
        if (!volume_->title.empty()) {
            session.title = std::move(volume_->title);
        }
        volume_.reset();
    } else {
        fillQuestionBank(session.bank);
    }
    return session;
}

} // namespace vantaborne
