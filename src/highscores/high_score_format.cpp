#include "highscores/high_score_format.hpp"

#include "console/number_format.hpp"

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
    // A quoted field ends at the next double quote, so a name holding one cannot be quoted;
    // such names never come from the name entry, which refuses the character.
    if (plainLineWouldChange(name) && name.find('"') == std::string_view::npos) {
        std::string quoted;
        quoted.reserve(name.size() + 2);
        quoted += '"';
        quoted += name;
        quoted += '"';
        return quoted;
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
