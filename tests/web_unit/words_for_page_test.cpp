// The screen's description as the page takes it: every field of an item, words in UTF-8 and
// escaped for JSON, the key as its character.

#include "browser/words_for_page.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vantaborne::browser {
namespace {

TEST(WordsForPage, AnEmptyScreenSaysItsKindAndGeneration) {
    ScreenDescription description;
    // The first begin gives generation 1, which the page receives even when there are no items.
    description.begin(ScreenKind::highScores);
    EXPECT_EQ(wordsForPage(description), R"({"screen":"highScores","generation":1,"items":[]})");
}

TEST(WordsForPage, AnItemCarriesItsWordsCellsKeyAndFlags) {
    ScreenDescription description;
    description.begin(ScreenKind::game);
    DescribedItem answer;
    answer.id = "answer 3";
    answer.role = Role::answer;
    // The byte 0x07 must come out as the bullet that the code page shows for it and not as an
    // escaped control character, while the quotes and the backslash do get JSON escapes.
    answer.text = "Caf\x82 \"Noir\" \\ 1\x07"; // code page 437: é; a quote, a backslash, the bullet
    answer.area = Area{13, 6, 1, 20};
    answer.key = Key::character('3');
    description.set(answer);
    DescribedItem box;
    box.id = "box";
    box.role = Role::prompt;
    box.text = "Press Any Key...";
    box.area = Area{12, 50, 3, 27};
    box.anyKey = true;
    description.set(box);

    // The box was set second, as its revision 2 tells, but it comes first in the list: it stands
    // on row 12 and the answer on row 13. An item that any key answers has an empty key and the
    // anyKey flag, and fields that were not set are still written out.
    EXPECT_EQ(wordsForPage(description),
              R"({"screen":"game","generation":1,"items":[)"
              R"({"id":"box","role":"prompt","text":"Press Any Key...","value":"","row":12,)"
              R"("column":50,"rows":3,"columns":27,"key":"","anyKey":true,"selected":false,)"
              R"("tableRow":0,"tableColumn":0,"revision":2},)"
              R"({"id":"answer 3","role":"answer","text":"Café \"Noir\" \\ 1•","value":"",)"
              R"("row":13,"column":6,"rows":1,"columns":20,"key":"3","anyKey":false,)"
              R"("selected":false,"tableRow":0,"tableColumn":0,"revision":1}]})");
}

TEST(WordsForPage, EveryRoleAndScreenHasItsOwnName) {
    // The roles are listed by hand, so a new Role is tested only once it is added here.
    const Role roles[] = {Role::heading, Role::text,         Role::picture,  Role::entry,
                          Role::command, Role::category,     Role::question, Role::answer,
                          Role::status,  Role::bonus,        Role::outcome,  Role::remark,
                          Role::prompt,  Role::columnHeader, Role::cell,     Role::field};
    // A set drops repeated names, so two roles that share one leave it smaller than the list. It
    // holds strings, so the letters are compared and not the pointers.
    std::set<std::string> names;
    for (const Role role : roles) {
        names.insert(roleName(role));
    }
    EXPECT_EQ(names.size(), std::size(roles));
    EXPECT_STREQ(roleName(Role::columnHeader), "columnHeader");
    EXPECT_STREQ(screenName(ScreenKind::instructions), "instructions");
    EXPECT_STREQ(screenName(ScreenKind::error), "error");
}

} // namespace
} // namespace vantaborne::browser
