#include <cstdio>

// Placeholder until the terminal platform is built.
int main() {
    std::fputs("vantaborne: the terminal is not built yet\n", stderr);
    return 2;
}
