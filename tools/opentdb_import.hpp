#pragma once
// Open Trivia DB records made into a volume: the "results" of its API, with their texts in
// HTML entities (its default), base64 or URL encoding; multiple-choice records only.

#include "formats/volume.hpp"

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

// Reads every record of every source: texts decoded, the category upper-cased and shortened to
// fit, a question too long for one line wrapped into two at the blank that leaves the longer
// line shortest (of two such blanks the earlier, so the second line is then the longer); a
// question with blanks is never URL-encoded, whatever `%` it holds; a record that cannot fit
// the screen (or is not multiple choice) is skipped with its reason. A source that is not an
// Open Trivia DB answer throws std::runtime_error naming it.
ImportResult importOpenTriviaDb(std::span<const ImportSource> sources);

// The texts of Open Trivia DB's encodings, decoded: HTML character references (named and
// numeric), base64 and RFC 3986 percent-encoding. A text that is not valid in its encoding
// gives nothing.
std::string decodeHtmlEntities(std::string_view text);
bool decodeBase64(std::string_view text, std::string& decoded);
bool decodePercent(std::string_view text, std::string& decoded);

// The licence an imported volume carries, for its header.
inline constexpr std::string_view kOpenTriviaDbNotice =
    "Questions from Open Trivia DB, licensed under the Creative Commons\n"
    "Attribution-ShareAlike 4.0 International licence (CC BY-SA 4.0):\n"
    "https://creativecommons.org/licenses/by-sa/4.0/";

} // namespace vantaborne
