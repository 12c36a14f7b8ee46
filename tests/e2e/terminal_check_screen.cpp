// A screen that stands still for end-to-end tests of the terminal: the real terminal platform
// and console, a known picture, and keys that lead down each way out of the program.
//
//   q  ends the program normally (exit status 0)
//   b  is busy for a second and a half without reading keys (keys typed meanwhile must wait)
//   x  throws an exception that nothing catches
//   a  aborts
//   e  fails with a game error and goes to the error screen
// Every other key is listed on row 5 by its code ("0:72" for an extended key).

#include "app/run_in_terminal.hpp"
#include "console/console.hpp"
#include "formats/game_error.hpp"
#include "session/session.hpp"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using vantaborne::Console;
using vantaborne::Screen;
using vantaborne::Session;

// Draws the picture: a title, a help line, a full row 24 and both bottom corners of row 25
// (drawing row 25, column 80 must not scroll the terminal).
void drawPicture(Console& console) {
    console.setColor(15, 1);
    console.clearScreen();
    console.moveCursor(1, 1);
    console.printText("VANTABORNE TERMINAL CHECK");
    console.moveCursor(2, 1);
    console.printText("q quits  b busy  x throws  a aborts  e error");
    console.setColor(14, 2);
    console.moveCursor(24, 1);
    console.printText("ROW 24 " + std::string(66, '-') + " END 24");
    console.videoMemory().at(25, 1) = vantaborne::Cell{'<', 0x1E};
    console.videoMemory().at(25, 80) = vantaborne::Cell{'>', 0x1E};
    console.setColor(15, 1);
}

// The next key as text: its code, or 0 and the scan code.
std::string nextKey(Console& console) {
    std::string key;
    while ((key = console.readKey()).empty()) {
        console.pollEvents();
    }
    if (key.size() == 2) {
        return "0:" + std::to_string(static_cast<unsigned char>(key[1]));
    }
    return std::to_string(static_cast<unsigned char>(key[0]));
}

Screen checkScreen(Session& session) {
    Console& console = session.console;
    drawPicture(console);
    std::string typed;
    for (;;) {
        console.moveCursor(5, 1);
        console.printText("KEYS:" + typed);
        console.moveCursor(3, 1);
        const std::string key = nextKey(console);
        if (key == "113") { // q
            return Screen::endProgram(0);
        } else if (key == "98") { // b
            console.moveCursor(4, 1);
            console.printText("BUSY");
            console.flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            console.moveCursor(4, 1);
            console.printText("IDLE");
        } else if (key == "120") { // x
            throw std::runtime_error("nobody catches this");
        } else if (key == "97") { // a
            std::abort();
        } else if (key == "101") { // e
            throw vantaborne::GameError(vantaborne::ErrorCode::illegalValue);
        } else {
            typed += " " + key;
        }
    }
}

} // namespace

int main() {
    return vantaborne::runInTerminal(Screen::next(checkScreen));
}
