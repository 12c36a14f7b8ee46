/*
 * Hands the importer JSON texts in the shape of Open Trivia DB's answers and checks the questions
 * that come out, in code page 437, and the messages for what does not. There are two kinds of
 * failure: a single record is left out with its reason in `skipped` while the rest goes on, and a
 * file that cannot be used as a whole throws std::runtime_error. Each source is a name with the
 * text of the file, and the name begins the messages. The decoders of the encodings are also
 * called directly, and later tests put their JSON together from small record builders.
 */
#include "opentdb_import.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

// Records as Open Trivia DB's API gives them, written for this test.
const std::string kEntities = R"({"response_code": 0, "results": [
 {"type": "multiple", "difficulty": "easy", "category": "Entertainment: Books",
  "question": "Who wrote &quot;The Glass Harbour&quot;, the caf&eacute; owner&#039;s novel?",
  "correct_answer": "Ad&egrave;le Marr", "incorrect_answers": ["Tom &amp; Jerry", "&#x41;nna", "Lu&rsquo;s"]},
 {"type": "boolean", "difficulty": "easy", "category": "General Knowledge",
  "question": "The sea is wet.", "correct_answer": "True", "incorrect_answers": ["False"]},
 {"type": "multiple", "difficulty": "hard", "category": "Science &amp; Nature",
  "question": "In the long winter of the northern isles, when the lanterns of the harbour are lit at noon and the fishing fleet stays in port, which bird is said to bring the thaw?",
  "correct_answer": "The grey gull", "incorrect_answers": ["The tern", "The heron", "The crow"]},
 {"type": "multiple", "difficulty": "hard", "category": "Science &amp; Nature",
  "question": "Which of the lighthouses that stand along the western shore of the harbour town is the oldest one?",
  "correct_answer": "North Light", "incorrect_answers": ["South Light", "Old Light", "Far Light"]},
 {"type": "multiple", "difficulty": "easy", "category": "Mathematics",
  "question": "What is the price in &euro;?",
  "correct_answer": "Ten", "incorrect_answers": ["One", "Two", "Three"]}
]})";

// In this form the type and the difficulty are encoded as well as the texts shown to the player,
// so the importer has to decode the type before it can tell that the record is multiple choice.
// The keys and the response code stay plain.
const std::string kBase64 = R"({"response_code": 0, "results": [
 {"type": "bXVsdGlwbGU=", "difficulty": "ZWFzeQ==", "category": "RW50ZXJ0YWlubWVudDogQm9va3M=",
  "question": "V2hpY2ggInNoaXAiIHNhaWxzIHRoZSBBc2hlbiBTZWE/",
  "correct_answer": "VGhlIExhbnRlcm4=", "incorrect_answers": ["VGhlIEd1bGw=", "VGhlIENvZw==", "VGhlIFRpZGU="]}
]})";

TEST(OpenTriviaDbImport, DecodesWrapsAndSkipsAsItMust) {
    const std::vector<ImportSource> sources = {{"entities.json", kEntities},
                                               {"base64.json", kBase64}};
    const ImportResult result = importOpenTriviaDb(sources);

    // Three of the six records come through: records 1 and 4 of the first file, then the only one
    // of the second. The questions keep the order of the sources, which the indexes below rely on.
    ASSERT_EQ(result.questions.size(), 3U);
    const Question& books = result.questions[0];
    EXPECT_EQ(books.category, "ENTERTAINMENT: BOOKS");
    EXPECT_EQ(books.questionLine1,
              "Who wrote \"The Glass Harbour\", the caf\x82 owner's novel?"); // 0x82: e acute
    EXPECT_EQ(books.questionLine2, "");
    // The right answer comes first and the wrong ones follow in the file's order. The curly
    // apostrophe of the last one becomes a plain one, while the accented letter becomes a single
    // byte.
    EXPECT_EQ(books.answers,
              (std::array<std::string, 4>{"Ad\x8Ale Marr", "Tom & Jerry", "Anna", "Lu's"}));

    const Question& lighthouse = result.questions[1];
    EXPECT_EQ(lighthouse.category, "SCIENCE & NATURE");
    // Wrapped at the blank that makes the two lines nearest in length.
    EXPECT_EQ(lighthouse.questionLine1, "Which of the lighthouses that stand along the");
    // The lines have 45 and 52 characters, 7 apart; a break one word later would give 53 and 44,
    // which are 9 apart.
    EXPECT_EQ(lighthouse.questionLine2, "western shore of the harbour town is the oldest one?");

    const Question& ship = result.questions[2];
    EXPECT_EQ(ship.category, "ENTERTAINMENT: BOOKS");
    EXPECT_EQ(ship.questionLine1, "Which \"ship\" sails the Ashen Sea?");
    EXPECT_EQ(ship.answers[0], "The Lantern");
    EXPECT_EQ(ship.answers[3], "The Tide");

    // Records are counted from 1 within their file, and those that were imported count too. Record
    // 3 has 165 characters, while two lines of 77 and the blank dropped between them take 155 at
    // most.
    EXPECT_EQ(
        result.skipped,
        (std::vector<std::string>{
            "entities.json: record 2 is not multiple choice (boolean)",
            "entities.json: record 3 has a question too long for two lines of 77",
            "entities.json: record 5 has a question that holds U+20AC \xE2\x82\xAC, which the "
            "screen cannot show"}));
}

TEST(OpenTriviaDbImport, WhatItMakesPassesTheVolumeCheck) {
    std::string json = R"({"response_code": 0, "results": [)";
    for (int i = 1; i <= 101; ++i) {
        // The comma goes before each record but the first, as JSON allows none after the last. The
        // std::string around the first piece is needed because two character pointers cannot be
        // added.
        json += (i > 1 ? "," : "") + std::string(R"({"type": "multiple", "category": "c",)") +
                R"("question": "Question )" + std::to_string(i) +
                R"(?", "correct_answer": "yes", "incorrect_answers": ["no", "maybe", "never"]})";
    }
    json += "]}";
    const std::vector<ImportSource> sources = {{"many.json", json}};
    ImportResult result = importOpenTriviaDb(sources);
    // The import itself does not stop at the size of a volume: all 101 records come back.
    ASSERT_EQ(result.questions.size(), 101U);
    // A volume holds exactly 100 questions, so one has to go before the volume is written.
    result.questions.resize(100);
    Volume volume;
    volume.questions = result.questions;
    // The volume is written together with the notice, and reading it back must give no problem and
    // the same questions.
    const VolumeReading reading = readVolume(writeVolume(volume, kOpenTriviaDbNotice));
    EXPECT_TRUE(reading.problems.empty());
    EXPECT_EQ(reading.volume.questions, result.questions);
}

// One multiple-choice record with this question, its other texts plain words.
std::string oneRecord(const std::string& question) {
    // The question is put into the JSON as it is, so it must not hold a bare quote or a backslash;
    // the cases write a quote as an entity or in URL encoding.
    return R"({"response_code": 0, "results": [{"type": "multiple", "category": "Maths",)"
           R"( "question": ")" +
           question + R"(", "correct_answer": "40", "incorrect_answers": ["4", "50", "80"]}]})";
}

TEST(OpenTriviaDbImport, TellsHtmlFromUrlEncodingAndBreaksTiesEarly) {
    struct Case {
        std::string question; // as the file holds it
        std::string line1, line2;
    };
    // With " of " between them the two words make 80 characters, too many for one line. A break
    // before "of" gives 38 and 41, a break after it 41 and 38: both differ by 3, so the earlier
    // one wins. One more z makes that 38 and 42 against 41 and 39, and the later break is the
    // nearer.
    const std::string left(38, 'a'), right(38, 'z');
    const Case cases[] = {
        // A percent sign in an HTML text is a percent sign: the text has blanks.
        {"What is 50% of 80?", "What is 50% of 80?", ""},
        {"What is 50&#37; of 80&quot;?", "What is 50% of 80\"?", ""},
        // URL encoding has no blanks: %20 stands for them.
        {"What%20is%2050%25%20of%2080%3F", "What is 50% of 80?", ""},
        // Two breaks equally near in length: the earlier, so the second line is the longer.
        {left + " of " + right, left, "of " + right},
        {left + " of " + right + "z", left + " of", right + "z"},
    };
    for (const Case& c : cases) {
        // The trace adds the question to the message of any check that fails below, since the
        // cases share the same lines of code.
        SCOPED_TRACE(c.question);
        const std::vector<ImportSource> sources = {{"one.json", oneRecord(c.question)}};
        const ImportResult result = importOpenTriviaDb(sources);
        ASSERT_EQ(result.questions.size(), 1U) << result.skipped.front();
        EXPECT_EQ(result.questions[0].questionLine1, c.line1);
        EXPECT_EQ(result.questions[0].questionLine2, c.line2);
        // This answer has neither a blank nor a percent sign, so it must come out the same
        // whichever encoding the question is in.
        EXPECT_EQ(result.questions[0].answers[0], "40");
    }
}

TEST(OpenTriviaDbImport, AFileThatIsNoAnswerIsAnError) {
    const std::vector<ImportSource> sources = {{"wrong.json", R"({"items": []})"}};
    // The exception matters because an empty result would look like a file whose records were all
    // skipped or that had none.
    EXPECT_THROW(importOpenTriviaDb(sources), std::runtime_error);
}

TEST(OpenTriviaDbImport, TheEncodingsDecode) {
    // Decoding makes one pass: "&amp;amp;" becomes "&amp;" and is not decoded again. A name that
    // is not known and an ampersand that starts no reference stay as they are.
    EXPECT_EQ(decodeHtmlEntities("&lt;a&gt; &amp;amp; &#65;&#x42; &unknown; & alone"),
              "<a> &amp; AB &unknown; & alone");
    // Hexadecimal references with either x and digits in either case.
    EXPECT_EQ(decodeHtmlEntities("&#X42;&#x4a;&#X4F;&#xe9;&#XE9;"), "BJO\u00E9\u00E9");
    // A reference needs at least one digit and nothing but digits before its semicolon. G is not a
    // hexadecimal digit, so the last one stays whole rather than being read as far as it goes.
    EXPECT_EQ(decodeHtmlEntities("&#x;&#X;&#xG1;"), "&#x;&#X;&#xG1;");
    // No character 0: the references to it stay as written, as any that names no character.
    EXPECT_EQ(decodeHtmlEntities("a&#0;b&#x0;c&#00;"), "a&#0;b&#x0;c&#00;");
    // The decoders return whether the text was valid and put the result here. The calls share the
    // string, so it is looked at only right after a call that returned true.
    std::string decoded;
    EXPECT_TRUE(decodeBase64("VGhlIENvZw==", decoded));
    EXPECT_EQ(decoded, "The Cog");
    // The asterisk is not in the Base64 alphabet, so the text is refused instead of being decoded
    // without it.
    EXPECT_FALSE(decodeBase64("VGh*", decoded));
    EXPECT_TRUE(decodePercent("Tom%20%26%20Jerry", decoded));
    EXPECT_EQ(decoded, "Tom & Jerry");
    // A percent sign needs two hexadecimal digits after it, and this text ends after one.
    EXPECT_FALSE(decodePercent("cut%2", decoded));
}

} // namespace
} // namespace vantaborne

namespace vantaborne {
namespace {

// A record of Open Trivia DB's shape with `fields` put in place of (or beside) its own.
std::string record(const std::string& fields) {
    // `fields` is JSON text, one or more pairs of key and value with no comma at either end. The
    // type is already "multiple", so a record made here gets past the check of its type and can
    // fail on the field that a case is about.
    return R"({"type": "multiple", "difficulty": "easy", "category": "General Knowledge", )" +
           fields + "}";
}
// A record with nothing wrong in it. Placed after a faulty one, it shows that the import went on,
// and its question tells it apart from the others.
const std::string kGood = record(R"("question": "Which ship?", "correct_answer": "The Cog",
 "incorrect_answers": ["The Gull", "The Tide", "The Lamp"])");

// `records` goes between the brackets unchanged, so the caller puts in the commas, and an element
// need not be an object: one case passes the number 7.
std::string answerOf(const std::string& records) {
    return R"({"response_code": 0, "results": [)" + records + "]}";
}

// A category longer than the screen's 75 characters is cut at its last blank within them,
// upper-cased; a blank just past them cuts it at 75 whole characters.
TEST(OpenTriviaDbImport, ALongCategoryIsCutAtItsLastBlankThatFits) {
    const std::string start = "Harbour lights and harbour bells and harbour boats and harbour n";
    const std::string upper = "HARBOUR LIGHTS AND HARBOUR BELLS AND HARBOUR BOATS AND HARBOUR N";
    // The cases rest on this length. With " and a nets" the text has exactly 75 characters; with "
    // and a nettle" the 75th falls inside the last word, so the cut goes back to the blank before
    // it and leaves 70.
    ASSERT_EQ(start.size(), 64U);
    struct Case {
        const char* what;
        std::string category;
        std::string expected;
    };
    // The last case has 75 characters and nothing after them, so it must stay whole: a cut that
    // looked for a blank without checking the length would lose its last word.
    const Case cases[] = {
        {"75 characters and a blank", start + " and a nets of tide", upper + " AND A NETS"},
        {"a word across the 75th", start + " and a nettle of tide", upper + " AND A"},
        {"75 characters", start + " and a nets", upper + " AND A NETS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string json =
            answerOf(R"({"type": "multiple", "category": ")" + c.category +
                     R"(", "question": "Which ship?", "correct_answer": "The Cog",
 "incorrect_answers": ["The Gull", "The Tide", "The Lamp"]})");
        const std::vector<ImportSource> sources = {{"f.json", json}};
        const ImportResult result = importOpenTriviaDb(sources);
        // A failure prints the reasons for skipping, which tell why no question came out.
        ASSERT_EQ(result.questions.size(), 1U) << ::testing::PrintToString(result.skipped);
        EXPECT_EQ(result.questions[0].category, c.expected);
    }
}

// Files an author may hand the import, and what each gets: the records left out with their
// reasons while the rest goes on, or the whole file refused with its message.
TEST(OpenTriviaDbImport, HostileInputsGetTheirExactMessages) {
    // A case uses one of two outcomes: with `refused` empty the import must return, with these
    // reasons and one good question; otherwise it must throw exactly that message, and `skipped`
    // is not looked at.
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> skipped; // each then followed by kGood, which is imported
        std::string refused;              // the message when the whole file is refused
    };
    // The answers alone, for records whose fault lies in the type, the category or the question.
    // It has no closing brace, so it can end a record written by hand or go into record().
    const std::string ok =
        R"("correct_answer": "Yes", "incorrect_answers": ["No", "Maybe", "Never"])";
    // Positions are line and column, both from 1. In the file cut short, the second line has 11
    // characters, so reading stops at column 12, just past them. In the nested one, the first line
    // opens three levels and column 3 of the second line the fourth; column 4 would open a fifth,
    // which is over the limit of 4. The file that is too large is a single byte over it and holds
    // only blanks, yet the message is about its size and not its syntax.
    const std::vector<Case> cases = {
        {"a question that is a list",
         answerOf(record(R"("question": ["Q?"], )" + ok) + "," + kGood),
         {"f.json: record 1 has a question that is not a text"},
         ""},
        {"a type that is a number",
         answerOf(R"({"type": 5, "category": "c", "question": "Q?", )" + ok + "}," + kGood),
         {"f.json: record 1 has a type that is not a text"},
         ""},
        {"a category that is an object",
         answerOf(R"({"type": "multiple", "category": {}, "question": "Q?", )" + ok + "}," + kGood),
         {"f.json: record 1 has a category that is not a text"},
         ""},
        {"no right answer",
         answerOf(record(R"("question": "Q?", "incorrect_answers": ["No", "Maybe", "Never"])") +
                  "," + kGood),
         {"f.json: record 1 has no correct_answer"},
         ""},
        {"a wrong answer that is a number",
         answerOf(
             record(
                 R"("question": "Q?", "correct_answer": "Yes", "incorrect_answers": ["No", 2, "Never"])") +
             "," + kGood),
         {"f.json: record 1 has an incorrect answer 2 that is not a text"},
         ""},
        {"wrong answers that are a text",
         answerOf(
             record(R"("question": "Q?", "correct_answer": "Yes", "incorrect_answers": "No")") +
             "," + kGood),
         {"f.json: record 1 has incorrect_answers that are not a list of three"},
         ""},
        {"a record that is a number",
         answerOf("7," + kGood),
         {"f.json: record 1 is not an object"},
         ""},
        {"answers the same once their blanks at the end are dropped",
         answerOf(
             record(
                 R"("question": "Q?", "correct_answer": "Yes ", "incorrect_answers": ["Yes", "Maybe", "Never"])") +
             "," + kGood),
         {"f.json: record 1 has two answers the same"},
         ""},
        {"a character the screen lacks, named",
         answerOf(
             record(
                 R"("question": "Q&ouml;?", "correct_answer": "&oslash;", "incorrect_answers": ["No", "Maybe", "Never"])") +
             "," + kGood),
         {"f.json: record 1 has an answer 1 that holds U+00F8 \xC3\xB8, which the screen cannot "
          "show"},
         ""},
        {"a syntax error, with the line and column where reading stopped (the end of \"Q?\")",
         "{\"results\": [\n  {\"type\": \"multiple\",\n   \"question\" \"Q?\"}]}",
         {},
         "f.json:3:18: not valid JSON"},
        {"a file cut short",
         "{\"results\": [\n  {\"type\": ",
         {},
         "f.json:2:12: not valid JSON (it ends too soon)"},
        {"a number too large for any",
         R"({"results": [{"type": 1e999}]})",
         {},
         "f.json: holds a number too large to read"},
        {"JSON that is no answer",
         R"({"items": []})",
         {},
         "f.json: not an Open Trivia DB answer (no \"results\" array)"},
        {"results that are no list",
         R"({"results": 3})",
         {},
         "f.json: not an Open Trivia DB answer (no \"results\" array)"},
        {"a type with an escape sequence, shown without it",
         answerOf(R"({"type": "multi\u001b[2Jple", "category": "c", "question": "Q?", )" + ok +
                  "}," + kGood),
         {"f.json: record 1 is not multiple choice (multiU+001B[2Jple)"},
         ""},
        {"a question of a megabyte, too long for the screen",
         answerOf(record(R"("question": ")" + std::string(1 << 20, 'x') + " x\", " + ok) + "," +
                  kGood),
         {"f.json: record 1 has a question too long for two lines of 77"},
         ""},
        {"brackets nested deeper than any answer, refused before they are parsed",
         "{\"results\": [[\n  [[[[[[",
         {},
         "f.json:2:4: nested deeper than an Open Trivia DB answer is (4 brackets and braces)"},
        {"brackets in texts do not count",
         answerOf(R"({"type": "boolean", "category": "[[[[", "question": "{{{{]]", )" + ok + "}," +
                  kGood),
         {"f.json: record 1 is not multiple choice (boolean)"},
         ""},
        {"a file larger than any answer",
         std::string(kImportFileBytes + 1, ' '),
         {},
         "f.json: the file is 67108865 bytes long; an Open Trivia DB file is at most 67108864 "
         "bytes (64 MiB), far more than its answers hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ImportSource> sources = {{"f.json", c.json}};
        // Only std::runtime_error is caught, so an exception of another type fails the test as
        // well.
        if (!c.refused.empty()) {
            try {
                importOpenTriviaDb(sources);
                // Reached only when the import returned; without this line a file wrongly accepted
                // would pass unnoticed.
                ADD_FAILURE() << "not refused";
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(error.what(), c.refused);
            }
            // A refused file has no result, so the checks below do not apply to it.
            continue;
        }
        const ImportResult result = importOpenTriviaDb(sources);
        // The whole list is compared, so a good record that was skipped too would show up here.
        EXPECT_EQ(result.skipped, c.skipped);
        ASSERT_EQ(result.questions.size(), 1U) << "the import goes on after a record it skips";
        // This is the question of kGood: the one that was imported is the good record and not the
        // faulty one.
        EXPECT_EQ(result.questions[0].questionLine1, "Which ship?");
    }
}

// What each of Open Trivia DB's encodings of one text comes out as, on the screen.
TEST(OpenTriviaDbImport, EveryEncodingOfATextGivesTheScreenItsCharacters) {
    struct Case {
        const char* what;
        std::string category, question;
        std::string expectedCategory, expectedQuestion; // code page 437
    };
    // Greek letters and signs that code page 437 has become one byte each, while the minus sign,
    // which it lacks, turns into a hyphen. In the second case a plus sign stands for a blank; in
    // the third a real plus is written %2B and has to survive, so that "1%2B1" gives "1+1".
    const std::vector<Case> cases = {
        {"HTML 5 names of Greek letters and the minus sign", "Science &amp; Nature",
         "Is &Sigma; &minus; &Omega; &le; &alpha;&sup2;?", "SCIENCE & NATURE",
         "Is \xE4 - \xEA \xF3 \xE0\xFD?"},
        {"urlLegacy: a blank is +", "Entertainment%3A+Books", "What+is+the+%22Lamp%22%3F",
         "ENTERTAINMENT: BOOKS", "What is the \"Lamp\"?"},
        {"url3986: a blank is %20 and + is %2B", "Science%3A%20Maths", "Is%201%2B1%3D2%3F",
         "SCIENCE: MATHS", "Is 1+1=2?"},
        {"blanks at the ends dropped", "  Maths ", " Why?  ", "MATHS", "Why?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answers are single plain words, which read the same in each of these encodings, so
        // one text serves all the cases.
        const std::string answers =
            R"("correct_answer": "Yes", "incorrect_answers": ["No", "Maybe", "Never"])";
        const std::string json =
            answerOf(R"({"type": "multiple", "category": ")" + c.category + R"(", "question": ")" +
                     c.question + R"(", )" + answers + "}");
        const std::vector<ImportSource> sources = {{"f.json", json}};
        const ImportResult result = importOpenTriviaDb(sources);
        // The list of reasons can be empty when the count is wrong, so it is checked before its
        // first entry is printed.
        ASSERT_EQ(result.questions.size(), 1U) << (result.skipped.empty() ? "" : result.skipped[0]);
        EXPECT_EQ(result.questions[0].category, c.expectedCategory);
        EXPECT_EQ(result.questions[0].questionLine1, c.expectedQuestion);
    }
}

} // namespace
} // namespace vantaborne
