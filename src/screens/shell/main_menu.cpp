// The main menu and its arrow-key highlight.
#include "console/console.hpp"
#include "game/game.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "storage/data_files.hpp"
#include "storage/player_settings.hpp"
#include "words/screen_words.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace vantaborne {

namespace {

// The title row's text: the session's title centred in the 28 columns the game's own fills.
std::string menuTitle(const Session& session) {
    const std::string& title = session.title;
    const std::size_t width = volume_limits::kTitle;
    if (title.size() >= width) {
        return title.substr(0, width);
    }
    std::string row(width, ' ');
    row.replace((width - title.size()) / 2, title.size(), title);
    return row;
}

void drawBackdrop(Console& console) {
    console.setColor(4);
    for (const int row : menu::kBackdropOrder) {
        console.moveCursor(row, 1);
        console.printText(menu::kBackdropRow);
    }
}

// A row of a box from its shadow's column: the shadow's two cells, then the box's row.
void drawBoxRow(Console& console, int row, std::string_view boxRow) {
    console.moveCursor(row, menu::kShadowColumn);
    console.setColor(12, 0);
    console.printText(menu::kShadowSide);
    console.setColor(15, 1);
    console.printLine(boxRow);
}

// The box with its shadow on the left and below.
void drawBox(Console& console, std::string_view title) {
    console.moveCursor(menu::kBoxTopRow, menu::kBoxColumn);
    console.setColor(15, 1);
    console.printLine(menu::kTopBorder);

    int row = menu::kBoxTopRow + 1;
    console.moveCursor(row, menu::kShadowColumn);
    console.setColor(12, 0);
    console.printText(menu::kShadowSide);
    console.setColor(15, 1);
    console.printText(menu::kTitleRowStart);
    console.setColor(4);
    console.printText(title);
    console.setColor(15);
    console.printLine(menu::kTitleRowEnd);

    for (const std::string_view boxRow : menu::kBoxRows) {
        drawBoxRow(console, ++row, boxRow);
    }

    console.moveCursor(menu::kShadowRow, menu::kShadowColumn);
    console.setColor(12, 0);
    console.printLine(menu::kShadowBottom);
}

// The box that names a longer time setting, below the menu's; nothing for the standard time.
void drawTimeBox(Console& console, int factor) {
    if (factor == kStandardTime) {
        return;
    }
    // The row as wide as the box's others: its side, a blank, the words, its other side.
    std::string words = std::string(menu::kTimeBoxLabel) + " " + timeFactorName(factor);
    words.resize(menu::kBoxWidth - menu::kTitleRowStart.size() - menu::kTimeBoxSide.size(), ' ');
    console.moveCursor(menu::kTimeBoxTopRow, menu::kBoxColumn);
    console.setColor(15, 1);
    console.printLine(menu::kTopBorder);
    drawBoxRow(console, menu::kTimeBoxTextRow,
               std::string(menu::kTitleRowStart) + words + std::string(menu::kTimeBoxSide));
    drawBoxRow(console, menu::kTimeBoxBottomRow, menu::kBottomBorder);
    console.moveCursor(menu::kTimeBoxShadowRow, menu::kShadowColumn);
    console.setColor(12, 0);
    console.printLine(menu::kShadowBottom);
}

// The time box drawn anew for `factor`: the backdrop first where it stands, so that a standard
// setting leaves those rows as the menu draws them.
void redrawTimeBox(Console& console, int factor) {
    console.setColor(4, 0);
    for (int row = menu::kTimeBoxTopRow; row <= menu::kTimeBoxShadowRow; ++row) {
        console.moveCursor(row, 1);
        console.printText(menu::kBackdropRow);
    }
    drawTimeBox(console, factor);
}

// The highlight on item 1 as the menu is drawn: blue on white, drawn over in bright white on
// blue for a monochrome display.
void drawFirstHighlight(Session& session) {
    Console& console = session.console;
    console.moveCursor(menu::kFirstItemRow, menu::kItemColumn);
    console.setColor(1, 15);
    console.printLine(highlightText(1));
    if (session.displayMode == 0) {
        console.moveCursor(menu::kFirstItemRow, menu::kItemColumn);
        console.setColor(15, 1);
        console.printLine(highlightText(1));
    }
}

void attachArrowHandlers(Session& session) {
    Console& console = session.console;
    console.setArrowKeyHandler(arrow_event::kUp, [&session] { moveHighlightUp(session); });
    console.setArrowKeyHandler(arrow_event::kLeft, [&session] { moveHighlightUp(session); });
    console.setArrowKeyHandler(arrow_event::kRight, [&session] { moveHighlightDown(session); });
    console.setArrowKeyHandler(arrow_event::kDown, [&session] { moveHighlightDown(session); });
}

// The item a key chooses: its letter in either case, or Enter for the highlighted one; 0 for
// every other key.
int chosenItem(const std::string& key, int menuSelection) {
    if (key.size() != 1) {
        return 0;
    }
    switch (key.front()) {
    case '\r':
        return menuSelection;
    case 'P':
    case 'p':
        return 1;
    case 'I':
    case 'i':
        return 2;
    case 'H':
    case 'h':
        return 3;
    case 'Q':
    case 'q':
        return 4;
    default:
        return 0;
    }
}

Screen actOnItem(Session& session, int item) {
    Console& console = session.console;
    switch (item) {
    case 1:
        return Screen::next(startGame);
    case 2:
        return Screen::next(showInstructions);
    case 3:
        console.setColor(1, 0);
        session.game.questionNumber = 0;
        session.game.correctCount = 0;
        session.game.score = 0;
        // The table of the setting in force, which the next game's score would go into.
        session.game.timeFactor = session.timeFactor;
        return Screen::next(showHighScores);
    default:
        console.setColor(15, 0);
        console.clearScreen();
        return Screen::endProgram(0);
    }
}

} // namespace

Screen showMainMenu(Session& session) {
    Console& console = session.console;
    console.timerOff();
    console.clearScreen();
    drawBackdrop(console);
    drawBox(console, menuTitle(session));
    drawTimeBox(console, session.timeFactor);
    drawFirstHighlight(session);
    words::describeMenu(console, menuTitle(session), session.timeFactor);
    session.menu.menuSelection = 1;
    attachArrowHandlers(session);
    // An arrow pressed on the screen before, together with the key that left it, is still
    // waiting to be delivered: it is spent here, before the key loop runs, and does nothing.
    console.pollEvents();

    const KeyLoopGuard keyLoop(session.menu);
    for (;;) {
        // A setting chosen with the platform's own control (the page's button) meanwhile.
        if (const std::optional<int> chosen = console.platform().takeTimeSettingChoice()) {
            changeTimeSetting(session, *chosen);
        }
        console.pollEvents();
        const std::string key = console.readKey();
        if (key == "t" || key == "T") {
            changeTimeSetting(session, nextTimeFactor(session.timeFactor));
        } else if (const int item = chosenItem(key, session.menu.menuSelection); item != 0) {
            return actOnItem(session, item);
        }
    }
}

std::string timeFactorName(int factor) {
    return factor == kStandardTime ? "standard" : "x" + std::to_string(factor);
}

std::string timeLimitsText(int factor) {
    return "Time limits " + timeFactorName(factor);
}

int nextTimeFactor(int factor) {
    const auto* at = std::find(kTimeFactors.begin(), kTimeFactors.end(), factor);
    if (at == kTimeFactors.end() || ++at == kTimeFactors.end()) {
        return kTimeFactors.front();
    }
    return *at;
}

void changeTimeSetting(Session& session, int factor) {
    if (factor == session.timeFactor ||
        std::find(kTimeFactors.begin(), kTimeFactors.end(), factor) == kTimeFactors.end()) {
        return;
    }
    saveTimeSetting(session.file(kTimeSettingFileName), factor, session.files());
    session.timeFactor = factor;
    session.console.platform().showTimeSetting(factor);
    redrawTimeBox(session.console, factor);
    words::describeTimeSetting(session.console, factor);
}

namespace {

int itemRow(int item) {
    return menu::kFirstItemRow - 1 + item;
}

// Puts the highlight on another item: the one left is drawn plain again, the new one with the
// bar, in the colours the display calls for.
void moveHighlight(Session& session, int newSelection) {
    Console& console = session.console;
    const bool colorDisplay = session.displayMode == 1;
    const int foreground = colorDisplay ? 1 : 15;
    const int background = colorDisplay ? 15 : 1;

    const int left = session.menu.menuSelection;
    console.setColor(15, 1);
    console.moveCursor(itemRow(left), menu::kItemColumn);
    console.printLine(std::string(menu::kItems[static_cast<std::size_t>(left - 1)]) + "  ");

    session.menu.menuSelection = newSelection;
    console.moveCursor(itemRow(newSelection), menu::kItemColumn);
    console.setColor(foreground, background);
    console.printLine(highlightText(newSelection));
    words::describeMenuSelection(console, newSelection);
}

} // namespace

std::string highlightText(int item) {
    return ">" + std::string(menu::kItems[static_cast<std::size_t>(item - 1)]);
}

void moveHighlightUp(Session& session) {
    if (!session.menu.keyLoopRunning) {
        return;
    }
    const int selection = session.menu.menuSelection;
    moveHighlight(session, selection == 1 ? 4 : selection - 1);
}

void moveHighlightDown(Session& session) {
    if (!session.menu.keyLoopRunning) {
        return;
    }
    const int selection = session.menu.menuSelection;
    moveHighlight(session, selection == 4 ? 1 : selection + 1);
}

} // namespace vantaborne
