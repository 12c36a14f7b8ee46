/*
 * Checks that a console on a virtual platform prints at the cursor and moves it on by the text's
 * length.
 */
#include <gtest/gtest.h>

#include "console/console.hpp"
#include "platform/virtual_platform.hpp"

namespace vantaborne {
TEST(ConsoleSmoke, PrintsAtCursor) {
    VirtualPlatform platform;
    Console console(platform);
    console.moveCursor(3, 5);
    console.printText("Hi");
    EXPECT_EQ(console.screen().at(3, 5).character, 'H');
    EXPECT_EQ(console.cursor(), (CursorPosition{3, 7}));
}
} // namespace vantaborne
