// The bank after start-up has filled it: every slot a complete record that fits the game
// screen, and slot k an exact copy of record k of the built-in content.

#include "questions/question_bank.hpp"
#include "questions/question_content.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vantaborne {
namespace {

// The bank is large; keep it off the stack.
std::unique_ptr<QuestionBank> filledBank() {
    auto bank = std::make_unique<QuestionBank>();
    fillQuestionBank(*bank);
    return bank;
}

TEST(QuestionBank, EverySlotHoldsACompleteRecordThatFitsTheScreen) {
    const auto bank = filledBank();
    for (int k = 1; k <= kQuestionCount; ++k) {
        const Question& q = bank->slot(k);
        SCOPED_TRACE("slot " + std::to_string(k));
        EXPECT_FALSE(q.category.empty());
        EXPECT_FALSE(q.questionLine1.empty());
        for (std::size_t a = 0; a < q.answers.size(); ++a) {
            EXPECT_FALSE(q.answers[a].empty()) << "answer " << a + 1;
            for (std::size_t b = a + 1; b < q.answers.size(); ++b) {
                EXPECT_NE(q.answers[a], q.answers[b]) << "answers " << a + 1 << " and " << b + 1;
            }
        }
        EXPECT_FALSE(q.remarkLine1.empty() && !q.remarkLine2.empty());

        // The category and its three trailing blanks end by column 79, an odd length may
        // start one column further left; centred lines start at column 2 at the earliest;
        // answers start at column 9 and end by column 79.
        EXPECT_LE(q.category.size(), q.category.size() % 2 == 1 ? 75u : 74u);
        for (const std::string* line :
             {&q.questionLine1, &q.questionLine2, &q.remarkLine1, &q.remarkLine2}) {
            EXPECT_LE(line->size(), 77u) << *line;
        }
        for (const std::string& answer : q.answers) {
            EXPECT_LE(answer.size(), 71u) << answer;
        }
    }
}

TEST(QuestionBank, FillCopiesRecordKIntoSlotK) {
    const auto bank = filledBank();
    for (int k = 1; k <= kQuestionCount; ++k) {
        const ContentRecord& record = QuestionContent[static_cast<std::size_t>(k - 1)];
        const Question& slot = bank->slot(k);
        SCOPED_TRACE("slot " + std::to_string(k));
        EXPECT_EQ(slot.category, record.category);
        EXPECT_EQ(slot.questionLine1, record.questionLine1);
        EXPECT_EQ(slot.questionLine2, record.questionLine2);
        for (std::size_t a = 0; a < slot.answers.size(); ++a) {
            EXPECT_EQ(slot.answers[a], record.answers[a]) << "answer " << a + 1;
        }
        EXPECT_EQ(slot.remarkLine1, record.remarkLine1);
        EXPECT_EQ(slot.remarkLine2, record.remarkLine2);
    }
}

// A volume presents itself by what it names, each value it leaves out by its title, and with
// no title by the game's own.
TEST(QuestionBank, AVolumesFaceIsItsOwnWhereItNamesOne) {
    const auto volume = [](std::string title, std::string subject, std::string name) {
        Volume v;
        v.title = std::move(title);
        v.subject = std::move(subject);
        v.name = std::move(name);
        return v;
    };
    const struct {
        Volume volume;
        VolumeFace face;
    } cases[] = {
        {volume("Harbour Quiz", "Harbour Lights", "The Harbour Quiz"),
         {"Harbour Quiz", "Harbour Lights", "The Harbour Quiz"}},
        {volume("Harbour Quiz", "", ""), {"Harbour Quiz", "Harbour Quiz", "Harbour Quiz"}},
        {volume("", "Harbour Lights", ""),
         {"Vantaborne Trivia Game Vol.1", "Harbour Lights", "Vantaborne Trivia"}},
        {volume("", "", "The Harbour Quiz"),
         {"Vantaborne Trivia Game Vol.1", "Vantaborne", "The Harbour Quiz"}},
        // The game's own volume names its own, as the game shows them.
        {builtInVolume(), {"Vantaborne Trivia Game Vol.1", "Vantaborne", "Vantaborne Trivia"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(faceOf(c.volume), c.face) << c.volume.title << "/" << c.volume.subject;
    }
}

} // namespace
} // namespace vantaborne
