/*
 * Turns a captured game screen into 80-column rows of code page 437 bytes and answers questions
 * about it by comparing fixed fields. A screen made from UTF-8 is converted whole at once, while
 * one made from a ScreenBuffer is copied row by row as fields are read; both end in the same
 * cells, which text() hands out. CribSheet joins this to a QuestionBank: the question lines on
 * screen give a slot, and the slot's correct answer gives a position.
 */
#include "support/game_screen_reader.hpp"

#include "formats/text_encoding.hpp"
#include "shell/shell.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace vantaborne::testing {

namespace {

// The line break keeps the two lines apart, so "ab" with "c" and "a" with "bc" give different
// keys. Trimming lets a bank's line match the same line centred on the screen.
std::string lineKey(std::string_view line1, std::string_view line2) {
    return trimmed(line1) + '\n' + trimmed(line2);
}

// One row of UTF-8 into `row` as code page 437 bytes; cells past its end stay blank.
void putCp437Row(std::string_view utf8, std::span<char, kColumns> row) {
    std::fill(row.begin(), row.end(), ' ');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    std::size_t at = 0;
    for (char& cell : row) {
        if (at >= utf8.size()) {
            break;
        }
        const Utf8Read read = readUtf8(std::span(bytes + at, utf8.size() - at));
        // A reported length of 0 still moves on one byte, so the loop can't read the same bytes
        // again for each remaining cell.
        at += std::max<std::size_t>(read.length, 1);
        const auto code = read.status == Utf8Read::Status::complete
                              ? cp437::fromUnicode(read.codePoint)
                              : std::nullopt;
        if (read.status == Utf8Read::Status::complete && read.codePoint == 0) {
            cell = ' '; // a cell a terminal emulator never wrote to
        } else {
            cell = code ? static_cast<char>(*code) : '?';
        }
    }
}

} // namespace

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string_view nameOf(Shown shown) {
    switch (shown) {
    case Shown::menu:
        return "menu";
    case Shown::question:
        return "question";
    case Shown::box:
        return "box";
    case Shown::congratulations:
        return "congratulations";
    case Shown::nameEntry:
        return "name_entry";
    case Shown::highScores:
        return "high_scores";
    case Shown::other:
        break;
    }
    return "other";
}

GameScreenText GameScreenText::fromUtf8(std::string_view text) {
    std::array<std::string, kRows> rows;
    for (std::string& row : rows) {
        const auto end = text.find('\n');
        row = std::string(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return fromUtf8Rows(rows);
}

GameScreenText GameScreenText::fromUtf8Rows(std::span<const std::string> rows) {
    GameScreenText screen;
    for (std::size_t r = 0; r < static_cast<std::size_t>(kRows); ++r) {
        putCp437Row(r < rows.size() ? std::string_view(rows[r]) : "",
                    std::span<char, kColumns>(screen.cells_.data() + r * kColumns, kColumns));
    }
    return screen;
}

std::string_view GameScreenText::text(int row, int column, int length) const {
    if (row < 1 || row > kRows || column < 1 || column > kColumns || length <= 0) {
        return {};
    }
    char* const start = cells_.data() + (row - 1) * kColumns;
    // Only a screen with a source has rows to fetch. Once its bit is set a row is not fetched
    // again, so later changes to the ScreenBuffer don't show in it, and views handed out earlier
    // keep their text.
    if (source_ != nullptr && !copied_.test(static_cast<std::size_t>(row - 1))) {
        const auto cells = source_->row(row);
        std::transform(cells.begin(), cells.end(), start,
                       [](const Cell& cell) { return static_cast<char>(cell.character); });
        copied_.set(static_cast<std::size_t>(row - 1));
    }
    const std::string_view whole(start, kColumns);
    return whole.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

// The order decides when more than one mark is on the screen. The box and the prompt stand on
// different rows, 13 and 21, so both can be there at once, and such a screen reads as a box.
Shown GameScreenText::shown() const {
    const Field menuTitle{menu::kBoxTopRow + 1,
                          menu::kBoxColumn + static_cast<int>(menu::kTitleRowStart.size()),
                          static_cast<int>(kBuiltInTitle.size())};
    if (text(menuTitle) == kBuiltInTitle) {
        return Shown::menu;
    }
    if (congratulationsShown()) {
        return Shown::congratulations;
    }
    if (pressAnyKeyBoxShown()) {
        return Shown::box;
    }
    if (text(layout::kHighScoresKey) == layout::kHighScoresKeyText) {
        return Shown::highScores;
    }
    if (text(layout::kNameEntry) == layout::kNameEntryText) {
        return Shown::nameEntry;
    }
    if (promptShown()) {
        return Shown::question;
    }
    return Shown::other;
}

bool GameScreenText::promptShown() const {
    return text(layout::kPrompt) == layout::kPromptText;
}

bool GameScreenText::pressAnyKeyBoxShown() const {
    return text(layout::kBoxMiddle) == layout::kBoxMiddleText;
}

bool GameScreenText::congratulationsShown() const {
    return text(layout::kCongratulations) == layout::kCongratulationsText;
}

bool GameScreenText::freeMissShown() const {
    return text(layout::kFreeMissNote) == "FREE MISS";
}

int GameScreenText::arrowMarks() const {
    const std::string_view bar = text(layout::kArrowBar);
    return static_cast<int>(std::count(bar.begin(), bar.end(), layout::kArrowMark));
}

std::string GameScreenText::questionLine(int line) const {
    return trimmed(text(layout::kQuestionLines.at(static_cast<std::size_t>(line - 1))));
}

std::string GameScreenText::answerAt(int position) const {
    const int row = layout::kFirstAnswerRow - 1 + position;
    // Position 3 is read from row 13, which must hold "3. " from column 6 on. The range check
    // comes first, so the digit is only built for 1 to 4.
    if (position < 1 || position > 4 ||
        text(row, layout::kAnswerNumberColumn, 3) !=
            std::string{static_cast<char>('0' + position), '.', ' '}) {
        return {};
    }
    return trimmed(text(row, layout::kAnswerTextColumn, layout::kAnswerTextLength));
}

int GameScreenText::positionShowing(std::string_view answer) const {
    const std::string wanted = trimmed(answer);
    for (int position = 1; position <= 4; ++position) {
        // An empty answer must not be compared, since answerAt() also gives an empty string for a
        // row without its number and would match there. Of equal answers the lowest position wins.
        if (!wanted.empty() && answerAt(position) == wanted) {
            return position;
        }
    }
    return 0;
}

std::optional<int> GameScreenText::number(Field field) const {
    const std::string digits = trimmed(text(field));
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole field must be digits with at most a leading minus: "12a" stops early, and a value
    // too large for int sets an error, so both give no number.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

CribSheet::CribSheet(const QuestionBank& bank) : bank_(bank) {
    for (int slot = 1; slot <= kQuestionCount; ++slot) {
        const Question& q = bank.slot(slot);
        // emplace() keeps the first entry, so of two questions with the same lines the lower slot
        // is found. The keys are made once here, but bank_ is a reference, so the bank must
        // outlive the sheet.
        slotByLines_.emplace(lineKey(q.questionLine1, q.questionLine2), slot);
    }
}

int CribSheet::slotShown(const GameScreenText& screen) const {
    const auto found = slotByLines_.find(lineKey(screen.questionLine(1), screen.questionLine(2)));
    return found == slotByLines_.end() ? 0 : found->second;
}

int CribSheet::rightPosition(const GameScreenText& screen) const {
    const int slot = slotShown(screen);
    // Slot 0 means no known question and is not looked up in the bank. The bank holds the correct
    // answer first, wherever the screen has put it.
    return slot == 0 ? 0 : screen.positionShowing(bank_.slot(slot).answers[0]);
}

} // namespace vantaborne::testing
