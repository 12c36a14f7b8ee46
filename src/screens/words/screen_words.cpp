// The words of every screen and when each is told, put into the console's description where
// the screens draw them.
#include "words/screen_words.hpp"

#include "console/console.hpp"
#include "formats/numbers.hpp"
#include "formats/volume.hpp"
#include "game/game.hpp"
#include "highscores/high_scores.hpp"
#include "shell/shell.hpp"
#include "storage/player_settings.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

namespace vantaborne::words {

namespace {

struct ScreenWords {
    ScreenKind kind;
    std::string_view id;
    std::string_view name;
};

// In ScreenKind's order.
constexpr std::array<ScreenWords, 6> kScreens{{
    {ScreenKind::title, "title", "Title"},
    {ScreenKind::menu, "menu", "Main menu"},
    {ScreenKind::instructions, "instructions", "Instructions"},
    {ScreenKind::game, "game", "Game"},
    {ScreenKind::highScores, "highScores", "High scores"},
    {ScreenKind::error, "error", "Error"},
}};

// What each role is to a back end, and when it is told.
struct RoleWords {
    Role role;
    std::string_view name;
    Form form;
    Told told;
};

// In Role's order. What the screen says is told as it comes and changes; the table, its
// headings and "(Q)uit" stand to be read when wanted; a field is told when it comes (its typing
// is echoed as typed); a menu entry when the menu comes (and when the highlight comes to it,
// see entryTold); the bonus at its steps.
constexpr std::array<RoleWords, 16> kRoles{{
    {Role::heading, "heading", Form::heading, Told::onChange},
    {Role::text, "text", Form::text, Told::onChange},
    {Role::picture, "picture", Form::text, Told::onChange},
    {Role::entry, "entry", Form::choice, Told::onArrival},
    {Role::command, "command", Form::prompt, Told::onRequest},
    {Role::category, "category", Form::text, Told::onChange},
    {Role::question, "question", Form::heading, Told::onChange},
    {Role::answer, "answer", Form::numbered, Told::onChange},
    {Role::status, "status", Form::text, Told::onChange},
    {Role::bonus, "bonus", Form::text, Told::atSteps},
    {Role::outcome, "outcome", Form::text, Told::onChange},
    {Role::remark, "remark", Form::text, Told::onChange},
    {Role::prompt, "prompt", Form::prompt, Told::onChange},
    {Role::columnHeader, "columnHeader", Form::columnHeader, Told::onRequest},
    {Role::cell, "cell", Form::cell, Told::onRequest},
    {Role::field, "field", Form::field, Told::onArrival},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kScreens.size(); ++i) {
            if (static_cast<std::size_t>(kScreens[i].kind) != i) {
                return false;
            }
        }
        for (std::size_t i = 0; i < kRoles.size(); ++i) {
            if (static_cast<std::size_t>(kRoles[i].role) != i) {
                return false;
            }
        }
        return true;
    }(),
    "each row of kScreens and kRoles stands at its enumerator's index");

const RoleWords& wordsOf(Role role) {
    return kRoles[static_cast<std::size_t>(role)];
}

// The names the lists and the table are known by.
constexpr std::string_view kMenuGroup = "Menu";
constexpr std::string_view kAnswersGroup = "Answers";
constexpr std::string_view kPlacesGroup = "High scores";

// The key that asks for the bonus and the score again while a question waits for its answer.
constexpr char kBonusRequestKey = 'b';

std::string trimmed(std::string_view text) {
    // Only blanks are cut, not tabs. A text of nothing but blanks gives an empty string; "  Hi "
    // has its first letter at 2 and its last at 3, so 2 characters are kept.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Runs of blanks inside words said as one blank ("TIME  EXPIRED" is two words).
std::string spokenAsWords(std::string_view text) {
    std::string words;
    for (const char c : trimmed(text)) {
        // A blank is added only when the last character kept is not one; trimming first means none
        // stands at either end.
        if (c != ' ' || words.empty() || words.back() != ' ') {
            words += c;
        }
    }
    return words;
}

int width(std::string_view text) {
    // An empty text still counts as one column, so an area built from this is never zero columns
    // wide.
    return std::max(1, static_cast<int>(text.size()));
}

// Gives `described` the role, with its form and its rule.
void cast(DescribedItem& described, Role role) {
    described.role = std::string(roleName(role));
    described.form = wordsOf(role).form;
    described.told = wordsOf(role).told;
}

// An item of `role` whose words are spoken as the cells show them.
DescribedItem item(std::string id, Role role, std::string text, Area area) {
    DescribedItem described;
    described.id = std::move(id);
    cast(described, role);
    described.text = std::move(text);
    described.area = area;
    described.spoken = described.text;
    return described;
}

std::string figureText(float value) {
    return trimmed(formatNumber(value));
}

// A labelled figure, spoken as "label figure".
DescribedItem figure(std::string id, Role role, std::string label, float value, Area area) {
    DescribedItem described = item(std::move(id), role, std::move(label), area);
    described.value = figureText(value);
    described.spoken = described.shown();
    return described;
}

// Glyphs that draw rather than spell: the control-code pictures (smileys, arrows, the arrow
// bar's triangle), the house, the shades, lines and blocks, the dots, the small square.
bool drawsRatherThanSpells(std::uint8_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0xB0 && c <= 0xDF) || c == 0xF9 || c == 0xFA ||
           c == 0xFE || c == 0xFF;
}

Key letter(char c) {
    return Key::character(static_cast<std::uint8_t>(c));
}

// Where the words of `row` stand, from the first cell that spells to the last; none for a row
// that spells nothing.
std::optional<Area> wordsArea(const ScreenBuffer& screen, int row, int first = 1,
                              int last = kColumns) {
    // Narrows the range one cell at a time from the left, then from the right. Words in columns 5
    // to 12 end as Area{row, 5, 1, 8}: row, first column, rows, columns.
    while (first <= last && wordsOfCells(screen, row, first, first).empty()) {
        ++first;
    }
    if (first > last) {
        return std::nullopt;
    }
    // No bound is needed here: the cell at first is known to hold words, so the loop stops there
    // at the latest.
    while (wordsOfCells(screen, row, last, last).empty()) {
        --last;
    }
    return Area{row, first, 1, last - first + 1};
}

// Whether a text holds a letter or a digit (of code page 437's Latin letters too): a row of a
// picture without one is drawing (stars, brackets, slashes), not words.
bool spells(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // isalnum is undefined for negative values other than EOF, so a char above 0x7F is made
        // unsigned first.
        const auto code = static_cast<std::uint8_t>(c);
        return std::isalnum(code) != 0 || (code >= 0x80 && code <= 0xA5);
    });
}

// The words of `row` from `first` to `last`, as the picture item named for the row.
void describePictureRow(ScreenDescription& description, const ScreenBuffer& screen, int row,
                        int first = 1, int last = kColumns) {
    if (!spells(wordsOfCells(screen, row, first, last))) {
        return;
    }
    if (const std::optional<Area> area = wordsArea(screen, row, first, last)) {
        DescribedItem line = item("line " + std::to_string(row), Role::picture,
                                  spokenAsWords(wordsOfCells(screen, row, first, last)), *area);
        // The title and instructions screens that show these pictures go on at any key they read,
        // so each line carries the mark.
        line.anyKey = true;
        description.set(std::move(line));
    }
}

// The area of centred lines from `row` on, one row each; the empty ones at the end excluded.
Area centredLines(int row, std::string_view first, std::string_view second) {
    // The widest reach of the two lines is taken: a first line at columns 30 to 49 and a second at
    // 25 to 54 give column 25, two rows and 30 columns. An empty second line leaves one row.
    const int firstColumn = centredColumn(first);
    Area area{row, firstColumn, 1, width(first)};
    if (!second.empty()) {
        const int column = std::min(firstColumn, centredColumn(second));
        const int end = std::max(area.lastColumn(), centredColumn(second) + width(second) - 1);
        area = Area{row, column, 2, end - column + 1};
    }
    return area;
}

// Two lines said as one text.
std::string joined(std::string_view first, std::string_view second) {
    std::string text = trimmed(first);
    const std::string rest = trimmed(second);
    if (!rest.empty()) {
        // The blank goes in only when both lines hold text, so neither a leading nor a trailing
        // one appears.
        text += text.empty() ? rest : " " + rest;
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The vocabulary

std::string_view screenId(ScreenKind kind) {
    return kScreens[static_cast<std::size_t>(kind)].id;
}

std::string_view screenName(ScreenKind kind) {
    return kScreens[static_cast<std::size_t>(kind)].name;
}

std::string_view roleName(Role role) {
    return wordsOf(role).name;
}

bool is(const DescribedItem& item, Role role) {
    return item.role == roleName(role);
}

std::vector<const DescribedItem*> itemsOf(const ScreenDescription& description, Role role) {
    std::vector<const DescribedItem*> found;
    for (const DescribedItem& item : description.items()) {
        if (is(item, role)) {
            found.push_back(&item);
        }
    }
    return found;
}

std::string wordsOfCells(const ScreenBuffer& screen, int row, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, kColumns);
    std::string words;
    for (int column = first; column <= last; ++column) {
        const std::uint8_t c = screen.at(row, column).character;
        words += drawsRatherThanSpells(c) ? ' ' : static_cast<char>(c);
    }
    return trimmed(words);
}

namespace {

void beginScreen(ScreenDescription& description, ScreenKind kind) {
    description.begin(screenId(kind), screenName(kind));
}

// A menu entry is told with the menu, and again when the highlight comes to it; losing the
// highlight is no news.
Told entryTold(bool selected) {
    return selected ? Told::onChange : wordsOf(Role::entry).told;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Title, instructions and menu

void describePicture(Console& console, ScreenKind kind) {
    ScreenDescription& description = console.description();
    beginScreen(description, kind);
    for (int row = 1; row <= kRows; ++row) {
        describePictureRow(description, console.screen(), row);
    }
    // The screen waits for any key; a tap anywhere is one once the screen says so.
    description.setTapAnywhere(!description.items().empty());
}

void describeTitlePrompt(Console& console) {
    constexpr std::string_view kPrompt = "Press any key...";
    ScreenDescription& description = console.description();
    const Area area{23, 1, 1, width(kPrompt)};
    description.removeOverlapping(area);
    DescribedItem prompt = item("prompt", Role::prompt, std::string(kPrompt), area);
    prompt.anyKey = true;
    description.set(std::move(prompt));
    // What the prompt left of the picture's row.
    describePictureRow(description, console.screen(), area.row, area.lastColumn() + 1);
    description.setTapAnywhere(true);
}

void describeMenu(Console& console, std::string_view title, int timeFactor) {
    ScreenDescription& description = console.description();
    beginScreen(description, ScreenKind::menu);
    description.set(item(
        "title", Role::heading, trimmed(title),
        Area{menu::kBoxTopRow + 1, menu::kItemColumn, 1, static_cast<int>(volume_limits::kTitle)}));
    for (int n = 1; n <= 4; ++n) {
        const std::string_view text = menu::kItems[static_cast<std::size_t>(n - 1)];
        DescribedItem entry =
            item("entry " + std::to_string(n), Role::entry, trimmed(text),
                 Area{menu::kFirstItemRow - 1 + n, menu::kItemColumn, 1, width(text) + 1});
        // The letter between the brackets, in lower case: "(P)lay Game" is "p".
        entry.key = letter(static_cast<char>(text[1] - 'A' + 'a'));
        entry.group = std::string(kMenuGroup);
        entry.selected = n == 1;
        entry.told = entryTold(entry.selected);
        description.set(std::move(entry));
    }
    describeTimeSetting(console, timeFactor);
    description.set(item("help", Role::text,
                         "Type letter indicated in brackets or use arrow keys and enter to "
                         "make selection.",
                         Area{13, menu::kItemColumn, 3, 28}));
}

void describeTimeSetting(Console& console, int timeFactor) {
    constexpr std::string_view kLabel = menu::kTimeBoxLabel;
    const std::string name = timeFactorName(timeFactor);
    const bool drawn = timeFactor != kStandardTime;
    // The divider between the entries and the help, where nothing is written, for the standard
    // time: its words come between theirs.
    const int row = drawn ? menu::kTimeBoxTextRow : menu::kFirstItemRow + 4;
    DescribedItem setting = item("time limits", Role::status, std::string(kLabel),
                                 Area{row, menu::kItemColumn, 1, width(kLabel) + 1 + width(name)});
    setting.value = name;
    setting.spoken = setting.shown();
    if (drawn) {
        setting.key = letter('t');
    }
    console.description().set(std::move(setting));
}

void describeMenuSelection(Console& console, int selection) {
    ScreenDescription& description = console.description();
    for (int n = 1; n <= 4; ++n) {
        if (const DescribedItem* entry = description.find("entry " + std::to_string(n))) {
            DescribedItem changed = *entry;
            changed.selected = n == selection;
            changed.told = entryTold(changed.selected);
            description.set(std::move(changed));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A game

void describeGameScreen(Console& console) {
    beginScreen(console.description(), ScreenKind::game);
}

void describeStatus(Console& console, const GameState& game) {
    ScreenDescription& description = console.description();
    // Each area covers the label and room for the number: "Score:" fills 6 of its 15 columns,
    // leaving 9. The fixed ids let later calls name the same figures.
    description.set(figure("score", Role::status, "Score:", game.score, Area{2, 3, 1, 15}));
    description.set(
        figure("free misses", Role::status, "Free Misses:", game.freeMisses, Area{2, 64, 1, 16}));
    description.set(figure("question number", Role::status, "Question #:", game.questionNumber,
                           Area{3, 3, 1, 17}));
    description.set(
        figure("correct", Role::status, "Correct:", game.correctCount, Area{3, 64, 1, 16}));
}

void describeWaitingForSlot(Console& console) {
    // Stays until describeSlotDrawn removes it by the same id, "wait"; the two strings must match.
    console.description().set(item("wait", Role::status, "One Moment...", Area{10, 35, 1, 13}));
}

void describeSlotDrawn(Console& console) {
    console.description().remove("wait");
}

void describeQuestion(Console& console, const Question& question, const QuestionRound& round) {
    ScreenDescription& description = console.description();
    const int length = static_cast<int>(question.category.size());
    const int meeting = length % 2 == 0 ? 40 - length / 2 : (79 - length) / 2;
    DescribedItem category = item("category", Role::category, trimmed(question.category),
                                  Area{6, meeting, 1, width(question.category)});
    category.spoken = "Category: " + category.text;
    description.set(std::move(category));

    description.set(item("question", Role::question,
                         joined(question.questionLine1, question.questionLine2),
                         centredLines(8, question.questionLine1, question.questionLine2)));

    for (std::size_t answer = 0; answer < question.answers.size(); ++answer) {
        const int position = static_cast<int>(round.answerPositions[answer]);
        const int row = 10 + position;
        DescribedItem shown = item("answer " + std::to_string(position), Role::answer,
                                   trimmed(question.answers[answer]),
                                   Area{row, 6, 1, 3 + width(question.answers[answer])});
        shown.key = letter(static_cast<char>('0' + position));
        shown.group = std::string(kAnswersGroup);
        // An answer is its whole line, however short its words: a finger that lands past the
        // end of "4. Six" still means answer 4.
        shown.reach = Area{row, 1, 1, kColumns};
        description.set(std::move(shown));
    }
    describeBonus(console, round.bonus);
    description.set(
        item("answer prompt", Role::prompt, "Enter Answer (1-4)?", Area{21, 32, 1, 19}));
    DescribedItem quit = item("quit", Role::command, "(Q)uit", Area{21, 70, 1, 6});
    quit.key = letter('q');
    description.set(std::move(quit));
    description.setRequest(Request{letter(kBonusRequestKey), {"bonus", "score"}});
}

void describeBonus(Console& console, float bonus) {
    DescribedItem shown = figure("bonus", Role::bonus, "BONUS =", bonus, Area{19, 35, 1, 12});
    for (const float step : kToldBonusSteps) {
        shown.steps.push_back(figureText(step));
    }
    console.description().set(std::move(shown));
}

void describeAnswerTaken(Console& console) {
    console.description().removeOverlapping(Area{6, 2, 1, 77});
    console.description().setRequest(std::nullopt);
}

void describeCorrect(Console& console, const Question& question) {
    ScreenDescription& description = console.description();
    describeAnswerTaken(console);
    description.set(item("outcome", Role::outcome, "CORRECT", Area{6, 37, 1, 7}));
    const std::string remark = joined(question.remarkLine1, question.remarkLine2);
    if (!remark.empty()) {
        description.set(item("remark", Role::remark, remark,
                             centredLines(16, question.remarkLine1, question.remarkLine2)));
    }
}

void describeFreeMiss(Console& console) {
    console.description().set(item("free miss", Role::outcome, "FREE MISS", Area{11, 59, 1, 9}));
}

void describeMiss(Console& console, bool timeExpired) {
    ScreenDescription& description = console.description();
    description.removeOverlapping(Area{6, 16, 1, 42});
    description.setRequest(std::nullopt);
    description.set(timeExpired ? item("outcome", Role::outcome, spokenAsWords("TIME  EXPIRED"),
                                       Area{6, 35, 1, 13})
                                : item("outcome", Role::outcome, "INCORRECT", Area{6, 37, 1, 9}));
}

void describePressAnyKeyBox(Console& console) {
    DescribedItem box = item("box", Role::prompt, "Press Any Key...", Area{12, 50, 3, 27});
    box.anyKey = true;
    console.description().set(std::move(box));
}

void describePlayAreaCleared(Console& console) {
    // Takes rows 6 to 21, columns 2 to 78, where the question, answers, bonus and prompts stand.
    // The status figures in rows 2 and 3 lie outside and stay.
    console.description().removeWithin(Area{6, 2, 16, 77});
}

void describeAllAnswered(Console& console) {
    ScreenDescription& description = console.description();
    const Area box{10, 15, 4, 58};
    // Rows 10 to 13, columns 15 to 72. Both items set below lie inside, so the clearing must come
    // first.
    description.removeOverlapping(box);
    description.set(item("congratulations", Role::outcome,
                         "Congratulations.  You have answered all the questions!",
                         Area{11, 17, 1, 54}));
    DescribedItem prompt =
        item("box", Role::prompt, "Press any key to continue...", Area{12, 15, 2, 58});
    prompt.anyKey = true;
    description.set(std::move(prompt));
}

// ---------------------------------------------------------------------------------------------
// High scores

void describeHighScores(Console& console, float questionsAnswered, const GameState& game,
                        std::string_view rating, const HighScoreTable& table) {
    ScreenDescription& description = console.description();
    beginScreen(description, ScreenKind::highScores);
    DescribedItem banner = item("banner", Role::heading, "HIGH SCORES", Area{1, 15, 4, 48});
    if (game.timeFactor != kStandardTime) {
        banner.spoken += ", " + timeLimitsText(game.timeFactor);
    }
    description.set(std::move(banner));
    description.set(figure("questions answered", Role::status,
                           "Questions Answered:", questionsAnswered, Area{5, 10, 1, 25}));
    description.set(figure("questions correct", Role::status,
                           "Questions Correct:", game.correctCount, Area{5, 35, 1, 24}));
    description.set(figure("game score", Role::status, "Score:", game.score, Area{5, 59, 1, 14}));
    const std::string rated = trimmed(rating);
    if (!rated.empty()) {
        description.set(
            item("rating", Role::text, rated, Area{6, centredColumn(rating), 1, width(rating)}));
    }
    DescribedItem name = item("name header", Role::columnHeader, "Name", Area{10, 13, 1, 50});
    name.group = std::string(kPlacesGroup);
    name.tableColumn = 1;
    description.set(std::move(name));
    DescribedItem points = item("points header", Role::columnHeader, "Points", Area{10, 63, 1, 7});
    points.group = std::string(kPlacesGroup);
    points.tableColumn = 2;
    description.set(std::move(points));
    describePlaces(console, table);
}

void describePlaces(Console& console, const HighScoreTable& table) {
    ScreenDescription& description = console.description();
    for (int k = 1; k <= kHighScorePlaces; ++k) {
        const HighScoreEntry& place = table.place(k);
        const int row = 10 + k;
        DescribedItem name = item("name " + std::to_string(k), Role::cell, trimmed(place.name),
                                  Area{row, 13, 1, std::min(50, width(place.name))});
        name.group = std::string(kPlacesGroup);
        name.tableRow = k;
        name.tableColumn = 1;
        description.set(std::move(name));
        DescribedItem points = item("points " + std::to_string(k), Role::cell,
                                    figureText(place.points), Area{row, 63, 1, 7});
        points.group = std::string(kPlacesGroup);
        points.tableRow = k;
        points.tableColumn = 2;
        description.set(std::move(points));
    }
}

void describeNameEntry(Console& console, std::string_view typed) {
    ScreenDescription& description = console.description();
    description.set(item("congratulations", Role::text,
                         "Congratulations!  You made it on the highscore list!",
                         Area{7, 10, 1, 52}));
    DescribedItem field = item("name entry", Role::field, "Enter Name:", Area{8, 10, 1, 30});
    field.value = std::string(typed);
    field.open = true;
    description.set(std::move(field));
}

void describeFinalPrompt(Console& console) {
    ScreenDescription& description = console.description();
    if (const DescribedItem* field = description.find("name entry")) {
        DescribedItem closed = *field;
        closed.open = false;
        description.set(std::move(closed));
    }
    DescribedItem prompt = item("prompt", Role::prompt, "Press any key...", Area{23, 32, 1, 16});
    prompt.anyKey = true;
    description.set(std::move(prompt));
    description.setTapAnywhere(true);
}

// ---------------------------------------------------------------------------------------------
// The error screen

void describeErrorScreen(Console& console) {
    ScreenDescription& description = console.description();
    beginScreen(description, ScreenKind::error);
    for (int row = 1; row <= kTextWindowRows; ++row) {
        if (const std::optional<Area> area = wordsArea(console.screen(), row)) {
            description.set(item("line " + std::to_string(row), Role::text,
                                 spokenAsWords(wordsOfCells(console.screen(), row)), *area));
        }
    }
    // Its first line says what the screen is.
    if (!description.items().empty()) {
        DescribedItem heading = description.items().front();
        cast(heading, Role::heading);
        description.set(std::move(heading));
    }
}

} // namespace vantaborne::words
