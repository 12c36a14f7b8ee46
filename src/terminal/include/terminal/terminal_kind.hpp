#pragma once
// What kind of terminal the game runs in, and so how it draws there: what the environment and
// the terminfo entry tell before the terminal is asked anything, and what the terminal's own
// answers tell after.

#include "terminal/key_decoder.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminfo.hpp"

#include <string>
#include <string_view>

namespace vantaborne {

// The environment variables that matter (empty when not set).
struct TerminalEnvironment {
    std::string_view term;      // TERM
    std::string_view colorTerm; // COLORTERM
    std::string_view setting;   // VANTABORNE_COLORS
    std::string_view screen;    // STY, set by GNU screen
    std::string_view tmux;      // TMUX, set by tmux
};

// Whether the terminal passes a control string's text through (GNU screen: TERM=screen... or
// STY, where tmux is not in between), so the rendition question must not be sent.
bool passesControlStrings(const TerminalEnvironment& env);

// The colours settled without asking: VANTABORNE_COLORS "16" or "24bit" decides; otherwise
// a COLORTERM of "truecolor" or "24bit", or a TERM naming a terminal that always shows 24-bit
// colour (its own terminfo entry, which ssh and sudo keep: alacritty, st, kitty, foot,
// WezTerm, and the "-direct" entries). None: the terminal must be asked.
std::optional<ColorDepth> colorsFromEnvironment(const TerminalEnvironment& env);

// What is known of the terminal before it is asked anything.
struct TerminalProfile {
    // How to draw at first: the depth is the one used throughout when `colorsSettled`.
    RenderStyle style;
    // The environment decided the colours: no question about them.
    bool colorsSettled = false;
    // The rendition question (a control string) may be sent: false where the terminal would
    // print its text (GNU screen).
    bool askRendition = true;
    // Ask how wide a box-drawing character is (in UTF-8; the 8-bit glyphs are all narrow).
    bool checkWidth = false;
};

// The profile for a terminal: its terminfo entry's back-colour erase, the
// locale's character set (`fit`, and its name for the 8-bit glyphs), the colours the
// environment settles, no rendition question where control strings are passed through, and
// the width check in UTF-8.
TerminalProfile terminalProfileFor(const TerminalEnvironment& env, const TerminfoFacts& facts,
                                   CharsetFit fit, std::string_view charset);

// How the terminal shows the PC's colours, judged from its answers.
enum class ColorPlan {
    terminalPalette, // the 16 colours of the terminal's own palette
    trueColor,       // 24-bit colour, the PC's palette exactly
    loadedPalette,   // the 16 colours, with the PC's palette loaded into them (OSC 4)
};

// Judges the answers: a rendition reply that kept the 24-bit colour (xterm, kitty), or a
// terminal known to show it by its secondary attributes (VTE 0.36 and later: "65;N;1") or its
// XTVERSION name (kitty, konsole, WezTerm, foot, alacritty), gives 24-bit colour; rxvt-unicode
// ("85;...") and mlterm ("24;..."), which show a 24-bit colour as the nearest of 256, have
// their palettes loaded; tmux, GNU screen, the Linux console and
// terminals that say nothing keep their own palette.
ColorPlan colorPlanOf(const TerminalAnswers& answers);

// Whether the answers show box-drawing characters two columns wide (ambiguous-width
// characters set wide, as East Asian users do).
bool boxCharactersAreWide(const TerminalAnswers& answers);

// The OSC 4 sequence that loads the PC's 16 colours into the terminal's colours 0 to 15 (the
// terminal's order: red is its colour 1, the PC's 4).
std::string loadPcPalette();

} // namespace vantaborne
