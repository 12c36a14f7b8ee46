#include "formats/high_score_format.hpp"

#include "formats/number_format.hpp"

namespace vantaborne {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// True when reading the name back as a plain field would change it.
bool plainLineWouldChange(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    const char first = name.front();
    return name.find_first_of(",\r\n") != std::string_view::npos || first == ' ' || first == '\t' ||
           first == '"' || name.back() == ' ';
}

} // namespace

std::string nameField(std::string_view name) {
    if (!plainLineWouldChange(name)) {
        return std::string(name);
    }
    if (name.find('"') == std::string_view::npos) {
        std::string quoted;
        quoted.reserve(name.size() + 2);
        quoted += '"';
        quoted += name;
        quoted += '"';
        return quoted;
    }
    // A quoted field ends at the next double quote, so a name holding one cannot be quoted.
    // The only such name that needs care is one that begins with the quote (the name entry
    // refuses the character, but a hand-made file can give one): a tab in front keeps the
    // line a plain field, and the reader drops a tab at the start of a plain field.
    if (name.front() == '"') {
        return "\t" + std::string(name);
    }
    return std::string(name);
}

std::string formatHighScores(const HighScoreTable& table) {
    std::string bytes;
    for (const HighScoreEntry& entry : table.places) {
        bytes += nameField(entry.name);
        bytes += kLineEnd;
        bytes += formatNumber(entry.points);
        bytes += kLineEnd;
    }
    return bytes;
}

} // namespace vantaborne
