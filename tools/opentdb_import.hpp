#pragma once
// Open Trivia DB records made into a volume: the "results" of its API, with their texts in
// HTML entities (its default), base64 or URL encoding; multiple-choice records only.

#include "formats/volume.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

// One file's contents and the name to report it by.
struct ImportSource {
    std::string name;
    std::string json;
};

struct ImportResult {
    std::vector<Question> questions;  // every record that fits, in the files' order
    std::vector<std::string> skipped; // "FILE: record N: why", one for each record left out
};

// The largest file taken: Open Trivia DB hands out at most 50 records an answer, and a file of
// many answers joined would need a million records to come near this.
inline constexpr std::size_t kImportFileBytes = std::size_t{64} * 1024 * 1024;

// Reads every record of every source: texts decoded, blanks at their ends dropped, the
// category upper-cased and shortened to fit, a question too long for one line wrapped into two
// at the blank that leaves the longer line shortest (of two such blanks the earlier, so the
// second line is then the longer); a question with blanks is never URL-encoded, whatever `%`
// it holds; a record that cannot fit the screen, is not multiple choice or has a field of the
// wrong kind is skipped with its reason. A source that is not JSON (named with the line and
// column where it breaks), not an Open Trivia DB answer or larger than kImportFileBytes throws
// std::runtime_error naming it.
ImportResult importOpenTriviaDb(std::span<const ImportSource> sources);
// The same for one source, its records added to `into`: a tool reads its files one at a time.
// A source nested deeper than an answer is (an answer's wrong answers are a list in a record
// in the list of results in the answer, kDeepestAnswer brackets and braces) is refused before
// it is parsed, with the place of the first one too deep.
void importOpenTriviaDbFile(const ImportSource& source, ImportResult& into);
inline constexpr int kDeepestAnswer = 4;

// "NAME: the file is SIZE bytes long; ...": the message for a file over kImportFileBytes.
std::string tooLargeForImport(std::string_view name, std::uint64_t size);

// The texts of Open Trivia DB's encodings, decoded: HTML character references (named and
// numeric, every HTML 5 name whose character the screen shows), base64 and URL encoding (RFC
// 3986's, and the legacy form with "+" for a blank). A text that is not valid in its encoding
// gives nothing.
std::string decodeHtmlEntities(std::string_view text);
bool decodeBase64(std::string_view text, std::string& decoded);
bool decodePercent(std::string_view text, std::string& decoded);

// What every import does to a text: typographic punctuation made plain, then code page 437
// (nothing, with the reason in `why`, when that cannot be); and a text too long for one screen
// line wrapped into two at the blank that gives lines nearest in length (nothing when no blank
// gives two lines that fit; one line and an empty one when it fits as it is).
std::optional<std::string> importedScreenText(std::string_view utf8, std::string& why);
std::optional<std::array<std::string, 2>> wrapImportedText(std::string_view text);

// The licence an imported volume carries, for its header.
inline constexpr std::string_view kOpenTriviaDbNotice =
    "Questions from Open Trivia DB, licensed under the Creative Commons\n"
    "Attribution-ShareAlike 4.0 International licence (CC BY-SA 4.0):\n"
    "https://creativecommons.org/licenses/by-sa/4.0/";

} // namespace vantaborne
