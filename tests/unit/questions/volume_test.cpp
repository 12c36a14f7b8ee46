#include "formats/volume.hpp"
#include "game/game.hpp"
#include "questions/question_bank.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "storage/folder_volume.hpp"
#include "unit/shell/shell_test_support.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vantaborne::testing {
namespace {

// A volume file of `count` questions, each five lines long, so that question k's table starts
// on line 5k - 4 and its category, question and answers are on the three lines after it.
// `change` may rewrite any question's lines (the four of its table, without the blank).
using Change = std::function<void(int k, std::vector<std::string>& lines)>;

std::string volumeText(int count, const Change& change = {}) {
    std::string text;
    for (int k = 1; k <= count; ++k) {
        const std::string n = std::to_string(k);
        std::vector<std::string> lines = {
            "[[question]]",
            "category = \"CATEGORY " + n + "\"",
            "question = \"Which is question " + n + "?\"",
            "answers = [\"Right " + n + "\", \"Wrong A\", \"Wrong B\", \"Wrong C\"]",
        };
        if (change) {
            change(k, lines);
        }
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        text += "\n";
    }
    return text;
}

// Question 7's field line (1 category, 2 question, 3 answers) replaced by `line`.
std::string withSeventh(int field, std::string line) {
    return volumeText(100, [&](int k, std::vector<std::string>& lines) {
        if (k == 7) {
            lines[static_cast<std::size_t>(field)] = line;
        }
    });
}

std::string quoted(std::size_t length, char c = 'x') {
    return "\"" + std::string(length, c) + "\"";
}

constexpr int kSeventhTable = 31; // 5 * 7 - 4
constexpr int kCategoryLine = 1, kQuestionLine = 2, kAnswersLine = 3;

TEST(Volume, AVolumeOfAHundredCompleteQuestionsReadsIntoTheRecords) {
    const VolumeReading reading = readVolume(volumeText(100, [](int k, auto& lines) {
        if (k == 2) {
            lines[2] = R"(question = ["A question that runs ", "onto a second line?"])";
            lines.push_back(R"(remark = ["One line of remark,", "and a second."])");
        }
    }));
    ASSERT_TRUE(reading.problems.empty()) << reading.problems.front().message;
    ASSERT_EQ(reading.volume.questions.size(), 100U);
    const Question& second = reading.volume.questions[1];
    EXPECT_EQ(second.category, "CATEGORY 2");
    EXPECT_EQ(second.questionLine1, "A question that runs ") << "blanks are kept";
    EXPECT_EQ(second.questionLine2, "onto a second line?");
    EXPECT_EQ(second.answers[0], "Right 2");
    EXPECT_EQ(second.remarkLine1, "One line of remark,");
    EXPECT_EQ(second.remarkLine2, "and a second.");
    EXPECT_EQ(reading.volume.questions[0].questionLine2, "");
    EXPECT_EQ(reading.volume.questions[0].remarkLine1, "");
    EXPECT_EQ(reading.volume.title, "");
}

TEST(Volume, EveryRuleIsReportedWithItsLineAndItsExactMessage) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<VolumeProblem> expected; // empty: the volume is good
    };
    const std::string q7 = "question 7";
    const int category = kSeventhTable + kCategoryLine;
    const int question = kSeventhTable + kQuestionLine;
    const int answers = kSeventhTable + kAnswersLine;
    const std::vector<Case> cases = {
        {"category at its limit", withSeventh(kCategoryLine, "category = " + quoted(75)), {}},
        {"category one past it",
         withSeventh(kCategoryLine, "category = " + quoted(76)),
         {{category, q7 + "'s category is 76 characters long; at most 75 fit on the screen"}}},
        {"question line at its limit", withSeventh(kQuestionLine, "question = " + quoted(77)), {}},
        {"question line one past it",
         withSeventh(kQuestionLine, "question = " + quoted(78)),
         {{question, q7 + "'s question is 78 characters long; at most 77 fit on the screen"}}},
        {"second question line one past it",
         withSeventh(kQuestionLine, "question = [" + quoted(77) + ", " + quoted(78) + "]"),
         {{question,
           q7 + "'s question line 2 is 78 characters long; at most 77 fit on the screen"}}},
        {"answer at its limit",
         withSeventh(kAnswersLine, "answers = [\"a\", \"b\", " + quoted(71) + ", \"d\"]"),
         {}},
        {"answer one past it",
         withSeventh(kAnswersLine, "answers = [\"a\", \"b\", " + quoted(72) + ", \"d\"]"),
         {{answers, q7 + "'s answer 3 is 72 characters long; at most 71 fit on the screen"}}},
        {"a character outside code page 437",
         withSeventh(kCategoryLine, "category = \"PRICES IN \xE2\x82\xAC\""),
         {{category, q7 + "'s category holds a character the screen cannot show"}}},
        {"a code page 437 symbol that the screen takes as a control code",
         withSeventh(kCategoryLine, "category = \"\xE2\x99\xAA MUSIC\""),
         {{category, q7 + "'s category holds a character the screen cannot show"}}},
        {"letters beyond ASCII that code page 437 has",
         withSeventh(kCategoryLine, "category = \"CAF\xC3\x89 \xC2\xA3\""),
         {}},
        {"a missing field",
         withSeventh(kAnswersLine, "# no answers"),
         {{kSeventhTable, q7 + " has no answers"}}},
        {"a field of the wrong type",
         withSeventh(kCategoryLine, "category = 5"),
         {{category, q7 + "'s category must be a text in double quotes"}}},
        {"three answers",
         withSeventh(kAnswersLine, "answers = [\"a\", \"b\", \"c\"]"),
         {{answers, q7 + "'s answers must be an array of four texts, the right one first"}}},
        {"two answers the same",
         withSeventh(kAnswersLine, "answers = [\"a\", \"a\", \"c\", \"d\"]"),
         {{answers, q7 + "'s answer 2 is the same as answer 1"}}},
        {"an empty answer",
         withSeventh(kAnswersLine, "answers = [\"a\", \"\", \"c\", \"d\"]"),
         {{answers, q7 + "'s answer 2 is empty"}}},
        {"a question whose first line is empty",
         withSeventh(kQuestionLine, "question = [\"\", \"the rest?\"]"),
         {{question, q7 + "'s question is empty"}}},
        {"a remark whose first line is empty",
         withSeventh(kAnswersLine, "answers = [\"a\", \"b\", \"c\", \"d\"]\nremark = [\"\"]"),
         {{answers + 1, q7 + "'s remark starts with an empty line"}}},
        {"a remark of three lines",
         withSeventh(kAnswersLine, "answers = [\"a\", \"b\", \"c\", \"d\"]\n"
                                   "remark = [\"one\", \"two\", \"three\"]"),
         {{answers + 1, q7 + "'s remark has 3 lines; it has one or two"}}},
        {"an unknown key",
         withSeventh(kAnswersLine, "answers = [\"a\", \"b\", \"c\", \"d\"]\nremarks = \"typo\""),
         {{answers + 1, q7 + " has an unknown key \"remarks\" (known: category, question, "
                             "answers, remark)"}}},
        {"99 questions",
         volumeText(99),
         {{5 * 99 - 4, "the volume has 99 questions; it needs 100"}}},
        {"101 questions",
         volumeText(101),
         {{5 * 101 - 4, "question 101 is one too many: a volume holds 100 questions"}}},
        {"a title at its limit", "title = " + quoted(28) + "\n" + volumeText(100), {}},
        {"a title one past it",
         "title = " + quoted(29) + "\n" + volumeText(100),
         {{1, "the title is 29 characters long; at most 28 fit on the screen"}}},
        {"two faults far apart, both reported in line order",
         volumeText(100,
                    [](int k, auto& lines) {
                        if (k == 90) {
                            lines[1] = "category = \"\"";
                        }
                        if (k == 3) {
                            lines[3] = "answers = \"all of them\"";
                        }
                    }),
         {{5 * 3 - 4 + 3, "question 3's answers must be an array of four texts, the right one "
                          "first"},
          {5 * 90 - 4 + 1, "question 90's category is empty"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readVolume(c.text).problems, c.expected);
    }
}

TEST(Volume, TextThatIsNoTomlIsReportedAtItsLine) {
    const VolumeReading reading = readVolume(volumeText(3) + "category = [unclosed\n");
    ASSERT_EQ(reading.problems.size(), 1U);
    EXPECT_EQ(reading.problems[0].line, 16);
    EXPECT_TRUE(reading.problems[0].message.starts_with("not TOML: "))
        << reading.problems[0].message;
}

// The limits are those of the screen: a text at the limit stays inside its place, one more
// character does not.
TEST(Volume, TheLimitsAreWhereTheScreenRunsOut) {
    const auto centredEnd = [](std::size_t length) {
        return centredColumn(std::string(length, 'x')) + static_cast<int>(length) - 1;
    };
    // Question and remark lines: between the frame's sides in columns 1 and 80.
    EXPECT_GE(centredColumn(std::string(volume_limits::kLine, 'x')), 2);
    EXPECT_LE(centredEnd(volume_limits::kLine), 79);
    EXPECT_TRUE(centredColumn(std::string(volume_limits::kLine + 1, 'x')) < 2 ||
                centredEnd(volume_limits::kLine + 1) > 79);
    // The category and the three blanks after it end by column 79.
    EXPECT_LE(centredEnd(volume_limits::kCategory) + 3, 79);
    EXPECT_GT(centredEnd(volume_limits::kCategory + 1) + 3, 79);
    // Answers run from column 9 to column 79.
    EXPECT_EQ(9 + static_cast<int>(volume_limits::kAnswer) - 1, 79);
}

TEST(Volume, TheBuiltInVolumeRoundTripsThroughTheFileExactly) {
    const Volume builtIn = builtInVolume();
    const std::string text = writeVolume(builtIn, "a header\n\nof three lines");
    EXPECT_TRUE(text.starts_with("# a header\n#\n# of three lines\n\ntitle = "));
    const VolumeReading reading = readVolume(text);
    ASSERT_TRUE(reading.problems.empty())
        << describeProblem("questions.toml", reading.problems.front());
    EXPECT_EQ(reading.volume, builtIn);
    EXPECT_EQ(writeVolume(reading.volume, "a header\n\nof three lines"), text);

    auto fromContent = std::make_unique<QuestionBank>();
    auto fromFile = std::make_unique<QuestionBank>();
    fillQuestionBank(*fromContent);
    fillQuestionBank(*fromFile, reading.volume.questions);
    for (int k = 1; k <= kQuestionCount; ++k) {
        EXPECT_EQ(fromFile->slot(k), fromContent->slot(k)) << "slot " << k;
    }
}

TEST(Volume, TextsNeedingEscapesAndLettersBeyondAsciiRoundTrip) {
    Volume volume = readVolume(volumeText(100)).volume;
    volume.title = "Caf\x82 \\ \"Vol.2\""; // code page 437: e acute
    volume.questions[4].category = "  TWO LEADING BLANKS";
    volume.questions[4].answers[1] = "\"A title\" and a \\ backslash \x9C"; // pound sign
    const VolumeReading reading = readVolume(writeVolume(volume));
    ASSERT_TRUE(reading.problems.empty()) << reading.problems.front().message;
    EXPECT_EQ(reading.volume, volume);
}

TEST(Volume, AGameFolderWithAVolumePlaysItsQuestionsUnderItsTitle) {
    TempFolder folder;
    folder.write("monitor.dat", "1\r\n");
    folder.write("questions.toml", "title = \"Harbour Quiz\"\n" + volumeText(100));
    FolderVolume loaded = readFolderVolume(folder.path());
    ASSERT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    ASSERT_TRUE(loaded.volume.has_value());

    // The session is built from the folder: its volume's questions in the bank, its title.
    VirtualRun run(folder.path());
    EXPECT_EQ(run.session.title, "Harbour Quiz");
    EXPECT_EQ(run.session.bank.slot(1).answers[0], "Right 1");
    EXPECT_EQ(run.session.bank.slot(100).questionLine1, "Which is question 100?");

    std::string titleRow;
    run.platform.setIdleHandler([&](VirtualPlatform& platform) {
        titleRow = rowText(platform.shownScreen(), menu::kBoxTopRow + 1);
    });
    run.platform.typeAt(1, "q");
    runUntilScriptEnds(run, Screen::next(showMainMenu));
    // Centred in the 28 columns the game's own title takes: 8 blanks on the left.
    EXPECT_NE(titleRow.find("\xB3         Harbour Quiz        \xB3"), std::string::npos)
        << titleRow;
}

TEST(Volume, AFolderWithoutAVolumeHasNoneAndABrokenOneGivesItsProblems) {
    TempFolder folder;
    const FolderVolume none = readFolderVolume(folder.path());
    EXPECT_FALSE(none.volume.has_value());
    EXPECT_TRUE(none.problems.empty());

    folder.write("questions.toml", volumeText(99, [](int k, auto& lines) {
                     if (k == 2) {
                         lines[1] = "category = 7";
                     }
                 }));
    const FolderVolume broken = readFolderVolume(folder.path());
    EXPECT_FALSE(broken.volume.has_value());
    EXPECT_EQ(broken.problems,
              (std::vector<std::string>{
                  "questions.toml:7: question 2's category must be a text in double quotes",
                  "questions.toml:491: the volume has 99 questions; it needs 100"}));
}

} // namespace
} // namespace vantaborne::testing
