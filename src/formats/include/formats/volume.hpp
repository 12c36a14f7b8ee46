#pragma once
// A volume of questions: the `Question` record, and questions.toml, the file in which a game
// folder carries a hundred questions of its own. The file is UTF-8 TOML; the records hold code
// page 437 bytes, as the screen shows them.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

// One multiple-choice question of the quiz. Answer 1 is always the correct one; the game deals
// the four answers to screen positions at random each time the question is shown.
struct Question {
    std::string category;
    std::string questionLine1;
    std::string questionLine2; // empty for a one-line question
    std::array<std::string, 4> answers;
    std::string remarkLine1; // empty: no remark
    std::string remarkLine2; // non-empty only when remarkLine1 is

    friend bool operator==(const Question&, const Question&) = default;
};

// A volume holds exactly this many questions, one for each slot of the bank.
inline constexpr int kVolumeQuestions = 100;

// The longest text that fits where the screen shows it, in characters. The game's screens
// check these against their own layout.
namespace volume_limits {
// The menu's title row: 28 columns between the box's sides and margins.
inline constexpr std::size_t kTitle = 28;
// Row 6: centred (40 minus half the length, halves to the even neighbour) and followed by
// three blanks, all by column 79.
inline constexpr std::size_t kCategory = 75;
// Rows 8 and 9 (question) and 16 and 17 (remark): centred between the frame's sides, columns
// 2 to 78.
inline constexpr std::size_t kLine = 77;
// Rows 11 to 14: from column 9 to column 79.
inline constexpr std::size_t kAnswer = 71;
} // namespace volume_limits

struct Volume {
    std::string title; // empty: the game's own title
    std::vector<Question> questions;

    friend bool operator==(const Volume&, const Volume&) = default;
};

// The largest volume file taken: a hundred questions with every text at its longest, in the
// widest characters, fill less than a third of it.
inline constexpr std::size_t kVolumeFileBytes = std::size_t{1024} * 1024;

// One thing wrong with a volume file, at a line of it (from 1), or of the file as a whole
// (line 0).
struct VolumeProblem {
    int line = 0;
    std::string message;

    friend bool operator==(const VolumeProblem&, const VolumeProblem&) = default;
};

struct VolumeReading {
    Volume volume;                       // usable only when `problems` is empty
    std::vector<VolumeProblem> problems; // in the order of the file's lines
};

// Reads a volume from the text of questions.toml and checks every rule: a TOML document whose
// optional `title` fits the menu and whose exactly 100 `[[question]]` tables each hold a
// `category`, a `question` (a text or an array of one or two lines), four different `answers`
// (the first the right one) and an optional `remark` of one or two lines; every text fits its
// place on the screen and is made of characters that code page 437 can show (codes 32 to 255).
// Every problem is reported, not only the first. Before the TOML is parsed, the text must be
// UTF-8 of at most kVolumeFileBytes with nothing but ASCII outside its texts and comments and
// every text closed; the first fault there is the one problem reported.
VolumeReading readVolume(std::string_view text);

// readVolume of the file at `path`. A file that cannot be read, or is larger than
// kVolumeFileBytes (seen before it is read), is one problem of line 0.
VolumeReading readVolumeFile(const std::filesystem::path& path);

class InputFile;

// The same of a file already open: its size at the opening decides first; then it is read to
// one byte past the limit at most, so that one that has grown since is refused as well.
VolumeReading readVolumeFile(InputFile& file);

// The volume as questions.toml text, after `headerComment` (lines to put after "# ", may be
// empty). readVolume gives the same volume back.
std::string writeVolume(const Volume& volume, std::string_view headerComment = {});

// "FILE:LINE: message", as the game and the tool print a problem ("FILE: message" for line 0).
std::string describeProblem(std::string_view fileName, const VolumeProblem& problem);

} // namespace vantaborne
