/*
 * Fills the 100 slots of a bank, either from the constant content table or from a volume's
 * questions, and turns the built-in content back into a volume. Both fills write slots 1 to 100 in
 * order through store. The export path runs the built-in fill on a temporary bank and reads the
 * slots back, so an exported volume holds the same texts as a game played from the built-in
 * content. A separate step works out which title, subject and name a volume shows.
 */
#include "questions/question_bank.hpp"

#include "questions/question_content.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vantaborne {

// Copies record k of the built-in content into slot k, text for text, in content order.
void fillQuestionBank(QuestionBank& bank) {
    for (int k = 1; k <= kQuestionCount; ++k) {
        // Slots count from 1 and the table from 0: slot 1 takes element 0, slot 100 element 99.
        const ContentRecord& record = QuestionContent[static_cast<std::size_t>(k - 1)];
        Question slot;
        slot.category = std::string(record.category);
        slot.questionLine1 = std::string(record.questionLine1);
        slot.questionLine2 = std::string(record.questionLine2);
        // Answers keep their order, so the correct one stays at index 0 in the slot.
        for (std::size_t a = 0; a < slot.answers.size(); ++a) {
            slot.answers[a] = std::string(record.answers[a]);
        }
        slot.remarkLine1 = std::string(record.remarkLine1);
        slot.remarkLine2 = std::string(record.remarkLine2);
        bank.store(k, std::move(slot));
    }
}

// Takes the vector by value, so each question can be moved into its slot without copying its
// texts. Questions past the hundredth are ignored.
void fillQuestionBank(QuestionBank& bank, std::vector<Question> questions) {
    for (int k = 1; k <= kQuestionCount; ++k) {
        // With fewer than 100 questions, at throws std::out_of_range; with 60, slots 1 to 60 are
        // already overwritten by then and the rest keep what they held.
        bank.store(k, std::move(questions.at(static_cast<std::size_t>(k - 1))));
    }
}

Volume builtInVolume() {
    QuestionBank bank;
    fillQuestionBank(bank);
    Volume volume;
    volume.title = std::string(kBuiltInTitle);
    volume.subject = std::string(kBuiltInSubject);
    volume.name = std::string(kBuiltInName);
    for (int k = 1; k <= kQuestionCount; ++k) {
        // slot returns a const reference, so this copies the question; appending in slot order
        // puts slot k at index k - 1, where the vector overload of fillQuestionBank looks for it.
        volume.questions.push_back(bank.slot(k));
    }
    return volume;
}

VolumeFace faceOf(const Volume& volume) {
    // Tries the volume's own text, then its title, then the game's text. A volume with title
    // "Birds" and no subject or name gets "Birds" for all three; one with a subject "Owls" but no
    // title or name keeps "Owls" and takes the game's title and name. For the title itself the
    // second step changes nothing, as it tests the same string again.
    const auto either = [&](const std::string& own, std::string_view game) {
        return !own.empty() ? own : !volume.title.empty() ? volume.title : std::string(game);
    };
    return {either(volume.title, kBuiltInTitle), either(volume.subject, kBuiltInSubject),
            either(volume.name, kBuiltInName)};
}

} // namespace vantaborne
