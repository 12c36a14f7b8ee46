#include "app/run_in_terminal.hpp"
#include "shell/startup.hpp"

// Vantaborne Trivia: the game on the terminal it is started in.
int main() {
    return vantaborne::runInTerminal(vantaborne::Screen::next(vantaborne::startUp));
}
