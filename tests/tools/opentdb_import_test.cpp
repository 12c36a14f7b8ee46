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

const std::string kBase64 = R"({"response_code": 0, "results": [
 {"type": "bXVsdGlwbGU=", "difficulty": "ZWFzeQ==", "category": "RW50ZXJ0YWlubWVudDogQm9va3M=",
  "question": "V2hpY2ggInNoaXAiIHNhaWxzIHRoZSBBc2hlbiBTZWE/",
  "correct_answer": "VGhlIExhbnRlcm4=", "incorrect_answers": ["VGhlIEd1bGw=", "VGhlIENvZw==", "VGhlIFRpZGU="]}
]})";

TEST(OpenTriviaDbImport, DecodesWrapsAndSkipsAsItMust) {
    const std::vector<ImportSource> sources = {{"entities.json", kEntities},
                                               {"base64.json", kBase64}};
    const ImportResult result = importOpenTriviaDb(sources);

    ASSERT_EQ(result.questions.size(), 3U);
    const Question& books = result.questions[0];
    EXPECT_EQ(books.category, "ENTERTAINMENT: BOOKS");
    EXPECT_EQ(books.questionLine1,
              "Who wrote \"The Glass Harbour\", the caf\x82 owner's novel?"); // 0x82: e acute
    EXPECT_EQ(books.questionLine2, "");
    EXPECT_EQ(books.answers,
              (std::array<std::string, 4>{"Ad\x8Ale Marr", "Tom & Jerry", "Anna", "Lu's"}));

    const Question& lighthouse = result.questions[1];
    EXPECT_EQ(lighthouse.category, "SCIENCE & NATURE");
    // Wrapped at the blank that makes the two lines nearest in length.
    EXPECT_EQ(lighthouse.questionLine1, "Which of the lighthouses that stand along the");
    EXPECT_EQ(lighthouse.questionLine2, "western shore of the harbour town is the oldest one?");

    const Question& ship = result.questions[2];
    EXPECT_EQ(ship.category, "ENTERTAINMENT: BOOKS");
    EXPECT_EQ(ship.questionLine1, "Which \"ship\" sails the Ashen Sea?");
    EXPECT_EQ(ship.answers[0], "The Lantern");
    EXPECT_EQ(ship.answers[3], "The Tide");

    EXPECT_EQ(result.skipped,
              (std::vector<std::string>{
                  "entities.json: record 2 is not multiple choice (boolean)",
                  "entities.json: record 3 has a question too long for two lines of 77",
                  "entities.json: record 5 has a category or question that holds a character "
                  "the screen cannot show"}));
}

TEST(OpenTriviaDbImport, WhatItMakesPassesTheVolumeCheck) {
    std::string json = R"({"response_code": 0, "results": [)";
    for (int i = 1; i <= 101; ++i) {
        json += (i > 1 ? "," : "") + std::string(R"({"type": "multiple", "category": "c",)") +
                R"("question": "Question )" + std::to_string(i) +
                R"(?", "correct_answer": "yes", "incorrect_answers": ["no", "maybe", "never"]})";
    }
    json += "]}";
    const std::vector<ImportSource> sources = {{"many.json", json}};
    ImportResult result = importOpenTriviaDb(sources);
    ASSERT_EQ(result.questions.size(), 101U);
    result.questions.resize(100);
    const VolumeReading reading =
        readVolume(writeVolume(Volume{"", result.questions}, kOpenTriviaDbNotice));
    EXPECT_TRUE(reading.problems.empty());
    EXPECT_EQ(reading.volume.questions, result.questions);
}

// One multiple-choice record with this question, its other texts plain words.
std::string oneRecord(const std::string& question) {
    return R"({"response_code": 0, "results": [{"type": "multiple", "category": "Maths",)"
           R"( "question": ")" +
           question + R"(", "correct_answer": "40", "incorrect_answers": ["4", "50", "80"]}]})";
}

TEST(OpenTriviaDbImport, TellsHtmlFromUrlEncodingAndBreaksTiesEarly) {
    struct Case {
        std::string question; // as the file holds it
        std::string line1, line2;
    };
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
        SCOPED_TRACE(c.question);
        const std::vector<ImportSource> sources = {{"one.json", oneRecord(c.question)}};
        const ImportResult result = importOpenTriviaDb(sources);
        ASSERT_EQ(result.questions.size(), 1U) << result.skipped.front();
        EXPECT_EQ(result.questions[0].questionLine1, c.line1);
        EXPECT_EQ(result.questions[0].questionLine2, c.line2);
        EXPECT_EQ(result.questions[0].answers[0], "40");
    }
}

TEST(OpenTriviaDbImport, AFileThatIsNoAnswerIsAnError) {
    const std::vector<ImportSource> sources = {{"wrong.json", R"({"items": []})"}};
    EXPECT_THROW(importOpenTriviaDb(sources), std::runtime_error);
}

TEST(OpenTriviaDbImport, TheEncodingsDecode) {
    EXPECT_EQ(decodeHtmlEntities("&lt;a&gt; &amp;amp; &#65;&#x42; &unknown; & alone"),
              "<a> &amp; AB &unknown; & alone");
    // Hexadecimal references with either x and digits in either case.
    EXPECT_EQ(decodeHtmlEntities("&#X42;&#x4a;&#X4F;&#xe9;&#XE9;"), "BJO\u00E9\u00E9");
    EXPECT_EQ(decodeHtmlEntities("&#x;&#X;&#xG1;"), "&#x;&#X;&#xG1;");
    std::string decoded;
    EXPECT_TRUE(decodeBase64("VGhlIENvZw==", decoded));
    EXPECT_EQ(decoded, "The Cog");
    EXPECT_FALSE(decodeBase64("VGh*", decoded));
    EXPECT_TRUE(decodePercent("Tom%20%26%20Jerry", decoded));
    EXPECT_EQ(decoded, "Tom & Jerry");
    EXPECT_FALSE(decodePercent("cut%2", decoded));
}

} // namespace
} // namespace vantaborne
