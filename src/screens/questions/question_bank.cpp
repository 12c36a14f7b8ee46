/*
 * Fills the question bank and supplies volumes, each a title with its list of questions. The bank
 * can be filled from the built-in content or from a list of questions, and both ways end in the
 * same numbered slots, 1 to kQuestionCount. A folder's volume file is read into either a volume or
 * a list of described problems. The built-in volume takes the opposite path: it fills a bank of
 * its own from the content, then reads the slots back into a list. Slots count from 1 while arrays
 * and lists count from 0, so each crossing between the two shifts by one.
 */
#include "questions/question_bank.hpp"

#include "formats/game_error.hpp"
#include "formats/input_file.hpp"
#include "questions/question_content.hpp"
#include "shell/shell.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vantaborne {

// Copies record k of the built-in content into slot k, text for text, in content order.
void fillQuestionBank(QuestionBank& bank) {
    // k is the slot number and k - 1 the array index: slot 1 takes element 0, and slot
    // kQuestionCount takes the last element. The subtraction comes before the cast, so it is done
    // on an int that is at least 1 and cannot wrap.
    for (int k = 1; k <= kQuestionCount; ++k) {
        const ContentRecord& record = QuestionContent[static_cast<std::size_t>(k - 1)];
        // A new Question for each pass: the one from the pass before has been moved from, and no
        // text of one record can carry over into the next.
        Question slot;
        // The explicit conversion builds a string that the slot owns, so a question in the bank
        // does not refer back to the content array.
        slot.category = std::string(record.category);
        slot.questionLine1 = std::string(record.questionLine1);
        slot.questionLine2 = std::string(record.questionLine2);
        // The answers keep their positions, which matters because the content marks the correct
        // one by its place: it is answer 1, and it arrives here as index 0. Any shuffling has to
        // come after this copy.
        for (std::size_t a = 0; a < slot.answers.size(); ++a) {
            slot.answers[a] = std::string(record.answers[a]);
        }
        // Remarks are copied whether or not the record sets them. Record 1 names none, so its slot
        // gets whatever default the record holds for them.
        slot.remarkLine1 = std::string(record.remarkLine1);
        slot.remarkLine2 = std::string(record.remarkLine2);
        // The slot is handed over only once all its texts are set, and it is not used again after
        // the move.
        bank.store(k, std::move(slot));
    }
}

// Element k - 1 of the list goes to slot k. The list is taken by value, so its questions can be
// moved out one by one; a caller that is done with its own list can move it in and save the copy.
// The list needs at least kQuestionCount questions, and any beyond that number are ignored.
void fillQuestionBank(QuestionBank& bank, std::vector<Question> questions) {
    for (int k = 1; k <= kQuestionCount; ++k) {
        // at() checks the index, so a list that is too short throws std::out_of_range instead of
        // reading past its end. The slots before that point have already been stored by then: with
        // 40 questions, slots 1 to 40 are filled and the throw comes at k = 41.
        bank.store(k, std::move(questions.at(static_cast<std::size_t>(k - 1))));
    }
}

// Has three outcomes that the caller can tell apart by the result: no file gives a default
// FolderVolume without problems, a file with problems gives their descriptions and leaves the
// volume unset, and a file without problems gives the volume alone.
FolderVolume readFolderVolume(const std::filesystem::path& folder) {
    // Named as the player named the folder, so that an editor finds the file by the message.
    const std::filesystem::path path =
        folder == "." ? std::filesystem::path(kVolumeFileName) : folder / kVolumeFileName;
    // Passing an error_code selects the overload of symlink_status that reports a failure through
    // it instead of throwing. The code itself is not read; the decision rests on the returned
    // status.
    std::error_code error;
    // symlink_status looks at the entry itself and does not follow a link. A link whose target is
    // gone therefore still counts as present and goes on to the reader, rather than being treated
    // like a folder without a volume file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return {};
    }
    // Reading yields the volume and the problems side by side, so the volume must not be used
    // before the problems have been looked at.
    VolumeReading reading = readVolumeFile(path);
    FolderVolume result;
    // Every problem is described, not just the first, in the order the reader listed them, and
    // each description is given the path built above.
    for (const VolumeProblem& problem : reading.problems) {
        result.problems.push_back(describeProblem(path.string(), problem));
    }
    // The volume is passed on only when the file had no problems at all; a single one keeps it
    // back, so a partly read volume never leaves this function.
    if (result.problems.empty()) {
        result.volume = std::move(reading.volume);
    }
    return result;
}

// Goes through a temporary bank rather than reading the content directly, so the conversion from
// record to Question stays in fillQuestionBank alone. The slots are read in ascending order, which
// puts slot k at element k - 1. That is the order the list version of fillQuestionBank expects, so
// filling a bank from this volume gives the same questions in the same slots.
Volume builtInVolume() {
    QuestionBank bank;
    fillQuestionBank(bank);
    // The volume starts with its title and an empty question list; the loop below appends to that
    // list, so its order is the order of the slots.
    Volume volume{std::string(menu::kTitle), {}};
    for (int k = 1; k <= kQuestionCount; ++k) {
        volume.questions.push_back(bank.slot(k));
    }
    return volume;
}

} // namespace vantaborne
