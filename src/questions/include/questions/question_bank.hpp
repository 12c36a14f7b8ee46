#pragma once
// The 100 slots of the quiz, filled once when the session is built, from the built-in content
// or from the game folder's own volume, and only read afterwards.

#include "formats/volume.hpp"

#include <array>
#include <cassert>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantaborne {

inline constexpr int kQuestionCount = 100;
static_assert(kQuestionCount == kVolumeQuestions);

class QuestionBank {
public:
    // The question in slot 1 to 100.
    const Question& slot(int number) const {
        assert(number >= 1 && number <= kQuestionCount);
        return slots_[static_cast<std::size_t>(number - 1)];
    }

    // Puts a question into slot 1 to 100; tests set up banks of their own with it.
    void store(int number, Question question) {
        assert(number >= 1 && number <= kQuestionCount);
        slots_[static_cast<std::size_t>(number - 1)] = std::move(question);
    }

private:
    std::array<Question, kQuestionCount> slots_{};
};

// Start-up's filling of the bank: copies record k of the built-in content into slot k, for k
// from 1 to 100.
void fillQuestionBank(QuestionBank& bank);
// The same from the questions of a volume that passed readVolume: question k into slot k.
void fillQuestionBank(QuestionBank& bank, std::vector<Question> questions);

// The game's own title, that of the built-in content (and of a volume that names none).
inline constexpr std::string_view kBuiltInTitle = "Vantaborne Trivia Game Vol.1";
static_assert(kBuiltInTitle.size() == volume_limits::kTitle);

// What the rank line names as the matter of the game's own quiz, and the game's own name on the
// web.
inline constexpr std::string_view kBuiltInSubject = "Vantaborne";
inline constexpr std::string_view kBuiltInName = "Vantaborne Trivia";
static_assert(kBuiltInSubject.size() <= volume_limits::kSubject);
static_assert(kBuiltInName.size() <= volume_limits::kName);

// How a volume presents itself: its own title, subject and name, each where it names none the
// volume's title, or where it has no title either the game's own.
struct VolumeFace {
    std::string title;
    std::string subject;
    std::string name;
    friend bool operator==(const VolumeFace&, const VolumeFace&) = default;
};
VolumeFace faceOf(const Volume& volume);

// The built-in content as a volume, with the game's own title, subject and name and no starting
// entries (the game ships a table of its own): what `vantaborne-volume export` writes.
Volume builtInVolume();

} // namespace vantaborne
