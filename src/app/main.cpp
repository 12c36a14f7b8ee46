#include "shell/startup.hpp"
#include "app/run_in_terminal.hpp"

// Vantaborne Trivia: the game on the terminal it is started in.
int main() {
    return vantaborne::runInTerminal(vantaborne::Screen::next(vantaborne::startUp));
}
