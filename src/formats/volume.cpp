#include "formats/volume.hpp"

#include "formats/text_encoding.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <toml++/toml.h>

namespace vantaborne {

namespace {

int lineOf(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

// Collects the problems of one file and turns its texts into code page 437.
class VolumeReader {
public:
    void readDocument(const toml::table& document);
    VolumeReading result() && {
        std::stable_sort(
            problems_.begin(), problems_.end(),
            [](const VolumeProblem& a, const VolumeProblem& b) { return a.line < b.line; });
        return VolumeReading{std::move(volume_), std::move(problems_)};
    }
    void problem(int line, std::string message) {
        problems_.push_back(VolumeProblem{line, std::move(message)});
    }

private:
    std::optional<std::string> text(const toml::node& node, const std::string& what,
                                    std::size_t limit);
    // A text, or an array of one or two: the two screen lines of one field, the second empty
    // when there is one. An empty first line is the problem `emptyFirst`.
    std::optional<std::array<std::string, 2>> lines(const toml::node& node, const std::string& what,
                                                    const std::string& emptyFirst);
    void readQuestion(const toml::table& table, int number);

    Volume volume_;
    std::vector<VolumeProblem> problems_;
};

std::optional<std::string> VolumeReader::text(const toml::node& node, const std::string& what,
                                              std::size_t limit) {
    const auto* value = node.as_string();
    if (value == nullptr) {
        problem(lineOf(node), what + " must be a text in double quotes");
        return std::nullopt;
    }
    std::optional<std::string> bytes = cp437::screenText(value->get());
    if (!bytes) {
        problem(lineOf(node), what + " holds a character the screen cannot show");
        return std::nullopt;
    }
    if (bytes->size() > limit) {
        problem(lineOf(node), what + " is " + std::to_string(bytes->size()) +
                                  " characters long; at most " + std::to_string(limit) +
                                  " fit on the screen");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::array<std::string, 2>> VolumeReader::lines(const toml::node& node,
                                                              const std::string& what,
                                                              const std::string& emptyFirst) {
    std::array<std::string, 2> result;
    if (node.is_string()) {
        auto line = text(node, what, volume_limits::kLine);
        if (!line) {
            return std::nullopt;
        }
        result[0] = std::move(*line);
    } else {
        const auto* array = node.as_array();
        if (array == nullptr) {
            problem(lineOf(node), what + " must be a text or an array of texts");
            return std::nullopt;
        }
        if (array->empty() || array->size() > result.size()) {
            problem(lineOf(node),
                    what + " has " + std::to_string(array->size()) + " lines; it has one or two");
            return std::nullopt;
        }
        bool whole = true;
        for (std::size_t i = 0; i < array->size(); ++i) {
            auto line =
                text(*array->get(i), what + " line " + std::to_string(i + 1), volume_limits::kLine);
            whole = whole && line.has_value();
            result[i] = line.value_or("");
        }
        if (!whole) {
            return std::nullopt;
        }
    }
    if (result[0].empty()) {
        problem(lineOf(node), emptyFirst);
        return std::nullopt;
    }
    return result;
}

void VolumeReader::readQuestion(const toml::table& table, int number) {
    const int line = lineOf(table);
    const std::string name = "question " + std::to_string(number);
    Question question;
    bool whole = true;

    for (const auto& [key, value] : table) {
        if (key != "category" && key != "question" && key != "answers" && key != "remark") {
            problem(lineOf(value), name + " has an unknown key \"" + std::string(key.str()) +
                                       "\" (known: category, question, answers, remark)");
            whole = false;
        }
    }

    if (const toml::node* category = table.get("category")) {
        auto text = this->text(*category, name + "'s category", volume_limits::kCategory);
        if (text && text->empty()) {
            problem(lineOf(*category), name + "'s category is empty");
        }
        whole = whole && text && !text->empty();
        question.category = text.value_or("");
    } else {
        problem(line, name + " has no category");
        whole = false;
    }

    if (const toml::node* node = table.get("question")) {
        const auto text = lines(*node, name + "'s question", name + "'s question is empty");
        if (text) {
            question.questionLine1 = (*text)[0];
            question.questionLine2 = (*text)[1];
        }
        whole = whole && text.has_value();
    } else {
        problem(line, name + " has no question");
        whole = false;
    }

    if (const toml::node* node = table.get("answers")) {
        const auto* array = node->as_array();
        if (array == nullptr || array->size() != question.answers.size()) {
            problem(lineOf(*node), name + "'s answers must be an array of four texts, the "
                                          "right one first");
            whole = false;
        } else {
            for (std::size_t a = 0; a < question.answers.size(); ++a) {
                const std::string what = name + "'s answer " + std::to_string(a + 1);
                auto answer = text(*array->get(a), what, volume_limits::kAnswer);
                if (answer && answer->empty()) {
                    problem(lineOf(*array->get(a)), what + " is empty");
                    answer.reset();
                }
                whole = whole && answer.has_value();
                question.answers[a] = answer.value_or("");
            }
            for (std::size_t a = 0; a < question.answers.size(); ++a) {
                for (std::size_t b = 0; b < a; ++b) {
                    if (!question.answers[a].empty() &&
                        question.answers[a] == question.answers[b]) {
                        problem(lineOf(*array->get(a)),
                                name + "'s answer " + std::to_string(a + 1) +
                                    " is the same as answer " + std::to_string(b + 1));
                        whole = false;
                    }
                }
            }
        }
    } else {
        problem(line, name + " has no answers");
        whole = false;
    }

    if (const toml::node* node = table.get("remark")) {
        const auto text =
            lines(*node, name + "'s remark", name + "'s remark starts with an empty line");
        if (text) {
            question.remarkLine1 = (*text)[0];
            question.remarkLine2 = (*text)[1];
        }
        whole = whole && text.has_value();
    }

    if (whole) {
        volume_.questions.push_back(std::move(question));
    }
}

void VolumeReader::readDocument(const toml::table& document) {
    for (const auto& [key, value] : document) {
        if (key != "title" && key != "question") {
            problem(lineOf(value),
                    "unknown key \"" + std::string(key.str()) + "\" (known: title, question)");
        }
    }
    if (const toml::node* title = document.get("title")) {
        auto text = this->text(*title, "the title", volume_limits::kTitle);
        volume_.title = text.value_or("");
    }

    const toml::node* questions = document.get("question");
    const toml::array* array = questions ? questions->as_array() : nullptr;
    if (questions != nullptr && (array == nullptr || !array->is_array_of_tables())) {
        problem(lineOf(*questions), "question must be tables written [[question]]");
        return;
    }
    const std::size_t count = array ? array->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int number = static_cast<int>(i) + 1;
        if (number > kVolumeQuestions) {
            problem(lineOf(*array->get(i)), "question " + std::to_string(number) +
                                                " is one too many: a volume holds " +
                                                std::to_string(kVolumeQuestions) + " questions");
            break;
        }
        readQuestion(*array->get(i)->as_table(), number);
    }
    if (count < static_cast<std::size_t>(kVolumeQuestions)) {
        const int line = count > 0 ? lineOf(*array->get(count - 1)) : 1;
        problem(line, "the volume has " + std::to_string(count) + " questions; it needs " +
                          std::to_string(kVolumeQuestions));
    }
}

// Code page 437 text as a TOML basic string: in UTF-8 and double quotes, the quote and the
// backslash escaped.
void appendText(std::string& out, std::string_view codes) {
    out += '"';
    for (const char c : cp437::toUtf8(codes)) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

// One or two lines as an array of texts; the second only when it is not empty.
void appendLineArray(std::string& out, std::string_view first, std::string_view second) {
    out += '[';
    appendText(out, first);
    if (!second.empty()) {
        out += ", ";
        appendText(out, second);
    }
    out += ']';
}

} // namespace

VolumeReading readVolume(std::string_view text) {
    VolumeReader reader;
    try {
        const toml::table document = toml::parse(text);
        reader.readDocument(document);
    } catch (const toml::parse_error& error) {
        reader.problem(static_cast<int>(error.source().begin.line),
                       "not TOML: " + std::string(error.description()));
    }
    return std::move(reader).result();
}

std::string writeVolume(const Volume& volume, std::string_view headerComment) {
    std::string out;
    std::size_t start = 0;
    while (start < headerComment.size()) {
        std::size_t end = headerComment.find('\n', start);
        end = end == std::string_view::npos ? headerComment.size() : end;
        const std::string_view line = headerComment.substr(start, end - start);
        out += line.empty() ? "#" : "# ";
        out += line;
        out += '\n';
        start = end + 1;
    }
    if (!headerComment.empty()) {
        out += '\n';
    }
    if (!volume.title.empty()) {
        out += "title = ";
        appendText(out, volume.title);
        out += "\n\n";
    }
    for (const Question& question : volume.questions) {
        out += "[[question]]\ncategory = ";
        appendText(out, question.category);
        out += "\nquestion = ";
        if (question.questionLine2.empty()) {
            appendText(out, question.questionLine1);
        } else {
            appendLineArray(out, question.questionLine1, question.questionLine2);
        }
        out += "\nanswers = [";
        for (std::size_t a = 0; a < question.answers.size(); ++a) {
            out += a == 0 ? "" : ", ";
            appendText(out, question.answers[a]);
        }
        out += ']';
        if (!question.remarkLine1.empty()) {
            out += "\nremark = ";
            appendLineArray(out, question.remarkLine1, question.remarkLine2);
        }
        out += "\n\n";
    }
    if (out.ends_with("\n\n")) {
        out.pop_back();
    }
    return out;
}

std::string describeProblem(std::string_view fileName, const VolumeProblem& problem) {
    return std::string(fileName) + ":" + std::to_string(problem.line) + ": " + problem.message;
}

} // namespace vantaborne
