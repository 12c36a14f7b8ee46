#include "app/web_game.hpp"

// The site's own program: the built-in questions alone, without the volume reader, so that a
// visit downloads as little as it can.
int main() {
    return vantaborne::playInBrowser(vantaborne::builtInQuestions);
}
