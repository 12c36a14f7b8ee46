/*
 * Turns a game folder, and the volume read from it if there is one, into a single Session. The
 * reading happens at construction; build() throws if it reported problems, and otherwise moves the
 * volume's contents into the session, so it works only once.
 */
#include "session/session_builder.hpp"

#include "questions/question_bank.hpp"

#include <stdexcept>
#include <utility>

namespace vantaborne {

SessionBuilder::SessionBuilder(const GameFolder& folder, FileSystem& files)
    : SessionBuilder(folder, files, readFolderVolume(folder.path)) {}

SessionBuilder::SessionBuilder(GameFolder folder, FileSystem& files, FolderVolume volume)
    : folder_(std::move(folder)), files_(files), volume_(std::move(volume.volume)),
      problems_(std::move(volume.problems)), drawnTitle_(std::move(volume.drawnTitle)) {}

Session SessionBuilder::build(Console& console) {
    if (!problems_.empty() || built_) {
        throw std::logic_error(built_ ? "a session builder builds one session"
                                      : "a session cannot be built on a volume with problems");
    }
    // Set before the work starts, so a build that throws partway cannot be retried on half-moved
    // members.
    built_ = true;
    Session session(console, folder_.path);
    session.pictureFallback = folder_.pictureFallback;
    // The session keeps only the address, so the file system must outlive it.
    session.fileSystem = &files_;
    if (volume_) {
        VolumeFace face = faceOf(*volume_);
        session.ofVolume = true;
        session.drawnTitle = std::move(drawnTitle_);
        session.title = std::move(face.title);
        session.subject = std::move(face.subject);
        fillQuestionBank(session.bank, std::move(volume_->questions));
        volume_.reset();
    } else {
        fillQuestionBank(session.bank);
    }
    return session;
}

} // namespace vantaborne
