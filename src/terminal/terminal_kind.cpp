/*
 * Works out which terminal the game runs in and what follows from that for colours, the width
 * check, the palette and the advice on small windows. The knowledge sits in one constant table,
 * and the functions turn evidence into a name and look up its row. This happens in two rounds:
 * first from the environment and terminfo, before anything is asked, then again from the
 * terminal's answers. Where the plan is a loaded palette, the terminal's own 16 colours are asked
 * for and collected first, so that they can be put back. Only that collecting keeps state between
 * calls.
 */
#include "terminal/terminal_kind.hpp"

#include "console/palette.hpp"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

// term.h names two of its capabilities as macros that would stand for a window's fields here.
#undef columns
#undef lines

namespace vantaborne {
namespace {

// The numbers of a parameter text "65;7006;1"; a missing or malformed number counts as 0.
std::vector<int> numbersOf(std::string_view text) {
    std::vector<int> numbers;
    while (true) {
        const auto semicolon = text.find(';');
        const std::string_view part = text.substr(0, semicolon);
        // Stays 0 when from_chars finds no number, so "65;;1" gives 65, 0, 1 and later numbers
        // keep their places.
        int value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        numbers.push_back(value);
        if (semicolon == std::string_view::npos) {
            return numbers;
        }
        text.remove_prefix(semicolon + 1);
    }
}

// Whether `text` begins with `prefix`, letter case aside.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // An empty prefix would match every text, so it is made to match none: a table row with no
    // version text must not claim every answer.
    if (prefix.empty() || text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// Whether TERM is one of a terminal's own entries: `name` itself, or `name` and "-" or "."
// and more ("st-256color", "screen.xterm-256color").
bool termIsOneOf(std::string_view term, std::string_view name) {
    // The size test comes before the indexing, which would otherwise read past the end when TERM
    // equals the name. "st" matches "st-256color" but not "sterm".
    return !name.empty() && term.starts_with(name) &&
           (term.size() == name.size() || term[name.size()] == '-' || term[name.size()] == '.');
}

using enum TerminalName;

// What the game knows of each terminal: measured in Debian 12's terminals (their answers are
// the key decoder's tests' table of replies) and, for the rest, from their own terminfo entries
// and version names. tmux comes before GNU screen: inside both, tmux is the nearer. A row names
// only the columns where the terminal differs from what is assumed of any terminal.
constexpr TerminalTraits kTerminals[] = {
    {.name = xterm,
     .label = "xterm",
     .version = "XTerm(",
     .sizeRequest = SizeRequest::ignoredUnlessAllowed},
    {.name = vte,
     .label = "VTE",
     .attributesKind = 65,
     .attributesLast = 1,
     .trueColor = true,
     .trueColorSince = 3600, // VTE 0.36
     .sizeRequest = SizeRequest::followed},
    {.name = kitty,
     .label = "kitty",
     .term = "xterm-kitty",
     .version = "kitty",
     .trueColor = true,
     .sizeRequest = SizeRequest::ignored},
    {.name = konsole, .label = "konsole", .version = "Konsole", .trueColor = true},
    {.name = urxvt,
     .label = "rxvt-unicode",
     .attributesKind = 85,
     .loadsPalette = true,
     .blink = BlinkShown::steadyBackground},
    {.name = mlterm, .label = "mlterm", .attributesKind = 24, .loadsPalette = true},
    {.name = foot, .label = "foot", .term = "foot", .version = "foot", .trueColor = true},
    {.name = alacritty,
     .label = "alacritty",
     .term = "alacritty",
     .version = "alacritty",
     .trueColor = true},
    {.name = st, .label = "st", .term = "st", .trueColor = true},
    {.name = wezterm,
     .label = "WezTerm",
     .term = "wezterm",
     .version = "WezTerm",
     .trueColor = true},
    {.name = tmux,
     .label = "tmux",
     .variable = &TerminalEnvironment::tmux,
     .term = "tmux",
     .version = "tmux",
     .attributesKind = 84,
     .statusLine = true},
    {.name = screen,
     .label = "GNU screen",
     .variable = &TerminalEnvironment::screen,
     .term = "screen",
     .attributesKind = 83,
     .backColorErase = BackColorErase::never,
     .passesControlStrings = true},
    {.name = linuxConsole,
     .label = "the Linux console",
     .term = "linux",
     .blink = BlinkShown::backgroundIntensity},
};

constexpr TerminalTraits kUnknown{};

} // namespace

TerminalEnvironment TerminalEnvironment::ofProcess() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::string_view(value) : std::string_view();
    };
    // Filled by position, so this order must follow the struct's fields. An unset variable and an
    // empty one look the same from here on.
    return {variable("TERM"), variable("COLORTERM"), variable("VANTABORNE_COLORS"), variable("STY"),
            variable("TMUX")};
}

// The reference is to a constant table and stays valid for the whole run. A name without a row
// gets the defaults, so callers need no check.
const TerminalTraits& traitsOf(TerminalName name) {
    for (const TerminalTraits& row : kTerminals) {
        if (row.name == name) {
            return row;
        }
    }
    return kUnknown;
}

// The variables are tried over the whole table before TERM, so a tmux session is recognised even
// with TERM=xterm-256color. With both TMUX and STY set, the order of the rows decides.
TerminalName nameFromEnvironment(const TerminalEnvironment& env) {
    for (const TerminalTraits& row : kTerminals) {
        if (row.variable != nullptr && !(env.*row.variable).empty()) {
            return row.name;
        }
    }
    for (const TerminalTraits& row : kTerminals) {
        if (termIsOneOf(env.term, row.term)) {
            return row.name;
        }
    }
    return unknown;
}

// The evidence is tried from strongest to weakest: the version text, then the secondary
// attributes, then the name the environment gave. The version number comes from the attributes
// whichever of them supplies the name.
TerminalIdentity nameTerminal(TerminalName byEnvironment, const TerminalAnswers& answers) {
    std::vector<int> numbers;
    // numbersOf returns a single 0 for empty text, so without this test a missing answer would
    // look like a terminal of kind 0.
    if (!answers.secondaryAttributes.empty()) {
        numbers = numbersOf(answers.secondaryAttributes);
    }
    const int version = numbers.size() > 1 ? numbers[1] : 0;
    for (const TerminalTraits& row : kTerminals) {
        if (startsWithIgnoringCase(answers.version, row.version)) {
            return {row.name, version};
        }
    }
    if (!numbers.empty()) {
        const int last = numbers.size() > 2 ? numbers[2] : 0;
        for (const TerminalTraits& row : kTerminals) {
            // A negative attributesLast accepts any third number. "65;7006;1" matches VTE's 65 and
            // 1 and gives version 7006, while "65;7006;0" does not match that row.
            if (row.attributesKind == numbers[0] &&
                (row.attributesLast < 0 || row.attributesLast == last)) {
                return {row.name, version};
            }
        }
    }
    return {byEnvironment, version};
}

bool passesControlStrings(const TerminalEnvironment& env) {
    return traitsOf(nameFromEnvironment(env)).passesControlStrings;
}

// An empty result means the environment does not settle the colours and the terminal has to be
// asked.
std::optional<ColorDepth> colorsFromEnvironment(const TerminalEnvironment& env) {
    if (auto depth = colorDepthFromEnvironment(env.setting, env.colorTerm)) {
        return depth;
    }
    // No version is known yet, so trueColorSince is not consulted. The one row that sets it, VTE,
    // has neither a variable nor a TERM entry to be named by here.
    if (env.term.ends_with("-direct") || traitsOf(nameFromEnvironment(env)).trueColor) {
        return ColorDepth::trueColor;
    }
    return std::nullopt;
}

TerminalProfile terminalProfileFor(const TerminalEnvironment& env, const TerminfoFacts& facts,
                                   CharsetFit fit, std::string_view charset, bool readingMode) {
    TerminalProfile profile;
    profile.named = nameFromEnvironment(env);
    const TerminalTraits& traits = traitsOf(profile.named);
    // Both must agree: the table can overrule terminfo's yes, as it does for GNU screen, but never
    // its no.
    profile.style.backColorErase =
        facts.backColorErase && traits.backColorErase == BackColorErase::asTerminfoSays;
    if (fit == CharsetFit::eightBit) {
        profile.style.eightBit = eightBitGlyphsFor(charset);
    }
    if (readingMode) {
        // Plain lines: no colours to ask the terminal about, no box to measure, nothing drawn
        // over the window.
        profile.colorsSettled = true;
        return profile;
    }
    if (const auto depth = colorsFromEnvironment(env)) {
        profile.style.depth = *depth;
        profile.colorsSettled = true;
    }
    profile.askRendition = !traits.passesControlStrings;
    profile.checkWidth = fit == CharsetFit::utf8;
    return profile;
}

ColorPlan colorPlanOf(const TerminalIdentity& terminal, const TerminalAnswers& answers) {
    const TerminalTraits& traits = traitsOf(terminal.name);
    // A colour the terminal was seen to keep outweighs the table. Otherwise the version must be
    // high enough: VTE at 7006 passes 3600, while 3500 falls through to the terminal's palette.
    if (answers.keptTrueColor || (traits.trueColor && terminal.version >= traits.trueColorSince)) {
        return ColorPlan::trueColor;
    }
    return traits.loadsPalette ? ColorPlan::loadedPalette : ColorPlan::terminalPalette;
}

std::vector<std::string> smallWindowAdvice(const TerminalIdentity& terminal, WindowSize size) {
    const TerminalTraits& traits = traitsOf(terminal.name);
    // Hiding the status line gains exactly one row, so the advice is given only when one row is
    // missing and the width is already enough.
    if (traits.statusLine && size.rows == kRows - 1 && size.columns >= kColumns) {
        return {"tmux's status line takes a row: Ctrl-B then :set status off"};
    }
    if (traits.sizeRequest == SizeRequest::ignoredUnlessAllowed) {
        return {"xterm keeps its size unless allowWindowOps is on: resize it,",
                "or start it with -geometry 80x25 (or -xrm '*allowWindowOps: true')."};
    }
    return {};
}

// Without an answer this is false, so a terminal that stays silent counts as narrow.
bool boxCharactersAreWide(const TerminalAnswers& answers) {
    // Drawn at column 1: a narrow character leaves the cursor on column 2.
    return answers.columnAfterGlyph && *answers.columnAfterGlyph > 2;
}

std::string ownPaletteQuestion() {
    std::string out;
    for (int entry = 0; entry < 16; ++entry) {
        out += "\x1b]4;" + std::to_string(entry) + ";?\x07";
    }
    // The attributes request marks the end: replies come in the order of the questions, so its
    // reply means no more colours will follow, even from a terminal that ignored the colour
    // questions.
    return out + "\x1b[c";
}

// True only for the reply that settles the collection. A colour that was stored still returns
// false, so the caller goes on reading.
bool OwnPalette::take(const TerminalReply& reply) {
    if (settled_) {
        return false;
    }
    if (reply.kind == TerminalReply::Kind::deviceAttributes) {
        settled_ = true;
        return true;
    }
    if (reply.kind != TerminalReply::Kind::operatingSystem) {
        return false;
    }
    // "4;N;rgb:RRRR/GGGG/BBBB": kept only as that, since it is sent back to the terminal.
    const std::vector<std::string_view> parts = [&] {
        std::vector<std::string_view> found;
        std::string_view text = reply.text;
        for (std::size_t semicolon; (semicolon = text.find(';')) != std::string_view::npos;) {
            found.push_back(text.substr(0, semicolon));
            text.remove_prefix(semicolon + 1);
        }
        found.push_back(text);
        return found;
    }();
    // The length cap also bounds restore(): at most 16 entries of 36 bytes, such as ";15;" and 32
    // more. The signal handlers' copy of that text has a fixed size and cuts off what is longer.
    if (parts.size() != 3 || parts[0] != "4" || !parts[2].starts_with("rgb:") ||
        parts[2].size() > 32) {
        return false;
    }
    int entry = -1;
    const auto [end, error] =
        std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), entry);
    // from_chars stops at the first character that is no digit, so "1x" would pass as 1 without
    // the test of the end. The range keeps the index below within the 16 entries.
    if (error != std::errc() || end != parts[1].data() + parts[1].size() || entry < 0 ||
        entry > 15) {
        return false;
    }
    // With only hex digits and slashes, a stored colour cannot hold a BEL or an escape, which
    // would end the sequence built in restore() too early.
    for (const char c : parts[2].substr(4)) {
        if (c != '/' && std::isxdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    colours_[static_cast<std::size_t>(entry)] = parts[2];
    return false;
}

std::string OwnPalette::restore() const {
    std::string setBack;
    std::string reset;
    for (std::size_t entry = 0; entry < colours_.size(); ++entry) {
        // An entry that got no reply has no known colour, so the terminal is told to reset it to
        // its default instead.
        if (colours_[entry].empty()) {
            reset += ";" + std::to_string(entry);
        } else {
            setBack += ";" + std::to_string(entry) + ";" + colours_[entry];
        }
    }
    std::string out;
    if (!setBack.empty()) {
        out += "\x1b]4" + setBack + "\x07";
    }
    // Skipped when every entry was answered: sequence 104 without numbers would reset the whole
    // palette and undo the colours set just before.
    if (!reset.empty()) {
        out += "\x1b]104" + reset + "\x07";
    }
    return out;
}

std::string loadPcPalette() {
    std::string out = "\x1b]4";
    for (int entry = 0; entry < 16; ++entry) {
        // Only the low three bits are reordered and the bright bit is carried over: entry 12
        // becomes ansiColorOf(4) | 8.
        const int pc = ansiColorOf(entry & 7) | (entry & 8);
        const std::uint32_t rgb = pcPaletteRgb(pc);
        char text[32];
        // The longest piece, ";15;rgb:ff/ff/ff", has 16 characters and fits the buffer with room
        // to spare.
        std::snprintf(text, sizeof text, ";%d;rgb:%02x/%02x/%02x", entry,
                      static_cast<unsigned>((rgb >> 16) & 0xFF),
                      static_cast<unsigned>((rgb >> 8) & 0xFF), static_cast<unsigned>(rgb & 0xFF));
        out += text;
    }
    out += '\x07';
    return out;
}

} // namespace vantaborne
