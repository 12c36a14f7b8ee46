#pragma once
// A volume of questions: the `Question` record, and questions.toml, the file in which a game
// folder carries a hundred questions of its own. The file is UTF-8 TOML; the records hold code
// page 437 bytes, as the screen shows them.

#include "formats/high_score_table.hpp"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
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
// The rank line's subject: the longest line that names it, "You have an very impressive
// knowledge of ___.", is 42 characters and the subject, centred on row 6 from column 1 on.
inline constexpr std::size_t kSubject = 36;
// The page's and web app's name: what a browser shows whole in its tab and an installed web
// app under its icon.
inline constexpr std::size_t kName = 45;
// A starting entry of the high-score table: a name as long as a player may type, and at most
// the points of a game that answers all 100 questions at once.
inline constexpr std::size_t kHighScoreName = 18;
inline constexpr int kHighScorePoints = 10000;
} // namespace volume_limits

struct Volume {
    std::string title;   // the menu's title; empty: the game's own
    std::string subject; // what the rank line names ("a beginner ___ fan"); empty: the title's
    std::string name;    // the page's and web app's name; empty: the title's
    // The places a new high-score table of the volume starts with, best first; the places
    // after them are empty (no name, 0 points). At most kHighScorePlaces.
    std::vector<HighScoreEntry> highScores;
    std::vector<Question> questions;

    friend bool operator==(const Volume&, const Volume&) = default;
};

// The high-score table a game folder of the volume starts with: its starting entries, then
// empty places.
HighScoreTable startingTable(const Volume& volume);

// A value of a volume that the game's rules speak of.
struct VolumePart {
    enum class Field {
        title,
        subject,
        name,
        highScoreName,
        highScorePoints,
        category,
        question,
        answer,
        remark,
    };
    // The index that stands for a question or remark as a whole, rather than one of its lines.
    static constexpr int kWhole = -1;

    Field field;
    // The line of a question or remark (from 0, or kWhole), the answer (0 the right one), the
    // starting high-score entry (0 the first); 0 for the rest.
    int index = 0;

    friend bool operator==(const VolumePart&, const VolumePart&) = default;
};

// A rule of the game that a value breaks.
struct VolumeFault {
    enum class Kind {
        tooLong,       // longer than `limit` characters: `length`
        empty,         // a category, question or answer with no text; a remark's first line
        blank,         // an answer of blanks alone
        endsWithBlank, // an answer with a blank at its end: it looks like the one without
        sameAs,        // an answer the same as the earlier answer `other`
        notKept,       // a name that the high-score file cannot keep as it is
        outOfRange,    // points that are not a whole number from 0 to `limit`
        notFalling,    // more points than the entry before, `other`
    };
    VolumePart part;
    Kind kind;
    std::size_t length = 0;
    std::size_t limit = 0;
    VolumePart other{VolumePart::Field::answer, 0};

    friend bool operator==(const VolumeFault&, const VolumeFault&) = default;
};

// Tells which values a rule may judge: those a reader has (a missing one, or one it could not
// read, is not judged again).
using JudgedPart = std::function<bool(const VolumePart&)>;

// Which texts of a question a reader could read: those the rules judge.
struct QuestionTextsRead {
    bool category = false;
    std::array<bool, 2> question{}; // its lines
    std::array<bool, 4> answers{};
    std::array<bool, 2> remark{}; // its lines; none read where the question has no remark
    bool operator()(const VolumePart& part) const;
};

// Every rule of the game that the texts of `question`, in code page 437, break: texts longer
// than their place on the screen, an empty category, question, answer or first remark line,
// an answer that is blank or ends with a blank, two answers the same. Each of the file's
// reader and a sheet's reader names the texts its own way; the rules are these alone.
std::vector<VolumeFault> questionFaults(const Question& question, const JudgedPart& judged);

// The same for the volume's own values outside its questions: the title, the subject and the
// name longer than their places; a starting entry's name too long or one the high-score file
// cannot keep, its points out of range or above the entry before.
std::vector<VolumeFault> volumeFaults(const Volume& volume, const JudgedPart& judged);

// The fault in words, to follow the name of the value: "is 80 characters long; at most 75 fit
// on the screen", "is empty", "is the same as " and `otherName`.
std::string describeFault(const VolumeFault& fault, std::string_view otherName);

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
// optional `title`, `subject` and `name` fit their places, whose optional `[[high_score]]`
// tables (at most ten, each a `name` and whole `points`, best first) are the places a new
// high-score table starts with, and whose exactly 100 `[[question]]` tables each hold a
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
