// The built-in content measured against the figures it is written to: its shape, the lengths of
// its fields, how question lines combine with remark lines, how the categories are spread, and
// the writing conventions of titles, sayings and completions; read as a player would, for
// records that give away their own answer or another record's, in their texts, through story
// titles and remarks or through their wrong answers, and for records asked about the same thing
// that offer each other's right answers; and for two-line texts that break a name of the series
// or a phrase in two.

#include "questions/question_content.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <span>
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

// The names of the series document (docs/vantaborne.md), the one source of the questions'
// facts: its people (the makers, the characters and their cast, whoever speaks a saying), the
// titles of its stories, books and film, and its places and ships.
struct SeriesNames {
    std::vector<std::string> people;
    std::vector<std::string> titles;
    std::vector<std::string> places;
    int stories = 0;
};

std::vector<std::string> quotedTexts(std::string_view text) {
    std::vector<std::string> quoted;
    for (std::size_t open = text.find('"'); open != std::string_view::npos;) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        quoted.emplace_back(text.substr(open + 1, close - open - 1));
        open = text.find('"', close + 1);
    }
    return quoted;
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string_view::npos ? std::string{}
                                           : std::string(text.substr(first, last - first + 1));
}

// The cells of a table row "| a | b |", or nothing for a line that is not one.
std::vector<std::string> tableCells(std::string_view line) {
    std::vector<std::string> cells;
    if (!line.starts_with('|') || line.starts_with("|---")) {
        return cells;
    }
    std::size_t start = 1;
    for (std::size_t bar = line.find('|', start); bar != std::string_view::npos;
         bar = line.find('|', start)) {
        cells.push_back(trimmed(line.substr(start, bar - start)));
        start = bar + 1;
    }
    return cells;
}

SeriesNames readSeriesNames() {
    std::ifstream in(VANTABORNE_SERIES_DOCUMENT);
    SeriesNames names;
    std::string section;
    bool header = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("## ")) {
            section = line.substr(3);
            header = true;
            continue;
        }
        const std::vector<std::string> cells = tableCells(line);
        if (!cells.empty() && header) {
            header = false; // the column names
            continue;
        }
        if (section == "The people who made it" && !cells.empty()) {
            names.people.push_back(cells[0]);
        } else if (section == "Characters and cast" && cells.size() >= 3) {
            names.people.push_back(cells[0]);
            if (!cells[2].starts_with("voiced")) {
                names.people.push_back(cells[2]);
            }
        } else if (section == "Sayings" && cells.size() >= 2) {
            names.people.push_back(cells[1]);
        } else if (section == "The stories" && cells.size() >= 3) {
            for (const std::string& t : quotedTexts(cells[2])) {
                names.titles.push_back(t);
                ++names.stories;
            }
        } else if (section == "Books and the film" && !cells.empty()) {
            for (const std::string& t : quotedTexts(cells[0])) {
                names.titles.push_back(t);
            }
        } else if ((section == "Places" || section == "Ships") && line.starts_with("- ")) {
            names.places.push_back(line.substr(2, line.find(':') - 2));
        }
    }
    // A character with a rank goes by rank and surname or by both names too: "Captain Vane",
    // "Isidore Vane" for Captain Isidore Vane.
    static const std::set<std::string_view> ranks = {"Captain", "Professor", "Commander",
                                                     "Lady",    "Mother",    "Brother"};
    const std::vector<std::string> full = names.people;
    for (const std::string& person : full) {
        const std::size_t blank = person.find(' ');
        const std::size_t lastBlank = person.rfind(' ');
        if (blank != lastBlank && ranks.contains(std::string_view(person).substr(0, blank))) {
            names.people.push_back(person.substr(0, blank) + person.substr(lastBlank));
            names.people.push_back(person.substr(blank + 1));
        }
    }
    return names;
}

const SeriesNames& seriesNames() {
    static const SeriesNames names = readSeriesNames();
    return names;
}

bool contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(QuestionContent, ReadsTheNamesOfTheSeriesDocument) {
    // The checks below are only as good as this reading of the document.
    const SeriesNames& names = seriesNames();
    EXPECT_EQ(names.stories, 41);
    EXPECT_TRUE(contains(names.titles, "The Fall of the Dusk Citadel"));
    EXPECT_TRUE(contains(names.titles, "Keeper of the Lamp"));
    EXPECT_TRUE(contains(names.people, "Malachor Dusk"));
    EXPECT_TRUE(contains(names.people, "Septimus Crane"));
    EXPECT_TRUE(contains(names.people, "Nell Barrow"));
    EXPECT_TRUE(contains(names.people, "the ZORLAX"));
    EXPECT_TRUE(contains(names.people, "Isidore Vane"));
    EXPECT_TRUE(contains(names.people, "Professor Kettle"));
    EXPECT_TRUE(contains(names.places, "The Deepvault"));
    EXPECT_TRUE(contains(names.places, "The Ashen Fleet"));
}

bool holdsRun(const std::vector<std::string>& text, const std::vector<std::string>& run) {
    return std::search(text.begin(), text.end(), run.begin(), run.end()) != text.end();
}

bool isPerson(std::string_view answer) {
    const std::vector<std::string> words = namingWords(answer);
    return std::any_of(seriesNames().people.begin(), seriesNames().people.end(),
                       [&](const std::string& person) {
                           return !words.empty() && holdsRun(wordsOf(person), words);
                       });
}

std::size_t letterCount(const std::vector<std::string>& words) {
    std::size_t letters = 0;
    for (const std::string& w : words) {
        letters += w.size();
    }
    return letters;
}

// A word's family, as a player hears it: without a plural "s", and without an ending "ing",
// "er" or "ed" that leaves five letters or more: "smuggling" and "Smugglers" are one family.
std::string family(std::string_view word) {
    std::string w = stem(std::string(word));
    for (std::string_view ending : {"ing", "er", "ed"}) {
        if (w.size() >= ending.size() + 5 && w.ends_with(ending)) {
            w.resize(w.size() - ending.size());
            break;
        }
    }
    return w;
}

std::set<std::string> familiesOf(std::string_view text) {
    std::set<std::string> families;
    for (const std::string& w : plainWords(text)) {
        families.insert(family(w));
    }
    return families;
}

// The key word of a record's right answer, the one word that names what it is: a person's
// surname; else the word before the first link word but "and" ("Smugglers" of "The Smugglers of
// Gullwick", "boy" of "Ship's boy on the Marigold"), or the last word ("owl" of "A clockwork
// owl", "Bellows" of "Brass and Bellows"). It is a key word only where it tells the answer from
// the wrong answers beside it, since none of them shares its family; a number, a link word or a
// word of one or two letters names nothing in particular. Its family, or empty when there is
// none.
std::string keyWord(const ContentRecord& r) {
    const std::vector<std::string> words = plainWords(r.answers[0]);
    auto first = std::find_if_not(words.begin(), words.end(), isLinkWord);
    auto head = isPerson(r.answers[0]) ? words.end()
                                       : std::find_if(first, words.end(), [](std::string_view w) {
                                             return w != "and" && isLinkWord(w);
                                         });
    if (head == first) {
        return {};
    }
    const std::string& key = *(head - 1);
    if (key.size() < 3 || isLinkWord(key) || isWholeNumber(key)) {
        return {};
    }
    for (std::size_t a = 1; a < r.answers.size(); ++a) {
        if (familiesOf(r.answers[a]).contains(family(key))) {
            return {};
        }
    }
    return family(key);
}

// A text without what it quotes: the prose around its titles and sayings.
std::string unquoted(std::string_view text) {
    std::string prose;
    bool inside = false;
    for (char c : text) {
        if (c == '"') {
            inside = !inside;
            prose += ' ';
        } else if (!inside) {
            prose += c;
        }
    }
    return prose;
}

// How record `other` names the right answer of record `r`, as a player reads it, story titles
// and all: the text of `other` that holds the whole answer or its key word, and which; empty when
// it names neither. Its question and its remark are read, and its answers too when the right
// answer is neither a title nor a person: a title or a person offered as an answer says nothing
// of what another record asks of them (a title offered where the same thing is asked is the
// next check's matter), while a thing, a creature or a place can be read out of a title ("The
// Clockwork Owl" tells what kind of creature Tock is). The key word of a title is looked for in
// the prose around what the other text quotes: met inside another title, it is that title's.
std::string namedBy(const ContentRecord& r, const ContentRecord& other) {
    const std::string_view answer = r.answers[0];
    const bool title = isTitle(answer);
    const std::vector<std::string> whole = namingWords(answer);
    const std::string key = keyWord(r);
    std::vector<std::pair<std::string, std::string>> texts = {{"question", questionText(other)},
                                                              {"remark", remarkText(other)}};
    if (!title && !isPerson(answer)) {
        for (std::size_t a = 0; a < other.answers.size(); ++a) {
            texts.emplace_back("answer " + std::to_string(a + 1), std::string(other.answers[a]));
        }
    }
    for (const auto& [where, text] : texts) {
        if (letterCount(whole) >= 4 && holdsRun(wordsOf(text), whole)) {
            return "its " + where + " names " + std::string(answer);
        }
        for (const std::string& w : plainWords(title ? unquoted(text) : text)) {
            if (!key.empty() && family(w) == key) {
                return "its " + where + " holds \"" + w + "\", the key word of " +
                       std::string(answer);
            }
        }
    }
    return {};
}

TEST(QuestionContent, NamedByReadsThroughTitlesAndRemarks) {
    // The give-aways the check was first blind to (a creature read out of a title, a story out of a
    // remark's word, a person by surname alone), and the cases it must let be.
    const ContentRecord creature{
        .category = "X",
        .questionLine1 = "What kind of creature is Tock?",
        .answers = {"A clockwork owl", "A clockwork gull", "A brass raven", "A weathercock"}};
    const ContentRecord firstStory{
        .category = "X",
        .questionLine1 = "In which story does Corvina Sable first appear?",
        .answers = {"\"The Smugglers of Gullwick\"", "\"Dusk Over Gullwick\"", "\"Tallow's Wager\"",
                    "\"Mistmarch\""}};
    const ContentRecord saying{
        .category = "X",
        .questionLine1 = "Who cries \"Sparks and sprockets!\"?",
        .answers = {"Ambrose Kettle", "Isidore Vane", "Jory Pike", "Quillon Ashgrove"}};
    struct Case {
        const ContentRecord* asked;
        ContentRecord other;
        bool named;
    };
    const std::vector<Case> cases = {
        {&creature, {.answers = {"\"The Clockwork Owl\"", "\"Mistmarch\"", "x", "y"}}, true},
        {&creature, {.questionLine1 = "Which story of 1974 is \"The Clockwork Owl\"?"}, true},
        {&creature, {.remarkLine1 = "The owls of the island hoot."}, true},
        {&creature, {.answers = {"A clockwork gull", "A clock", "x", "y"}}, false},
        {&creature, {.remarkLine1 = "Kettle builds it out of clockwork."}, false},
        {&firstStory, {.remarkLine1 = "She never stops smuggling."}, true},
        {&firstStory, {.questionLine1 = "Who are the smugglers of Gullwick?"}, true},
        {&firstStory, {.remarkLine1 = "It is set in the harbour town, Gullwick."}, false},
        {&firstStory, {.answers = {"\"The Smugglers of Gullwick\"", "x", "y", "z"}}, false},
        {&firstStory, {.questionLine1 = "What is hidden in \"The Smugglers' Cave\"?"}, false},
        {&saying, {.remarkLine1 = "Professor Kettle sails away."}, true},
        {&saying, {.answers = {"Ambrose Kettle", "Tock", "x", "y"}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!namedBy(*c.asked, c.other).empty(), c.named)
            << c.other.questionLine1 << c.other.remarkLine1 << c.other.answers[0];
    }
}

// Records whose right answer another record's question, answers or remark names, and why each
// is harmless: the other text names the person, place, thing or story but says nothing of what
// the answering record asks.
struct NamedElsewhere {
    int answeredIn;
    std::vector<int> namedIn;
    const char* why;
};

const std::vector<NamedElsewhere> kHarmlessNamings = {
    {1, {23}, "23 gives the story's place in the running order, not what happens in it"},
    {1, {17, 63}, "they tell of Kettle's engines and a world of engines, not of the ZORLAX"},
    {2, {21}, "21 asks what Tobiah Fenn keeps, not who tells the island's story"},
    {3, {7, 38, 88, 100}, "they name Malachor Dusk as the enemy; none quotes his saying"},
    {4, {40}, "40 names the Deepvault, not what turns in it"},
    {5, {92}, "92 asks for Marguerite Hollis's memoir, not whom she plays"},
    {7, {81}, "81 gives the story's place in its season, not who first appears in it"},
    {8, {59}, "59 names Grimsby Tallow and his inn, never his saying"},
    {14,
     {21},
     "the lamp-key is the Warden's throughout; 21 tells who keeps it, not that it is stolen, and "
     "\"The lamp's great lens\" beside it in 14 is as much the lamp's"},
    {14, {83}, "83 asks for the key that winds Tock, not for the lamp's"},
    {16, {29, 69}, "they name Captain Isidore Vane, never his saying"},
    {18, {57}, "57 tells of Mother Gannet's death, not her saying"},
    {21, {14}, "14 tells that the lamp-key is stolen once, not who keeps it between Wardens"},
    {21, {83}, "83 asks for the key that winds Tock, not for the lamp's"},
    {23,
     {9},
     "9's remark tells that Tock is built in the story, not where it stands in its season"},
    {26, {2, 10}, "they name the story as a setting and as Rawnsley's, never as the first"},
    {29, {12, 46}, "they name the skyship Marigold, never its loss"},
    {30, {38, 43, 100}, "they name Wren Halloway, never as the Warden after Ottoline Brask"},
    {31,
     {39, 97},
     "they name the story's place in the running order and the mines, not the story in which a "
     "chime is found there"},
    {35, {11, 47}, "they name Sela Morrow, never whom Anouk Delacourt plays"},
    {36, {53}, "53 names Brother Oswin, never his saying"},
    {38, {70}, "70 has the Veil fall away from the island, not the Dusk Citadel fall"},
    {39, {14, 66}, "they tell what happens in the story, never what it follows"},
    {44,
     {21, 30, 33, 76},
     "they name the story as Ottoline Brask's farewell, never as Bray's first"},
    {44, {9}, "9's remark has Tock watch over the lamp; it names no story of Bray's"},
    {47, {9, 37, 83, 89}, "Tock is named as itself throughout; only 47 tells who hears the trees"},
    {51,
     {11, 31, 53, 80, 90},
     "the bells under Stillwater Mere and the abbey's bell are other bells; \"Seven gongs\", "
     "\"tuning forks\" and \"singing bowls\" beside them in 51 ring as well"},
    {53,
     {1, 31, 34, 51, 66, 80, 84, 90, 99},
     "the Seven Chimes and the story named for the seventh are named throughout; none tells what "
     "Brother Oswin hides, and since 34's remark no longer follows the seventh, none tells that "
     "it is the one missing"},
    {54, {61}, "61's remark names the story for its town, not as Lady Corvina Sable's first"},
    {55, {31, 48}, "they name Jory Pike, never his saying"},
    {59, {20, 45}, "they offer \"Salt and Feather\" as a story among stories, never as the stake"},
    {62,
     {50, 61, 64},
     "they offer \"The Map That Bled\" as a story; that a cartographer's saying is about her "
     "maps is the question's fair way in, and \"path\", \"land\" and \"sea\" fit it as well"},
    {63, {9, 17, 31, 94}, "they name Professor Kettle, never his saying"},
    {68, {28, 54}, "they name Lady Corvina Sable, never her saying"},
    {70, {72}, "72 asks about the tide of mirrors, not the tide that ends the series"},
    {71, {21}, "21 asks what Tobiah Fenn keeps, not what he says"},
    {73, {9, 37, 83, 89}, "they name the story, never its place in its season"},
    {74, {11, 47}, "they name Sela Morrow, never her saying"},
    {75,
     {1, 4, 6, 7, 13, 22, 32, 46, 51, 74, 84, 85, 97, 99},
     "the ZORLAX is the subject of many questions; only 75 quotes its saying"},
    {76, {40, 95}, "they give the year of a story and of the Guild, not of Thorne's producing"},
    {77, {78}, "78's remark gives the story's place in its season, not what is found in it"},
    {77,
     {9, 30, 33, 66, 87, 88, 89, 93, 95},
     "they tell of the lamp of Lanternhold, which every story keeps lit; none of a second, older "
     "one"},
    {78,
     {37, 52, 68, 79, 82, 84},
     "moorings are what every story is made of; none tells which story opens 1984"},
    {81, {59}, "59's remark names the story of the wager, not its place in its season"},
    {82, {53}, "53 names Brother Oswin, never his count of the moorings"},
    {83, {14, 21}, "they offer the lamp-key, which opens the lamp; 83 asks what winds Tock"},
    {84,
     {1, 31, 34, 51, 53, 66, 80, 90, 99},
     "they name the Seven Chimes and the story named for one, not the sound the ZORLAX makes; "
     "\"gong\" stands beside \"chime\" in 84"},
    {88, {4, 66, 70}, "they name the Warden's tower, not what the Ashen Fleet attacks"},
    {88, {48, 92}, "they offer a guard and a memoir of Lanternhold, not the Ashen Fleet's target"},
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

TEST(QuestionContent, NoRecordNamesAnotherRecordsAnswer) {
    // Any question can come before any other, so a right answer that another record names is an
    // answer given away, unless it is listed above as harmless.
    for (std::size_t k = 0; k < QuestionContent.size(); ++k) {
        for (std::size_t j = 0; j < QuestionContent.size(); ++j) {
            if (j == k) {
                continue;
            }
            const std::string how = namedBy(QuestionContent[k], QuestionContent[j]);
            if (!how.empty()) {
                EXPECT_TRUE(isHarmless(static_cast<int>(k + 1), static_cast<int>(j + 1)))
                    << "record " << j + 1 << " gives away the answer of record " << k + 1 << ": "
                    << how;
            }
        }
    }
}

TEST(QuestionContent, EveryHarmlessNamingStillHappens) {
    // A listed naming that no longer happens would let a new give-away pass unseen.
    for (const NamedElsewhere& n : kHarmlessNamings) {
        for (int j : n.namedIn) {
            EXPECT_FALSE(namedBy(QuestionContent[static_cast<std::size_t>(n.answeredIn - 1)],
                                 QuestionContent[static_cast<std::size_t>(j - 1)])
                             .empty())
                << "record " << j << " no longer names the answer of record " << n.answeredIn
                << "; drop it from the list (" << n.why << ")";
        }
    }
}

// What a question is asked about: the people, story and book titles, places and ships of the
// series document that it names, story titles read through ("The Last Watch of Ottoline Brask"
// names Ottoline Brask), each under a key and with the name as the question gives it. A person
// is known by the last word of the name, so that "Captain Vane" and "Isidore Vane" are one.
std::map<std::string, std::string> subjectsOf(const ContentRecord& r) {
    const std::vector<std::string> words = wordsOf(questionText(r));
    const SeriesNames& names = seriesNames();
    std::map<std::string, std::string> subjects;
    for (const auto* list : {&names.people, &names.titles, &names.places}) {
        for (const std::string& name : *list) {
            const std::vector<std::string> naming = namingWords(name);
            if (!naming.empty() && holdsRun(words, naming)) {
                subjects.emplace(list == &names.people ? "person " + naming.back() : name, name);
            }
        }
    }
    return subjects;
}

// The subject that records `r` and `other` are both asked about, when the right answer of `r` is
// offered as a wrong answer of `other`; empty otherwise. A player who knows the one answer strikes
// that wrong answer from the other record, and two records that offer each other's right answers
// cancel an option each.
std::string offeredWhereTheSameIsAsked(const ContentRecord& r, const ContentRecord& other) {
    const std::vector<std::string> answer = namingWords(r.answers[0]);
    if (std::none_of(other.answers.begin() + 1, other.answers.end(),
                     [&](std::string_view wrong) { return namingWords(wrong) == answer; })) {
        return {};
    }
    const std::map<std::string, std::string> asked = subjectsOf(other);
    for (const auto& [key, name] : subjectsOf(r)) {
        if (asked.contains(key)) {
            return name;
        }
    }
    return {};
}

TEST(QuestionContent, OfferedWhereTheSameIsAskedFindsCancellingOptions) {
    const ContentRecord first{.category = "X",
                              .questionLine1 =
                                  "In which story does Lady Corvina Sable first appear?",
                              .answers = {"\"The Smugglers of Gullwick\"", "\"Dusk Over Gullwick\"",
                                          "\"The Queen of Smoke\"", "\"Tallow's Wager\""}};
    const ContentRecord farewell{
        .category = "X",
        .questionLine1 = "In which story does Corvina Sable bid farewell?",
        .answers = {"\"The Queen of Smoke\"", "\"The Smugglers of Gullwick\"",
                    "\"Dusk Over Gullwick\"", "\"The Hundredth Mooring\""}};
    const ContentRecord otherPerson{
        .category = "X",
        .questionLine1 = "In which story does Malachor Dusk first appear?",
        .answers = {"\"The Pale Regent\"", "\"The Smugglers of Gullwick\"", "\"Mistmarch\"",
                    "\"The Queen of Smoke\""}};
    const ContentRecord throughATitle{
        .category = "X",
        .questionLine1 = "What is smuggled in \"The Queen of Smoke\"?",
        .answers = {"Tea", "Gold", "\"The Smugglers of Gullwick\"", "Silk"}};
    EXPECT_FALSE(offeredWhereTheSameIsAsked(first, farewell).empty());
    EXPECT_FALSE(offeredWhereTheSameIsAsked(farewell, first).empty());
    EXPECT_EQ(offeredWhereTheSameIsAsked(first, otherPerson), "");
    EXPECT_EQ(offeredWhereTheSameIsAsked(farewell, otherPerson), "");
    EXPECT_EQ(offeredWhereTheSameIsAsked(first, throughATitle), "");
    EXPECT_EQ(offeredWhereTheSameIsAsked(throughATitle, first), "");
}

TEST(QuestionContent, NoRightAnswerIsOfferedWrongWhereTheSameIsAsked) {
    // No case is let be: a record asked about the same thing as another offers other wrong
    // answers, of which the bank has plenty.
    for (std::size_t k = 0; k < QuestionContent.size(); ++k) {
        for (std::size_t j = 0; j < QuestionContent.size(); ++j) {
            const std::string subject =
                j == k ? std::string{}
                       : offeredWhereTheSameIsAsked(QuestionContent[k], QuestionContent[j]);
            EXPECT_EQ(subject, "")
                << "record " << j + 1 << " offers " << QuestionContent[k].answers[0]
                << ", the right answer of record " << k + 1 << ", as a wrong one; both ask about "
                << subject;
        }
    }
}

// Words that lead into what follows them: a line that ends on one leaves its phrase broken.
bool leadsOn(std::string_view word) {
    static const std::set<std::string_view> leading = {
        "the",  "a",    "an",      "its", "their", "of",   "in",   "on",
        "to",   "at",   "by",      "for", "with",  "from", "into", "under",
        "over", "than", "through", "is",  "are",   "was",  "that"};
    return leading.contains(word);
}

bool endsWith(const std::vector<std::string>& words, std::span<const std::string> tail) {
    return words.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(),
                      words.end() - static_cast<std::ptrdiff_t>(tail.size()));
}

bool startsWith(const std::vector<std::string>& words, std::span<const std::string> head) {
    return words.size() >= head.size() && std::equal(head.begin(), head.end(), words.begin());
}

// The name of the series document that runs from the end of one line into the next, if any.
std::string nameAcross(std::string_view first, std::string_view second) {
    const std::vector<std::string> end = plainWords(first);
    const std::vector<std::string> start = plainWords(second);
    const SeriesNames& names = seriesNames();
    for (const auto* list : {&names.people, &names.titles, &names.places}) {
        for (const std::string& name : *list) {
            const std::vector<std::string> words = plainWords(name);
            const std::span<const std::string> all(words);
            for (std::size_t cut = 1; cut < words.size(); ++cut) {
                if (endsWith(end, all.first(cut)) && startsWith(start, all.subspan(cut))) {
                    return name;
                }
            }
        }
    }
    return {};
}

// Whether a line that ends on `first` leaves a phrase open: it ends on a word that leads on, on a
// possessive, or on nothing. A blank to fill in may stand alone on line 2, whatever leads into it.
bool leavesAPhraseOpen(std::string_view first, std::string_view second) {
    if (second.starts_with("__")) {
        return false;
    }
    const std::string end = trimmed(first);
    const std::vector<std::string> words = plainWords(end);
    return words.empty() || leadsOn(words.back()) || end.ends_with("'s");
}

TEST(QuestionContent, TwoLineTextsBreakAtAPause) {
    for (std::size_t k = 0; k < QuestionContent.size(); ++k) {
        const ContentRecord& r = QuestionContent[k];
        SCOPED_TRACE("record " + std::to_string(k + 1));
        for (const auto& [first, second] : {std::pair{r.questionLine1, r.questionLine2},
                                            std::pair{r.remarkLine1, r.remarkLine2}}) {
            if (second.empty()) {
                continue;
            }
            EXPECT_EQ(nameAcross(first, second), "") << first << " / " << second;
            EXPECT_FALSE(leavesAPhraseOpen(first, second)) << first << " / " << second;
        }
    }
}

TEST(QuestionContent, LeavesAPhraseOpenFindsAnOpenEnd) {
    struct Case {
        std::string_view first;
        std::string_view second;
        bool open;
    };
    const std::vector<Case> cases = {
        {"the first people themselves, through", "a mooring into the past?", true},
        {"the ZORLAX sounds a low ______ that is", "heard all over the island.", true},
        {"a low chime that", "is heard all over the island.", true},
        {"the Seven Chimes are", "seven small bells.", true},
        {"the seventh chime was", "hidden by Brother Oswin.", true},
        {"the skyship of", "Captain Vane?", true},
        {"Which story is Grimsby Tallow's", "last?", true},
        {"the first people themselves,", "through a mooring into the past?", false},
        {"a low chime, one", "that is heard all over the island.", false},
        {"Which character lives by the words \"The Veil", "is listening\"?", false},
        {"The ZORLAX is a sphere of seven brass rings turning round a core of", "______.", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leavesAPhraseOpen(c.first, c.second), c.open) << c.first << " / " << c.second;
    }
}

TEST(QuestionContent, NameAcrossFindsABrokenName) {
    // The wrong lines that the check above is there to catch.
    struct Case {
        std::string_view first;
        std::string_view second;
        std::string_view name;
    };
    const std::vector<Case> cases = {
        {"what do the black-sailed ships of Malachor", "Dusk attack?", "Malachor Dusk"},
        {"Grimsby", "Tallow's inn, on one stormy night?", "Grimsby Tallow"},
        {"a lamp that Captain", "Vane flies", "Captain Vane"},
        {"where is the \"Weeping", "Stair\"?", "The Weeping Stair"},
        {"is the story \"The Fall of the", "Dusk Citadel\"?", "The Fall of the Dusk Citadel"},
        {"who lives in the Dusk", "Citadel, far away?", "The Dusk Citadel"},
        {"found by Malachor Dusk,", "the chief enemy", ""},
        {"in which Tobiah Fenn", "lights the lamp", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameAcross(c.first, c.second), c.name) << c.first << " / " << c.second;
    }
}

// Wrong answers that another record's right answer or saying names, and why each is harmless.
struct WrongAnswerElsewhere {
    int record;
    std::string_view wrongAnswer;
    int otherRecord;
    const char* why;
};

const std::vector<WrongAnswerElsewhere> kHarmlessWrongAnswers = {
    {66, "The Seven Chimes ring out on their own", 84,
     "the Seven Chimes are named in four questions as it is; \"gong\" stands beside \"chime\" in "
     "84"},
    {95, "Wardens'", 71,
     "the Warden is named throughout the bank; 71 quotes Tobiah Fenn's saying, not the Guild's "
     "name"},
};

bool isCompletion(const ContentRecord& r) {
    return r.questionLine1.find("__") != std::string_view::npos ||
           r.questionLine2.find("__") != std::string_view::npos;
}

// How a wrong answer of one record gives away another record: it is that record's right answer,
// it holds the missing words that record asks for, or it is taken from the saying that record
// quotes. Empty when it does none of these.
std::string givesAway(std::string_view wrong, const ContentRecord& other) {
    const std::vector<std::string> naming = namingWords(wrong);
    const std::vector<std::string> answer = namingWords(other.answers[0]);
    if (!naming.empty() && naming == answer) {
        return "is the right answer of";
    }
    std::size_t letters = 0;
    for (const std::string& w : answer) {
        letters += w.size();
    }
    if (isCompletion(other) && letters >= 3 && holdsRun(wordsOf(wrong), answer)) {
        return "holds the missing words of";
    }
    for (const std::string& quoted : quotedTexts(questionText(other))) {
        if (!naming.empty() && !contains(seriesNames().titles, quoted) &&
            holdsRun(wordsOf(quoted), naming)) {
            return "is taken from the saying quoted by";
        }
    }
    return {};
}

TEST(QuestionContent, GivesAwayFindsEachKindOfGiveAway) {
    const ContentRecord completion{.category = "X",
                                   .questionLine1 = "The ZORLAX sounds a low ______.",
                                   .answers = {"chime", "song", "hum", "gong"}};
    const ContentRecord saying{.category = "X",
                               .questionLine1 = "Who says \"Lamp's lit, Warden\"?",
                               .answers = {"Tobiah Fenn", "Tock", "Jory Pike", "Grimsby Tallow"}};
    const ContentRecord thing{
        .category = "X",
        .questionLine1 = "Where does the ZORLAX turn?",
        .answers = {"In the Deepvault", "In Harrowdeep", "On Saltspire", "Here"}};
    EXPECT_EQ(givesAway("low chimes", completion), "holds the missing words of");
    EXPECT_EQ(givesAway("chime", completion), "is the right answer of");
    EXPECT_EQ(givesAway("bell", completion), "");
    EXPECT_EQ(givesAway("Lamp's lit", saying), "is taken from the saying quoted by");
    EXPECT_EQ(givesAway("Lamp's out", saying), "");
    EXPECT_EQ(givesAway("Deepvault", thing), "is the right answer of");
    EXPECT_EQ(givesAway("The Deepvault", thing), "is the right answer of");
    EXPECT_EQ(givesAway("The Cogworks", thing), "");
}

bool isHarmlessWrongAnswer(int record, std::string_view wrong, int other) {
    return std::any_of(kHarmlessWrongAnswers.begin(), kHarmlessWrongAnswers.end(),
                       [&](const WrongAnswerElsewhere& h) {
                           return h.record == record && h.wrongAnswer == wrong &&
                                  h.otherRecord == other;
                       });
}

TEST(QuestionContent, NoWrongAnswerGivesAwayAnotherRecord) {
    // A wrong answer that is another record's right answer, or its missing words, or part of the
    // saying it quotes, is ruled out, or made to look right, by that other record. People and
    // titles are left out: each of them answers many questions, and meeting one as a wrong
    // answer tells nothing about what another record asks of them.
    for (std::size_t k = 0; k < QuestionContent.size(); ++k) {
        const ContentRecord& r = QuestionContent[k];
        for (std::size_t a = 1; a < r.answers.size(); ++a) {
            const std::string_view wrong = r.answers[a];
            if (isTitle(wrong) || isPerson(wrong)) {
                continue;
            }
            for (std::size_t j = 0; j < QuestionContent.size(); ++j) {
                if (j == k) {
                    continue;
                }
                const std::string how = givesAway(wrong, QuestionContent[j]);
                if (!how.empty()) {
                    EXPECT_TRUE(isHarmlessWrongAnswer(static_cast<int>(k + 1), wrong,
                                                      static_cast<int>(j + 1)))
                        << "the wrong answer \"" << wrong << "\" of record " << k + 1 << " " << how
                        << " record " << j + 1;
                }
            }
        }
    }
}

TEST(QuestionContent, EveryHarmlessWrongAnswerStillHappens) {
    // A listed wrong answer that no longer gives anything away would let a new one pass unseen.
    for (const WrongAnswerElsewhere& h : kHarmlessWrongAnswers) {
        const ContentRecord& r = QuestionContent[static_cast<std::size_t>(h.record - 1)];
        EXPECT_TRUE(
            std::find(r.answers.begin() + 1, r.answers.end(), h.wrongAnswer) != r.answers.end() &&
            !givesAway(h.wrongAnswer, QuestionContent[static_cast<std::size_t>(h.otherRecord - 1)])
                 .empty())
            << "record " << h.record << "'s wrong answer \"" << h.wrongAnswer
            << "\" no longer gives away record " << h.otherRecord << "; drop it from the list ("
            << h.why << ")";
    }
}

} // namespace
} // namespace vantaborne
