#include "formats/high_score_table.hpp"

#include "formats/game_error.hpp"
#include "formats/numbers.hpp"

#include <string>
#include <utility>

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

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kComma = ',';
constexpr std::uint8_t kQuote = '"';
constexpr std::uint8_t kCr = '\r';
constexpr std::uint8_t kLf = '\n';

// One reading position over the file's bytes; each field read leaves it just behind what the
// field consumed.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // A name: quoted (taken whole up to the closing quote) or plain (up to a comma or CR,
    // with line feeds dropped and the edges trimmed).
    std::string textField() {
        beginField();
        if (peek() == kQuote) {
            ++position_;
            std::string value;
            while (!atEnd() && peek() != kQuote) {
                value += static_cast<char>(take());
            }
            if (!atEnd()) {
                ++position_; // the closing quote
            }
            endField();
            return value;
        }
        std::string value;
        while (!atEnd()) {
            const std::uint8_t byte = take();
            if (byte == kComma) {
                break;
            }
            if (byte == kCr) {
                takeIf(kLf);
                break;
            }
            if (byte == kLf) {
                takeIf(kCr); // a CR right behind a line feed goes with it
                continue;
            }
            value += static_cast<char>(byte);
        }
        return trimmed(value);
    }

    // Points: the number the text up to the next blank, comma or CR begins with.
    float numberField() {
        beginField();
        const std::size_t start = position_;
        while (!atEnd() && peek() != kBlank && peek() != kComma && peek() != kCr) {
            ++position_;
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes_.data()) + start,
                                    position_ - start);
        const float value = leadingNumber(text);
        endField();
        return value;
    }

private:
    bool atEnd() const { return position_ >= bytes_.size(); }
    std::uint8_t peek() const { return bytes_[position_]; }
    std::uint8_t take() { return bytes_[position_++]; }
    void takeIf(std::uint8_t byte) {
        if (!atEnd() && peek() == byte) {
            ++position_;
        }
    }
    void skipBlanks() {
        while (!atEnd() && peek() == kBlank) {
            ++position_;
        }
    }
    // Every field starts on a non-blank byte; running out of bytes before one is a file
    // that ends too early.
    void beginField() {
        skipBlanks();
        if (atEnd()) {
            throw GameError(ErrorCode::kInputPastEnd, "the high-score file ends too early");
        }
    }
    // Behind a quoted text or a number: blanks, then a comma or a line end is consumed.
    void endField() {
        skipBlanks();
        if (atEnd()) {
            return;
        }
        if (peek() == kComma) {
            ++position_;
        } else if (peek() == kCr) {
            ++position_;
            takeIf(kLf);
        }
    }
    static std::string trimmed(const std::string& value) {
        const auto first = value.find_first_not_of(" \t");
        if (first == std::string::npos) {
            return {};
        }
        const auto last = value.find_last_not_of(' ');
        return value.substr(first, last - first + 1);
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

} // namespace

HighScoreTable parseHighScores(std::span<const std::uint8_t> bytes) {
    FieldReader reader(bytes);
    HighScoreTable table;
    for (HighScoreEntry& entry : table.places) {
        entry.name = reader.textField();
        entry.points = reader.numberField();
    }
    return table;
}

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

int placeEntry(HighScoreTable& table, HighScoreEntry entry) {
    int k = 1;
    while (k <= kHighScorePlaces && !(table.place(k).points < entry.points)) {
        ++k;
    }
    if (k > kHighScorePlaces) {
        return 0;
    }
    for (int j = kHighScorePlaces; j > k; --j) {
        table.place(j) = std::move(table.place(j - 1));
    }
    table.place(k) = std::move(entry);
    return k;
}

} // namespace vantaborne
