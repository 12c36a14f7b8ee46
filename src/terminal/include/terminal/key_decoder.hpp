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
// kept aside, never given as keys, however slowly their bytes come (a serial line, a slow
// link) and however long they run: a reply that has begun waits for its next byte longer than
// a key's sequence waits for its rest, and one too long to be any reply the game asked for is
// dropped up to its end. A key typed once a reply has ended, or an escape sequence that cuts a
// control string short, is a key.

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
        operatingSystem,     // "ESC ] text BEL" or "ESC ] text ESC \": a colour asked for (OSC 4),
                             // only while replies are awaited
    };
    Kind kind;
    std::string text; // between the introducer and the terminator
    friend bool operator==(const TerminalReply&, const TerminalReply&) = default;
};

class KeyDecoder {
public:
    // How long a lone Escape waits for the rest of a key's sequence, from its first byte: a
    // key's bytes come together.
    static constexpr Instant kEscapeTimeout = std::chrono::milliseconds(25);
    // How long a reply that has begun waits for its next byte, from its last one: a reply's
    // bytes may come a few milliseconds apart (8 at 1200 baud) or tens of them over a slow
    // link. While replies are awaited, an Escape or a control sequence may be a reply's start
    // (a cursor position report has no private marker) and waits as long.
    static constexpr Instant kReplyTimeout = std::chrono::milliseconds(250);

    // Takes bytes that arrived at `now`.
    void feed(std::span<const std::uint8_t> bytes, Instant now);
    // Lets time pass: an incomplete sequence whose timeout has come is decoded as it stands (a
    // lone Escape becomes the Escape key, a reply cut short is dropped); a reply being dropped
    // to its end whose bytes have stopped for a reply's timeout is over.
    void expire(Instant now);
    // When expire() must next be called, if a sequence is incomplete or a reply is being
    // dropped.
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
    // What is left of a reply too long to be read, which is dropped up to its end.
    enum class Dropping {
        nothing,
        controlSequence, // up to its final byte
        controlString,   // up to its string terminator (ESC \), or BEL for an OSC
    };

    // Decodes what can be decoded of the pending bytes; leaves an incomplete tail.
    void decode();
    // Drops the bytes of a reply too long to be read from `at` on, up to its end; returns where
    // decoding goes on (pending_.size() when the end has not come yet, or must wait for a
    // byte to tell).
    std::size_t dropRestOfReply(std::size_t at);
    // Whether the pending bytes are, or may yet become, a terminal's reply.
    bool pendingMayBeReply() const;
    // Decodes one byte below 0x80 other than ESC.
    void decodeAscii(std::uint8_t byte);
    void deliver(Key key);

    std::vector<std::uint8_t> pending_; // bytes not yet decoded: an incomplete sequence
    Instant pendingSince_{};            // when the first of them arrived
    Instant lastByte_{};                // when the last byte arrived
    Dropping dropping_ = Dropping::nothing;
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
