// The screen's description as the page takes it: every field of an item, words in UTF-8 and
// escaped for JSON, the key as its character; what the page announces of the news, read aloud;
// what the player may ask for.

#include "browser/words_for_page.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vantaborne::browser {
namespace {

TEST(WordsForPage, AnEmptyScreenSaysItsKindAndGeneration) {
    ScreenDescription description;
    description.begin("highScores", "High scores");
    // The 0 asks for the news from the very start; with no items the announcement is still empty.
    // One begin makes the generation 1.
    EXPECT_EQ(wordsForPage(description, 0),
              R"({"screen":"highScores","name":"High scores","generation":1,"items":[],)"
              R"("announcement":"","request":null})");
}

TEST(WordsForPage, AnItemCarriesItsWordsCellsKeyAndFlags) {
    ScreenDescription description;
    description.begin("game", "Game");
    DescribedItem answer;
    answer.id = "answer 3";
    answer.role = "answer";
    answer.form = Form::numbered;
    // The space after \x82 also ends the escape, which would otherwise take in any hex digits that
    // follow.
    answer.text = "Caf\x82 \"Noir\" \\ 1\x07"; // code page 437: é; a quote, a backslash, the bullet
    answer.spoken = answer.text;
    answer.group = "Answers";
    answer.area = Area{13, 6, 1, 20};
    answer.key = Key::character('3');
    description.set(answer);
    DescribedItem box;
    box.id = "box";
    box.role = "prompt";
    box.form = Form::prompt;
    box.text = "Press Any Key...";
    box.area = Area{12, 50, 3, 27};
    box.anyKey = true;
    description.set(box);

    // Passing the last revision counts everything as told, so the announcement is empty while the
    // items are still listed in full. The box was set second, as its revision 2 shows, yet it
    // comes first; its row 12 is above the answer's 13.
    EXPECT_EQ(wordsForPage(description, description.lastRevision()),
              R"({"screen":"game","name":"Game","generation":1,"items":[)"
              R"({"id":"box","role":"prompt","form":"prompt","text":"Press Any Key...",)"
              R"("value":"","spoken":"","group":"","row":12,)"
              R"("column":50,"rows":3,"columns":27,"key":"","anyKey":true,"selected":false,)"
              R"("open":false,"tableRow":0,"tableColumn":0,"revision":2},)"
              R"({"id":"answer 3","role":"answer","form":"numbered",)"
              R"("text":"Café \"Noir\" \\ 1•","value":"","spoken":"Café \"Noir\" \\ 1•",)"
              R"("group":"Answers","row":13,"column":6,"rows":1,"columns":20,"key":"3",)"
              R"("anyKey":false,"selected":false,"open":false,"tableRow":0,"tableColumn":0,)"
              R"("revision":1}],"announcement":"","request":null})");
}

TEST(WordsForPage, EveryFormHasItsOwnName) {
    // A form added to the enum has to be added here by hand, since the test sees the listed ones
    // alone.
    const Form forms[] = {Form::text,   Form::heading,      Form::choice, Form::numbered,
                          Form::prompt, Form::columnHeader, Form::cell,   Form::field};
    std::set<std::string> names;
    for (const Form form : forms) {
        // The set keeps equal names once, so two forms sharing a name would leave it smaller than
        // the list.
        names.insert(formName(form));
    }
    EXPECT_EQ(names.size(), std::size(forms));
    EXPECT_STREQ(formName(Form::columnHeader), "columnHeader");
}

// Fills spoken and leaves text alone, so what the tests below expect to hear has to come from the
// spoken words.
DescribedItem said(std::string id, Form form, std::string spoken, Area area) {
    DescribedItem item;
    item.id = std::move(id);
    item.form = form;
    item.spoken = std::move(spoken);
    item.area = area;
    return item;
}

TEST(WordsForPage, TheAnnouncementReadsTheNewsAloudInTheOrderTold) {
    ScreenDescription description;
    description.begin("game", "Game");
    DescribedItem box = said("box", Form::prompt, "Press Any Key...", Area{12, 50, 3, 27});
    box.anyKey = true;
    description.set(box);
    description.set(said("outcome", Form::text, "CORRECT", Area{6, 37, 1, 7}));
    DescribedItem answer = said("answer 2", Form::numbered, "Sixty?", Area{12, 6, 1, 10});
    // For this numbered item the key is read ahead of the words, as "2. Sixty?".
    answer.key = Key::character('2');
    description.set(answer);
    DescribedItem entry = said("entry 1", Form::choice, "(P)lay Game", Area{8, 24, 1, 12});
    entry.selected = true;
    description.set(entry);
    description.set(said("other", Form::choice, "(I)nstructions", Area{9, 24, 1, 15}));
    DescribedItem cell = said("cell", Form::cell, "P1", Area{11, 13, 1, 2});
    // Keeps P1 out of the announcement, though the cell is as new as the rest.
    cell.told = Told::onRequest;
    description.set(cell);
    DescribedItem field = said("field", Form::field, "Enter Name:", Area{20, 10, 1, 30});
    description.set(field);

    // What waits last; a stop after each part without a mark of its own; the table quiet.
    EXPECT_EQ(pageAnnouncement(description, 0),
              "CORRECT. (P)lay Game, highlighted. (I)nstructions. 2. Sixty? Press Any Key... "
              "Enter Name:");
    // Taken after the last set, so nothing is newer and the next announcement is empty. Setting
    // the field again below gives it a later revision, and it alone is read.
    const std::uint64_t told = description.lastRevision();
    EXPECT_EQ(pageAnnouncement(description, told), "");
    field.value = "Ann";
    field.told = Told::onChange;
    description.set(field);
    EXPECT_EQ(pageAnnouncement(description, told), "Enter Name: Ann.");
}

TEST(WordsForPage, TheRequestSaysWhichCharactersAskAndTheWordsThatAnswer) {
    ScreenDescription description;
    description.begin("game", "Game");
    description.set(said("score", Form::text, "Score: 0", Area{2, 3, 1, 15}));
    description.set(said("bonus", Form::text, "BONUS = 30", Area{19, 35, 1, 12}));
    // The ids give the reading order: bonus is named first and read first, though score was set
    // earlier and stands higher on the screen.
    description.setRequest(Request{Key::character('b'), {"bonus", "score"}});
    EXPECT_EQ(requestedWords(description), "BONUS = 30 Score: 0");
    const std::string json = wordsForPage(description, description.lastRevision());
    // The single key b is listed in both cases, as bB.
    EXPECT_NE(json.find(R"("request":{"keys":"bB","words":"BONUS = 30 Score: 0"})"),
              std::string::npos)
        << json;
    // Without a request there are no words to answer with, though both items are still in the
    // description.
    description.setRequest(std::nullopt);
    EXPECT_EQ(requestedWords(description), "");
}

} // namespace
} // namespace vantaborne::browser
