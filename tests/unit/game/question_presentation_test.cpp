// Showing a question: the category's slide and where it stops, the centred question lines,
// the four answers in every arrangement, the bonus and the prompt.

#include "console/clock_ticks.hpp"
#include "game/game.hpp"
#include "session/session.hpp"
#include "unit/game/game_fixture.hpp"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

namespace vantaborne::testing::gameplay {
namespace {

// A run with the frame drawn and one question in slot 1.
struct Presentation : VirtualRun {
    // The frame has to be there first, since the tests also check that its sides survive the
    // slide. The slot is set by hand because no pick is run.
    explicit Presentation(const Question& question) {
        console.setColor(1, 0);
        console.clearScreen();
        drawGameFrame(session);
        session.bank.store(1, question);
        session.round.slot = 1;
    }
};

// Keeps the answers of fixture slot 1 and replaces only the texts under test; by default there is
// one question line.
Question questionWith(std::string category, std::string line1 = "Which one?",
                      std::string line2 = "") {
    Question q = fixtureQuestion(1);
    q.category = std::move(category);
    q.questionLine1 = std::move(line1);
    q.questionLine2 = std::move(line2);
    return q;
}

// A category and the column where its first character has to come to rest.
struct CategoryCase {
    std::string category;
    int column;
};

void PrintTo(const CategoryCase& c, std::ostream* os) {
    *os << "length_" << c.category.size() << "_at_column_" << c.column;
}

class CategorySlide : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategorySlide, StopsCentredAndLeavesNothingElseOnRow6) {
    const CategoryCase c = GetParam();
    Presentation run(questionWith(c.category));
    presentQuestion(run.session);

    const ScreenBuffer& screen = run.console.screen();
    const int length = static_cast<int>(c.category.size());
    // Builds columns 2 to 78 as blanks, category, blanks. For ABCD at column 38 that is 36 blanks,
    // 4 letters and 37 blanks, 77 in all, so any trail left in that stretch fails the comparison.
    const std::string expected = std::string(static_cast<std::size_t>(c.column - 2), ' ') +
                                 c.category +
                                 std::string(static_cast<std::size_t>(79 - c.column - length), ' ');
    EXPECT_EQ(textAt(screen, 6, 2, 77), expected);
    for (int column = c.column; column < c.column + length; ++column) {
        EXPECT_EQ(screen.at(6, column).foreground(), 9) << "column " << column;
    }
    EXPECT_EQ(screen.at(6, 1).character, 0xB3); // the frame's sides stay
    EXPECT_EQ(screen.at(6, 80).character, 0xB3);

    // Stops the test here when nothing sounded, because the next lines read the first tone.
    ASSERT_FALSE(run.platform.tones().empty());
    EXPECT_EQ(run.platform.tones()[0].hertz, 680);
    EXPECT_NEAR(run.platform.tones()[0].durationTicks, 1, 1e-6);
}

// The columns are 40 less half the length, rounded down: 7 letters give 36.5 and so 36, and 1
// letter gives 39.5 and so 39. The longest case, 75 letters, starts right beside the frame.
INSTANTIATE_TEST_SUITE_P(Lengths, CategorySlide,
                         ::testing::Values(CategoryCase{"ABCD", 38}, CategoryCase{"ABCDEFG", 36},
                                           CategoryCase{"A", 39}, CategoryCase{"AB", 39},
                                           CategoryCase{"THE SEVENTH MOON 1", 31},
                                           CategoryCase{" ZORLAX?", 36},
                                           CategoryCase{std::string(74, 'E'), 3},
                                           CategoryCase{std::string(75, 'O'), 2}));

TEST(CategorySlide, PausesAtEachStepOfTheSlideAndNotWhileTheTrailsAreErased) {
    // Meeting columns 38, 36 and 2: the copies take 36, 34 and no steps to get there.
    for (const auto& [category, steps] : {std::pair{std::string("ABCD"), 36},
                                          {std::string("ABCDEFG"), 34},
                                          {std::string(75, 'O'), 0}}) {
        SCOPED_TRACE(category);
        Presentation run(questionWith(category));
        // Makes each pause last one tick, so the clock's reading afterwards counts the pauses; one
        // made while erasing would push it above the expected steps.
        run.platform.setAnimationStep(ticksToDuration(1));
        presentQuestion(run.session);
        EXPECT_NEAR(run.platform.tick(), steps, 1e-6);
    }
}

// A question line and the column where its first character has to stand.
struct LineCase {
    std::string text;
    int column;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "length_" << c.text.size() << "_at_column_" << c.column;
}

class QuestionLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(QuestionLines, StartAtTheCentredColumnWithHalvesToEven) {
    const LineCase c = GetParam();
    // The same text goes into both lines, so one case checks the centring of row 8 and row 9.
    Presentation run(questionWith("CAT", c.text, c.text));
    presentQuestion(run.session);

    const ScreenBuffer& screen = run.console.screen();
    const auto length = static_cast<int>(c.text.size());
    for (int row : {8, 9}) {
        SCOPED_TRACE("row " + std::to_string(row));
        // Covers columns 2 to 79, everything between the sides. For "Why?" at column 38 that is 36
        // blanks, 4 characters and 38 blanks, 78 in all.
        EXPECT_EQ(textAt(screen, row, 2, 78),
                  std::string(static_cast<std::size_t>(c.column - 2), ' ') + c.text +
                      std::string(static_cast<std::size_t>(80 - c.column - length), ' '));
        EXPECT_EQ(screen.at(row, c.column).foreground(), 15);
    }
}

// Also 40 less half the length, but a half goes to the even neighbour, unlike the category's: 21
// characters give 29.5 and so 30, 23 give 28.5 and so 28. The last case shows that blanks at
// either end count towards the length.
INSTANTIATE_TEST_SUITE_P(Lengths, QuestionLines,
                         ::testing::Values(LineCase{std::string(21, 'a'), 30},
                                           LineCase{std::string(23, 'b'), 28},
                                           LineCase{std::string(22, 'c'), 29}, LineCase{"d", 40},
                                           LineCase{"Why?", 38}, LineCase{std::string(77, 'e'), 2},
                                           LineCase{" trailing and leading ", 29}));

TEST(QuestionPresentation, AOneLineQuestionLeavesRow9Empty) {
    Presentation run(questionWith("CAT", "Only one line?", ""));
    presentQuestion(run.session);
    EXPECT_EQ(textAt(run.console.screen(), 9, 2, 78), std::string(78, ' '));
}

TEST(QuestionPresentation, DealsAnswersToNumberedRowsAndShowsTheBonusAndPrompt) {
    Presentation run(fixtureQuestion(1));
    presentQuestion(run.session);

    const ScreenBuffer& screen = run.console.screen();
    const Question& q = run.session.bank.slot(1);
    std::set<float> positions;
    for (std::size_t answer = 0; answer < 4; ++answer) {
        // Positions are indexed by answer, not by row: the entry says which number, 1 to 4, this
        // answer is shown under. Position 3 puts it in row 13.
        const float p = run.session.round.answerPositions[answer];
        positions.insert(p);
        const int row = 10 + static_cast<int>(p);
        SCOPED_TRACE("answer " + std::to_string(answer + 1));
        EXPECT_EQ(textAt(screen, row, 2, 4), "    ");
        EXPECT_EQ(textAt(screen, row, 6, 3), std::to_string(static_cast<int>(p)) + ". ");
        EXPECT_EQ(screen.at(row, 6).foreground(), 1);
        // One column more than the answer is read, to check the blank that follows it.
        EXPECT_EQ(textAt(screen, row, 9, static_cast<int>(q.answers[answer].size()) + 1),
                  q.answers[answer] + " ");
        EXPECT_EQ(screen.at(row, 9).foreground(), 4);
    }
    // Four insertions that leave exactly these four values mean that no two answers share a row.
    EXPECT_EQ(positions, (std::set<float>{1, 2, 3, 4}));

    EXPECT_EQ(textAt(screen, 19, 35, 13), "BONUS =  100 ");
    EXPECT_EQ(screen.at(19, 35).foreground(), 4);
    // Column 44 is the first digit of the 100, so the label and the value are both checked for
    // their colour.
    EXPECT_EQ(screen.at(19, 44).foreground(), 4);
    EXPECT_EQ(run.session.round.bonus, 100);
    EXPECT_EQ(textAt(screen, 21, 32, 19), "Enter Answer (1-4)?");
    EXPECT_EQ(screen.at(21, 32).foreground(), 9);
    EXPECT_EQ(textAt(screen, 21, 70, 6), "(Q)uit");
    EXPECT_EQ(screen.at(21, 70).foreground(), 1);
    EXPECT_EQ(run.console.foreground(), 1);
    // Presenting leaves the timer off; a caller that needs the countdown has to switch it on
    // afterwards.
    EXPECT_FALSE(run.console.timerIsOn());
}

TEST(QuestionPresentation, EveryArrangementOfTheAnswersComesUp) {
    Presentation run(fixtureQuestion(1));
    // Four answers can stand in 4 x 3 x 2 x 1 = 24 orders, and the set counts each order once
    // however often it comes up.
    std::set<std::array<float, 4>> arrangements;
    // As in a game: the generator is seeded from the clock before every question.
    for (int question = 0; question < 2000 && arrangements.size() < 24; ++question) {
        // The seeds step on from noon by 3.57 seconds. Even the last of 2000 rounds stays near
        // 50336, within the same day. The bound ends the loop should some order never come up.
        run.console.randomize(43200.0 + 3.57 * question);
        presentQuestion(run.session);
        arrangements.insert(run.session.round.answerPositions);
    }
    EXPECT_EQ(arrangements.size(), 24u);
}

} // namespace
} // namespace vantaborne::testing::gameplay
