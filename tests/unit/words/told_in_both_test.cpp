// What the screens decide is told is what both back ends tell: the terminal's reading mode and
// the page's announcements follow each item's rule, whatever rule the screens give it; the
// screens' own rules (the bonus's steps, the whole menu, the status, B) come out of both alike.

#include "browser/words_for_page.hpp"
#include "formats/numbers.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "terminal/reading_lines.hpp"
#include "unit/game/game_fixture.hpp"
#include "unit/shell/shell_test_support.hpp"
#include "words/screen_words.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace vantaborne::testing {
namespace {

// What the two back ends told of a run of descriptions, in order.
struct ToldByBoth {
    std::vector<std::string> lines;         // the reading mode's lines, the blank ones left out
    std::vector<std::string> announcements; // the page's live region's
};

// Plays one run of descriptions to both back ends. What has already been told is carried from call
// to call, in lines_ for the reading mode and in pageTold_ for the page, so descriptions must come
// in order and each separate run needs a fresh object.
class BothBackEnds {
public:
    void tell(const ScreenDescription& description) {
        const std::string out = lines_.update(description);
        std::size_t start = 0;
        // Splits the output at each CR LF. For "A\r\n\r\nB" the ends found are 1, 3 and 6: A is
        // kept, the empty stretch at 3 is skipped, B is kept, and start becomes 8, past the size
        // of 6. The min turns npos into the size, so a last line without CR LF still counts and
        // empty output adds nothing.
        while (start <= out.size()) {
            const std::size_t end = std::min(out.find("\r\n", start), out.size());
            if (end > start) {
                told.lines.push_back(out.substr(start, end - start));
            }
            start = end + 2;
        }
        // The page is given the revision at which the previous description ended, so pageTold_ may
        // move on only after this call.
        const std::string said = browser::pageAnnouncement(description, pageTold_);
        pageTold_ = description.lastRevision();
        if (!said.empty()) {
            told.announcements.push_back(said);
        }
    }
    void tell(const std::vector<VirtualPlatform::ShownWords>& shown) {
        for (const VirtualPlatform::ShownWords& s : shown) {
            tell(s.words);
        }
    }
    // The same object that tell() updates, so a key asked here is answered from what was last
    // told.
    ReadingLines& lines() { return lines_; }

    ToldByBoth told;

private:
    ReadingLines lines_;
    std::uint64_t pageTold_ = 0;
};

// One rule, with what each back end should tell as the bonus goes through the same four values.
struct RuleCase {
    const char* what;
    Told rule;
    std::vector<std::string> steps;
    std::vector<std::string> lines;
    std::vector<std::string> announcements;
};

TEST(ToldInBoth, WhateverRuleAnItemCarriesBothBackEndsTellIt) {
    // 90 is the telling value for the stepped rule: it is a change but not one of the steps 30 and
    // 20, so it must stay untold there, while 100 is told because the item has just arrived.
    const std::vector<std::string> values = {"100", "90", "30", "20"};
    const std::vector<RuleCase> cases = {
        {"on change",
         Told::onChange,
         {},
         {"BONUS = 100", "BONUS = 90", "BONUS = 30", "BONUS = 20"},
         {"BONUS = 100.", "BONUS = 90.", "BONUS = 30.", "BONUS = 20."}},
        {"on arrival", Told::onArrival, {}, {"BONUS = 100"}, {"BONUS = 100."}},
        {"at steps",
         Told::atSteps,
         {"30", "20"},
         {"BONUS = 100", "BONUS = 30", "BONUS = 20"},
         {"BONUS = 100.", "BONUS = 30.", "BONUS = 20."}},
        // The page keeps it among its words; the reading mode's lines are its only place.
        {"on request",
         Told::onRequest,
         {},
         {"BONUS = 100", "BONUS = 90", "BONUS = 30", "BONUS = 20"},
         {}},
    };
    for (const RuleCase& c : cases) {
        ScreenDescription description;
        // Begun once for each case, so the four values are changes to one item on one screen. That
        // is why the arrival rule expects 100 alone.
        description.begin("game", "Game");
        BothBackEnds both;
        for (const std::string& value : values) {
            DescribedItem bonus;
            bonus.id = "bonus";
            bonus.text = "BONUS =";
            bonus.value = value;
            bonus.spoken = "BONUS = " + value;
            bonus.area = Area{19, 35, 1, 12};
            bonus.told = c.rule;
            bonus.steps = c.steps;
            description.set(bonus);
            // Told after every set, so that each value reaches the back ends as a change of its
            // own.
            both.tell(description);
        }
        EXPECT_EQ(both.told.lines, c.lines) << c.what;
        EXPECT_EQ(both.told.announcements, c.announcements) << c.what;
    }
}

using gameplay::GameExit;
using gameplay::GameRun;
using gameplay::Move;

// The bonus's figures told, in order, as "BONUS = n" wherever they stand in what was told.
std::vector<std::string> bonusesIn(const std::vector<std::string>& told) {
    // Picks the figure out of longer text, such as an announcement of a whole screen, and drops
    // the page's full stop: "BONUS = 100." gives "BONUS = 100". Both back ends can then be held to
    // one expected list.
    const std::regex bonus("BONUS = [0-9]+");
    std::vector<std::string> found;
    for (const std::string& text : told) {
        // One text may hold several figures, so every match is taken.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), bonus);
             it != std::sregex_iterator(); ++it) {
            found.push_back(it->str());
        }
    }
    return found;
}

TEST(ToldInBoth, TheBonusIsToldByBothWhenTheQuestionComesAndAtTheScreensSteps) {
    GameRun run;
    run.platform.recordDescriptions();
    // Waiting out the first question lets its bonus run down through all the steps; any later
    // question is quit.
    run.player.plan = [](int n) { return n == 1 ? Move{Move::waitOut} : Move{Move::quit}; };
    ASSERT_EQ(gameplay::runGame(run.session, run.enterThroughMenu()), GameExit::mainMenu);
    BothBackEnds both;
    both.tell(run.platform.descriptions());

    // Two questions came: the first waited out, the second quit at once.
    std::vector<std::string> expected = {"BONUS = 100"};
    for (const float step : words::kToldBonusSteps) {
        // The number comes with a blank on either side, so the first and last characters are cut:
        // " 30 " has size 4, and substr(1, 2) leaves "30".
        const std::string figure = formatNumber(step); // " 30 "
        expected.push_back("BONUS = " + figure.substr(1, figure.size() - 2));
    }
    // The second question's bonus arrives anew at 100 and is told again, then the quit comes
    // before any step.
    expected.push_back("BONUS = 100");
    EXPECT_EQ(bonusesIn(both.told.lines), expected);
    EXPECT_EQ(bonusesIn(both.told.announcements), expected);
}

TEST(ToldInBoth, BothTellTheWholeMenuAndTheStatusPanelAsItChanges) {
    TempFolder folder;
    VirtualRun menu{folder.path()};
    menu.platform.recordDescriptions();
    ASSERT_FALSE(runUntilScriptEnds(menu, Screen::next(showMainMenu)).has_value());
    BothBackEnds atMenu;
    atMenu.tell(menu.platform.descriptions());
    // The whole menu must come as a single announcement. This has to be an ASSERT, since the loop
    // below reads element 0.
    ASSERT_EQ(atMenu.told.announcements.size(), 1u);
    for (const std::string entry :
         {"(P)lay Game", "(I)nstructions", "(H)ighscores", "(Q)uit to DOS"}) {
        EXPECT_NE(atMenu.told.announcements[0].find(entry), std::string::npos) << entry;
        // In the reading mode each entry must stand on exactly one line, so an entry told twice
        // fails as surely as one left out.
        EXPECT_EQ(std::count_if(atMenu.told.lines.begin(), atMenu.told.lines.end(),
                                [&](const std::string& line) {
                                    return line.find(entry) != std::string::npos;
                                }),
                  1)
            << entry;
    }

    GameRun run;
    run.platform.recordDescriptions();
    // A wrong first answer uses up a free miss, so the figure goes from 3 to 2 and the panel has a
    // change to tell.
    run.player.plan = [](int n) { return n == 1 ? Move{Move::wrong} : Move{Move::quit}; };
    ASSERT_EQ(gameplay::runGame(run.session, run.enterThroughMenu()), GameExit::mainMenu);
    BothBackEnds inGame;
    inGame.tell(run.platform.descriptions());
    for (const std::string figure : {"Score: 0", "Free Misses: 3", "Free Misses: 2"}) {
        // Looks for the figure anywhere within a text, because the two back ends may set different
        // words around it.
        const auto has = [&](const std::vector<std::string>& told) {
            return std::any_of(told.begin(), told.end(), [&](const std::string& text) {
                return text.find(figure) != std::string::npos;
            });
        };
        EXPECT_TRUE(has(inGame.told.lines)) << figure;
        EXPECT_TRUE(has(inGame.told.announcements)) << figure;
    }
}

TEST(ToldInBoth, BAsksBothForTheBonusAndTheScoreUntilTheAnswerIsTaken) {
    GameRun run;
    run.platform.recordDescriptions();
    run.player.plan = [](int n) { return n == 1 ? Move{Move::correct, 2} : Move{Move::quit}; };
    ASSERT_EQ(gameplay::runGame(run.session, run.enterThroughMenu()), GameExit::mainMenu);

    BothBackEnds both;
    int asked = 0;
    int answered = 0;
    for (const VirtualPlatform::ShownWords& shown : run.platform.descriptions()) {
        // Told before asking, because the reading mode answers from the state it holds, whereas
        // requestedWords is given the description itself.
        both.tell(shown.words);
        const std::string line = both.lines().asked(Key::character('B'));
        const std::string words = browser::requestedWords(shown.words);
        const DescribedItem* bonus = shown.words.find("bonus");
        // Tested before the question's items, so a description with an outcome counts as answered
        // even if it also holds the bonus and the category.
        if (shown.words.find("outcome") != nullptr) {
            ++answered;
            EXPECT_EQ(words, "");
            EXPECT_EQ(line, "");
        } else if (bonus != nullptr && shown.words.find("category") != nullptr) {
            ++asked;
            const std::string score = shown.words.find("score")->spoken;
            // The page's words must match exactly, with one blank between bonus and score; the
            // reading mode's line need only contain the two, set two blanks apart.
            EXPECT_EQ(words, bonus->spoken + " " + score);
            EXPECT_NE(line.find(bonus->spoken + "  " + score), std::string::npos) << line;
        }
        // A key other than B gets no answer at any moment of the run, whether or not a question is
        // showing.
        EXPECT_EQ(both.lines().asked(Key::character('x')), "");
    }
    // Without these counts the test would pass even if no description had reached either branch
    // above.
    EXPECT_GT(asked, 0);
    EXPECT_GT(answered, 0);
}

} // namespace
} // namespace vantaborne::testing
