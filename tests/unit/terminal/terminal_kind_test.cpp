/*
 * Tests how a terminal is recognised and what is then decided about its colours, box characters
 * and palette, using byte strings in memory with no terminal opened. Two sources feed the rules:
 * the environment gives a first name, and the terminal's replies, decoded from raw bytes, can
 * confirm or replace it. The resulting identity and the same replies then decide the colour plan.
 * The environment is also tested alone, because the name, the colour depth and the starting
 * profile are worked out from it without any reply. The last tests cover loading the PC's palette
 * and collecting the terminal's own colours to set back.
 */
#include "terminal/terminal_kind.hpp"
#include "terminal_replies.hpp"

#include <gtest/gtest.h>

namespace vantaborne {
namespace {

using namespace std::chrono_literals;
namespace replies = testing::replies;

// What the terminal answered, as the platform collects it.
TerminalAnswers answersIn(std::string_view bytes) {
    KeyDecoder decoder;
    // The whole recording goes in as one piece at one fixed time, so the result depends on the
    // bytes alone and not on how they were split or when they came.
    decoder.feed({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 1s);
    AnswerCollector collector;
    // The loop ends at the first empty result. With no bytes fed it never runs, and the answers
    // are those of a fresh collector, which is what the "nothing at all" row relies on.
    while (const auto reply = decoder.nextReply()) {
        collector.take(*reply);
    }
    return collector.answers();
}

// Each named terminal from its real answers (terminal_replies.hpp) in the environment it sets,
// and a few made up to pin the rules' edges. Where no answers were recorded (foot, alacritty,
// st), the environment names the terminal and settles its colours, so only the width and the
// primary attributes are asked.
TEST(TerminalKind, NamesEachTerminalOnceAndJudgesItsColours) {
    // One row: the inputs are the environment and the raw reply bytes, the expected results are
    // the identity and the plan. The terminal field only labels a failure; no rule sees it.
    struct Case {
        const char* terminal;
        TerminalEnvironment env;
        std::string_view replies;
        TerminalIdentity identity;
        ColorPlan plan;
    };
    const std::string_view sty = "1234.pts-0.host", tmux = "/tmp/tmux-0/default,1,0";
    // The expected version is the second number of the secondary attributes answer, not the one in
    // the terminal's name: "\x1b[>1;2;0c" gives WezTerm version 2 although its name string says
    // 20230712. Without that answer it stays 0, as for the konsole that sends only its name. It is
    // kept even when no name fits: ">65;10;0" gives unknown with version 10. Designated
    // initializers must follow the order of declaration, so a new row writes term, then screen,
    // then tmux.
    const Case cases[] = {
        {"xterm 379",
         {.term = "xterm"},
         replies::kXterm,
         {TerminalName::xterm, 379},
         ColorPlan::trueColor},
        {"xterm -ti vt220",
         {.term = "xterm"},
         replies::kXtermVt220,
         {TerminalName::xterm, 379},
         ColorPlan::trueColor},
        {"xterm -ti vt520",
         {.term = "xterm"},
         replies::kXtermVt520,
         {TerminalName::xterm, 379},
         ColorPlan::trueColor},
        {"xterm whose rendition answer lost the colour",
         {.term = "xterm"},
         "\x1bP1$r0m\x1b\\\x1b[>41;379;0c\x1bP>|XTerm(379)\x1b\\\x1b[?64;1c",
         {TerminalName::xterm, 379},
         ColorPlan::terminalPalette},
        {"VTE 0.70",
         {.term = "xterm-256color"},
         replies::kVte,
         {TerminalName::vte, 7006},
         ColorPlan::trueColor},
        {"VTE before 0.36",
         {.term = "xterm-256color"},
         "\x1b[>65;3400;1c\x1b[?62c",
         {TerminalName::vte, 3400},
         ColorPlan::terminalPalette},
        {"kind 65 without VTE's closing 1",
         {.term = "xterm"},
         "\x1b[>65;10;0c\x1b[?65c",
         {TerminalName::unknown, 10},
         ColorPlan::terminalPalette},
        {"kitty 0.26",
         {.term = "xterm-kitty"},
         replies::kKitty,
         {TerminalName::kitty, 4000},
         ColorPlan::trueColor},
        {"kitty over ssh with another TERM",
         {.term = "xterm-256color"},
         replies::kKitty,
         {TerminalName::kitty, 4000},
         ColorPlan::trueColor},
        {"konsole 22.12",
         {.term = "xterm-256color"},
         replies::kKonsole,
         {TerminalName::konsole, 115},
         ColorPlan::trueColor},
        {"konsole naming itself in small letters",
         {.term = "xterm"},
         "\x1bP>|konsole 23.08\x1b\\\x1b[?62c",
         {TerminalName::konsole, 0},
         ColorPlan::trueColor},
        {"rxvt-unicode 9.30",
         {.term = "rxvt-unicode-256color"},
         replies::kUrxvt,
         {TerminalName::urxvt, 95},
         ColorPlan::loadedPalette},
        {"mlterm 3.9",
         {.term = "xterm"},
         replies::kMlterm,
         {TerminalName::mlterm, 279},
         ColorPlan::loadedPalette},
        {"foot",
         {.term = "foot"},
         "\x1b[1;2R\x1b[?62;4;22c",
         {TerminalName::foot, 0},
         ColorPlan::trueColor},
        {"alacritty",
         {.term = "alacritty"},
         "\x1b[1;2R\x1b[?6c",
         {TerminalName::alacritty, 0},
         ColorPlan::trueColor},
        {"st",
         {.term = "st-256color"},
         "\x1b[1;2R\x1b[?6c",
         {TerminalName::st, 0},
         ColorPlan::trueColor},
        {"WezTerm, by its own TERM",
         {.term = "wezterm"},
         "\x1b[1;2R\x1b[?65;4;6c",
         {TerminalName::wezterm, 0},
         ColorPlan::trueColor},
        {"WezTerm, by its name",
         {.term = "xterm-256color"},
         "\x1b[>1;2;0c\x1bP>|WezTerm 20230712\x1b\\\x1b[?65;4;6c",
         {TerminalName::wezterm, 2},
         ColorPlan::trueColor},
        {"tmux 3.3a",
         {.term = "screen", .tmux = tmux},
         replies::kTmux,
         {TerminalName::tmux, 0},
         ColorPlan::terminalPalette},
        {"GNU screen 4.9",
         {.term = "screen", .screen = sty},
         replies::kScreen,
         {TerminalName::screen, 40900},
         ColorPlan::terminalPalette},
        {"GNU screen inside tmux: the answers name the nearer",
         {.term = "screen", .screen = sty, .tmux = tmux},
         replies::kScreen,
         {TerminalName::screen, 40900},
         ColorPlan::terminalPalette},
        {"the Linux console",
         {.term = "linux"},
         replies::kLinuxConsole,
         {TerminalName::linuxConsole, 0},
         ColorPlan::terminalPalette},
        {"nothing at all", {}, "", {TerminalName::unknown, 0}, ColorPlan::terminalPalette},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal);
        const TerminalAnswers answers = answersIn(c.replies);
        // The environment's name is only the starting point, and the answers can overrule it. With
        // both STY and TMUX set the environment names tmux (see the next test), yet the answers in
        // kScreen turn the result into screen.
        const TerminalIdentity identity = nameTerminal(nameFromEnvironment(c.env), answers);
        // The name is compared through its label, so a row proves something only as long as each
        // name has a label of its own.
        EXPECT_EQ(traitsOf(identity.name).label, traitsOf(c.identity.name).label);
        EXPECT_EQ(identity.version, c.identity.version);
        // The plan needs the answers as well as the identity: xterm 379 gets trueColor from
        // kXterm, but terminalPalette when its rendition answer comes back as a bare "0m".
        EXPECT_EQ(colorPlanOf(identity, answers), c.plan);
    }
}

// Before the terminal is asked anything: what the environment alone names.
TEST(TerminalKind, NamesTheTerminalFromTheEnvironmentBeforeItIsAsked) {
    struct Case {
        TerminalEnvironment env;
        TerminalName name;
    };
    const std::string_view sty = "1234.pts-0.host", tmux = "/tmp/tmux-0/default,1,0";
    // The rows fix an order of precedence: TMUX beats STY, and STY beats TERM. They also fix how
    // TERM is matched: a known name must stand alone or be followed by a separator, so "st" and
    // "foot-direct" are recognised while "stterm-256color" is not, though it begins with "st".
    const Case cases[] = {
        {{.term = "screen", .tmux = tmux}, TerminalName::tmux}, // tmux's own default TERM
        {{.term = "xterm", .screen = sty, .tmux = tmux}, TerminalName::tmux},
        {{.term = "xterm-256color", .screen = sty}, TerminalName::screen},
        {{.term = "screen.xterm-256color"}, TerminalName::screen},
        {{.term = "tmux-256color"}, TerminalName::tmux}, // over ssh from inside tmux
        {{.term = "st"}, TerminalName::st},
        {{.term = "stterm-256color"}, TerminalName::unknown},
        {{.term = "foot-direct"}, TerminalName::foot},
        {{.term = "linux"}, TerminalName::linuxConsole},
        {{.term = "xterm-256color"}, TerminalName::unknown}, // what most terminals say
        {{.term = "xterm"}, TerminalName::unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(traitsOf(nameFromEnvironment(c.env)).label, traitsOf(c.name).label)
            << c.env.term << " " << c.env.screen << " " << c.env.tmux;
    }
}

// The last value is the column the cursor reports after one box character is written from column
// 1. A narrow character leaves it in column 2, a wide one in column 3. A default value, with no
// report, must count as narrow, or a terminal that does not answer would be turned away.
TEST(TerminalKind, FindsBoxCharactersTwoColumnsWide) {
    EXPECT_FALSE(boxCharactersAreWide({false, "", "", 2}));
    EXPECT_TRUE(boxCharactersAreWide({false, "", "", 3}));
    EXPECT_FALSE(boxCharactersAreWide({})) << "no report: nothing known, nothing refused";
}

// A true result means that control strings are not to be sent: the profile test below expects
// askRendition to be false for TERM "screen" and true for "xterm-256color". Either STY or a TERM
// of the screen family is enough for true, but with TMUX set the same TERM "screen" gives false.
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
        // A fresh environment for each row, so that no variable carries over from the row before.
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
        // An empty optional means that the environment settles nothing and the depth is left to
        // the terminal's answers. It is not the same as ansi16, which is a decision.
        std::optional<ColorDepth> depth;
    };
    // A plain "xterm-256color" settles nothing, since many different terminals use it; COLORTERM,
    // a "-direct" entry or a terminal known by its own TERM does. The last row sets the two
    // against each other: "st-256color" alone gives trueColor, but the setting "16" brings it down
    // to ansi16.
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
    // The braced flag is what terminfo says about erasing in the background colour. It reaches
    // backColorErase unchanged for a plain xterm, but not inside screen, as the third profile
    // shows.
    const TerminalProfile inScreen = terminalProfileFor(screen, {false}, CharsetFit::utf8, "UTF-8");
    EXPECT_FALSE(inScreen.style.backColorErase);
    EXPECT_FALSE(inScreen.askRendition);
    EXPECT_FALSE(inScreen.colorsSettled);
    EXPECT_TRUE(inScreen.checkWidth);
    EXPECT_FALSE(inScreen.style.eightBit.has_value());

    TerminalEnvironment xterm;
    xterm.term = "xterm-256color";
    // This TERM alone would leave the depth open, so the settled colours and the trueColor depth
    // expected below come from the setting.
    xterm.setting = "24bit";
    const TerminalProfile eightBit =
        terminalProfileFor(xterm, {true}, CharsetFit::eightBit, "ANSI_X3.4-1968");
    EXPECT_TRUE(eightBit.style.backColorErase);
    // Permission to ask for the rendition is separate from the need to: it stays true here
    // although the colours are already settled.
    EXPECT_TRUE(eightBit.askRendition);
    EXPECT_TRUE(eightBit.colorsSettled);
    EXPECT_EQ(eightBit.style.depth, ColorDepth::trueColor);
    EXPECT_FALSE(eightBit.checkWidth) << "the 8-bit glyphs are all narrow";
    // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
    // when it is empty.
    ASSERT_TRUE(eightBit.style.eightBit.has_value());
    EXPECT_TRUE((*eightBit.style.eightBit)[196].lineDrawing);

    TerminalEnvironment screenWithItsOwnTerm;
    screenWithItsOwnTerm.term = "xterm-256color"; // screenrc's `term`, an entry with bce
    // STY alone reveals screen here, as TERM and the terminfo flag both describe an xterm. The
    // profile must therefore override the flag: {true} goes in and backColorErase comes out false.
    screenWithItsOwnTerm.screen = "1234.pts-0.host";
    const TerminalProfile inScreenAsXterm =
        terminalProfileFor(screenWithItsOwnTerm, {true}, CharsetFit::utf8, "UTF-8");
    EXPECT_EQ(inScreenAsXterm.named, TerminalName::screen);
    EXPECT_FALSE(inScreenAsXterm.style.backColorErase) << "screen erases so only with defbce";
    EXPECT_FALSE(inScreenAsXterm.askRendition);

    TerminalEnvironment kitty;
    kitty.term = "xterm-kitty";
    const TerminalProfile inKitty = terminalProfileFor(kitty, {false}, CharsetFit::utf8, "UTF-8");
    EXPECT_EQ(inKitty.named, TerminalName::kitty);
    EXPECT_TRUE(inKitty.colorsSettled);
    EXPECT_EQ(inKitty.style.depth, ColorDepth::trueColor);
    EXPECT_TRUE(inKitty.checkWidth);

    // The same kitty environment as above, which gave trueColor and a width check. Any difference
    // in those two fields comes from the reading mode, which takes precedence over what TERM says.
    const TerminalProfile lines =
        terminalProfileFor(kitty, {true}, CharsetFit::utf8, "UTF-8", /*readingMode=*/true);
    EXPECT_TRUE(lines.colorsSettled) << "the reading mode asks nothing about colours";
    EXPECT_EQ(lines.style.depth, ColorDepth::ansi16);
    EXPECT_FALSE(lines.checkWidth) << "nor measures a box it never draws";
}

TEST(TerminalKind, LoadsThePcPaletteInTheTerminalsColourOrder) {
    // The terminal and the PC number their colours with the red and blue bits exchanged. Terminal
    // 1 (binary 001) is PC 4 (100), and terminal 3 (011) is PC 6 (110), the brown aa/55/00.
    // Without the exchange red and blue would trade places.
    const std::string load = loadPcPalette();
    EXPECT_TRUE(load.starts_with("\x1b]4;0;rgb:00/00/00;1;rgb:aa/00/00;2;rgb:00/aa/00;"
                                 "3;rgb:aa/55/00;4;rgb:00/00/aa;"))
        << "the terminal's red (1) is the PC's red, its yellow (3) the PC's brown";
    // The bright half follows the same exchange with the brightness bit kept: terminal 9 is PC 12,
    // bright red, and terminal 12 is PC 9, bright blue.
    EXPECT_NE(load.find(";9;rgb:ff/55/55;"), std::string::npos);
    EXPECT_NE(load.find(";12;rgb:55/55/ff;"), std::string::npos);
    EXPECT_TRUE(load.ends_with(";15;rgb:ff/ff/ff\x07"));
}

// The terminal's own colours, as it answers for them, are what is sent back to it at the end:
// only a well-formed answer for an index 0 to 15 counts, and only until the attributes reply;
// a colour not answered is reset by its index.
TEST(TerminalKind, KeepsOnlyWellFormedColourAnswersToSetBack) {
    using Kind = TerminalReply::Kind;
    OwnPalette palette;
    // Only the first two rows are kept. The row for colour 5 carries a second pair, which spoils
    // the whole reply, so neither 5 nor 6 is stored and both turn up in the reset list below.
    const TerminalReply replies[] = {
        {Kind::operatingSystem, "4;1;rgb:cdcd/0000/0000"},
        {Kind::operatingSystem, "4;3;rgb:cd/cd/00"},
        {Kind::operatingSystem, "4;16;rgb:ffff/ffff/ffff"},            // no such colour
        {Kind::operatingSystem, "4;2;rgb:00cd/\x1b[2J/0000"},          // not a colour: never echoed
        {Kind::operatingSystem, "4;4;#0000ee"},                        // not in the asked-for form
        {Kind::operatingSystem, "4;5;rgb:cdcd/0000/cdcd;6;rgb:0/0/0"}, // one answer a reply
        {Kind::operatingSystem, "10;rgb:ffff/ffff/ffff"},              // the foreground, not asked
        {Kind::controlString, ">|XTerm(379)"},
    };
    for (const TerminalReply& reply : replies) {
        // False does not mean refused: take() returns it for a stored colour too, and true only
        // for the reply that completes the collection. What was really stored shows up in
        // restore().
        EXPECT_FALSE(palette.take(reply)) << reply.text;
    }
    EXPECT_FALSE(palette.settled());
    // The question ends by asking for the primary attributes, so their answer marks the end of the
    // colour answers. Without such a mark, a terminal that leaves some colours unanswered could
    // not be told from a slow one.
    EXPECT_TRUE(palette.take({Kind::deviceAttributes, "1;2"}));
    EXPECT_TRUE(palette.settled());
    EXPECT_FALSE(palette.take({Kind::operatingSystem, "4;0;rgb:0000/0000/0000"})) << "too late";
    // Stored values go back exactly as they were received, four digits for colour 1 and two for
    // colour 3. The rest are reset by number, because a reset without numbers would cover the
    // whole palette, including the two colours just set. Colour 0 is in that list since its answer
    // came after the end.
    EXPECT_EQ(palette.restore(), "\x1b]4;1;rgb:cdcd/0000/0000;3;rgb:cd/cd/00\x07"
                                 "\x1b]104;0;2;4;5;6;7;8;9;10;11;12;13;14;15\x07");
    // Each colour is asked in a sequence of its own, which fits the rule that a reply may carry
    // only one colour.
    EXPECT_TRUE(ownPaletteQuestion().starts_with("\x1b]4;0;?\x07\x1b]4;1;?\x07"));
    EXPECT_TRUE(ownPaletteQuestion().ends_with("\x1b]4;15;?\x07\x1b[c"));
}

} // namespace
} // namespace vantaborne
