#pragma once
// The terminal named once, and one table of what each named terminal can do. The environment
// names it before it is asked anything (a multiplexer's own variable, a TERM that only one
// terminal's entry has); its answers to the questions of start-up name it for certain. Every
// difference between terminals that the game knows of is a column of the table, every terminal
// it knows a row: a new terminal is a row, and a new quirk a column. (Every terminal named here
// draws lines with the DEC Special Graphics set in an 8-bit locale, so that is no column.)

#include "terminal/key_decoder.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminfo.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

// The environment variables that matter (empty when not set).
struct TerminalEnvironment {
    std::string_view term{};      // TERM
    std::string_view colorTerm{}; // COLORTERM
    std::string_view setting{};   // VANTABORNE_COLORS
    std::string_view screen{};    // STY, set by GNU screen
    std::string_view tmux{};      // TMUX, set by tmux

    // The process's own environment.
    static TerminalEnvironment ofProcess();
};

// The terminals the game tells apart.
enum class TerminalName {
    xterm,
    vte, // gnome-terminal, xfce4-terminal, lxterminal and the other VTE terminals
    kitty,
    konsole,
    urxvt, // rxvt-unicode
    mlterm,
    foot,
    alacritty,
    st,
    wezterm,
    tmux,
    screen, // GNU screen
    linuxConsole,
    unknown,
};

// What the terminal shows for SGR 5.
enum class BlinkShown {
    blinking,
    steadyBackground,    // a bright background instead (rxvt-unicode 9.30): SGR 5 is left out
    backgroundIntensity, // the PC's own attribute bit, which the display shows as the
                         // background's intensity (the Linux console): kept, as the PC's
};

// What the terminal does with the window-size request (CSI 8 ; rows ; columns t).
enum class SizeRequest {
    notMeasured,
    followed,
    ignoredUnlessAllowed, // Debian's xterm: only with its allowWindowOps resource true
    ignored,
};

// Whether erasing leaves the current background (bce).
enum class BackColorErase {
    asTerminfoSays, // as TERM's terminfo entry says
    never,          // GNU screen without defbce, whatever TERM says
};

// A row of the table: how a terminal is known, and what it can do.
struct TerminalTraits {
    TerminalName name = TerminalName::unknown;
    std::string_view label = "an unknown terminal"; // as its users call it

    // How it is known. From the environment: a variable it sets for the programs inside it,
    // or a TERM only its own terminfo entries have (the name itself, or it and "-" or "."
    // and more), which ssh and sudo keep. From its answers: the start of its XTVERSION name
    // (letter case aside), or its secondary device attributes' first number (and last, where
    // the first alone does not tell).
    std::string_view TerminalEnvironment::*variable = nullptr;
    std::string_view term{};
    std::string_view version{};
    int attributesKind = -1;
    int attributesLast = -1;

    // 24-bit colour: shown, whatever its rendition answer says, from the version its
    // secondary attributes give (0: any). A terminal whose rendition answer keeps a 24-bit
    // colour shows it, named or not.
    bool trueColor = false;
    int trueColorSince = 0;
    // Where it does not show 24-bit colour: its 16 colours take the PC's palette (OSC 4),
    // given back at every exit, signal and stop by setting each of its own colours back, as
    // it answered when asked for them first (OSC 4 ; N ; ?): no reset does it in the two that
    // load it. rxvt-unicode 9.30 resets nothing by OSC 104 in any form; mlterm 3.9 does not
    // end the bare OSC 104 at its BEL, losing what follows, and with the indexes listed resets
    // to its built-in colours, not its own (colour 8: 7f7f7f, not 505050). A colour the
    // terminal does not answer for is reset by its index.
    bool loadsPalette = false;
    BackColorErase backColorErase = BackColorErase::asTerminfoSays;
    // It prints a control string's text (GNU screen): the rendition question is not sent.
    bool passesControlStrings = false;

    BlinkShown blink = BlinkShown::blinking;
    // The size request is sent to every window too small (harmless where it is ignored); the
    // small-window notice says how to get the rows where the terminal keeps its size unless
    // allowed, or where a status line of its own takes a row of the window (tmux by default;
    // `set -g status off` gives it back).
    SizeRequest sizeRequest = SizeRequest::notMeasured;
    bool statusLine = false;
};

// The row of a named terminal (for `unknown`, what the game assumes of any terminal).
const TerminalTraits& traitsOf(TerminalName name);

// The terminal as named, with the version its secondary device attributes give (0: none).
struct TerminalIdentity {
    TerminalName name = TerminalName::unknown;
    int version = 0;
    friend bool operator==(const TerminalIdentity&, const TerminalIdentity&) = default;
};

// The name the environment gives: a multiplexer's variable first (tmux before GNU screen, as
// tmux swallows what would reach a screen outside it), then TERM; `unknown` when neither tells.
TerminalName nameFromEnvironment(const TerminalEnvironment& env);

// The one step that names the terminal once its answers are in: its XTVERSION name, else its
// secondary device attributes, else the name the environment gave (`byEnvironment`).
TerminalIdentity nameTerminal(TerminalName byEnvironment, const TerminalAnswers& answers);

// Whether the terminal the environment names prints a control string's text (GNU screen,
// where tmux is not in between), so the rendition question must not be sent.
bool passesControlStrings(const TerminalEnvironment& env);

// The colours settled without asking: VANTABORNE_COLORS "16" or "24bit" decides; otherwise
// a COLORTERM of "truecolor" or "24bit", a "-direct" terminfo entry, or a terminal the
// environment names that always shows 24-bit colour (alacritty, st, kitty, foot, WezTerm by
// their TERM). None: the terminal must be asked.
std::optional<ColorDepth> colorsFromEnvironment(const TerminalEnvironment& env);

// What is known of the terminal before it is asked anything.
struct TerminalProfile {
    // The terminal as the environment names it.
    TerminalName named = TerminalName::unknown;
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

// The profile for a terminal: the terminal the environment names, back-colour erase where its
// row and its terminfo entry both allow it, the locale's character set (`fit`, and its name
// for the 8-bit glyphs), the colours the environment settles, no rendition question where
// control strings are printed, and the width check in UTF-8. For the `readingMode`, which
// writes lines of words: 16 colours settled and nothing asked about a drawing (there is none).
TerminalProfile terminalProfileFor(const TerminalEnvironment& env, const TerminfoFacts& facts,
                                   CharsetFit fit, std::string_view charset,
                                   bool readingMode = false);

// How the terminal shows the PC's colours, judged from its answers.
enum class ColorPlan {
    terminalPalette, // the 16 colours of the terminal's own palette
    trueColor,       // 24-bit colour, the PC's palette exactly
    loadedPalette,   // the 16 colours, with the PC's palette loaded into them (OSC 4)
};

// The colours for a named terminal: 24-bit where its rendition answer kept a 24-bit colour
// (xterm, kitty) or its row says it shows them (VTE from 0.36, kitty, konsole, WezTerm, foot,
// alacritty, st); the PC's palette loaded where its row says so (rxvt-unicode and mlterm,
// which show a 24-bit colour as the nearest of 256); its own palette everywhere else (tmux,
// GNU screen, the Linux console, a terminal that says nothing).
ColorPlan colorPlanOf(const TerminalIdentity& terminal, const TerminalAnswers& answers);

// What the small-window notice adds for this terminal in a window of `size`: how it gets the
// rows where the game can tell (a status line of its own that takes the one row missing, a
// size request it keeps to itself); nothing elsewhere.
std::vector<std::string> smallWindowAdvice(const TerminalIdentity& terminal, WindowSize size);

// Whether the answers show box-drawing characters two columns wide (ambiguous-width
// characters set wide, as East Asian users do).
bool boxCharactersAreWide(const TerminalAnswers& answers);

// The question for the terminal's own 16 colours (OSC 4 ; N ; ? for each), ended by the primary
// device attributes, which every terminal answers.
std::string ownPaletteQuestion();

// The terminal's own colours as it answers the question above, and the bytes that set them
// back: OSC 4 with each colour as the terminal gave it, and OSC 104 with the indexes of any it
// did not give.
class OwnPalette {
public:
    // Takes one reply; true when it is the attributes reply that ends the answers.
    bool take(const TerminalReply& reply);
    bool settled() const { return settled_; }
    std::string restore() const;

private:
    std::array<std::string, 16> colours_; // "rgb:cdcd/0000/0000"; empty: not answered
    bool settled_ = false;
};

// The OSC 4 sequence that loads the PC's 16 colours into the terminal's colours 0 to 15 (the
// terminal's order: red is its colour 1, the PC's 4).
std::string loadPcPalette();

} // namespace vantaborne
