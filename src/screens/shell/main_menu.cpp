// The main menu and its arrow-key highlight.
#include "console/console.hpp"
#include "game/game.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "words/screen_words.hpp"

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
        ++row;
        console.moveCursor(row, menu::kShadowColumn);
        console.setColor(12, 0);
        console.printText(menu::kShadowSide);
        console.setColor(15, 1);
        console.printLine(boxRow);
    }

    console.moveCursor(menu::kShadowRow, menu::kShadowColumn);
    console.setColor(12, 0);
    console.printLine(menu::kShadowBottom);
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
    drawFirstHighlight(session);
    words::describeMenu(console, menuTitle(session));
    session.menu.menuSelection = 1;
    attachArrowHandlers(session);
    // An arrow pressed on the screen before, together with the key that left it, is still
    // waiting to be delivered: it is spent here, before the key loop runs, and does nothing.
    console.pollEvents();

    const KeyLoopGuard keyLoop(session.menu);
    for (;;) {
        console.pollEvents();
        const std::string key = console.readKey();
        if (const int item = chosenItem(key, session.menu.menuSelection); item != 0) {
            return actOnItem(session, item);
        }
    }
}

namespace {

int itemRow(int item) {
    return menu::kFirstItemRow - 1 + item;
}

// Puts the highlight on another item: the one left is drawn plain again, the new one with the
// bar, in the colours the display calls for.
void moveHighlight(Session& session, int newSelection) {
    Console& console = session.console;
    const bool colourDisplay = session.displayMode == 1;
    const int foreground = colourDisplay ? 1 : 15;
    const int background = colourDisplay ? 15 : 1;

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
