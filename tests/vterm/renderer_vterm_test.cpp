// The renderer's bytes played into an independent terminal emulator: the emulated screen must
// look exactly like the model, after a full drawing and after every partial change, in both
// colour depths, with automatic wrap on or off, and with blanks erased or written (a terminal
// without back-colour erase).

#include "emulated_terminal.hpp"
#include "terminal/renderer.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>

namespace vantaborne {
namespace {

using testing::EmulatedTerminal;

Cell cell(int code, int foreground, int background, bool blink = false) {
    return Cell{static_cast<std::uint8_t>(code),
                static_cast<std::uint8_t>(foreground | (background << 4) | (blink ? 0x80 : 0))};
}

bool showsNoInk(std::uint8_t code) {
    return code == 0 || code == ' ' || code == 255;
}

// Characters (0 and 32 both blank) and backgrounds everywhere; foreground and blink wherever
// the glyph shows ink (a blank's foreground cannot be seen); a blank never blinks, which the
// Linux console would show as a bright background. Where the background shows a colour exactly
// (`exactBackground`), a full block that does not blink looks the same as a blank on its
// colour, and is drawn so.
void expectShows(const EmulatedTerminal& terminal, const ScreenBuffer& model,
                 bool exactBackground = false) {
    int wrong = 0;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell want = model.at(row, column);
            const EmulatedTerminal::Seen seen = terminal.at(row, column);
            const int code = want.character == 0 ? ' ' : want.character;
            const bool ink = !showsNoInk(want.character);
            const bool blankOnColour = exactBackground && want.character == 219 && !want.blinking();
            const bool same =
                blankOnColour
                    ? seen.code == ' ' && seen.background == want.foreground() && !seen.blink
                    : seen.code == code && seen.background == want.background() &&
                          (ink ? seen.foreground == want.foreground() &&
                                     seen.blink == want.blinking()
                               : !seen.blink);
            if (!same && ++wrong <= 5) {
                ADD_FAILURE() << "row " << row << " column " << column << ": want code " << code
                              << " " << want.foreground() << " on " << want.background()
                              << (want.blinking() ? " blinking" : "") << ", see code " << seen.code
                              << " " << seen.foreground << " on " << seen.background
                              << (seen.blink ? " blinking" : "");
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "cells that look wrong";
}

// A screen of everything the renderer must get right: all 256 codes in all 256 attributes,
// runs of one colour, text ending in blank tails of various backgrounds, blanks whose unseen
// foreground changes, and a full bottom row.
ScreenBuffer variedScreen(unsigned seed) {
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    ScreenBuffer screen;
    for (int i = 0; i < 256; ++i) {
        screen.at(1 + i / kColumns, 1 + i % kColumns) =
            Cell{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>((i * 37 + seed) & 0xFF)};
    }
    for (int row = 5; row <= kRows; ++row) {
        int column = 1;
        while (column <= kColumns) {
            const int length = 1 + pick(row % 3 == 0 ? 3 : 14);
            const Cell style = cell(0, pick(16), pick(8), pick(5) == 0);
            const int kind = pick(4);
            for (int k = 0; k < length && column <= kColumns; ++k, ++column) {
                Cell c = style;
                c.character = kind == 0 ? ' ' : static_cast<std::uint8_t>(pick(256));
                if (kind == 1) { // blanks of one background, foreground anything
                    c = cell(pick(3) == 0 ? 0 : ' ', pick(16), style.background(), pick(2));
                }
                screen.at(row, column) = c;
            }
        }
        if (row % 4 == 0) { // a blank tail
            const int from = 1 + pick(kColumns);
            const int background = pick(8);
            for (int c = from; c <= kColumns; ++c) {
                screen.at(row, c) = cell(' ', pick(16), background);
            }
        }
    }
    screen.at(kRows, kColumns) = cell(219, 14, 1, true);
    return screen;
}

struct Setting {
    ColorDepth depth;
    bool wrapOff;
    bool backColorErase = true;
};

void PrintTo(const Setting& s, std::ostream* os) {
    *os << (s.depth == ColorDepth::ansi16 ? "16 colours" : "24-bit colour")
        << (s.wrapOff ? ", wrap off" : ", wrap on")
        << (s.backColorErase ? "" : ", no back-colour erase");
}

RenderStyle styleOf(const Setting& s) {
    RenderStyle style;
    style.depth = s.depth;
    style.backColorErase = s.backColorErase;
    return style;
}

class RendererOnATerminal : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        if (GetParam().wrapOff) {
            terminal_.write("\x1b[?7l");
        }
    }

    // Renders the model and checks the emulated screen, the cursor, and that nothing scrolled.
    void show(CursorPosition cursor) {
        terminal_.write(renderer_.render(model_, cursor));
        expectShows(terminal_, model_, GetParam().depth == ColorDepth::trueColor);
        const CursorPosition expected{cursor.row, std::min(cursor.column, kColumns)};
        EXPECT_EQ(terminal_.cursor(), expected);
        EXPECT_EQ(terminal_.scrolledLines(), 0);
    }

    EmulatedTerminal terminal_;
    Renderer renderer_{styleOf(GetParam())};
    ScreenBuffer model_;
};

TEST_P(RendererOnATerminal, ShowsAFullScreenThenEveryChange) {
    model_ = variedScreen(1);
    {
        SCOPED_TRACE("first drawing");
        show({25, 81});
    }
    {
        SCOPED_TRACE("one cell");
        model_.at(10, 40) = cell('X', 12, 1);
        show({10, 41});
    }
    {
        SCOPED_TRACE("the bottom right cell, then the top left");
        model_.at(25, 80) = cell('Z', 15, 4);
        model_.at(1, 1) = cell(16, 10, 0);
        show({1, 2});
    }
    {
        SCOPED_TRACE("scattered cells");
        std::mt19937 random(7);
        for (int i = 0; i < 60; ++i) {
            model_.at(1 + static_cast<int>(random() % 25), 1 + static_cast<int>(random() % 80)) =
                Cell{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
        }
        show({12, 1});
    }
    {
        SCOPED_TRACE("a row and a half turned blank");
        for (int c = 1; c <= kColumns; ++c) {
            model_.at(7, c) = cell(' ', 7, 2);
        }
        for (int c = 30; c <= kColumns; ++c) {
            model_.at(8, c) = cell(' ', 3, 5);
        }
        show({8, 30});
    }
    {
        SCOPED_TRACE("the text window cleared, then text");
        for (int row = 1; row <= 24; ++row) {
            for (int c = 1; c <= kColumns; ++c) {
                model_.at(row, c) = cell(' ', 7, 1);
            }
        }
        const std::string text = "Vantaborne \x10 \xc4\xc4\xc5 \x01\x7f";
        for (std::size_t i = 0; i < text.size(); ++i) {
            model_.at(12, 30 + static_cast<int>(i)) =
                cell(static_cast<std::uint8_t>(text[i]), 14, 1, i % 3 == 0);
        }
        show({13, 1});
    }
    {
        SCOPED_TRACE("another full screen over it");
        model_ = variedScreen(2);
        show({24, 80});
    }
    {
        SCOPED_TRACE("unseen changes only");
        for (int c = 1; c <= 10; ++c) {
            if (showsNoInk(model_.at(20, c).character)) {
                model_.at(20, c).attribute ^= 0x8F; // foreground and blink of a blank
            }
        }
        show({24, 80});
    }
}

TEST_P(RendererOnATerminal, StaysInStepThroughRandomChanges) {
    std::mt19937 random(11);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    model_ = variedScreen(5);
    show({1, 1});
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A few rectangles of one cell style each, as screens draw boxes and texts.
        for (int n = pick(4); n >= 0; --n) {
            const int top = 1 + pick(kRows);
            const int left = 1 + pick(kColumns);
            const int bottom = std::min(kRows, top + pick(4));
            const int right = std::min(kColumns, left + pick(30));
            const Cell style{static_cast<std::uint8_t>(pick(3) == 0 ? ' ' : pick(256)),
                             static_cast<std::uint8_t>(pick(256))};
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column) {
                    model_.at(row, column) = style;
                }
            }
        }
        show({1 + pick(kRows), 1 + pick(kColumns + 1)});
    }
}

TEST_P(RendererOnATerminal, RepaintsEverythingAfterInvalidate) {
    model_ = variedScreen(3);
    show({1, 1});
    // Something else scribbles on the terminal (a shell after a suspend, say).
    terminal_.write("\x1b[0m\x1b[2J\x1b[5;5Hsomething else\x1b[1;7m more");
    renderer_.invalidate();
    show({5, 5});
}

TEST_P(RendererOnATerminal, WritesNothingWhenNothingChanged) {
    model_ = variedScreen(4);
    show({3, 3});
    EXPECT_EQ(renderer_.render(model_, {3, 3}), "");
}

// In a window larger than the game, what lies outside its 80 x 25 cells stays as it was.
TEST(RendererInALargerWindow, TouchesOnlyTheGamesCells) {
    EmulatedTerminal terminal(30, 100);
    for (int row = 1; row <= 30; ++row) {
        terminal.write("\x1b[" + std::to_string(row) + ";81H" + std::string(20, '#'));
    }
    ScreenBuffer model = variedScreen(6);
    for (int row = 1; row <= kRows; ++row) { // every row ends in a blank stretch
        for (int column = 41; column <= kColumns; ++column) {
            model.at(row, column) = cell(' ', 7, row % 8);
        }
    }
    Renderer renderer(ColorDepth::ansi16);
    terminal.write(renderer.render(model, {25, 80}));
    model.at(3, 3) = cell(' ', 7, 2);
    for (int column = 1; column <= kColumns; ++column) {
        model.at(20, column) = cell(' ', 7, 3);
    }
    terminal.write(renderer.render(model, {1, 1}));
    expectShows(terminal, model);
    for (int row = 1; row <= 30; ++row) {
        for (int column = 1; column <= 100; ++column) {
            if (row > kRows || column > kColumns) {
                EXPECT_EQ(terminal.at(row, column).code, column > kColumns ? '#' : ' ')
                    << "row " << row << " column " << column;
            }
        }
    }
    EXPECT_EQ(terminal.scrolledLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RendererOnATerminal,
    ::testing::Values(Setting{ColorDepth::ansi16, false}, Setting{ColorDepth::ansi16, true},
                      Setting{ColorDepth::trueColor, false}, Setting{ColorDepth::trueColor, true},
                      Setting{ColorDepth::ansi16, true, false},
                      Setting{ColorDepth::trueColor, false, false}),
    [](const auto& testCase) {
        return std::string(testCase.param.depth == ColorDepth::ansi16 ? "Ansi16" : "TrueColor") +
               (testCase.param.wrapOff ? "WrapOff" : "WrapOn") +
               (testCase.param.backColorErase ? "" : "NoBce");
    });

} // namespace
} // namespace vantaborne
