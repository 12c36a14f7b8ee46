// The one builder of a session: a game folder's own volume or the built-in questions in the
// bank, the volume's title or the game's own, the folder's paths and file system; a volume with
// problems builds nothing.

#include "formats/volume.hpp"
#include "questions/question_bank.hpp"
#include "session/session_builder.hpp"
#include "storage/file_system.hpp"
#include "support/virtual_run.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantaborne::testing {
namespace {

// The built-in volume with every question's first answer marked, and a title.
Volume markedVolume(std::string title) {
    // Only the first answer of each question is replaced; the rest of the volume stays as built
    // in. That one answer is enough to tell a bank filled from this volume from the default one.
    Volume volume = builtInVolume();
    volume.title = std::move(title);
    for (std::size_t k = 0; k < volume.questions.size(); ++k) {
        // The bank's slots count from 1 while this index counts from 0, hence k + 1: questions[56]
        // gets "Marked 57", which the tests look for in slot 57.
        volume.questions[k].answers[0] = "Marked " + std::to_string(k + 1);
    }
    return volume;
}

TEST(SessionBuilder, AFolderWithoutAVolumeGetsTheBuiltInQuestionsAndTitle) {
    TempFolder folder;
    VirtualPlatform platform;
    Console console(platform);
    SystemFileSystem files;
    SessionBuilder builder(GameFolder{folder.path(), "/fallback"}, files);
    ASSERT_TRUE(builder.problems().empty());
    const Session session = builder.build(console);

    EXPECT_EQ(session.gameFolder, folder.path());
    EXPECT_EQ(session.pictureFallback, "/fallback");
    EXPECT_EQ(session.fileSystem, &files);
    EXPECT_EQ(session.title, kBuiltInTitle);
    EXPECT_EQ(session.subject, kBuiltInSubject);
    EXPECT_FALSE(session.ofVolume);
    EXPECT_FALSE(session.drawnTitle.has_value());
    auto builtIn = std::make_unique<QuestionBank>();
    fillQuestionBank(*builtIn);
    for (const int k : {1, 2, 57, 100}) {
        EXPECT_EQ(session.bank.slot(k), builtIn->slot(k)) << "slot " << k;
    }
}

TEST(SessionBuilder, AFoldersVolumeFillsTheBankInItsOrderUnderItsTitleAndSubject) {
    struct Case {
        const char* title;
        const char* subject;
        const char* expectedTitle;
        const char* expectedSubject;
    };
    const Case cases[] = {
        {"Harbour Quiz", "Harbour Lights", "Harbour Quiz", "Harbour Lights"},
        {"Harbour Quiz", "", "Harbour Quiz", "Harbour Quiz"},
        {"", "Harbour Lights", "Vantaborne Trivia Game Vol.1", "Harbour Lights"},
        {"", "", "Vantaborne Trivia Game Vol.1", "Vantaborne"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.subject);
        TempFolder folder;
        Volume volume = markedVolume(c.title);
        volume.subject = c.subject;
        folder.write("questions.toml", writeVolume(volume));
        VirtualRun run(folder.path());
        EXPECT_EQ(run.session.title, c.expectedTitle);
        EXPECT_EQ(run.session.subject, c.expectedSubject);
        EXPECT_TRUE(run.session.ofVolume);
        // Its own title drawn, to show where the folder has no title picture.
        EXPECT_EQ(run.session.drawnTitle.has_value(), std::string(c.title) != "");
        for (const int k : {1, 2, 57, 100}) {
            EXPECT_EQ(run.session.bank.slot(k).answers[0], "Marked " + std::to_string(k));
        }
    }
}

TEST(SessionBuilder, AVolumeWithProblemsListsThemAndBuildsNothing) {
    TempFolder folder;
    folder.write("questions.toml", "title = 5\n");
    VirtualPlatform platform;
    Console console(platform);
    SystemFileSystem files;
    SessionBuilder builder(GameFolder{folder.path(), {}}, files);
    ASSERT_FALSE(builder.problems().empty());
    EXPECT_EQ(builder.problems().front(), (folder.path() / "questions.toml").string() +
                                              ":1: the title must be a text in double quotes");
    // A builder with problems throws instead of returning a half-filled session, so callers look
    // at problems() before they call build().
    EXPECT_THROW(builder.build(console), std::logic_error);
}

// A builder given the volume never reads the folder's questions.toml: here a broken one, which
// the folder-reading builder would refuse.
TEST(SessionBuilder, AGivenVolumeIsPlayedAndTheFoldersOwnFileIsNotRead) {
    TempFolder folder;
    folder.write("questions.toml", "title = 5\n");
    VirtualPlatform platform;
    Console console(platform);
    SystemFileSystem files;
    {
        SCOPED_TRACE("none given: the built-in questions");
        SessionBuilder builder(GameFolder{folder.path(), {}}, files, FolderVolume{});
        ASSERT_TRUE(builder.problems().empty());
        const Session session = builder.build(console);
        EXPECT_EQ(session.title, kBuiltInTitle);
        auto builtIn = std::make_unique<QuestionBank>();
        fillQuestionBank(*builtIn);
        EXPECT_EQ(session.bank.slot(57), builtIn->slot(57));
    }
    {
        SCOPED_TRACE("a volume given: its questions under its title");
        SessionBuilder builder(GameFolder{folder.path(), {}}, files,
                               playableVolume(markedVolume("Harbour Quiz")));
        ASSERT_TRUE(builder.problems().empty());
        const Session session = builder.build(console);
        EXPECT_EQ(session.title, "Harbour Quiz");
        EXPECT_EQ(session.bank.slot(100).answers[0], "Marked 100");
        // The volume went into that session: a second would get the built-in questions
        // under the game's own title without a word.
        EXPECT_THROW(builder.build(console), std::logic_error) << "a second session";
    }
    {
        SCOPED_TRACE("problems given: listed, and nothing built");
        SessionBuilder builder(GameFolder{folder.path(), {}}, files,
                               FolderVolume{{}, {"elsewhere.toml:3: a fault"}, {}});
        EXPECT_EQ(builder.problems(), std::vector<std::string>{"elsewhere.toml:3: a fault"});
        EXPECT_THROW(builder.build(console), std::logic_error);
    }
}

} // namespace
} // namespace vantaborne::testing
