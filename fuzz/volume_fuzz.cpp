// Any bytes in place of a game folder's questions.toml: the reader never fails otherwise than
// by listing problems, each at a line of the text (a file too large for any volume at none); a
// volume it accepts has exactly its hundred questions, every text within its place on the
// screen, and is written and read back to the same volume.

#include "formats/volume.hpp"
#include "screen_texts.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantaborne;
    using fuzzing::fitsScreen;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const VolumeReading reading = readVolume(text);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    // A file larger than any volume is refused as a whole, at no line.
    const int firstLine = size > kVolumeFileBytes ? 0 : 1;
    for (const VolumeProblem& problem : reading.problems) {
        if (problem.line < firstLine || problem.line > lines || problem.message.empty()) {
            std::abort();
        }
    }
    if (!reading.problems.empty()) {
        return 0;
    }
    const Volume& volume = reading.volume;
    if (volume.questions.size() != static_cast<std::size_t>(kVolumeQuestions) ||
        !fitsScreen(volume.title, volume_limits::kTitle)) {
        std::abort();
    }
    for (const Question& q : volume.questions) {
        if (!fitsScreen(q.category, volume_limits::kCategory) || q.questionLine1.empty() ||
            !fitsScreen(q.questionLine1, volume_limits::kLine) ||
            !fitsScreen(q.questionLine2, volume_limits::kLine) ||
            !fitsScreen(q.remarkLine1, volume_limits::kLine) ||
            !fitsScreen(q.remarkLine2, volume_limits::kLine) ||
            (q.remarkLine1.empty() && !q.remarkLine2.empty())) {
            std::abort();
        }
        for (const std::string& answer : q.answers) {
            if (answer.empty() || !fitsScreen(answer, volume_limits::kAnswer)) {
                std::abort();
            }
        }
    }
    const VolumeReading again = readVolume(writeVolume(volume, "again"));
    if (!again.problems.empty() || again.volume != volume) {
        std::abort();
    }
    return 0;
}
