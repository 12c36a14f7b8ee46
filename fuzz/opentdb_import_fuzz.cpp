// Any bytes as an Open Trivia DB answer: the import either refuses the file as no such answer
// or gives questions that each fit the screen as a volume's must (its four answers different,
// every text within its limit and of characters code page 437 shows), with a reason for every
// record it leaves out.

#include "formats/volume.hpp"
#include "opentdb_import.hpp"
#include "screen_texts.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantaborne;
    using fuzzing::fitsScreen;
    const std::vector<ImportSource> sources = {
        {"fuzz.json", std::string(reinterpret_cast<const char*>(data), size)}};
    ImportResult result;
    try {
        result = importOpenTriviaDb(sources);
    } catch (const std::runtime_error& error) {
        if (std::string(error.what()).find("fuzz.json") == std::string::npos) {
            std::abort(); // a refusal names the file
        }
        return 0;
    }
    for (const std::string& skipped : result.skipped) {
        if (!skipped.starts_with("fuzz.json: record ")) {
            std::abort();
        }
    }
    for (const Question& q : result.questions) {
        if (q.category.empty() || !fitsScreen(q.category, volume_limits::kCategory) ||
            q.questionLine1.empty() || !fitsScreen(q.questionLine1, volume_limits::kLine) ||
            !fitsScreen(q.questionLine2, volume_limits::kLine)) {
            std::abort();
        }
        for (std::size_t a = 0; a < q.answers.size(); ++a) {
            if (q.answers[a].empty() || !fitsScreen(q.answers[a], volume_limits::kAnswer) ||
                std::count(q.answers.begin(), q.answers.end(), q.answers[a]) != 1) {
                std::abort();
            }
        }
    }
    return 0;
}
