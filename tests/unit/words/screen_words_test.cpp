// What each screen says, as the virtual platform recorded it with the cells: the words, their
// roles, the keys they stand for and the cells they occupy, screen by screen.

#include "console/console.hpp"
#include "console/screen_description.hpp"
#include "errors/error_screen.hpp"
#include "formats/game_error.hpp"
#include "game/game.hpp"
#include "highscores/high_scores.hpp"
#include "platform/virtual_platform.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "unit/game/game_fixture.hpp"
#include "unit/highscores/high_score_fixture.hpp"
#include "unit/shell/shell_test_support.hpp"
#include "words/screen_words.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace vantaborne::testing {
namespace {

using words::is;
using words::itemsOf;
using words::Role;
using words::roleName;
using words::screenId;
using words::ScreenKind;
using words::wordsOfCells;

using Shown = VirtualPlatform::ShownWords;

// A blank is kept only behind a character that is not one, so leading blanks vanish and runs
// shrink to one: "  a   b " becomes "a b". Both sides of the comparison in
// expectEveryItemWhereItsWordsAre pass through here, so the spacing of the cells never counts as a
// difference.
std::string oneBlankBetweenWords(std::string_view text) {
    std::string words;
    for (const char c : text) {
        if (c != ' ' || (!words.empty() && words.back() != ' ')) {
            words += c;
        }
    }
    // At most one blank can be left at the end by now, and text of nothing but blanks is already
    // empty.
    while (!words.empty() && words.back() == ' ') {
        words.pop_back();
    }
    return words;
}

// What the cells of an item's area say, row after row, as the item's words would be said.
std::string cellsSay(const ScreenBuffer& screen, const DescribedItem& item) {
    std::string said;
    // Rows and columns count from 1, and both ends of the area are included.
    for (int row = item.area.row; row <= item.area.lastRow(); ++row) {
        const std::string words =
            wordsOfCells(screen, row, item.area.column, item.area.lastColumn());
        // A row without words adds nothing, not even the joining blank, so an item whose whole
        // area is drawing comes out as the empty string that the caller's exceptions test for.
        if (!words.empty()) {
            said += (said.empty() ? "" : " ") + words;
        }
    }
    // Only an entry loses a leading '>'; in any other role it is part of the words and must match.
    // The blank that follows the mark goes with the squeeze below.
    if (is(item, Role::entry) && !said.empty() && said.front() == '>') {
        said.erase(0, 1); // the highlight's mark
    }
    return oneBlankBetweenWords(said);
}

// The counterpart of cellsSay, built from the item instead of the screen.
std::string expectedSaid(const DescribedItem& item) {
    std::string words = item.shown();
    // The number drawn before an answer is not in its words but in its key, so key '2' with the
    // words "Blue" gives "2. Blue". The key is read without a test: an answer item must have one.
    if (is(item, Role::answer)) {
        words = std::string(1, static_cast<char>(item.key->code)) + ". " + words;
    }
    return oneBlankBetweenWords(words);
}

// Every item stands on the cells that show its words, in every description recorded. A
// heading drawn in block letters (its cells spell nothing), a table's column headings (the
// table's top edge) and the menu's standard time setting, which the menu tells but does not
// draw (its key standing for nothing on the screen), are the exceptions.
void expectEveryItemWhereItsWordsAre(const std::vector<Shown>& shown) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (const DescribedItem& item : shown[i].words.items()) {
            const std::string said = cellsSay(shown[i].screen, item);
            // The last two exceptions hold only while the cells say nothing. A heading in plain
            // letters, or the time setting once its box is drawn, is compared like any other item.
            if (is(item, Role::columnHeader) || (is(item, Role::heading) && said.empty()) ||
                (item.id == "time limits" && said.empty() && !item.key)) {
                continue;
            }
            // The assertion leaves this helper at the first mismatch but not the test that called
            // it, whose later checks still run.
            ASSERT_EQ(said, expectedSaid(item))
                << "item \"" << item.id << "\" of description " << i << " at row " << item.area.row
                << ", column " << item.area.column;
        }
    }
}

// The order of the items is kept, so comparing the result with a list checks the order as well as
// the words.
std::vector<std::string> spokenOf(const std::vector<const DescribedItem*>& items) {
    std::vector<std::string> words;
    for (const DescribedItem* item : items) {
        words.push_back(item->spoken);
    }
    return words;
}

Key letter(char c) {
    return Key::character(static_cast<std::uint8_t>(c));
}

// The first description recorded from `from` on that `matches`, or none.
template <typename Matches>
const Shown* firstFrom(const std::vector<Shown>& shown, std::size_t from, Matches matches,
                       std::size_t* at = nullptr) {
    // A `from` at or past the end finds nothing. The pointer returned leads into `shown`, which
    // must therefore outlive it and stay unchanged.
    for (std::size_t i = from; i < shown.size(); ++i) {
        if (matches(shown[i].words)) {
            // `at` is written only on a match. Callers pass *at + 1 as the next `from` to look for
            // what came after.
            if (at) {
                *at = i;
            }
            return &shown[i];
        }
    }
    return nullptr;
}

TEST(ScreenWords, EveryRoleAndScreenHasItsOwnName) {
    const Role roles[] = {Role::heading, Role::text,         Role::picture,  Role::entry,
                          Role::command, Role::category,     Role::question, Role::answer,
                          Role::status,  Role::bonus,        Role::outcome,  Role::remark,
                          Role::prompt,  Role::columnHeader, Role::cell,     Role::field};
    // A set drops duplicates, so its size equals the length of the list only if no two roles share
    // a name. The same trick serves the screens below, for ids and spoken names apart.
    std::set<std::string_view> names;
    for (const Role role : roles) {
        names.insert(roleName(role));
    }
    EXPECT_EQ(names.size(), std::size(roles));
    EXPECT_EQ(roleName(Role::columnHeader), "columnHeader");
    const ScreenKind screens[] = {ScreenKind::title,        ScreenKind::menu,
                                  ScreenKind::instructions, ScreenKind::game,
                                  ScreenKind::highScores,   ScreenKind::error};
    std::set<std::string_view> ids;
    std::set<std::string_view> spoken;
    for (const ScreenKind screen : screens) {
        ids.insert(screenId(screen));
        spoken.insert(words::screenName(screen));
    }
    EXPECT_EQ(ids.size(), std::size(screens));
    EXPECT_EQ(spoken.size(), std::size(screens));
    EXPECT_EQ(screenId(ScreenKind::instructions), "instructions");
    EXPECT_EQ(screenId(ScreenKind::error), "error");
}

// ---------------------------------------------------------------------------------------------
// The main menu

// The menu drawn and waiting after `keys`, typed a tick apart.
struct MenuRun {
    // Recording is switched on before the menu runs, so that its first drawing is among the
    // descriptions. The keys come at ticks 1, 2, 3 and so on, in the order given.
    bool runMenu(const std::vector<Key>& keys) {
        run.platform.recordDescriptions();
        double tick = 1;
        for (const Key key : keys) {
            run.platform.typeAt(tick++, key);
        }
        // True when the run gives back no value, the menu still waiting once the typed keys are
        // used up. A test must assert this before it trusts the description left behind.
        return !runUntilScriptEnds(run, Screen::next(showMainMenu)).has_value();
    }
    // The folder must stay declared before the run: members are initialised in this order, and the
    // run is built from the folder's path. It also outlives the run, since destruction goes the
    // other way round.
    TempFolder folder;
    VirtualRun run{folder.path()};
};

TEST(MenuWords, TheTitleHeadsFourEntriesWithTheirLettersAndTheHighlightFollowsTheArrows) {
    MenuRun menu;
    ASSERT_TRUE(menu.runMenu({}));
    const ScreenDescription& said = menu.run.platform.shownDescription();
    EXPECT_EQ(said.screen(), screenId(ScreenKind::menu));
    EXPECT_EQ(said.name(), "Main menu");
    EXPECT_FALSE(said.tapAnywhere()) << "only the entries take a tap";
    // The whole menu is told when it comes.
    EXPECT_EQ(said.newsSince(0, Quiet::stand).size(), said.items().size());
    ASSERT_EQ(itemsOf(said, Role::heading).size(), 1u);
    EXPECT_EQ(itemsOf(said, Role::heading)[0]->text, "Vantaborne Trivia Game Vol.1");

    const auto entries = itemsOf(said, Role::entry);
    EXPECT_EQ(spokenOf(entries), (std::vector<std::string>{"(P)lay Game", "(I)nstructions",
                                                           "(H)ighscores", "(Q)uit to DOS"}));
    const std::vector<char> letters = {'p', 'i', 'h', 'q'};
    // With no key typed the highlight is on the first entry, and the four stand one below the
    // other on rows 8 to 11.
    for (std::size_t n = 0; n < entries.size(); ++n) {
        EXPECT_EQ(entries[n]->key, letter(letters[n])) << entries[n]->text;
        EXPECT_EQ(entries[n]->selected, n == 0) << entries[n]->text;
        EXPECT_EQ(entries[n]->area.row, 8 + static_cast<int>(n));
    }
    ASSERT_EQ(itemsOf(said, Role::text).size(), 1u);
    EXPECT_EQ(itemsOf(said, Role::text)[0]->text,
              "Type letter indicated in brackets or use arrow keys and enter to make selection.");
    expectEveryItemWhereItsWordsAre(menu.run.platform.descriptions());
}

TEST(MenuWords, OnlyTheHighlightedEntryIsSelected) {
    // The arrows typed and the entry they must end on, starting from entry 0.
    struct Case {
        std::vector<Key> keys;
        std::size_t selected; // 0-based
    };
    const Key up = Key::extended(scan::kUp), down = Key::extended(scan::kDown);
    const Key left = Key::extended(scan::kLeft), right = Key::extended(scan::kRight);
    // The cases cover wrapping at both ends: four downs go 1, 2, 3, 0 and a single up goes from 0
    // to 3. Right and left move like down and up, so right, right, left goes 1, 2, 1, while down,
    // up, up goes 1, 0, 3.
    for (const Case& c : std::vector<Case>{{{down}, 1},
                                           {{up}, 3},
                                           {{down, down, down, down}, 0},
                                           {{right, right, left}, 1},
                                           {{down, up, up}, 3}}) {
        MenuRun menu;
        ASSERT_TRUE(menu.runMenu(c.keys));
        const auto entries = itemsOf(menu.run.platform.shownDescription(), Role::entry);
        ASSERT_EQ(entries.size(), 4u);
        for (std::size_t n = 0; n < 4; ++n) {
            EXPECT_EQ(entries[n]->selected, n == c.selected)
                << "entry " << n + 1 << " after " << c.keys.size() << " arrows";
        }
        // The entry the highlight came to was news when it came; one it left was not.
        const DescribedItem* highlighted = entries[c.selected];
        // An item's news is the revision at which it was last told, so news equal to revision
        // means that its latest change was told and not made silently.
        EXPECT_EQ(highlighted->news, highlighted->revision);
        for (const DescribedItem* entry : entries) {
            // The comparison is strict, also for an entry that was highlighted on the way. After
            // down, up, up the first entry was told at the second arrow, and its news must be
            // older than that of the last entry, told at the third.
            EXPECT_TRUE(entry == highlighted || entry->news < highlighted->news) << entry->text;
        }
        expectEveryItemWhereItsWordsAre(menu.run.platform.descriptions());
    }
}

TEST(MenuWords, TheTimeSettingIsToldWithTheMenuAndAsTChangesItStandingForTWhereItIsDrawn) {
    MenuRun menu;
    // Two presses take the setting from standard to x2 and then to x4.
    ASSERT_TRUE(menu.runMenu({letter('t'), letter('t')}));
    const std::vector<Shown>& shown = menu.run.platform.descriptions();
    // One description for the menu as it comes and at least one for each T; the loop below starts
    // behind the first.
    ASSERT_GE(shown.size(), 3u);

    // With the menu, the standard time, between the entries and the help: told, no key, no cell.
    const ScreenDescription& first = shown.front().words;
    std::vector<std::string> order;
    // Asking for the news since revision 0 gives everything told so far, in the order it is to be
    // said.
    for (const DescribedItem* told : first.newsSince(0, Quiet::stand)) {
        order.push_back(told->id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"title", "entry 1", "entry 2", "entry 3", "entry 4",
                                               "time limits", "help"}));
    const DescribedItem* standard = first.find("time limits");
    EXPECT_EQ(standard->spoken, "(T)ime limits standard");
    EXPECT_FALSE(standard->key.has_value()) << "nothing drawn stands for T";

    // Each T: the setting told anew, where the box shows it, standing for T.
    const std::vector<std::string> settings = {"(T)ime limits x2", "(T)ime limits x4"};
    // The mark moves on with each description looked at, whether or not it brought news, so no
    // change is counted twice.
    std::uint64_t toldUpTo = first.lastRevision();
    std::size_t next = 0;
    for (std::size_t i = 1; i < shown.size() && next < settings.size(); ++i) {
        const std::vector<const DescribedItem*> news =
            shown[i].words.newsSince(toldUpTo, Quiet::stand);
        toldUpTo = shown[i].words.lastRevision();
        // A description may be recorded without anything new to tell; such a one is passed over
        // and not taken for a missing setting.
        if (news.empty()) {
            continue;
        }
        // Exactly one item of news means that a T repeats neither the entries nor the help.
        ASSERT_EQ(news.size(), 1u);
        EXPECT_EQ(news[0]->spoken, settings[next++]);
        EXPECT_EQ(news[0]->key, letter('t'));
        // The area is row, column, rows and columns. "(T)ime limits x2" has 16 characters, so it
        // takes columns 24 to 39 of row 20.
        EXPECT_EQ(news[0]->area, (Area{20, 24, 1, static_cast<int>(news[0]->spoken.size())}));
    }
    // The loop also ends when the descriptions run out, so this is what proves that both settings
    // were told.
    EXPECT_EQ(next, settings.size());
    expectEveryItemWhereItsWordsAre(shown);
}

TEST(MenuWords, AVolumesTitleHeadsTheMenu) {
    MenuRun menu;
    // The title has to be in the session before the menu is drawn; without it the heading is the
    // one the first menu test expects.
    menu.run.session.title = "Quiz Night";
    ASSERT_TRUE(menu.runMenu({}));
    EXPECT_EQ(itemsOf(menu.run.platform.shownDescription(), Role::heading)[0]->text, "Quiz Night");
    expectEveryItemWhereItsWordsAre(menu.run.platform.descriptions());
}

// ---------------------------------------------------------------------------------------------
// A game

using gameplay::GameExit;
using gameplay::GameRun;
using gameplay::Move;

// All three conditions are needed. A question is put on the screen bit by bit, so the prompt and
// the four answers show that it is complete, and the answers stay after a reply, so the missing
// outcome shows that it is still open.
bool asksAQuestion(const ScreenDescription& d) {
    return d.find("answer prompt") != nullptr && itemsOf(d, Role::answer).size() == 4 &&
           d.find("outcome") == nullptr;
}

TEST(GameWords, EveryWordOfAGameStandsWhereTheCellsShowIt) {
    GameRun run;
    run.platform.recordDescriptions();
    // Ten right answers (a free miss at the tenth), one after three countdown steps, then a
    // time-out and three wrong answers.
    run.player.plan = [](int n) {
        if (n <= 10) {
            return Move{Move::correct, n == 4 ? 3 : 0};
        }
        return n == 11 ? Move{Move::waitOut} : Move{Move::wrong, 1};
    };
    ASSERT_EQ(gameplay::runGame(run.session, run.enterThroughMenu()), GameExit::highScores);

    const std::vector<Shown>& shown = run.platform.descriptions();
    expectEveryItemWhereItsWordsAre(shown);

    // Roles are gathered over the whole game because no one description holds them all: an
    // outcome, for one, takes the place of the category.
    std::set<std::string> roles;
    std::set<std::string> outcomes;
    for (const Shown& s : shown) {
        for (const DescribedItem& item : s.words.items()) {
            roles.insert(item.role);
            if (is(item, Role::outcome)) {
                outcomes.insert(item.text);
            }
        }
    }
    for (const Role role : {Role::status, Role::category, Role::question, Role::answer, Role::bonus,
                            Role::prompt, Role::command, Role::outcome, Role::remark}) {
        EXPECT_TRUE(roles.count(std::string(roleName(role)))) << "role " << static_cast<int>(role);
    }
    // The sets must be equal, so an outcome that should not occur fails the test just as a missing
    // one does.
    EXPECT_EQ(outcomes,
              (std::set<std::string>{"CORRECT", "FREE MISS", "TIME EXPIRED", "INCORRECT"}));
}

TEST(GameWords, AQuestionSaysItsCategoryQuestionAndNumberedAnswersAndWhichKeyWins) {
    GameRun run;
    run.platform.recordDescriptions();
    // The first question is answered and the second left by quitting, so both are recorded while
    // they wait. Quitting is also why this run ends at the main menu and not at the high scores.
    run.player.plan = [](int n) { return n == 1 ? Move{Move::correct} : Move{Move::quit}; };
    ASSERT_EQ(gameplay::runGame(run.session, run.enterThroughMenu()), GameExit::mainMenu);

    const std::vector<Shown>& shown = run.platform.descriptions();
    for (int n = 1; n <= 2; ++n) {
        std::size_t at = 0;
        // Looks for the first description in which question n is complete and still unanswered,
        // telling the two questions apart by the number shown.
        const Shown* question = firstFrom(
            shown, 0,
            [&](const ScreenDescription& d) {
                const DescribedItem* number = d.find("question number");
                return asksAQuestion(d) && number && number->value == std::to_string(n);
            },
            &at);
        ASSERT_NE(question, nullptr) << "question " << n;
        const ScreenDescription& words = question->words;
        EXPECT_EQ(words.screen(), screenId(ScreenKind::game));

        // The player notes the slot of each question as it is asked. Looking the text up by that
        // slot keeps the test free of any assumption about which question comes first; n counts
        // from 1, the list from 0.
        const int slot = run.player.slotsAsked()[static_cast<std::size_t>(n - 1)];
        const Question expected = gameplay::fixtureQuestion(slot);
        ASSERT_EQ(itemsOf(words, Role::category).size(), 1u);
        EXPECT_EQ(itemsOf(words, Role::category)[0]->text, expected.category);
        EXPECT_EQ(itemsOf(words, Role::category)[0]->spoken, "Category: " + expected.category);
        // Both lines of a two-line question, as one.
        const std::string asked = expected.questionLine2.empty()
                                      ? expected.questionLine1
                                      : expected.questionLine1 + " " + expected.questionLine2;
        ASSERT_EQ(itemsOf(words, Role::question).size(), 1u);
        EXPECT_EQ(itemsOf(words, Role::question)[0]->text, asked);
        EXPECT_EQ(itemsOf(words, Role::question)[0]->area.rows,
                  expected.questionLine2.empty() ? 1 : 2);

        // The answers in the order shown, each keyed by its number; the right one's number
        // is the key that wins.
        const auto answers = itemsOf(words, Role::answer);
        ASSERT_EQ(answers.size(), 4u);
        int rightKeys = 0;
        for (std::size_t p = 0; p < 4; ++p) {
            // Position p from 0 to 3 has key '1' to '4' and stands on row 11 to 14.
            EXPECT_EQ(answers[p]->key, letter(static_cast<char>('1' + p)));
            EXPECT_EQ(answers[p]->area.row, 11 + static_cast<int>(p));
            // A tap anywhere on its line is the answer.
            EXPECT_EQ(answers[p]->reach, (Area{11 + static_cast<int>(p), 1, 1, kColumns}));
            // The question keeps its right answer first in its own list, wherever the screen puts
            // it. Just one shown answer may carry that text.
            if (answers[p]->text == expected.answers[0]) {
                ++rightKeys;
            }
        }
        EXPECT_EQ(rightKeys, 1);
        // The order on the screen need not be that of the question's list, so both are sorted
        // before they are compared. That still catches an answer missing, doubled or altered.
        std::vector<std::string> shownAnswers = spokenOf(answers);
        std::sort(shownAnswers.begin(), shownAnswers.end());
        std::vector<std::string> all(expected.answers.begin(), expected.answers.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(shownAnswers, all);

        EXPECT_EQ(words.find("bonus")->spoken, "BONUS = 100");
        EXPECT_EQ(words.find("answer prompt")->text, "Enter Answer (1-4)?");
        EXPECT_EQ(words.find("quit")->key, letter('q'));
        // The first question is answered with no countdown step, so its full bonus of 100 is the
        // score the second one shows.
        EXPECT_EQ(words.find("score")->spoken, n == 1 ? "Score: 0" : "Score: 100");
        EXPECT_EQ(words.find("free misses")->spoken, "Free Misses: 3");
        EXPECT_EQ(words.find("correct")->spoken, n == 1 ? "Correct: 0" : "Correct: 1");
        EXPECT_EQ(words.find("wait"), nullptr) << "the spinner line is erased by then";
        EXPECT_FALSE(words.tapAnywhere());

        // B asks for the bonus and the score while the question waits for its answer, and for
        // nothing from the first words after it.
        ASSERT_TRUE(words.request().has_value());
        EXPECT_TRUE(words.request()->asks(letter('b')));
        EXPECT_EQ(words.request()->ids, (std::vector<std::string>{"bonus", "score"}));
        // Only the first question gets an answer; at the second the player quits, so there is
        // nothing after it to look for. The category going is taken as the first sign of the
        // reply.
        if (n == 1) {
            const Shown* answered = firstFrom(shown, at + 1, [](const ScreenDescription& d) {
                return d.find("category") == nullptr;
            });
            ASSERT_NE(answered, nullptr);
            EXPECT_FALSE(answered->words.request().has_value());
        }
    }
}

TEST(GameWords, TheBonusSaysEachStepOfTheCountdownAndIsToldWhenItComesAndAtItsLastSteps) {
    GameRun run;
    run.platform.recordDescriptions();
    // Letting the time run out is what makes the bonus pass through all its steps.
    run.player.plan = [](int n) { return n == 1 ? Move{Move::waitOut} : Move{Move::quit}; };
    ASSERT_EQ(gameplay::runGame(run.session, run.enterThroughMenu()), GameExit::mainMenu);
    std::vector<std::string> bonuses;
    std::vector<std::string> told;
    for (const Shown& s : run.platform.descriptions()) {
        const DescribedItem* bonus = s.words.find("bonus");
        // A value equal to the one before is skipped, so each step counts once and its news is
        // judged in the first description that shows it.
        if (bonus && (bonuses.empty() || bonuses.back() != bonus->value)) {
            bonuses.push_back(bonus->value);
            if (bonus->news == bonus->revision) {
                told.push_back(bonus->value);
            }
        }
        // Stopping at the first outcome keeps the second question's bonus, which starts at 100
        // again, out of both lists.
        if (s.words.find("outcome")) {
            break;
        }
    }
    EXPECT_EQ(bonuses, (std::vector<std::string>{"100", "90", "80", "70", "60", "50", "40", "30",
                                                 "20", "10"}));
    // The steps from 90 down to 40 change the words on the screen without being told; only the
    // start and the last three are announced.
    EXPECT_EQ(told, (std::vector<std::string>{"100", "30", "20", "10"}));
}

TEST(GameWords, AnOutcomeTakesTheCategorysPlaceAndTheBoxWaitsForAnyKey) {
    struct Case {
        Move move;
        std::string outcome;
        bool remark;
    };
    // One case for each way a question can end here. Only a right answer can bring a remark.
    for (const Case& c : std::vector<Case>{{Move{Move::correct}, "CORRECT", true},
                                           {Move{Move::wrong}, "INCORRECT", false},
                                           {Move{Move::waitOut}, "TIME EXPIRED", false}}) {
        GameRun run;
        run.platform.recordDescriptions();
        // The first question's slot gets a remark whatever it is: slots 1 and 2 have one.
        run.player.plan = [&](int n) { return n == 1 ? c.move : Move{Move::quit}; };
        ASSERT_EQ(gameplay::runGame(run.session, run.enterThroughMenu()), GameExit::mainMenu);

        const std::vector<Shown>& shown = run.platform.descriptions();
        std::size_t at = 0;
        // The box is the item that marks the pause after a reply, so its first appearance is the
        // moment to check, and its absence later the moment the play area must be empty.
        const Shown* box = firstFrom(
            shown, 0, [](const ScreenDescription& d) { return d.find("box") != nullptr; }, &at);
        ASSERT_NE(box, nullptr) << c.outcome;
        const ScreenDescription& words = box->words;
        ASSERT_EQ(itemsOf(words, Role::outcome).size(), 1u) << c.outcome;
        EXPECT_EQ(itemsOf(words, Role::outcome)[0]->text, c.outcome);
        EXPECT_TRUE(itemsOf(words, Role::category).empty()) << c.outcome;
        const Question asked = gameplay::fixtureQuestion(run.player.slotsAsked()[0]);
        // Two things decide on the remark: the answer was right, and the question asked has a
        // remark at all.
        const bool remarked = c.remark && !asked.remarkLine1.empty();
        EXPECT_EQ(itemsOf(words, Role::remark).size(), remarked ? 1u : 0u) << c.outcome;
        const DescribedItem* prompt = words.find("box");
        EXPECT_EQ(prompt->text, "Press Any Key...");
        EXPECT_TRUE(prompt->anyKey);
        // The box covers rows 12 to 14 and columns 50 to 76, its border included, though the
        // prompt is a single line.
        EXPECT_EQ(prompt->area, (Area{12, 50, 3, 27}));
        // Answers stay said while the box is up.
        EXPECT_EQ(itemsOf(words, Role::answer).size(), 4u);
        // On a game's screen only the box takes a tap; B asks for nothing once answered.
        EXPECT_FALSE(words.tapAnywhere()) << c.outcome;
        EXPECT_FALSE(words.request().has_value()) << c.outcome;

        // Once the box is gone, nothing of the play area is said until the next question.
        const Shown* next = firstFrom(
            shown, at + 1, [](const ScreenDescription& d) { return d.find("box") == nullptr; });
        ASSERT_NE(next, nullptr);
        for (const DescribedItem& item : next->words.items()) {
            // The play area is rows 6 to 21 and columns 2 to 78. The status items lie outside it
            // and may go on being said.
            EXPECT_FALSE(item.area.within(Area{6, 2, 16, 77})) << item.id;
        }
    }
}

TEST(GameWords, TheLastQuestionAnsweredBringsTheCongratulationsAndItsPrompt) {
    // No plan is set for the player here, and the run is expected to go through every question and
    // leave for the high scores.
    GameRun run;
    run.platform.recordDescriptions();
    ASSERT_EQ(gameplay::runGame(run.session, run.enterThroughMenu()), GameExit::highScores);
    const ScreenDescription& words = run.platform.shownDescription();
    const DescribedItem* prompt = words.find("box");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text, "Press any key to continue...");
    EXPECT_TRUE(prompt->anyKey);
    EXPECT_EQ(words.find("congratulations")->text,
              "Congratulations.  You have answered all the questions!");
    EXPECT_EQ(words.find("wait"), nullptr) << "the box covers the spinner line";
    // The number has already moved on past the last question answered, as it does after any other.
    EXPECT_EQ(words.find("question number")->value, "101");
    const auto& shown = run.platform.descriptions();
    // Only the last three descriptions are compared with their cells. The iterator arithmetic
    // needs at least three to have been recorded.
    expectEveryItemWhereItsWordsAre(std::vector<Shown>(shown.end() - 3, shown.end()));
}

// ---------------------------------------------------------------------------------------------
// High scores and the name entry

using highscore_testing::HighScoreVisit;

TEST(HighScoreWords, TheTableSaysEachPlacesNameAndPointsWithTheFiguresAndTheRating) {
    HighScoreVisit visit;
    visit.run.platform.recordDescriptions();
    visit.attachArrowHandlers();
    // The question number is one ahead of the questions answered: 12 here is said as "Questions
    // Answered: 11". Fields not named keep their defaults.
    visit.run.session.game = {.score = 50, .questionNumber = 12, .correctCount = 11};
    visit.run.platform.typeAt(10, "x"); // once the screen waits
    EXPECT_EQ(showHighScores(visit.run.session).procedure(), &showMainMenu);

    const std::vector<Shown>& shown = visit.run.platform.descriptions();
    const ScreenDescription& words = shown.back().words;
    EXPECT_EQ(words.screen(), screenId(ScreenKind::highScores));
    EXPECT_EQ(words.name(), "High scores");
    EXPECT_TRUE(words.tapAnywhere()) << "the last wait takes a tap anywhere";
    // The figures and the rating are told; the table stands to be read when wanted.
    for (const DescribedItem* told : words.newsSince(0, Quiet::stand)) {
        EXPECT_FALSE(is(*told, Role::cell) || is(*told, Role::columnHeader)) << told->id;
    }
    EXPECT_NE(words.find("game score")->news, 0u);
    EXPECT_EQ(itemsOf(words, Role::heading)[0]->text, "HIGH SCORES");
    EXPECT_EQ(
        spokenOf(itemsOf(words, Role::status)),
        (std::vector<std::string>{"Questions Answered: 11", "Questions Correct: 11", "Score: 50"}));
    EXPECT_EQ(words.find("rating")->text, "You rank a a below an average Vantaborne fan.");
    EXPECT_EQ(spokenOf(itemsOf(words, Role::columnHeader)),
              (std::vector<std::string>{"Name", "Points"}));

    const auto cells = itemsOf(words, Role::cell);
    // Ten places of two cells each, row by row: place k has its name at index 2(k - 1) and its
    // points right after, so place 3 is at 4 and 5.
    ASSERT_EQ(cells.size(), 20u);
    for (int k = 1; k <= 10; ++k) {
        const DescribedItem* name = cells[static_cast<std::size_t>(2 * (k - 1))];
        const DescribedItem* points = cells[static_cast<std::size_t>(2 * (k - 1) + 1)];
        EXPECT_EQ(name->text, "P" + std::to_string(k));
        // The table runs from 1000 points at place 1 down to 100 at place 10, which is why a score
        // of 50 stays off it.
        EXPECT_EQ(points->text, std::to_string(1100 - 100 * k));
        EXPECT_EQ(name->tableRow, k);
        EXPECT_EQ(points->tableRow, k);
        EXPECT_EQ(name->tableColumn, 1);
        EXPECT_EQ(points->tableColumn, 2);
    }
    EXPECT_TRUE(itemsOf(words, Role::field).empty()) << "50 points earn no place";
    EXPECT_TRUE(words.find("prompt")->anyKey);
    expectEveryItemWhereItsWordsAre(shown);
}

TEST(HighScoreWords, TheBannerNamesTheTimeLimitsOfATableOfLongerOnes) {
    for (const int factor : {1, 4}) {
        SCOPED_TRACE(factor);
        HighScoreVisit visit;
        visit.run.platform.recordDescriptions();
        visit.attachArrowHandlers();
        visit.run.session.game.timeFactor = factor;
        visit.run.platform.typeAt(10, "x");
        showHighScores(visit.run.session);
        const DescribedItem* banner = visit.run.platform.shownDescription().find("banner");
        // The banner's text is the same for both factors. The time limits are added only to what
        // is spoken, and only for the longer ones.
        EXPECT_EQ(banner->text, "HIGH SCORES");
        EXPECT_EQ(banner->spoken, factor == 1 ? "HIGH SCORES" : "HIGH SCORES, Time limits x4");
        expectEveryItemWhereItsWordsAre(visit.run.platform.descriptions());
    }
}

TEST(HighScoreWords, NoRatingIsSaidForAGameWithoutACorrectAnswer) {
    HighScoreVisit visit;
    visit.run.platform.recordDescriptions();
    visit.attachArrowHandlers();
    visit.run.platform.typeAt(10, "x");
    // The session's game is left as it starts, with nothing answered, so the three figures are 0.
    showHighScores(visit.run.session);
    EXPECT_EQ(visit.run.platform.shownDescription().find("rating"), nullptr);
    EXPECT_EQ(
        spokenOf(itemsOf(visit.run.platform.shownDescription(), Role::status)),
        (std::vector<std::string>{"Questions Answered: 0", "Questions Correct: 0", "Score: 0"}));
}

TEST(HighScoreWords, TheNameEntryIsALabelledFieldThatSaysWhatIsTypedAndThenTheNewPlace) {
    HighScoreVisit visit;
    visit.run.platform.recordDescriptions();
    // The keys spell the name with a correction: A, n, n, backspace, a, then Enter to finish it.
    // The final x answers the last wait.
    visit.playTyping(950, 11, 10, "Ann\ba\rx");

    std::vector<std::string> typed;
    for (const Shown& s : visit.run.platform.descriptions()) {
        // The field is still described after the name is finished, so it is checked in both
        // states: the prompt's presence tells whether the screen now waits for any key.
        if (const DescribedItem* field = s.words.find("name entry")) {
            EXPECT_TRUE(is(*field, Role::field));
            EXPECT_EQ(field->text, "Enter Name:");
            // Open to typing, the screen taking no tap, until the last wait.
            const bool waits = s.words.find("prompt") != nullptr;
            EXPECT_EQ(field->open, !waits) << field->value;
            EXPECT_EQ(s.words.tapAnywhere(), waits) << field->value;
            // Only neighbours are compared, so "An" rightly appears twice: once while typing and
            // once after the backspace.
            if (typed.empty() || typed.back() != field->value) {
                typed.push_back(field->value);
            }
        }
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"", "A", "An", "Ann", "An", "Ana"}));

    const ScreenDescription& last = visit.run.platform.shownDescription();
    EXPECT_EQ(last.find("congratulations")->text,
              "Congratulations!  You made it on the highscore list!");
    // 950 points fall between the 1000 of place 1 and the 900 of place 2. The new name takes place
    // 2, P2 moves to 3, P9 to 10, and P10 drops off the table.
    EXPECT_EQ(last.find("name 2")->text, "Ana");
    EXPECT_EQ(last.find("points 2")->text, "950");
    EXPECT_EQ(last.find("name 3")->text, "P2");
    EXPECT_EQ(last.find("name 10")->text, "P9");
    expectEveryItemWhereItsWordsAre(visit.run.platform.descriptions());
}

// ---------------------------------------------------------------------------------------------
// Pictures and the error screen

TEST(PictureWords, TheTitleSaysThePicturesWordsAndThenItsPrompt) {
    TempFolder folder;
    // A picture of a frame and a row of blocks around two rows of words.
    std::string cells(2 * kRows * kColumns, '\0');
    for (int i = 0; i < kRows * kColumns; ++i) {
        cells[static_cast<std::size_t>(2 * i)] = '\xB0';
        cells[static_cast<std::size_t>(2 * i + 1)] = '\x1E';
    }
    const auto put = [&](int row, int column, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Row and column count from 1, so the cell at row 1, column 3 has its character at
            // offset 4. Only the character byte is replaced; the colours stay.
            cells[static_cast<std::size_t>(
                2 * ((row - 1) * kColumns + column - 1 + static_cast<int>(i)))] = text[i];
        }
    };
    // The two blanks stay in the cells and are counted in the area, 18 columns wide, but the words
    // are spoken with one.
    put(4, 30, "VANTABORNE  TRIVIA");
    put(23, 3, "\xDB\xDB Press a key \xDB\xDB");
    // On the same row as the text before it, so until the prompt comes the two are said together
    // as one item.
    put(23, 60, "(c) The Team");
    put(10, 5, "* \xFA\xF9 ( ) \\ /"); // drawing, not words: not said
    // The folder has to be filled before startUp runs, as that is what reads the picture.
    folder.write("001.scr", screenImageFile(0xB800, 0, cells));
    folder.write("monitor.dat", "1");
    VirtualRun run{folder.path()};
    run.platform.recordDescriptions();
    ASSERT_FALSE(runUntilScriptEnds(run, Screen::next(startUp)).has_value());

    const std::vector<Shown>& shown = run.platform.descriptions();
    // The title screen may be described before it has any items, so the search goes on to the
    // first description that says something.
    const Shown* title = firstFrom(shown, 0, [](const ScreenDescription& d) {
        return d.screen() == screenId(ScreenKind::title) && !d.items().empty();
    });
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->words.name(), "Title");
    EXPECT_TRUE(title->words.tapAnywhere()) << "the title waits for any key";
    EXPECT_EQ(spokenOf(itemsOf(title->words, Role::picture)),
              (std::vector<std::string>{"VANTABORNE TRIVIA", "Press a key (c) The Team"}));
    EXPECT_EQ(title->words.items()[0].area, (Area{4, 30, 1, 18}));
    EXPECT_TRUE(title->words.items()[0].anyKey);

    // Five seconds on, the prompt stands where row 23's words began.
    const ScreenDescription& prompted = shown.back().words;
    // What the prompt did not cover of row 23 is still said.
    EXPECT_EQ(spokenOf(itemsOf(prompted, Role::picture)),
              (std::vector<std::string>{"VANTABORNE TRIVIA", "(c) The Team"}));
    ASSERT_EQ(itemsOf(prompted, Role::prompt).size(), 1u);
    EXPECT_EQ(itemsOf(prompted, Role::prompt)[0]->text, "Press any key...");
    EXPECT_TRUE(itemsOf(prompted, Role::prompt)[0]->anyKey);
    expectEveryItemWhereItsWordsAre(std::vector<Shown>(shown.end() - 1, shown.end()));
}

TEST(PictureWords, APictureScreenTakesATapAnywhereOnceItSaysSomething) {
    VirtualPlatform platform;
    Console console(platform);
    // Nothing has been printed yet, so the picture has no words and takes no tap, though the
    // screen already has its name.
    words::describePicture(console, ScreenKind::instructions);
    EXPECT_EQ(console.description().name(), "Instructions");
    EXPECT_FALSE(console.description().tapAnywhere()) << "a blank picture says nothing yet";
    words::describeTitlePrompt(console);
    EXPECT_TRUE(console.description().tapAnywhere()) << "the prompt says any key will do";

    console.moveCursor(5, 10);
    console.printText("How to play");
    // The description is made from the cells as they are at the call, so the words must be printed
    // before it.
    words::describePicture(console, ScreenKind::instructions);
    EXPECT_TRUE(console.description().tapAnywhere());
}

TEST(ErrorWords, TheErrorScreenIsHeadedByItsFirstLineAndSaysEveryOther) {
    TempFolder folder;
    VirtualRun run{folder.path()};
    run.platform.recordDescriptions();
    showErrorScreen(run.session, ErrorCode::fileNotFound);
    const ScreenDescription& words = run.platform.shownDescription();
    EXPECT_EQ(words.screen(), screenId(ScreenKind::error));
    EXPECT_EQ(words.name(), "Error");
    EXPECT_FALSE(words.tapAnywhere()) << "nothing on the error screen waits for a tap";
    ASSERT_EQ(itemsOf(words, Role::heading).size(), 1u);
    EXPECT_EQ(itemsOf(words, Role::heading)[0]->text, "An Error has been found!");
    const auto lines = spokenOf(itemsOf(words, Role::text));
    // Guards the fixed positions read below; the lines between the error line and the last contact
    // line are checked only against their cells.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Error: 53");
    EXPECT_EQ(lines[1], "Error Line: 0");
    EXPECT_EQ(lines.back(), std::string(contactLines()[3]));
    expectEveryItemWhereItsWordsAre(run.platform.descriptions());
}

// ---------------------------------------------------------------------------------------------
// The words of cells

struct WordsCase {
    // One byte for each cell, starting at column 1. Cells past its end stay as a new ScreenBuffer
    // has them.
    std::string cells;
    std::string words;
};

class WordsOfCells : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WordsOfCells, GlyphsThatDrawAreBlanksAndTheEndsAreTrimmed) {
    ScreenBuffer screen;
    for (std::size_t i = 0; i < GetParam().cells.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative where char is signed; the accented
        // letters and the box glyphs lie there.
        screen.at(3, static_cast<int>(i) + 1).character =
            static_cast<std::uint8_t>(GetParam().cells[i]);
    }
    // Called without columns, wordsOfCells takes the whole row. Blanks between words are kept as
    // they are, as the "Score:  100" case shows, and that is why cellsSay squeezes them
    // afterwards.
    EXPECT_EQ(wordsOfCells(screen, 3), GetParam().words);
}

// The literal with the pound sign is split before its 5 because a hex escape takes in every hex
// digit that follows: written in one piece, the 5 would become part of the escape. The cases are
// named by index, since their bytes could not stand in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordsOfCells,
    ::testing::Values(
        WordsCase{"", ""}, WordsCase{"   Press any key...", "Press any key..."},
        // A box row: its sides go, the words stay.
        WordsCase{"\xBA    Press Any Key...     \xBA", "Press Any Key..."},
        // The backdrop's crosses, block letters, shades and the arrow bar's triangles.
        WordsCase{"\xC5\xC5\xC5 \xDB\xDF\xDC \xB0\xB1\xB2 \x10\x10", ""},
        WordsCase{"\xC4\xC4Score:  100 \xC4", "Score:  100"},
        // Letters with accents, the pound sign and Greek letters are words.
        WordsCase{"Caf\x82 \x9C"
                  "5 \xE0",
                  "Caf\x82 \x9C"
                  "5 \xE0"},
        WordsCase{"\x01\x02 hello \x7F\xFE", "hello"},
        // The dots of a starry sky.
        WordsCase{"\xF9 \xFA\xFA Lamp \xF9", "Lamp"}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(WordsOfCells, AStretchOfTheRowSaysOnlyItsOwnCells) {
    ScreenBuffer screen;
    // "Score:  10" fills columns 1 to 10, eight blanks fill 11 to 18, and "Free Misses: 3" begins
    // at 19. The three stretches below are cut exactly there, so a bound off by one would lose a
    // letter or let one in.
    const std::string row = "Score:  10        Free Misses: 3";
    for (std::size_t i = 0; i < row.size(); ++i) {
        screen.at(2, static_cast<int>(i) + 1).character = static_cast<std::uint8_t>(row[i]);
    }
    EXPECT_EQ(wordsOfCells(screen, 2, 1, 10), "Score:  10");
    EXPECT_EQ(wordsOfCells(screen, 2, 19, 80), "Free Misses: 3");
    EXPECT_EQ(wordsOfCells(screen, 2, 11, 18), "");
}

} // namespace
} // namespace vantaborne::testing
