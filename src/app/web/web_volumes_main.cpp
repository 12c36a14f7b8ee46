#include "app/web_game.hpp"

// The program the page fetches when it has a volume of questions to play.
int main() {
    return vantaborne::playInBrowser(vantaborne::pageVolumeQuestions);
}
