#include "highscores/high_score_file.hpp"

#include "formats/high_score_table.hpp"
#include "formats/input_file.hpp"
#include "highscores/safe_file_replace.hpp"
#include "session/session.hpp"

namespace vantaborne {
void loadHighScores(Session& session) {
    InputFile file(session.file(kHighScoreFileName));
    session.highScores = parseHighScores(file.readRest());
}

void saveHighScores(Session& session, FileSystem& files) {
    replaceFile(session.file(kHighScoreFileName), formatHighScores(session.highScores), files);
}

void saveHighScores(Session& session) {
    SystemFileSystem files;
    saveHighScores(session, files);
}

} // namespace vantaborne
