#pragma once
// Turns the bytes a terminal sends into PC keys: ordinary characters in code page 437, or
// extended keys with their PC scan codes. Pure: bytes and the time they arrived in, keys out.
//
// Enter comes as CR from a terminal in raw mode; a lone LF (Ctrl-J, or a terminal that turns
// CR into LF) is Enter too, and the LF or NUL that some clients send right after a CR belongs
// to that Enter. The DEL byte 127 is Backspace (8), as is 8. NUL (Ctrl-@) is the PC's extended
// key 3. Unknown sequences, invalid UTF-8 and characters code page 437 lacks are dropped.
// The keys are the same however the bytes are split across feed() calls.
//
// A terminal's replies to the game's questions arrive among the keys; they are told apart and
// kept aside, never given as keys.

#include "platform/platform.hpp"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantaborne {

// What the terminal said in reply to a question the game sent it.
struct TerminalReply {
    enum class Kind {
        controlString,       // "ESC P text ESC \": a status string, the terminal's version
        deviceAttributes,    // "ESC [ ? text c", the primary device attributes
        secondaryAttributes, // "ESC [ > text c": the terminal's kind and version
        cursorPosition,      // "ESC [ row ; column R", only while replies are awaited
    };
    Kind kind;
    std::string text; // between the introducer and the terminator
    friend bool operator==(const TerminalReply&, const TerminalReply&) = default;
};

class KeyDecoder {
public:
    // How long a lone Escape waits for the rest of a sequence.
    static constexpr Instant kEscapeTimeout = std::chrono::milliseconds(25);

    // Takes bytes that arrived at `now`.
    void feed(std::span<const std::uint8_t> bytes, Instant now);
    // Lets time pass: an incomplete sequence older than the timeout is decoded as it stands
    // (a lone Escape becomes the Escape key).
    void expire(Instant now);
    // When expire() must next be called, if a sequence is incomplete.
    std::optional<Instant> deadline() const;

    // The next decoded key, if any.
    std::optional<Key> next();
    // The next reply of the terminal, if any, in the order they arrived.
    std::optional<TerminalReply> nextReply();
    // Whether replies to a question the game sent are still to come (at first: yes). While
    // none is, "ESC P" is Escape and "P" typed together (Alt-Shift-P), not the start of a
    // reply.
    void awaitReplies(bool awaiting) { awaitingReplies_ = awaiting; }

private:
    // Decodes what can be decoded of the pending bytes; leaves an incomplete tail.
    void decode();
    // Decodes one byte below 0x80 other than ESC.
    void decodeAscii(std::uint8_t byte);
    void deliver(Key key);

    std::vector<std::uint8_t> pending_; // bytes not yet decoded: an incomplete sequence
    Instant pendingSince_{};            // when the first of them arrived
    std::deque<Key> keys_;
    std::deque<TerminalReply> replies_;
    bool afterCarriageReturn_ = false; // the last byte decoded was CR
    bool awaitingReplies_ = true;
};

// What a terminal said about itself in answer to the questions of start-up
// (sequences::startupQuestions): whether it kept a 24-bit colour (a rendition reply holding it,
// before the attributes reply), its kind (secondary device attributes) and name and version
// (XTVERSION), and the column its cursor reached after one box-drawing character.
struct TerminalAnswers {
    bool keptTrueColor = false;
    std::string secondaryAttributes; // "41;379;0" from "ESC [ > 41;379;0 c"
    std::string version;             // "XTerm(379)" from "ESC P > | XTerm(379) ESC \"
    std::optional<int> columnAfterGlyph;
    friend bool operator==(const TerminalAnswers&, const TerminalAnswers&) = default;
};

// Collects the answers until the primary device attributes reply, which every terminal gives
// and which comes last, settles them; later replies change nothing.
class AnswerCollector {
public:
    // Takes one reply; true when it is the one that settles the answers.
    bool take(const TerminalReply& reply);
    bool settled() const { return settled_; }
    const TerminalAnswers& answers() const { return answers_; }

private:
    TerminalAnswers answers_;
    bool settled_ = false;
};

} // namespace vantaborne
