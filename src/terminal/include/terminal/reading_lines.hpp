#pragma once
// The terminal's reading mode: each screen's words as plain lines that a screen reader speaks,
// in place of the cells. No frame, backdrop or arrow bar; the cursor stays visible at the end
// of what was written last, where the game waits. Keys, timing and files are the game's own:
// only the showing differs.

#include "console/screen_description.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace vantaborne {

// Renders the screen's descriptions, one after another, as the lines that tell what is new.
// What is told and when is the description's (the screens decide it); this only lays it out.
class ReadingLines {
public:
    // The bytes (UTF-8 text, CR LF line ends) that tell what `description` says that was not
    // told yet (ScreenDescription::newsSince, with the words told only on request written as
    // they come and change, since these lines are the terminal's only place for words): a blank
    // line before a new screen; the items in the order told, those of one screen row on one
    // line; a list's highlighted choice marked with "> ", the others with two blanks; a numbered
    // choice and a table's first cell after their number; a text field's label and what is
    // typed, then what is typed into it echoed as it comes (a removed character as backspace,
    // blank, backspace). Empty when nothing is new.
    std::string update(const ScreenDescription& description);
    // The line that answers `key` when the last description asked for it (its request's items,
    // on one line); empty for any other key.
    std::string asked(Key key);

private:
    // Starts a line: a line end first unless nothing has been written yet.
    void newLine(std::string& out);

    std::uint64_t generation_ = 0;
    std::uint64_t told_ = 0;         // the description's last revision told
    bool started_ = false;           // something has been written
    bool screenTold_ = false;        // something of the current screen has been written
    std::string field_;              // the id of the text field told
    std::string echoed_;             // what of its typing has been written
    std::string openField_;          // field_ while nothing came after it: typing is echoed
    std::optional<Request> request_; // what the last description let the player ask for
    std::string requested_;          // and the words that answer it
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
    // The terminal's next key; one that asks to hear something again is answered first.
    std::optional<Key> pollKey() override;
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
