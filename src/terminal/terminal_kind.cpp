#include "terminal/terminal_kind.hpp"

#include "console/palette.hpp"

#include <charconv>
#include <cstdio>
#include <vector>

namespace vantaborne {
namespace {

// The numbers of a parameter text "65;7006;1"; a missing or malformed number counts as 0.
std::vector<int> numbersOf(std::string_view text) {
    std::vector<int> numbers;
    while (true) {
        const auto semicolon = text.find(';');
        const std::string_view part = text.substr(0, semicolon);
        int value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        numbers.push_back(value);
        if (semicolon == std::string_view::npos) {
            return numbers;
        }
        text.remove_prefix(semicolon + 1);
    }
}

bool startsWithAny(std::string_view text, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view prefix : prefixes) {
        if (text.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool passesControlStrings(const TerminalEnvironment& env) {
    if (!env.tmux.empty()) {
        return false; // tmux swallows them, whatever runs outside it
    }
    return !env.screen.empty() || env.term == "screen" || env.term.starts_with("screen.") ||
           env.term.starts_with("screen-");
}

std::optional<ColorDepth> colorsFromEnvironment(const TerminalEnvironment& env) {
    if (auto depth = colorDepthFromEnvironment(env.setting, env.colorTerm)) {
        return depth;
    }
    const std::string_view term = env.term;
    if (term == "alacritty" || term == "st" || term.starts_with("st-") || term == "xterm-kitty" ||
        term == "foot" || term.starts_with("foot-") || term == "wezterm" ||
        term.ends_with("-direct")) {
        return ColorDepth::trueColor;
    }
    return std::nullopt;
}

TerminalProfile terminalProfileFor(const TerminalEnvironment& env, const TerminfoFacts& facts,
                                   CharsetFit fit, std::string_view charset) {
    TerminalProfile profile;
    profile.style.backColorErase = facts.backColorErase;
    if (fit == CharsetFit::eightBit) {
        profile.style.eightBit = eightBitGlyphsFor(charset);
    }
    if (const auto depth = colorsFromEnvironment(env)) {
        profile.style.depth = *depth;
        profile.colorsSettled = true;
    }
    profile.askRendition = !passesControlStrings(env);
    profile.checkWidth = fit == CharsetFit::utf8;
    return profile;
}

ColorPlan colorPlanOf(const TerminalAnswers& answers) {
    if (answers.keptTrueColor) {
        return ColorPlan::trueColor;
    }
    if (startsWithAny(answers.version,
                      {"kitty", "Konsole", "konsole", "WezTerm", "foot", "alacritty"})) {
        return ColorPlan::trueColor;
    }
    if (answers.secondaryAttributes.empty()) {
        return ColorPlan::terminalPalette;
    }
    const std::vector<int> numbers = numbersOf(answers.secondaryAttributes);
    const int kind = numbers[0];
    const int version = numbers.size() > 1 ? numbers[1] : 0;
    const int last = numbers.size() > 2 ? numbers[2] : 0;
    if (kind == 65 && last == 1 && version >= 3600) {
        return ColorPlan::trueColor; // VTE: gnome-terminal, xfce4-terminal, lxterminal...
    }
    if (kind == 24 || kind == 85) {
        // mlterm and rxvt-unicode take a 24-bit colour as the nearest of 256: their palettes,
        // which they let be set, give the PC's colours exactly.
        return ColorPlan::loadedPalette;
    }
    return ColorPlan::terminalPalette;
}

bool boxCharactersAreWide(const TerminalAnswers& answers) {
    // Drawn at column 1: a narrow character leaves the cursor on column 2.
    return answers.columnAfterGlyph && *answers.columnAfterGlyph > 2;
}

std::string loadPcPalette() {
    std::string out = "\x1b]4";
    for (int entry = 0; entry < 16; ++entry) {
        const int pc = ansiColorOf(entry & 7) | (entry & 8);
        const std::uint32_t rgb = pcPaletteRgb(pc);
        char text[32];
        std::snprintf(text, sizeof text, ";%d;rgb:%02x/%02x/%02x", entry,
                      static_cast<unsigned>((rgb >> 16) & 0xFF),
                      static_cast<unsigned>((rgb >> 8) & 0xFF), static_cast<unsigned>(rgb & 0xFF));
        out += text;
    }
    out += '\x07';
    return out;
}

} // namespace vantaborne
