// The built-in content measured against the figures it is written to: its shape, the lengths of
// its fields, how question lines combine with remark lines, how the categories are spread, and
// the writing conventions of titles, sayings and completions.

#include "questions/question_content.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <map>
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

} // namespace
} // namespace vantaborne
