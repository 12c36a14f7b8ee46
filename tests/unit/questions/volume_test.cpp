/*
 * Checks the path of a quiz volume from TOML text to records, back to text, and on into a running
 * game. The helpers build a valid text whose line numbers can be calculated, and a test then
 * spoils chosen lines and compares the problems that readVolume returns with the exact lines and
 * messages it expects. Later tests send volumes through writeVolume, fill question banks, or put
 * files in a temporary folder for readFolderVolume and a virtual session. Each test builds its own
 * text or folder, so their order does not matter. PrintTo stands in the namespace of VolumeProblem
 * because googletest finds it there by argument-dependent lookup.
 */
#include "formats/input_file.hpp"
#include "formats/volume.hpp"
#include "game/game.hpp"
#include "questions/question_bank.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "storage/folder_volume.hpp"
#include "unit/shell/shell_test_support.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vantaborne {
// For readable failures.
void PrintTo(const VolumeProblem& problem, std::ostream* out) {
    *out << problem.line << ": " << problem.message;
}
} // namespace vantaborne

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
        // The default Change holds no function, and calling an empty std::function throws, so it
        // is tested first.
        if (change) {
            change(k, lines);
        }
        // An element may itself contain line breaks, so one entry of `lines` can become several
        // lines of the file.
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        // The blank line is added after the change has run, so it follows each question however
        // many lines the change left.
        text += "\n";
    }
    return text;
}

// Question 7's field line (1 category, 2 question, 3 answers) replaced by `line`.
std::string withSeventh(int field, std::string line) {
    // Capturing by reference is enough here: volumeText calls the lambda before it returns, while
    // `field` and `line` are still alive. The text always has 100 questions, so a fault put into
    // question 7 is not accompanied by one about the count.
    return volumeText(100, [&](int k, std::vector<std::string>& lines) {
        if (k == 7) {
            lines[static_cast<std::size_t>(field)] = line;
        }
    });
}

// The length counts the characters between the quotes, not the quotes themselves: quoted(75) is 77
// bytes long and gives a text of 75 characters. The character goes in unescaped, so a quote or a
// backslash would not work here.
std::string quoted(std::size_t length, char c = 'x') {
    return "\"" + std::string(length, c) + "\"";
}

constexpr int kSeventhTable = 31; // 5 * 7 - 4
constexpr int kCategoryLine = 1, kQuestionLine = 2, kAnswersLine = 3;

// Question 2 is given the two-line forms of question and remark while the others keep the plain
// form, so one reading covers both. The added remark moves the later questions down by a line,
// which does no harm because no line numbers are compared here.
TEST(Volume, AVolumeOfAHundredCompleteQuestionsReadsIntoTheRecords) {
    const VolumeReading reading = readVolume(volumeText(100, [](int k, auto& lines) {
        if (k == 2) {
            lines[2] = R"(question = ["A question that runs ", "onto a second line?"])";
            lines.push_back(R"(remark = ["One line of remark,", "and a second."])");
        }
    }));
    // The streamed message is evaluated only when the assertion fails, that is, when there is at
    // least one problem, so front() is not called on an empty list. ASSERT rather than EXPECT ends
    // the test before the records are indexed.
    ASSERT_TRUE(reading.problems.empty()) << reading.problems.front().message;
    ASSERT_EQ(reading.volume.questions.size(), 100U);
    // Records are counted from 0 and questions from 1, so index 1 holds question 2.
    const Question& second = reading.volume.questions[1];
    EXPECT_EQ(second.category, "CATEGORY 2");
    EXPECT_EQ(second.questionLine1, "A question that runs ") << "blanks are kept";
    EXPECT_EQ(second.questionLine2, "onto a second line?");
    EXPECT_EQ(second.answers[0], "Right 2");
    EXPECT_EQ(second.remarkLine1, "One line of remark,");
    EXPECT_EQ(second.remarkLine2, "and a second.");
    // Question 1 was left unchanged: its question is a single text and it has no remark. Neither
    // this nor the absence of a title counts as a problem.
    EXPECT_EQ(reading.volume.questions[0].questionLine2, "");
    EXPECT_EQ(reading.volume.questions[0].remarkLine1, "");
    EXPECT_EQ(reading.volume.title, "");
}

// Each case is a whole volume text with the complete list of problems it must give. Limits are
// tested in pairs, one text at the limit that must be accepted and one a character longer that
// must not, so that moving a limit by one in either direction fails a case.
TEST(Volume, EveryRuleIsReportedWithItsLineAndItsExactMessage) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<VolumeProblem> expected; // empty: the volume is good
    };
    // Rules checked on the parsed questions name the question in their message. Refusals made on
    // the raw text, such as an unclosed quote or a character beyond ASCII outside a text, give
    // only the column, as the line is not yet tied to a question.
    const std::string q7 = "question 7";
    const int category = kSeventhTable + kCategoryLine;
    const int question = kSeventhTable + kQuestionLine;
    const int answers = kSeventhTable + kAnswersLine;
    // Columns count characters from 1, not bytes. In the line with accented answers, `answers = [`
    // takes columns 1 to 11, the first text with its quotes 12 to 14, the second 17 to 22, so the
    // third opens at 25 and its euro sign stands at 26. Counted in bytes it would be 31, as five
    // two-byte letters precede it. Where the same character stands in two answers, each problem
    // must give the column within its own answer, 13 and 24, not the first match on the line
    // twice.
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
        {"a character outside code page 437, named with its column",
         withSeventh(kCategoryLine, "category = \"PRICES IN \xE2\x82\xAC\""),
         {{category, q7 + "'s category holds U+20AC \xE2\x82\xAC at column 23, which the "
                          "screen cannot show"}}},
        {"a character beyond U+FFFF, named whole",
         withSeventh(kCategoryLine, "category = \"\xF0\x9F\x98\x80 SMILES\""),
         {{category, q7 + "'s category holds U+1F600 \xF0\x9F\x98\x80 at column 13, which the "
                          "screen cannot show"}}},
        {"the columns of characters in answers after accented letters of the line",
         withSeventh(kAnswersLine, "answers = [\"\xC3\xA9\", \"\xC3\xA8\xC3\xA0\xC3\xA2\xC3\xAA\", "
                                   "\"\xE2\x82\xAC\", \"\xE2\x82\xAC!\"]"),
         {{answers, q7 + "'s answer 3 holds U+20AC \xE2\x82\xAC at column 26, which the screen "
                         "cannot show"},
          {answers, q7 + "'s answer 4 holds U+20AC \xE2\x82\xAC at column 31, which the screen "
                         "cannot show"}}},
        {"a code page 437 symbol that the screen takes as a control code",
         withSeventh(kCategoryLine, "category = \"\xE2\x99\xAA MUSIC\""),
         {{category, q7 + "'s category holds U+266A \xE2\x99\xAA at column 13, which the "
                          "screen cannot show"}}},
        {"the same character in two answers of one line: the column of the answer named",
         withSeventh(kAnswersLine, "answers = [\"\xC3\xB8\", \"b\", \"c\xC3\xB8\", \"d\"]"),
         {{answers, q7 + "'s answer 1 holds U+00F8 \xC3\xB8 at column 13, which the screen "
                         "cannot show"},
          {answers, q7 + "'s answer 3 holds U+00F8 \xC3\xB8 at column 24, which the screen "
                         "cannot show"}}},
        {"a tab",
         withSeventh(kQuestionLine, "question = \"Which\\tone?\""),
         {{question, q7 + "'s question holds U+0009 (a tab) at column 12, which the screen "
                          "cannot show; write blanks instead"}}},
        {"a typographic quote, with the plain one to write",
         withSeventh(kQuestionLine, "question = \"Who said \xE2\x80\x9CNo\xE2\x80\x9D?\""),
         {{question, q7 + "'s question holds U+201C \xE2\x80\x9C at column 22, which the "
                          "screen cannot show; write \\\" instead"}}},
        {"an accent composed with its letter",
         withSeventh(kCategoryLine, "category = \"CAFE\xCC\x81\""),
         {{category, q7 + "'s category holds U+0301 (an accent that combines with the letter "
                          "before it) at column 17, which the screen cannot show; write the "
                          "accented letter as one character"}}},
        {"the multiplication sign",
         withSeventh(kQuestionLine, "question = \"What is 6 \xC3\x97 7?\""),
         {{question, q7 + "'s question holds U+00D7 \xC3\x97 at column 23, which the screen "
                          "cannot show"}}},
        {"letters beyond ASCII that code page 437 has",
         withSeventh(kCategoryLine, "category = \"CAF\xC3\x89 \xC2\xA3\""),
         {}},
        {"letters beyond ASCII in a comment",
         withSeventh(kCategoryLine, "category = \"X\" # caf\xC3\xA9 \xE2\x82\xAC"),
         {}},
        {"a letter beyond ASCII in a key, outside any text: refused before it is parsed",
         withSeventh(kCategoryLine, "cat\xC3\xA9gorie = \"X\""),
         {{category, "column 4 holds U+00E9 \xC3\xA9 outside a text in quotes; only texts and "
                     "comments may hold characters beyond ASCII"}}},
        {"a typographic quote used as a quote",
         withSeventh(kCategoryLine, "category = \xE2\x80\x9CX\xE2\x80\x9D"),
         {{category, "column 12 holds U+201C \xE2\x80\x9C outside a text in quotes; only texts "
                     "and comments may hold characters beyond ASCII"}}},
        {"a quote that is never closed, said in the game's words",
         withSeventh(kCategoryLine, "category = \"PLACES"),
         {{category, "the text that starts at column 12 has no closing \" on its line"}}},
        {"an escaped quote does not close the text",
         withSeventh(kCategoryLine, "category = \"PLACES\\\""),
         {{category, "the text that starts at column 12 has no closing \" on its line"}}},
        {"a literal text never closed",
         withSeventh(kCategoryLine, "category = 'PLACES"),
         {{category, "the text that starts at column 12 has no closing ' on its line"}}},
        {"a long text never closed",
         withSeventh(kCategoryLine, "category = \"\"\"PLACES"),
         {{category, "the text that starts at column 12 has no closing \"\"\""}}},
        {"quotes and a hash inside texts, and long texts that end in quotes, are texts",
         withSeventh(kCategoryLine, "category = '\"#' # '\n"
                                    "remark = [\"\"\"a \"\"quoted\"\" \xC3\xA9\"\"\"\"\", "
                                    "'''b''''']"),
         {}},
        {"a table's name that toml++ cannot begin to read, refused before it tries",
         withSeventh(kCategoryLine, "[$table]"),
         {{category, "column 2 holds U+0024 $ where a table's name must begin: a letter, a "
                     "digit, - or _, or a quote, as in [[question]]"}}},
        {"the same in double brackets after blanks",
         withSeventh(kCategoryLine, "  [[ .question]]"),
         {{category, "column 6 holds U+002E . where a table's name must begin: a letter, a "
                     "digit, - or _, or a quote, as in [[question]]"}}},
        {"a bracket left alone at the end of a line",
         withSeventh(kCategoryLine, "["),
         {{category, "column 2 holds the end of the line where a table's name must begin: a "
                     "letter, a digit, - or _, or a quote, as in [[question]]"}}},
        {"brackets at the start of a line inside a value are no table",
         withSeventh(kAnswersLine, "answers = [\n[\"a\"],\n]"),
         {{answers, q7 + "'s answers must be an array of four texts, the right one first"}}},
        {"a file that ends on the escape of an open text",
         volumeText(100) + "title = \"x\\",
         {{501, "the text that starts at column 9 has no closing \" on its line"}}},
        {"bytes that are not UTF-8",
         withSeventh(kCategoryLine, "category = \"CAF\xE9\""),
         {{category, "column 16 holds the byte 0xE9, which is not UTF-8: save the file as "
                     "UTF-8"}}},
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
        {"an answer of blanks",
         withSeventh(kAnswersLine, "answers = [\"a\", \"  \", \"c\", \"d\"]"),
         {{answers, q7 + "'s answer 2 is blank"}}},
        {"an answer that differs from another only by a blank at its end",
         withSeventh(kAnswersLine, "answers = [\"a\", \"b\", \"a \", \"d\"]"),
         {{answers, q7 + "'s answer 3 ends with a blank"}}},
        {"an answer starting with a blank is shown so",
         withSeventh(kAnswersLine, "answers = [\"a\", \"b\", \" a\", \"d\"]"),
         {}},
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
    // The whole lists are compared, so an extra problem, a missing one or a different order fails
    // the case. EXPECT lets the remaining cases run, and the trace adds the case's name to a
    // failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readVolume(c.text).problems, c.expected);
    }
}

// The volume's own face and starting table: what it is read into, and every rule with its
// line and exact message. The volume's own lines come first, so that the questions start on
// line `lines + 1`.
TEST(Volume, ItsOwnFaceAndStartingTableAreReadAndChecked) {
    // The added line break ends a head that has none of its own; a head that already ends in one
    // is followed by a blank line instead. The head must come before the questions because in TOML
    // a key written after a [[question]] line belongs to that table.
    const auto volumeAfter = [](const std::string& head) {
        return readVolume(head + "\n" + volumeText(100));
    };
    // The values sit on the edges of the rules: a subject of 36 and a name of 45 characters, two
    // entries with equal points, an entry with an empty name, and one with 0 points. The last name
    // keeps its outer blanks and its comma, which is allowed because it holds no double quote.
    const VolumeReading good = volumeAfter("title = \"Harbour Lights Vol.2\"\n"
                                           "subject = " +
                                           quoted(36, 's') +
                                           "\n"
                                           "name = " +
                                           quoted(45, 'n') +
                                           "\n"
                                           "[[high_score]]\nname = \"The keeper\"\npoints = 900\n"
                                           "[[high_score]]\nname = \"\"\npoints = 900\n"
                                           "[[high_score]]\nname = \" Caf\u00e9, \"\npoints = 0\n");
    ASSERT_EQ(good.problems, std::vector<VolumeProblem>{});
    EXPECT_EQ(good.volume.subject, std::string(36, 's'));
    EXPECT_EQ(good.volume.name, std::string(45, 'n'));
    // The size is asserted before the entries are indexed, since index 2 would otherwise run past
    // a shorter list.
    ASSERT_EQ(good.volume.highScores.size(), 3U);
    EXPECT_EQ(good.volume.highScores[0], (HighScoreEntry{"The keeper", 900}));
    // Texts are UTF-8 in the file but code page 437 in the records, so the two bytes of the
    // accented letter come back as the single byte 0x82.
    EXPECT_EQ(good.volume.highScores[2], (HighScoreEntry{" Caf\x82, ", 0}));
    // A new table: the starting entries, then empty places.
    const HighScoreTable table = startingTable(good.volume);
    // Places are counted from 1 and the volume's entries from 0, so place 1 is entry 0 and place 3
    // is entry 2.
    EXPECT_EQ(table.place(1), good.volume.highScores[0]);
    EXPECT_EQ(table.place(3), good.volume.highScores[2]);
    // The volume gives three entries, so the places from 4 on must equal a default-made
    // HighScoreEntry.
    for (int k = 4; k <= kHighScorePlaces; ++k) {
        EXPECT_EQ(table.place(k), HighScoreEntry{}) << "place " << k;
    }
    // Written and read again, the same volume.
    const VolumeReading again = readVolume(writeVolume(good.volume));
    ASSERT_EQ(again.problems, std::vector<VolumeProblem>{});
    // Comparing whole volumes means that the subject, the name and the high scores have to survive
    // the writing too, not just the questions.
    EXPECT_EQ(again.volume, good.volume);

    struct Case {
        const char* what;
        std::string head;
        std::vector<VolumeProblem> expected;
    };
    const std::string entry = "[[high_score]]\nname = \"A\"\npoints = 5\n"; // three lines
    std::string eleven;
    for (int k = 0; k < 11; ++k) {
        eleven += entry;
    }
    const std::vector<Case> cases = {
        {"a subject one past its limit",
         "subject = " + quoted(37),
         {{1, "the subject is 37 characters long; at most 36 fit on the screen"}}},
        {"a name one past its limit",
         "name = " + quoted(46),
         {{1, "the name is 46 characters long; at most 45 are shown of a web app's name"}}},
        {"a subject that is no text",
         "subject = 3",
         {{1, "the subject must be a text in double quotes"}}},
        {"a subject the screen cannot show",
         "subject = \"\u20ac\"",
         {{1, "the subject holds U+20AC \xE2\x82\xAC at column 12, which the screen cannot "
              "show"}}},
        {"eleven starting entries",
         eleven,
         {{31, "high score 11 is one too many: the table has 10 places"}}},
        {"an entry with more points than the one before",
         entry + "[[high_score]]\nname = \"B\"\npoints = 6\n",
         {{6, "high score 2's points are more than high score 1's: the table lists the best "
              "first"}}},
        {"points below 0 and above a game's best",
         "[[high_score]]\nname = \"A\"\npoints = 10001\n"
         "[[high_score]]\nname = \"B\"\npoints = -1\n",
         {{3, "high score 1's points are not from 0 to 10000"},
          {6, "high score 2's points are not from 0 to 10000"}}},
        {"points that are no whole number",
         "[[high_score]]\nname = \"A\"\npoints = 1.5\n",
         {{3, "high score 1's points must be a whole number"}}},
        {"a name longer than a player may type",
         "[[high_score]]\nname = " + quoted(19) + "\npoints = 1\n",
         {{2, "high score 1's name is 19 characters long; at most 18 fit a place of the "
              "high-score table"}}},
        {"a name the file cannot keep",
         "[[high_score]]\nname = 'A, \"B\"'\npoints = 1\n",
         {{2, "high score 1's name cannot be kept in the high-score file as it is: a name "
              "holding a double quote can hold no comma and start and end with no blank"}}},
        {"an entry without its parts, and one with a key too many",
         "[[high_score]]\n[[high_score]]\nname = \"A\"\npoints = 1\nplace = 2\n",
         {{1, "high score 1 has no name"},
          {1, "high score 1 has no points"},
          {5, "high score 2 has an unknown key \"place\" (known: name, points)"}}},
        {"high scores that are no tables",
         "high_score = 5",
         {{1, "high_score must be tables written [[high_score]]"}}},
        {"an unknown key, shown without its control character",
         "\"ti\\u001btle\" = \"x\"",
         {{1, "unknown key \"tiU+001Btle\" (known: title, subject, name, high_score, "
              "question)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(volumeAfter(c.head).problems, c.expected);
    }
}

TEST(Volume, TextThatIsNoTomlIsReportedAtItsLine) {
    const VolumeReading reading = readVolume(volumeText(3) + "category = [unclosed\n");
    ASSERT_EQ(reading.problems.size(), 1U);
    EXPECT_EQ(reading.problems[0].line, 16);
    EXPECT_TRUE(reading.problems[0].message.starts_with("not TOML: "))
        << reading.problems[0].message;
}

// Literal texts ('...' and '''...''') keep their backslashes and double quotes, and letters
// beyond ASCII come through every kind of text as written.
TEST(Volume, EveryKindOfTextReadsAsWritten) {
    // The lines are pieced together from raw and ordinary literals because a raw literal leaves
    // \xC3 as four characters. Adjacent literals are joined after their escapes have been read, so
    // the bytes of the accented letters land between the raw parts.
    const VolumeReading reading = readVolume(volumeText(100, [](int k, auto& lines) {
        if (k == 5) {
            lines[1] = R"(category = 'C:\caf)"
                       "\xC3\xA9"
                       R"( "x"')";
            lines[2] = R"(question = ['''")"
                       "\xC3\xA9"
                       R"(\''''', "\u00e9 )"
                       "\xC3\xA9"
                       R"(\""])";
            // The same rule for double quotes: of the five at the end, three close the long text
            // and two remain part of the answer.
            lines[3] = R"(answers = [""")"
                       "\xC2\xA3"
                       R"(""""", 'b', "c", "d"])";
        }
    }));
    ASSERT_TRUE(reading.problems.empty()) << reading.problems.front().message;
    const Question& fifth = reading.volume.questions[4];
    EXPECT_EQ(fifth.category, "C:\\caf\x82 \"x\""); // code page 437: 0x82 e acute
    EXPECT_EQ(fifth.questionLine1, "\"\x82\\''");
    EXPECT_EQ(fifth.questionLine2, "\x82 \x82\"");
    EXPECT_EQ(fifth.answers[0], "\x9C\"\""); // the pound sign and two quotes
}

// toml++ 3.3.0 reads characters beyond ASCII after a malformed value as if outside a text and
// runs into undefined behaviour there; it is never shown one (the sanitizer builds run this).
TEST(Volume, ALetterBeyondAsciiAfterAMalformedValueIsOnlyASyntaxError) {
    for (const char* line :
         {"category = 1\"\xC7\x9E\"", "category = [1\"\xC3\xA9\"]", "category = \"a\"\xC3\xA9"}) {
        SCOPED_TRACE(line);
        const VolumeReading reading = readVolume(withSeventh(kCategoryLine, line));
        // This has to stop the test when the list is empty, as the next line calls front().
        ASSERT_FALSE(reading.problems.empty());
        EXPECT_EQ(reading.problems.front().line, kSeventhTable + kCategoryLine);
    }
}

// The limits are those of the screen: a text at the limit stays inside its place, one more
// character does not.
TEST(Volume, TheLimitsAreWhereTheScreenRunsOut) {
    // Gives the last column a centred text covers: its first column plus its length, less one. The
    // length is cast to int so that the sum stays signed like the column.
    const auto centredEnd = [](std::size_t length) {
        return centredColumn(std::string(length, 'x')) + static_cast<int>(length) - 1;
    };
    // Question and remark lines: between the frame's sides in columns 1 and 80.
    EXPECT_GE(centredColumn(std::string(volume_limits::kLine, 'x')), 2);
    // Together with the check before it, this keeps the longest line within columns 2 to 79, clear
    // of the frame on both sides.
    EXPECT_LE(centredEnd(volume_limits::kLine), 79);
    // One character more may run over on the left or on the right depending on how centring
    // rounds, so either is accepted.
    EXPECT_TRUE(centredColumn(std::string(volume_limits::kLine + 1, 'x')) < 2 ||
                centredEnd(volume_limits::kLine + 1) > 79);
    // The category and the three blanks after it end by column 79.
    EXPECT_LE(centredEnd(volume_limits::kCategory) + 3, 79);
    // The counterpart of the check above: a category one character longer must no longer fit,
    // which shows that the limit is the largest possible and not merely small enough.
    EXPECT_GT(centredEnd(volume_limits::kCategory + 1) + 3, 79);
    // Answers run from column 9 to column 79.
    EXPECT_EQ(9 + static_cast<int>(volume_limits::kAnswer) - 1, 79);
}

// Goes round the loop from both ends: the records must be the same after writing and reading, and
// the text must be the same, byte for byte, after reading and writing.
TEST(Volume, TheBuiltInVolumeRoundTripsThroughTheFileExactly) {
    const Volume builtIn = builtInVolume();
    const std::string text = writeVolume(builtIn, "a header\n\nof three lines");
    // Each header line becomes a TOML comment. The empty one becomes a bare # with no blank after
    // it, and an empty line separates the header from the title.
    EXPECT_TRUE(text.starts_with("# a header\n#\n# of three lines\n\ntitle = "));
    const VolumeReading reading = readVolume(text);
    ASSERT_TRUE(reading.problems.empty())
        << describeProblem("questions.toml", reading.problems.front());
    EXPECT_EQ(reading.volume, builtIn);
    EXPECT_EQ(writeVolume(reading.volume, "a header\n\nof three lines"), text);

    // Fills one bank without giving it any questions and the other from those read back, then
    // compares them slot by slot. This shows that the file leads to the same bank as the built-in
    // content, beyond the records being equal.
    auto fromContent = std::make_unique<QuestionBank>();
    auto fromFile = std::make_unique<QuestionBank>();
    fillQuestionBank(*fromContent);
    fillQuestionBank(*fromFile, reading.volume.questions);
    for (int k = 1; k <= kQuestionCount; ++k) {
        EXPECT_EQ(fromFile->slot(k), fromContent->slot(k)) << "slot " << k;
    }
}

TEST(Volume, TextsNeedingEscapesAndLettersBeyondAsciiRoundTrip) {
    // Starts from a volume that obeys the rules and edits its records directly. The edited texts
    // must therefore be in code page 437 bytes, as records hold them, and must keep the rules
    // themselves, since the written text is checked again when it is read.
    Volume volume = readVolume(volumeText(100)).volume;
    volume.title = "Caf\x82 \\ \"Vol.2\""; // code page 437: e acute
    volume.questions[4].category = "  TWO LEADING BLANKS";
    // A quote at the very start, one in the middle and a backslash each need an escape in a
    // double-quoted TOML text. If the writer left one out, the text would end too early or read
    // back differently.
    volume.questions[4].answers[1] = "\"A title\" and a \\ backslash \x9C"; // pound sign
    const VolumeReading reading = readVolume(writeVolume(volume));
    ASSERT_TRUE(reading.problems.empty()) << reading.problems.front().message;
    EXPECT_EQ(reading.volume, volume);
}

TEST(Volume, AGameFolderWithAVolumePlaysItsQuestionsUnderItsTitle) {
    // Centred in the 28 columns the game's own title takes; an odd blank over goes right.
    struct Case {
        std::string title;
        std::size_t left; // blanks before the title within the 28 columns
    };
    const Case cases[] = {
        {"Harbour Quiz", 8},                // 16 blanks over: 8 and 8
        {"Harbour Quiz!", 7},               // 15 blanks over: 7 and 8
        {"The Lanterns of Ashen Sea", 1},   // 3 over: 1 and 2
        {"The Lanterns of the Ashen S", 0}, // 1 over: 0 and 1
        {std::string(28, 'T'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TempFolder folder;
        folder.write("monitor.dat", "1\r\n");
        // The title stands ahead of the first [[question]] line; after it, TOML would take the key
        // as part of that question.
        folder.write("questions.toml", "title = \"" + c.title + "\"\n" + volumeText(100));
        FolderVolume loaded = readFolderVolume(folder.path());
        ASSERT_TRUE(loaded.problems.empty()) << loaded.problems.front();
        ASSERT_TRUE(loaded.volume.has_value());

        // The session is built from the folder: its volume's questions in the bank, its title.
        VirtualRun run(folder.path());
        EXPECT_EQ(run.session.title, c.title);
        EXPECT_EQ(run.session.bank.slot(1).answers[0], "Right 1");
        EXPECT_EQ(run.session.bank.slot(100).questionLine1, "Which is question 100?");

        std::string titleRow;
        // The handler overwrites titleRow at each call, so what remains is the row from the last
        // screen seen. It reads the row just below the top edge of the menu's box.
        run.platform.setIdleHandler([&](VirtualPlatform& platform) {
            titleRow = rowText(platform.shownScreen(), menu::kBoxTopRow + 1);
        });
        run.platform.typeAt(1, "q");
        runUntilScriptEnds(run, Screen::next(showMainMenu));
        // The blanks on the right are whatever the 28 columns have left: for the 13 letters of
        // "Harbour Quiz!" with 7 on the left, 28 - 7 - 13 = 8. The values are unsigned, so `left`
        // plus the title's length must not exceed 28.
        const std::string expected = std::string(menu::kTitleRowStart) + std::string(c.left, ' ') +
                                     c.title + std::string(28 - c.left - c.title.size(), ' ') +
                                     std::string(menu::kTitleRowEnd);
        // Searches within the row instead of comparing all of it, because the row also holds what
        // surrounds the title.
        EXPECT_NE(titleRow.find(expected), std::string::npos) << titleRow;
    }
}

TEST(Volume, AFolderWithoutAVolumeHasNoneAndABrokenOneGivesItsProblems) {
    TempFolder folder;
    // A folder without the file gives neither a volume nor a problem, so a caller can tell it from
    // a broken file, which gives problems and no volume.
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
    // Named by the folder's path as it was given, so that an editor finds the file.
    const std::string file = (folder.path() / "questions.toml").string();
    EXPECT_EQ(broken.problems,
              (std::vector<std::string>{
                  file + ":7: question 2's category must be a text in double quotes",
                  file + ":491: the volume has 99 questions; it needs 100"}));
}

TEST(Volume, AFileLargerThanAnyVolumeIsRefusedBeforeItIsRead) {
    TempFolder folder;
    const std::string file = (folder.path() / "questions.toml").string();
    const std::string limit = std::to_string(kVolumeFileBytes);
    const std::string tooLarge = " bytes long; a volume file is at most " + limit +
                                 " bytes (1 MiB), more than a hundred questions can fill";
    // A hundred questions with every text at its longest in two-byte letters fit easily.
    const std::string longest = volumeText(100, [](int, std::vector<std::string>& lines) {
        const auto letters = [](std::size_t n) {
            std::string text;
            for (std::size_t i = 0; i < n; ++i) {
                text += "\xC3\xA9";
            }
            return "\"" + text + "\"";
        };
        lines[1] = "category = " + letters(volume_limits::kCategory);
        lines[2] = "question = [" + letters(volume_limits::kLine) + ", " +
                   letters(volume_limits::kLine) + "]";
        // Four equal answers would be refused, so each has 70 accented letters and a different
        // last one, which makes the 71 characters an answer may have.
        lines[3] = "answers = [" + letters(70) + "a" + ", " + letters(70) + "b" + ", " +
                   letters(70) + "c" + ", " + letters(70) + "d" + "]";
        lines.push_back("remark = [" + letters(volume_limits::kLine) + ", " +
                        letters(volume_limits::kLine) + "]");
    });
    // Only the size is measured here, and the factor of 3 asks for a wide margin: the byte limit
    // must not turn away a volume that keeps the limits on its texts.
    ASSERT_LT(longest.size() * 3, kVolumeFileBytes);

    struct Case {
        const char* what;
        std::size_t size;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"one byte past the limit",
         kVolumeFileBytes + 1,
         {file + ": the file is " + std::to_string(kVolumeFileBytes + 1) + tooLarge}},
        {"a hundred megabytes", 100'000'000, {file + ": the file is 100000000" + tooLarge}},
        // At the limit it is read: a comment that long is no volume, but it is parsed.
        {"at the limit", kVolumeFileBytes, {file + ":1: the volume has 0 questions; it needs 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner braces close the stream, and so write out its data, before the folder is
            // read. Truncating matters because the cases share one file name, and the last case is
            // smaller than the one before it.
            std::ofstream out(folder.path() / "questions.toml", std::ios::binary | std::ios::trunc);
            if (c.size <= kVolumeFileBytes) {
                // The # and the line break count too, so size - 2 letters between them make
                // exactly `size` bytes, all in one comment line.
                out << '#' << std::string(c.size - 2, 'x') << '\n';
            } else {
                // Moving to size - 1 and writing one byte gives a file of exactly `size` bytes.
                out.seekp(static_cast<std::streamoff>(c.size - 1)); // sparse: no disk used
                out << '\n';
            }
        }
        EXPECT_EQ(readFolderVolume(folder.path()).problems, c.expected);
    }
    // A file that grows past the limit after it was opened (its size then said it fitted) is
    // refused all the same, not cut at the limit and read.
    {
        const std::filesystem::path grown = folder.path() / "questions.toml";
        const std::string good = volumeText(100);
        // The unnamed stream is destroyed at the end of this statement, so the valid volume is
        // fully on disk before InputFile opens it.
        std::ofstream(grown, std::ios::binary | std::ios::trunc) << good;
        InputFile opened(grown);
        // The added bytes are a comment after a complete volume. A reader that simply cut the file
        // at the limit would therefore find a hundred good questions and report nothing, which is
        // what this case has to rule out. The expected message names a size one byte past the
        // limit.
        std::ofstream(grown, std::ios::binary | std::ios::app)
            << "#" << std::string(kVolumeFileBytes - good.size(), 'x') << "\n";
        EXPECT_EQ(readVolumeFile(opened).problems,
                  (std::vector<VolumeProblem>{
                      {0, "the file is " + std::to_string(kVolumeFileBytes + 1) + tooLarge}}));
    }
    // The same limit holds for a text handed over whole.
    EXPECT_EQ(readVolume(std::string(kVolumeFileBytes + 1, '#')).problems,
              (std::vector<VolumeProblem>{
                  {0, "the file is " + std::to_string(kVolumeFileBytes + 1) + tooLarge}}));
}

} // namespace
} // namespace vantaborne::testing
