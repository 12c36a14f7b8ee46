#include "terminal/terminal_kind.hpp"

#include <gtest/gtest.h>

namespace vantaborne {
namespace {

// The answers Debian 12's terminals really give (see the key decoder's table of replies), and
// a few made up to pin the rules' edges.
TEST(TerminalKind, JudgesTheColoursFromWhatEachTerminalAnswers) {
    struct Case {
        const char* terminal;
        TerminalAnswers answers;
        ColorPlan plan;
    };
    const Case cases[] = {
        {"xterm 379", {true, "41;379;0", "XTerm(379)", 2}, ColorPlan::trueColor},
        {"kitty 0.26", {true, "1;4000;26", "kitty(0.26.5)", 2}, ColorPlan::trueColor},
        {"VTE 0.70", {false, "65;7006;1", "", 2}, ColorPlan::trueColor},
        {"konsole 22.12", {false, "1;115;0", "Konsole 22.12.3", 2}, ColorPlan::trueColor},
        {"mlterm 3.9", {false, "24;279;0", "", 2}, ColorPlan::loadedPalette},
        {"VTE before 0.36", {false, "65;3400;1", "", 2}, ColorPlan::terminalPalette},
        {"kind 65 without VTE's closing 1", {false, "65;10;0", "", 2}, ColorPlan::terminalPalette},
        {"rxvt-unicode 9.30", {false, "85;95;0", "", 2}, ColorPlan::loadedPalette},
        {"tmux 3.3a", {false, "84;0;0", "tmux 3.3a", 2}, ColorPlan::terminalPalette},
        {"GNU screen 4.9", {false, "83;40900;0", "", 2}, ColorPlan::terminalPalette},
        {"the Linux console", {false, "", "", 2}, ColorPlan::terminalPalette},
        {"a terminal naming itself", {false, "1;2;0", "WezTerm 20230712", 2}, ColorPlan::trueColor},
        {"nothing at all", {}, ColorPlan::terminalPalette},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorPlanOf(c.answers), c.plan) << c.terminal;
    }
}

TEST(TerminalKind, FindsBoxCharactersTwoColumnsWide) {
    EXPECT_FALSE(boxCharactersAreWide({false, "", "", 2}));
    EXPECT_TRUE(boxCharactersAreWide({false, "", "", 3}));
    EXPECT_FALSE(boxCharactersAreWide({})) << "no report: nothing known, nothing refused";
}

TEST(TerminalKind, AsksNoControlStringWhereScreenWouldPrintIt) {
    struct Case {
        std::string_view term, sty, tmux;
        bool passes;
    };
    const Case cases[] = {
        {"screen", "", "", true},
        {"screen.xterm-256color", "", "", true},
        {"screen-256color", "", "", true},
        {"xterm", "1234.pts-0.host", "", true}, // screen's STY with a TERM of the user's own
        {"screen", "", "/tmp/tmux-0/default,1,0", false}, // tmux, which swallows them
        {"tmux-256color", "", "/tmp/tmux-0/default,1,0", false},
        {"xterm-256color", "", "", false},
        {"linux", "", "", false},
    };
    for (const Case& c : cases) {
        TerminalEnvironment env;
        env.term = c.term;
        env.screen = c.sty;
        env.tmux = c.tmux;
        EXPECT_EQ(passesControlStrings(env), c.passes) << c.term << " " << c.sty << " " << c.tmux;
    }
}

TEST(TerminalKind, SettlesTheColoursFromTheEnvironmentWhereItCan) {
    struct Case {
        std::string_view setting, colorTerm, term;
        std::optional<ColorDepth> depth;
    };
    const Case cases[] = {
        {"", "", "xterm-256color", std::nullopt},
        {"", "truecolor", "xterm-256color", ColorDepth::trueColor},
        {"", "", "st-256color", ColorDepth::trueColor},
        {"", "", "alacritty", ColorDepth::trueColor},
        {"", "", "xterm-kitty", ColorDepth::trueColor},
        {"", "", "xterm-direct", ColorDepth::trueColor},
        {"", "", "screen", std::nullopt},
        {"16", "", "st-256color", ColorDepth::ansi16}, // the game's own setting wins
    };
    for (const Case& c : cases) {
        TerminalEnvironment env;
        env.setting = c.setting;
        env.colorTerm = c.colorTerm;
        env.term = c.term;
        EXPECT_EQ(colorsFromEnvironment(env), c.depth) << c.term;
    }
}

TEST(TerminalKind, BuildsTheProfileFromTerminfoTheCharacterSetAndTheEnvironment) {
    TerminalEnvironment screen;
    screen.term = "screen";
    const TerminalProfile inScreen = terminalProfileFor(screen, {false}, CharsetFit::utf8, "UTF-8");
    EXPECT_FALSE(inScreen.style.backColorErase);
    EXPECT_FALSE(inScreen.askRendition);
    EXPECT_FALSE(inScreen.colorsSettled);
    EXPECT_TRUE(inScreen.checkWidth);
    EXPECT_FALSE(inScreen.style.eightBit.has_value());

    TerminalEnvironment xterm;
    xterm.term = "xterm-256color";
    xterm.setting = "24bit";
    const TerminalProfile eightBit =
        terminalProfileFor(xterm, {true}, CharsetFit::eightBit, "ANSI_X3.4-1968");
    EXPECT_TRUE(eightBit.style.backColorErase);
    EXPECT_TRUE(eightBit.askRendition);
    EXPECT_TRUE(eightBit.colorsSettled);
    EXPECT_EQ(eightBit.style.depth, ColorDepth::trueColor);
    EXPECT_FALSE(eightBit.checkWidth) << "the 8-bit glyphs are all narrow";
    ASSERT_TRUE(eightBit.style.eightBit.has_value());
    EXPECT_TRUE((*eightBit.style.eightBit)[196].lineDrawing);
}

TEST(TerminalKind, LoadsThePcPaletteInTheTerminalsColourOrder) {
    const std::string load = loadPcPalette();
    EXPECT_TRUE(load.starts_with("\x1b]4;0;rgb:00/00/00;1;rgb:aa/00/00;2;rgb:00/aa/00;"
                                 "3;rgb:aa/55/00;4;rgb:00/00/aa;"))
        << "the terminal's red (1) is the PC's red, its yellow (3) the PC's brown";
    EXPECT_NE(load.find(";9;rgb:ff/55/55;"), std::string::npos);
    EXPECT_NE(load.find(";12;rgb:55/55/ff;"), std::string::npos);
    EXPECT_TRUE(load.ends_with(";15;rgb:ff/ff/ff\x07"));
}

} // namespace
} // namespace vantaborne
