#pragma once
// The terminal's reading mode: each screen's words as plain lines that a screen reader speaks,
// in place of the cells. No frame, backdrop or arrow bar; the cursor stays visible at the end
// of what was written last, where the game waits. Keys, timing and files are the game's own:
// only the showing differs.

#include "console/screen_description.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace vantaborne {

// Turns the screen's descriptions, one after another, into the lines that tell what is new.
class ReadingLines {
public:
    // The bytes (UTF-8 text, CR LF line ends) that tell what `description` says that was not
    // told yet: a blank line before a new screen; the new or changed items, those of one screen
    // row on one line, prompts last; the highlighted menu entry marked with "> "; the bonus only
    // when it first shows and at its last three steps; a text field's label once, then its
    // typed characters echoed as they come (a removed one as backspace, blank, backspace).
    // Empty when nothing is new.
    std::string update(const ScreenDescription& description);

private:
    struct Told {
        std::uint64_t revision = 0;
        std::string value;
    };

    // Starts a line: a line end first unless nothing has been written yet.
    void newLine(std::string& out);

    std::uint64_t generation_ = 0;
    bool started_ = false;             // something has been written
    bool screenTold_ = false;          // something of the current screen has been written
    std::map<std::string, Told> told_; // by item id, for the current screen
    std::string openField_;            // the id of the field whose typing is being echoed
};

// The game's platform in reading mode: the terminal platform's keys, clock, sleeping and
// sound, with the screen's words written as plain lines on the terminal instead of its cells.
class ReadingTerminal final : public Platform {
public:
    // Writes to `outFd`, the terminal `terminal` works on (set up with TerminalPorts::lines,
    // so that the lines stay, the cursor shown and long lines wrapping).
    ReadingTerminal(Platform& terminal, int outFd);
    ~ReadingTerminal() override = default;
    ReadingTerminal(const ReadingTerminal&) = delete;
    ReadingTerminal& operator=(const ReadingTerminal&) = delete;

    Instant now() override { return terminal_.now(); }
    TimeOfDay timeOfDay() override { return terminal_.timeOfDay(); }
    std::optional<Key> pollKey() override { return terminal_.pollKey(); }
    void waitForKey(std::optional<Instant> deadline) override { terminal_.waitForKey(deadline); }
    // The cells are not shown: their words are.
    void show(const ScreenBuffer&, CursorPosition) override {}
    void describe(const ScreenDescription& description) override;
    void tone(int hertz, Instant start, Instant duration) override {
        terminal_.tone(hertz, start, duration);
    }
    void bell() override { terminal_.bell(); }
    Instant animationStep() const override { return terminal_.animationStep(); }

private:
    Platform& terminal_;
    int outFd_;
    ReadingLines lines_;
};

// Whether the environment asks for the reading mode: VANTABORNE_SCREEN_READER set to anything
// but "", "0", "no", "false" or "off".
bool readingModeFromEnvironment(const char* value);

} // namespace vantaborne
