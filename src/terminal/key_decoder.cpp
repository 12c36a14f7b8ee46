#include "terminal/key_decoder.hpp"

#include "formats/text_encoding.hpp"
#include "terminal/escape_sequence.hpp"

namespace vantaborne {
namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kDelete = 127;
constexpr std::uint8_t kBackspace = 8;
// The PC's scan code of Ctrl-@ (Ctrl-2), which types a NUL.
constexpr std::uint8_t kCtrlAtScan = 3;

} // namespace

void KeyDecoder::feed(std::span<const std::uint8_t> bytes, Instant now) {
    expire(now);
    const std::size_t old = pending_.size();
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    const std::size_t before = pending_.size();
    decode();
    // The tail left undecoded began in the old bytes if fewer than those were used up.
    const std::size_t used = before - pending_.size();
    if (used >= old) {
        pendingSince_ = now;
    }
}

void KeyDecoder::expire(Instant now) {
    if (pending_.empty() || now < pendingSince_ + kEscapeTimeout) {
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
        return std::nullopt;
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

void KeyDecoder::decode() {
    std::size_t at = 0;
    while (at < pending_.size()) {
        const auto rest = std::span<const std::uint8_t>(pending_).subspan(at);
        const std::uint8_t lead = rest[0];
        if (lead == kEscape) {
            const EscapeRead read = readEscapeSequence(rest);
            if (read.status == EscapeRead::Status::incomplete) {
                break;
            }
            if (read.key) {
                deliver(*read.key);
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
        deliver(Key::extended(kCtrlAtScan));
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
