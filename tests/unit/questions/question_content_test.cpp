// The built-in content measured against the figures it is written to: its shape, the lengths of
// its fields, how question lines combine with remark lines, how the categories are spread, and
// the writing conventions of titles, sayings and completions; and read as a player would, for
// records that give away their own answer or another record's.

#include "questions/question_content.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {
namespace {

int countRecords(const std::function<bool(const ContentRecord&)>& pred) {
    return static_cast<int>(std::count_if(QuestionContent.begin(), QuestionContent.end(), pred));
}

int quoteCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '"'));
}

// An answer that is a title: the title between two double quotes and nothing else.
bool isTitle(std::string_view answer) {
    return answer.size() >= 3 && answer.front() == '"' && answer.back() == '"' &&
           quoteCount(answer) == 2;
}

bool isWholeNumber(std::string_view answer) {
    return !answer.empty() && std::all_of(answer.begin(), answer.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

int titleAnswers(const ContentRecord& r) {
    return static_cast<int>(std::count_if(r.answers.begin(), r.answers.end(), isTitle));
}

// The last line of the question: line 2 when there is one.
std::string_view lastQuestionLine(const ContentRecord& r) {
    return r.questionLine2.empty() ? r.questionLine1 : r.questionLine2;
}

int remarkLines(const ContentRecord& r) {
    return (r.remarkLine1.empty() ? 0 : 1) + (r.remarkLine2.empty() ? 0 : 1);
}

bool correctIsLongest(const ContentRecord& r) {
    return std::all_of(r.answers.begin() + 1, r.answers.end(),
                       [&](std::string_view a) { return a.size() <= r.answers[0].size(); });
}

TEST(QuestionContent, HasTheShapeItIsWrittenTo) {
    struct Figure {
        const char* what;
        int expected;
        std::function<bool(const ContentRecord&)> holds;
    };
    const std::vector<Figure> figures = {
        {"one-line questions", 65, [](auto& r) { return r.questionLine2.empty(); }},
        {"two-line questions", 35, [](auto& r) { return !r.questionLine2.empty(); }},
        {"no remark", 52, [](auto& r) { return remarkLines(r) == 0; }},
        {"one-line remark", 35, [](auto& r) { return remarkLines(r) == 1; }},
        {"two-line remark", 13, [](auto& r) { return remarkLines(r) == 2; }},
        {"four title answers", 35, [](auto& r) { return titleAnswers(r) == 4; }},
        {"three title answers and a plain one", 1, [](auto& r) { return titleAnswers(r) == 3; }},
        {"whole-number answers", 3,
         [](auto& r) { return std::all_of(r.answers.begin(), r.answers.end(), isWholeNumber); }},
        {"questions ending with a full stop", 13,
         [](auto& r) { return lastQuestionLine(r).back() == '.'; }},
        {"statements to complete", 12,
         [](auto& r) {
             return lastQuestionLine(r).back() == '.' &&
                    (r.questionLine1.find("__") != std::string_view::npos ||
                     r.questionLine2.find("__") != std::string_view::npos);
         }},
        {"questions ending with a question mark", 87,
         [](auto& r) { return lastQuestionLine(r).back() == '?'; }},
        {"questions quoting a title or saying", 40,
         [](auto& r) { return quoteCount(r.questionLine1) + quoteCount(r.questionLine2) > 0; }},
        {"remarks quoting a title or saying", 18,
         [](auto& r) { return quoteCount(r.remarkLine1) + quoteCount(r.remarkLine2) > 0; }},
        {"quotations running from question line 1 into line 2", 6,
         [](auto& r) { return !r.questionLine2.empty() && quoteCount(r.questionLine1) % 2 == 1; }},
        {"correct answer longest or tied", 26, correctIsLongest},
        {"split questions keeping the blank on line 1", 2,
         [](auto& r) { return !r.questionLine2.empty() && r.questionLine1.ends_with(' '); }},
        {"remark line 1 ending in a blank before a title on line 2", 1,
         [](auto& r) { return r.remarkLine1.ends_with(' ') && r.remarkLine2.starts_with('"'); }},
        {"answers longer than 41 characters", 1,
         [](auto& r) {
             return std::any_of(r.answers.begin(), r.answers.end(),
                                [](std::string_view a) { return a.size() > 41; });
         }},
    };
    for (const Figure& f : figures) {
        EXPECT_EQ(countRecords(f.holds), f.expected) << f.what;
    }
}

TEST(QuestionContent, CombinesQuestionLinesWithRemarkLinesAsPlanned) {
    // rows: one and two question lines; columns: no, one and two remark lines
    const int expected[2][3] = {{34, 24, 7}, {18, 11, 6}};
    int actual[2][3] = {};
    for (const ContentRecord& r : QuestionContent) {
        ++actual[r.questionLine2.empty() ? 0 : 1][remarkLines(r)];
    }
    for (int q = 0; q < 2; ++q) {
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(actual[q][m], expected[q][m])
                << (q + 1) << " question line(s), " << m << " remark line(s)";
        }
    }
}

double median(std::vector<std::size_t> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? static_cast<double>(v[n / 2])
                      : (static_cast<double>(v[n / 2 - 1]) + static_cast<double>(v[n / 2])) / 2;
}

TEST(QuestionContent, FieldLengthsHaveTheirShortestMedianAndLongest) {
    struct Lengths {
        const char* field;
        std::function<std::vector<std::string_view>(const ContentRecord&)> texts;
        std::size_t count;
        std::size_t shortest;
        double median;
        std::size_t longest;
    };
    auto present = [](std::string_view t) {
        return t.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>{t};
    };
    const std::vector<Lengths> table = {
        {"category", [&](auto& r) { return present(r.category); }, 100, 4, 7, 18},
        {"questionLine1", [&](auto& r) { return present(r.questionLine1); }, 100, 17, 52, 73},
        {"questionLine2", [&](auto& r) { return present(r.questionLine2); }, 35, 7, 20, 70},
        {"answers",
         [](auto& r) { return std::vector<std::string_view>(r.answers.begin(), r.answers.end()); },
         400, 1, 14, 48},
        {"remarkLine1", [&](auto& r) { return present(r.remarkLine1); }, 48, 36, 60.5, 76},
        {"remarkLine2", [&](auto& r) { return present(r.remarkLine2); }, 13, 9, 26, 73},
    };
    for (const Lengths& row : table) {
        std::vector<std::size_t> lengths;
        for (const ContentRecord& r : QuestionContent) {
            for (std::string_view t : row.texts(r)) {
                lengths.push_back(t.size());
            }
        }
        ASSERT_EQ(lengths.size(), row.count) << row.field;
        EXPECT_EQ(*std::min_element(lengths.begin(), lengths.end()), row.shortest) << row.field;
        EXPECT_EQ(median(lengths), row.median) << row.field;
        EXPECT_EQ(*std::max_element(lengths.begin(), lengths.end()), row.longest) << row.field;
    }
}

TEST(QuestionContent, CategoriesAreSpreadAsPlanned) {
    std::map<std::string_view, int> perCategory;
    for (const ContentRecord& r : QuestionContent) {
        ++perCategory[r.category];
    }
    std::vector<int> sizes;
    for (const auto& [text, n] : perCategory) {
        sizes.push_back(n);
    }
    std::sort(sizes.rbegin(), sizes.rend());
    std::vector<int> expected = {21, 13, 8, 4, 4, 3, 3, 2, 2, 2, 2, 2};
    expected.resize(expected.size() + 34, 1);
    EXPECT_EQ(sizes, expected);

    int leadingBlank = 0;
    int question = 0;
    for (const auto& [text, n] : perCategory) {
        leadingBlank += text.starts_with(' ') ? 1 : 0;
        question += text.ends_with('?') ? 1 : 0;
        // upper-case letters and blanks, a question mark only at the very end
        const std::string_view body = text.ends_with('?') ? text.substr(0, text.size() - 1) : text;
        EXPECT_TRUE(std::all_of(body.begin(), body.end(),
                                [](char c) { return (c >= 'A' && c <= 'Z') || c == ' '; }))
            << '"' << text << '"';
    }
    EXPECT_EQ(leadingBlank, 2);
    EXPECT_EQ(question, 1);

    // records of one category are spread through the table: no two neighbours share one
    for (std::size_t k = 1; k < QuestionContent.size(); ++k) {
        EXPECT_NE(QuestionContent[k - 1].category, QuestionContent[k].category)
            << "records " << k << " and " << k + 1;
    }
}

TEST(QuestionContent, FollowsItsWritingConventions) {
    for (std::size_t k = 0; k < QuestionContent.size(); ++k) {
        const ContentRecord& r = QuestionContent[k];
        SCOPED_TRACE("record " + std::to_string(k + 1));
        const std::vector<std::string_view> texts = {r.category,   r.questionLine1, r.questionLine2,
                                                     r.answers[0], r.answers[1],    r.answers[2],
                                                     r.answers[3], r.remarkLine1,   r.remarkLine2};
        for (std::string_view t : texts) {
            EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](char c) { return c >= 32 && c <= 126; }))
                << t;
        }
        // quotations open and close within the question, within the remark, within an answer
        EXPECT_EQ((quoteCount(r.questionLine1) + quoteCount(r.questionLine2)) % 2, 0);
        EXPECT_EQ((quoteCount(r.remarkLine1) + quoteCount(r.remarkLine2)) % 2, 0);
        for (std::string_view a : r.answers) {
            EXPECT_EQ(quoteCount(a) % 2, 0) << a;
            if (a.starts_with('"')) {
                EXPECT_TRUE(isTitle(a)) << a;
            }
        }
        // a question that fits on one line is written on one line
        if (r.questionLine2.empty()) {
            EXPECT_LE(r.questionLine1.size(), 70u);
        } else {
            const std::size_t blank = r.questionLine1.ends_with(' ') ? 0 : 1;
            EXPECT_GT(r.questionLine1.size() + blank + r.questionLine2.size(), 70u);
        }
        // a completion marks its missing words with a run of underscores
        const bool completion = r.questionLine1.find("__") != std::string_view::npos ||
                                r.questionLine2.find("__") != std::string_view::npos;
        if (completion) {
            EXPECT_EQ(lastQuestionLine(r).back(), '.');
        }
        // blanks at the edges only where a line is split before a title or kept blank
        EXPECT_FALSE(r.questionLine2.starts_with(' ') || r.questionLine2.ends_with(' '));
        EXPECT_FALSE(r.remarkLine2.starts_with(' ') || r.remarkLine2.ends_with(' '));
        EXPECT_FALSE(r.questionLine1.starts_with(' '));
        EXPECT_FALSE(r.questionLine2.empty() && r.questionLine1.ends_with(' '));
        EXPECT_FALSE(r.remarkLine2.empty() && r.remarkLine1.ends_with(' '));
    }
}

// The words of a text, in lower case, without quotes and punctuation, and without a possessive
// "'s" or a closing apostrophe: "Tallow's" is "tallow".
std::vector<std::string> plainWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    while (i < text.size()) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        std::string w;
        while (i < text.size() && isWordChar(text[i])) {
            w += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
        }
        if (i < text.size() && text[i] == '\'') {
            ++i;
            if (i < text.size() && (text[i] == 's' || text[i] == 'S') &&
                (i + 1 == text.size() || !isWordChar(text[i + 1]))) {
                ++i;
            }
        }
        words.push_back(w);
    }
    return words;
}

// A word as a player compares it, without a plural "s": "Chimes" is "chime".
std::string stem(std::string w) {
    if (w.size() > 3 && w.ends_with('s') && !w.ends_with("ss")) {
        w.pop_back();
    }
    return w;
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words = plainWords(text);
    std::transform(words.begin(), words.end(), words.begin(), stem);
    return words;
}

// The words that link others and name nothing.
bool isLinkWord(std::string_view w) {
    static const std::set<std::string_view> links = {
        "the",  "a",   "an",   "of",    "and",  "in",  "on",   "to",    "at",
        "by",   "for", "with", "from",  "his",  "her", "it",   "its",   "is",
        "he",   "she", "they", "their", "them", "who", "what", "which", "that",
        "this", "was", "were", "be",    "as",   "or",  "until"};
    return links.contains(w);
}

// The words of a right answer that name something: its words without the leading link words,
// "the", "in the" or "until".
std::vector<std::string> namingWords(std::string_view answer) {
    std::vector<std::string> words = plainWords(answer);
    auto first = std::find_if_not(words.begin(), words.end(), isLinkWord);
    std::vector<std::string> naming(first, words.end());
    std::transform(naming.begin(), naming.end(), naming.begin(), stem);
    return naming;
}

std::string questionText(const ContentRecord& r) {
    return std::string(r.questionLine1) + " " + std::string(r.questionLine2);
}

std::string remarkText(const ContentRecord& r) {
    return std::string(r.remarkLine1) + " " + std::string(r.remarkLine2);
}

TEST(QuestionContent, NoCategoryOrQuestionHoldsItsOwnAnswer) {
    // The distinctive words of the right answer are those that no wrong answer beside it shares;
    // a category or question holding one of them points at the right answer.
    for (std::size_t k = 0; k < QuestionContent.size(); ++k) {
        const ContentRecord& r = QuestionContent[k];
        std::set<std::string> wrong;
        for (std::size_t a = 1; a < r.answers.size(); ++a) {
            for (const std::string& w : wordsOf(r.answers[a])) {
                wrong.insert(w);
            }
        }
        std::set<std::string> asked;
        for (const std::string& w : wordsOf(std::string(r.category) + " " + questionText(r))) {
            asked.insert(w);
        }
        for (const std::string& plain : plainWords(r.answers[0])) {
            const std::string w = stem(plain);
            if (!isLinkWord(plain) && !wrong.contains(w)) {
                EXPECT_FALSE(asked.contains(w)) << "record " << k + 1 << " holds \"" << w
                                                << "\" of its answer " << r.answers[0];
            }
        }
    }
}

// Records whose right answer another record's question or remark names, and why each is
// harmless: the other text names the person, place or story but says nothing of what the
// answering record asks.
struct NamedElsewhere {
    int answeredIn;
    std::vector<int> namedIn;
    const char* why;
};

const std::vector<NamedElsewhere> kHarmlessNamings = {
    {2, {21}, "21 asks what Tobiah Fenn keeps, not who tells the island's story"},
    {3, {7, 38, 88, 100}, "they name Malachor Dusk as the enemy; none quotes his saying"},
    {4, {40}, "40 names the Deepvault, not what turns in it"},
    {5, {92}, "92 asks for Marguerite Hollis's memoir, not whom she plays"},
    {7, {81}, "81 gives the story's place in its season, not who first appears in it"},
    {8, {20, 59}, "they name Grimsby Tallow and his inn, never his saying"},
    {16, {69}, "69 asks who plays Isidore Vane, not what he says"},
    {18, {57}, "57 tells of Mother Gannet's death, not her saying"},
    {23, {9}, "9's remark tells what happens in the story, not where it stands in its season"},
    {26, {2, 10}, "they name the story as a setting and as Rawnsley's, never as the first"},
    {30, {38, 43, 100}, "they name Wren Halloway, never as the Warden after Ottoline Brask"},
    {31, {97}, "97's remark names the mines, not the story in which a chime is found there"},
    {35, {11, 47}, "they name Sela Morrow, never whom Anouk Delacourt plays"},
    {36, {53, 72}, "they name Brother Oswin, never his saying"},
    {39, {97}, "97's remark names the mines, not the story's place in its season"},
    {44,
     {21, 30, 33, 76},
     "they name the story as Ottoline Brask's farewell, never as Bray's first"},
    {47, {9, 37, 83, 89}, "Tock is named as itself throughout; only 47 tells who hears the trees"},
    {53, {34}, "34 names the story \"The Seventh Chime\", not what Brother Oswin hides"},
    {54, {61}, "61's remark names the story for its town, not as Lady Corvina Sable's first"},
    {55, {31, 48}, "they name Jory Pike, never his saying"},
    {60, {81}, "81 gives the story's place in its season, not what is first seen in it"},
    {68, {28, 54}, "they name Lady Corvina Sable, never her saying"},
    {71, {21}, "21 asks what Tobiah Fenn keeps, not what he says"},
    {73, {9, 37, 83, 89}, "they name the story, never its place in its season"},
    {74, {11, 47}, "they name Sela Morrow, never her saying"},
    {75,
     {1, 4, 6, 7, 13, 22, 32, 46, 51, 84, 85, 97, 99},
     "the ZORLAX is the subject of many questions; only 75 quotes its saying"},
    {76, {40, 95}, "they give the year of a story and of the Guild, not of Thorne's producing"},
    {77, {78}, "78's remark gives the story's place in its season, not what is found in it"},
    {81, {59}, "59's remark names the story of the wager, not its place in its season"},
    {82, {53, 72}, "they name Brother Oswin, never his count of the moorings"},
    {84,
     {31, 34, 51, 99},
     "the Seven Chimes are bells, and \"bell\" stands beside \"chime\" in 84"},
    {88, {4, 66}, "they name the Warden's tower, not what the Ashen Fleet attacks"},
    {96, {2, 10}, "they name the story as a setting and as Rawnsley's, never as the theme"},
    {99,
     {10, 75},
     "10 names its writer, 75 the saying it is named for; neither what happens in it"},
};

bool isHarmless(int answeredIn, int namedIn) {
    return std::any_of(kHarmlessNamings.begin(), kHarmlessNamings.end(), [&](const auto& n) {
        return n.answeredIn == answeredIn &&
               std::find(n.namedIn.begin(), n.namedIn.end(), namedIn) != n.namedIn.end();
    });
}

bool holdsRun(const std::vector<std::string>& text, const std::vector<std::string>& run) {
    return std::search(text.begin(), text.end(), run.begin(), run.end()) != text.end();
}

TEST(QuestionContent, NoRecordNamesAnotherRecordsAnswer) {
    // Any question can come before any other, so a right answer that another record's question
    // or remark names is an answer given away, unless it is listed above as harmless.
    for (std::size_t k = 0; k < QuestionContent.size(); ++k) {
        const std::vector<std::string> answer = namingWords(QuestionContent[k].answers[0]);
        std::size_t letters = 0;
        for (const std::string& w : answer) {
            letters += w.size();
        }
        if (letters < 4) {
            continue; // a word or number of a few letters names nothing in particular
        }
        for (std::size_t j = 0; j < QuestionContent.size(); ++j) {
            const ContentRecord& other = QuestionContent[j];
            if (j == k) {
                continue;
            }
            const bool named = holdsRun(wordsOf(questionText(other)), answer) ||
                               holdsRun(wordsOf(remarkText(other)), answer);
            if (named) {
                EXPECT_TRUE(isHarmless(static_cast<int>(k + 1), static_cast<int>(j + 1)))
                    << "record " << j + 1 << " names " << QuestionContent[k].answers[0]
                    << ", the answer of record " << k + 1;
            }
        }
    }
}

TEST(QuestionContent, EveryHarmlessNamingStillHappens) {
    // A listed naming that no longer happens would let a new give-away pass unseen.
    for (const NamedElsewhere& n : kHarmlessNamings) {
        const std::vector<std::string> answer =
            namingWords(QuestionContent[n.answeredIn - 1].answers[0]);
        for (int j : n.namedIn) {
            const ContentRecord& other = QuestionContent[j - 1];
            EXPECT_TRUE(holdsRun(wordsOf(questionText(other)), answer) ||
                        holdsRun(wordsOf(remarkText(other)), answer))
                << "record " << j << " no longer names the answer of record " << n.answeredIn
                << "; drop it from the list (" << n.why << ")";
        }
    }
}

} // namespace
} // namespace vantaborne
