#include "terminal/key_decoder.hpp"

#include "formats/text_encoding.hpp"

#include <cstddef>
#include <string_view>
#include <utility>

namespace vantaborne {
namespace {

// What reading an escape sequence at the start of some bytes found.
struct EscapeRead {
    enum class Status {
        complete,   // the first `length` bytes are read; `key` is what they stand for, if any
        incomplete, // the bytes so far may be the start of a sequence; more are needed
        tooLong,    // the first `length` bytes began a reply too long to be read: the rest of
                    // it is to be dropped as it comes (`dropping` says up to where)
    };
    Status status;
    std::size_t length = 0;
    std::optional<Key> key;
    std::optional<TerminalReply> reply; // what the terminal said, when it was no key
    bool controlString = false;         // tooLong: a control string (else a control sequence)
};

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kDelete = 127;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kBell = 7;
// A key's sequence longer than this is garbage.
constexpr std::size_t kLongestSequence = 32;
// A device control string, an operating system command, or a control sequence with a private
// marker ("ESC [ ?", "ESC [ >"), longer than this is no reply to anything the game asks: it is
// dropped up to its end. Replies are long: xterm's device attributes take 36 bytes, a
// VT525-style terminal's more.
constexpr std::size_t kLongestReply = 256;

bool isFinalByte(std::uint8_t b) {
    return b >= 0x40 && b <= 0x7E;
}
bool isDigit(std::uint8_t b) {
    return b >= '0' && b <= '9';
}

// The first number of a parameter string ("1;5" gives 1); 0 when it has none. Later numbers
// are modifiers (Shift, Ctrl, Alt) and do not change which key it is.
int firstParameter(std::span<const std::uint8_t> parameters) {
    int value = 0;
    for (std::uint8_t b : parameters) {
        if (!isDigit(b) || value > 1000) {
            break;
        }
        value = value * 10 + (b - '0');
    }
    return value;
}

// The key of "ESC [ n ~".
std::optional<Key> tildeKey(int n) {
    switch (n) {
    case 1:
    case 7:
        return Key::extended(scan::kHome);
    case 2:
        return Key::extended(scan::kInsert);
    case 3:
        return Key::extended(scan::kDelete);
    case 4:
    case 8:
        return Key::extended(scan::kEnd);
    case 5:
        return Key::extended(scan::kPageUp);
    case 6:
        return Key::extended(scan::kPageDown);
    case 23:
        return Key::extended(scan::kF11);
    case 24:
        return Key::extended(scan::kF12);
    default:
        break;
    }
    if (n >= 11 && n <= 15) { // F1 to F5
        return Key::extended(static_cast<std::uint8_t>(scan::kF1 + (n - 11)));
    }
    if (n >= 17 && n <= 21) { // F6 to F10
        return Key::extended(static_cast<std::uint8_t>(scan::kF1 + 5 + (n - 17)));
    }
    return std::nullopt;
}

// The keys both forms share: arrows, Home, End and F1 to F4 by their final byte.
std::optional<Key> letterKey(std::uint8_t final) {
    switch (final) {
    case 'A':
        return Key::extended(scan::kUp);
    case 'B':
        return Key::extended(scan::kDown);
    case 'C':
        return Key::extended(scan::kRight);
    case 'D':
        return Key::extended(scan::kLeft);
    case 'H':
        return Key::extended(scan::kHome);
    case 'F':
        return Key::extended(scan::kEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return Key::extended(static_cast<std::uint8_t>(scan::kF1 + (final - 'P')));
    default:
        return std::nullopt;
    }
}

// The key of a complete "ESC [ parameters final".
std::optional<Key> csiKey(std::span<const std::uint8_t> parameters, std::uint8_t final) {
    for (std::uint8_t b : parameters) {
        if (b != ';' && !isDigit(b)) {
            return std::nullopt; // private markers and intermediates: reports, not keys
        }
    }
    const int first = firstParameter(parameters);
    if (final == '~') {
        return tildeKey(first);
    }
    if (final == 'Z') {
        return Key::extended(scan::kBackTab);
    }
    if (first > 1) {
        return std::nullopt; // "ESC [ 5 A" and the like are no keys
    }
    return letterKey(final);
}

// The key of a complete "ESC O final": the cursor keys and F1 to F4 as xterm sends them in
// application mode, and the numeric keypad's keys in application keypad mode.
std::optional<Key> ss3Key(std::uint8_t final) {
    if (auto key = letterKey(final)) {
        return key;
    }
    if (final >= 'p' && final <= 'y') {
        return Key::character(static_cast<std::uint8_t>('0' + (final - 'p')));
    }
    switch (final) {
    case 'M':
        return Key::character(13);
    case 'j':
        return Key::character('*');
    case 'k':
        return Key::character('+');
    case 'l':
        return Key::character(',');
    case 'm':
        return Key::character('-');
    case 'n':
        return Key::character('.');
    case 'o':
        return Key::character('/');
    case 'X':
        return Key::character('=');
    default:
        return std::nullopt;
    }
}

EscapeRead incomplete() {
    return {EscapeRead::Status::incomplete, 0, std::nullopt, std::nullopt};
}
EscapeRead complete(std::size_t length, std::optional<Key> key = std::nullopt) {
    return {EscapeRead::Status::complete, length, key, std::nullopt};
}
EscapeRead replied(std::size_t length, TerminalReply reply) {
    return {EscapeRead::Status::complete, length, std::nullopt, std::move(reply)};
}
EscapeRead tooLong(std::size_t length, bool controlString) {
    return {EscapeRead::Status::tooLong, length, std::nullopt, std::nullopt, controlString};
}

std::string textOf(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

bool isPrivateMarker(std::uint8_t b) {
    return b >= '<' && b <= '?';
}

// The reply that a complete "ESC [ parameters final" is, if it is one: the device attributes
// ("? ... c", "> ... c"), and while replies are awaited a cursor position report ("row ; column
// R", which a key with modifiers can also send).
std::optional<TerminalReply> csiReply(std::span<const std::uint8_t> parameters, std::uint8_t final,
                                      bool awaiting) {
    if (final == 'c' && !parameters.empty() && (parameters[0] == '?' || parameters[0] == '>')) {
        return TerminalReply{parameters[0] == '?' ? TerminalReply::Kind::deviceAttributes
                                                  : TerminalReply::Kind::secondaryAttributes,
                             textOf(parameters.subspan(1))};
    }
    if (awaiting && final == 'R' && !parameters.empty() && isDigit(parameters[0])) {
        return TerminalReply{TerminalReply::Kind::cursorPosition, textOf(parameters)};
    }
    return std::nullopt;
}

// "ESC [ ...": parameters (0x30 to 0x3F), intermediates (0x20 to 0x2F), a final byte.
EscapeRead readCsi(std::span<const std::uint8_t> bytes, bool awaiting) {
    // The Linux console's F1 to F5: "ESC [ [ A" to "ESC [ [ E".
    if (bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() == 3) {
            return incomplete();
        }
        const std::uint8_t final = bytes[3];
        if (final >= 'A' && final <= 'E') {
            return complete(4, Key::extended(static_cast<std::uint8_t>(scan::kF1 + (final - 'A'))));
        }
        return isFinalByte(final) ? complete(4) : complete(3);
    }
    // Keys are short; replies, which start with a private marker, can be long.
    const std::size_t longest =
        bytes.size() > 2 && isPrivateMarker(bytes[2]) ? kLongestReply : kLongestSequence;
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        if (isFinalByte(b)) {
            const auto parameters = bytes.subspan(2, i - 2);
            if (auto reply = csiReply(parameters, b, awaiting)) {
                return replied(i + 1, std::move(*reply));
            }
            return complete(i + 1, csiKey(parameters, b));
        }
        if (b < 0x20 || b > 0x3F) {
            return complete(i); // cut short: drop what came before
        }
        if (i >= longest) {
            // A key's sequence this long is garbage, dropped; a reply's rest is dropped too.
            return longest == kLongestReply ? tooLong(i, false) : complete(i);
        }
    }
    return incomplete();
}

// "ESC O final", possibly with modifier digits before the final byte.
EscapeRead readSs3(std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        if (isDigit(b) || b == ';') {
            if (i >= kLongestSequence) {
                return complete(i);
            }
            continue;
        }
        if (isFinalByte(b)) {
            return complete(i + 1, ss3Key(b));
        }
        return complete(i);
    }
    return incomplete();
}

// "ESC P ... ESC \\" (a device control string) or "ESC ] ... BEL" (an operating system
// command, which may also end in ESC \\), which only a terminal's reply sends while replies are
// awaited. An ESC that does not end it cuts it short; one too long to be a reply is dropped.
EscapeRead readControlString(std::span<const std::uint8_t> bytes, TerminalReply::Kind kind) {
    const bool command = kind == TerminalReply::Kind::operatingSystem;
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        if (command && bytes[i] == kBell) {
            return replied(i + 1, {kind, textOf(bytes.subspan(2, i - 2))});
        }
        if (bytes[i] != kEscape) {
            if (i >= kLongestReply) {
                return tooLong(i, true);
            }
            continue;
        }
        if (i + 1 == bytes.size()) {
            return incomplete();
        }
        if (bytes[i + 1] != '\\') {
            return complete(i);
        }
        return replied(i + 2, {kind, textOf(bytes.subspan(2, i - 2))});
    }
    return incomplete();
}

// Reads the sequence at the start of `bytes`, which starts with ESC. An ESC that starts no
// sequence is the Escape key by itself (length 1). A complete sequence of no known key, or a
// sequence cut short by a byte that cannot belong to it, is read without a key, to be dropped.
EscapeRead readEscapeSequence(std::span<const std::uint8_t> bytes, bool awaiting) {
    if (bytes.size() < 2) {
        return incomplete();
    }
    switch (bytes[1]) {
    case '[':
        return readCsi(bytes, awaiting);
    case 'O':
        return readSs3(bytes);
    case 'P':
        if (awaiting) {
            return readControlString(bytes, TerminalReply::Kind::controlString);
        }
        return complete(1, Key::character(kEscape));
    case ']':
        if (awaiting) {
            return readControlString(bytes, TerminalReply::Kind::operatingSystem);
        }
        return complete(1, Key::character(kEscape));
    default:
        return complete(1, Key::character(kEscape));
    }
}

} // namespace

void KeyDecoder::feed(std::span<const std::uint8_t> bytes, Instant now) {
    expire(now);
    if (bytes.empty()) {
        return;
    }
    const std::size_t old = pending_.size();
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    const std::size_t before = pending_.size();
    decode();
    // The tail left undecoded began in the old bytes if fewer than those were used up.
    const std::size_t used = before - pending_.size();
    if (used >= old) {
        pendingSince_ = now;
    }
    lastByte_ = now;
}

bool KeyDecoder::pendingMayBeReply() const {
    if (pending_.empty() || pending_[0] != kEscape) {
        return false;
    }
    if (pending_.size() >= 3 && pending_[1] == '[' && isPrivateMarker(pending_[2])) {
        return true; // a report, never a key
    }
    if (!awaitingReplies_) {
        return false;
    }
    // While replies are awaited: a control string or command, a control sequence (a cursor
    // position report has no private marker), or an Escape that may begin one.
    return pending_.size() == 1 || pending_[1] == 'P' || pending_[1] == ']' || pending_[1] == '[';
}

void KeyDecoder::expire(Instant now) {
    if (pending_.empty()) {
        if (dropping_ != Dropping::nothing && now >= lastByte_ + kReplyTimeout) {
            dropping_ = Dropping::nothing; // its end was lost: what comes next is new
        }
        return;
    }
    if (now < *deadline()) {
        return;
    }
    if (dropping_ != Dropping::nothing) {
        // The ESC that may have begun the dropped reply's terminator, then nothing more.
        dropping_ = Dropping::nothing;
        pending_.clear();
        return;
    }
    // What is pending is one sequence cut short. A lone ESC is the Escape key; ESC with only
    // "[" or "O" after it is Escape and that character typed quickly; anything longer is a
    // sequence that lost its end, and is dropped, as is an unfinished UTF-8 character.
    if (pending_[0] == kEscape && pending_.size() <= 2) {
        deliver(Key::character(kEscape));
        if (pending_.size() == 2) {
            deliver(Key::character(pending_[1]));
        }
    }
    pending_.clear();
}

std::optional<Instant> KeyDecoder::deadline() const {
    if (pending_.empty()) {
        if (dropping_ != Dropping::nothing) {
            return lastByte_ + kReplyTimeout;
        }
        return std::nullopt;
    }
    if (dropping_ != Dropping::nothing || pendingMayBeReply()) {
        return lastByte_ + kReplyTimeout;
    }
    return pendingSince_ + kEscapeTimeout;
}

std::optional<Key> KeyDecoder::next() {
    if (keys_.empty()) {
        return std::nullopt;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<TerminalReply> KeyDecoder::nextReply() {
    if (replies_.empty()) {
        return std::nullopt;
    }
    TerminalReply reply = std::move(replies_.front());
    replies_.pop_front();
    return reply;
}

bool AnswerCollector::take(const TerminalReply& reply) {
    if (settled_) {
        return false;
    }
    const std::string_view text = reply.text;
    switch (reply.kind) {
    case TerminalReply::Kind::deviceAttributes:
        settled_ = true;
        return true;
    case TerminalReply::Kind::secondaryAttributes:
        answers_.secondaryAttributes = reply.text;
        break;
    case TerminalReply::Kind::controlString:
        if (text.starts_with(">|")) {
            answers_.version = text.substr(2);
        } else if (text.starts_with("1$r")) {
            // "1 $ r" and the rendition in force: the request was understood.
            answers_.keptTrueColor = text.find("38:2") != std::string_view::npos ||
                                     text.find("38;2") != std::string_view::npos;
        }
        break;
    case TerminalReply::Kind::cursorPosition:
        if (const auto semicolon = text.find(';'); semicolon != std::string_view::npos) {
            int column = 0;
            for (char c : text.substr(semicolon + 1)) {
                if (c < '0' || c > '9' || column > 1000) {
                    break;
                }
                column = column * 10 + (c - '0');
            }
            answers_.columnAfterGlyph = column;
        }
        break;
    case TerminalReply::Kind::operatingSystem:
        break; // asked for after the answers (the terminal's colours)
    }
    return false;
}

std::size_t KeyDecoder::dropRestOfReply(std::size_t at) {
    for (; at < pending_.size(); ++at) {
        const std::uint8_t b = pending_[at];
        if (dropping_ == Dropping::controlSequence) {
            if (b >= 0x20 && b <= 0x3F) {
                continue; // more parameters
            }
            dropping_ = Dropping::nothing;
            return isFinalByte(b) ? at + 1 : at; // anything else is not the reply's
        }
        if (b == kBell || b == 0x18 || b == 0x1A) {
            // BEL ends a command; CAN and SUB cancel any control string.
            dropping_ = Dropping::nothing;
            return at + 1;
        }
        if (b == kEscape) {
            if (at + 1 == pending_.size()) {
                return at; // the terminator's first half, or a key's start: the next byte tells
            }
            dropping_ = Dropping::nothing;
            // "ESC \" ends the string; an ESC that starts anything else is a key's.
            return pending_[at + 1] == '\\' ? at + 2 : at;
        }
    }
    return at;
}

void KeyDecoder::decode() {
    std::size_t at = 0;
    while (at < pending_.size()) {
        if (dropping_ != Dropping::nothing) {
            const std::size_t after = dropRestOfReply(at);
            if (dropping_ != Dropping::nothing) {
                at = after;
                break; // the end has not come yet
            }
            at = after;
            continue;
        }
        const auto rest = std::span<const std::uint8_t>(pending_).subspan(at);
        const std::uint8_t lead = rest[0];
        if (lead == kEscape) {
            EscapeRead read = readEscapeSequence(rest, awaitingReplies_);
            if (read.status == EscapeRead::Status::incomplete) {
                break;
            }
            if (read.status == EscapeRead::Status::tooLong) {
                dropping_ =
                    read.controlString ? Dropping::controlString : Dropping::controlSequence;
                afterCarriageReturn_ = false;
                at += read.length;
                continue;
            }
            if (read.key) {
                deliver(*read.key);
            }
            if (read.reply) {
                replies_.push_back(std::move(*read.reply));
            }
            afterCarriageReturn_ = false;
            at += read.length;
        } else if (lead < 0x80) {
            decodeAscii(lead);
            at += 1;
        } else {
            const Utf8Read read = readUtf8(rest);
            if (read.status == Utf8Read::Status::incomplete) {
                break;
            }
            if (read.status == Utf8Read::Status::complete) {
                if (auto code = cp437::fromUnicode(read.codePoint); code && *code != 0) {
                    deliver(Key::character(*code));
                }
            }
            afterCarriageReturn_ = false;
            at += read.length;
        }
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
}

void KeyDecoder::decodeAscii(std::uint8_t byte) {
    const bool afterCr = afterCarriageReturn_;
    afterCarriageReturn_ = byte == kCarriageReturn;
    if (afterCr && (byte == kLineFeed || byte == 0)) {
        return; // the second half of a CR LF or CR NUL Enter
    }
    switch (byte) {
    case 0:
        deliver(Key::extended(scan::kCtrlAt));
        break;
    case kLineFeed:
        deliver(Key::character(kCarriageReturn));
        break;
    case kDelete:
        deliver(Key::character(kBackspace));
        break;
    default:
        deliver(Key::character(byte));
        break;
    }
}

void KeyDecoder::deliver(Key key) {
    keys_.push_back(key);
}

} // namespace vantaborne
