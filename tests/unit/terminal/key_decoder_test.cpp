#include "terminal/key_decoder.hpp"
#include "terminal_replies.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {
namespace {

using namespace std::chrono_literals;
namespace replies = testing::replies;

constexpr Instant kStart = 1s;

Key ch(std::uint8_t c) {
    return Key::character(c);
}
Key ext(std::uint8_t scanCode) {
    return Key::extended(scanCode);
}

std::span<const std::uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::vector<Key> drain(KeyDecoder& decoder) {
    std::vector<Key> keys;
    while (auto key = decoder.next()) {
        keys.push_back(*key);
    }
    return keys;
}

// Feeds the pieces one after the other at the same moment, then lets the longest timeout pass.
std::vector<Key> decodeAll(const std::vector<std::string_view>& pieces) {
    KeyDecoder decoder;
    for (auto piece : pieces) {
        decoder.feed(bytesOf(piece), kStart);
    }
    decoder.expire(kStart + KeyDecoder::kReplyTimeout);
    return drain(decoder);
}

std::string describe(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& k : keys) {
        text += k.isExtended() ? "ext" + std::to_string(k.scan) : std::to_string(k.code);
        text += ' ';
    }
    return text;
}

struct Case {
    std::string_view bytes;
    std::vector<Key> keys;
};

// Which terminal sends it, line by line.
const std::vector<Case> kCases = {
    {"\x1b[A", {ext(scan::kUp)}},             // xterm, VTE, tmux: cursor keys, normal mode
    {"\x1b[B", {ext(scan::kDown)}},           //
    {"\x1b[C", {ext(scan::kRight)}},          //
    {"\x1b[D", {ext(scan::kLeft)}},           //
    {"\x1bOA", {ext(scan::kUp)}},             // xterm in application cursor mode
    {"\x1bOB", {ext(scan::kDown)}},           //
    {"\x1bOC", {ext(scan::kRight)}},          //
    {"\x1bOD", {ext(scan::kLeft)}},           //
    {"\x1b[1;5A", {ext(scan::kUp)}},          // xterm: Ctrl-Up
    {"\x1b[1;2D", {ext(scan::kLeft)}},        // xterm: Shift-Left
    {"\x1bOP", {ext(scan::kF1)}},             // xterm, VTE: F1 to F4
    {"\x1bOS", {ext(62)}},                    //
    {"\x1b[11~", {ext(scan::kF1)}},           // rxvt, PuTTY: F1 to F4
    {"\x1b[14~", {ext(62)}},                  //
    {"\x1b[15~", {ext(63)}},                  // xterm: F5 to F10
    {"\x1b[17~", {ext(64)}},                  //
    {"\x1b[21~", {ext(scan::kF10)}},          //
    {"\x1b[23~", {ext(scan::kF11)}},          // xterm: F11, F12
    {"\x1b[24~", {ext(scan::kF12)}},          //
    {"\x1b[15;5~", {ext(63)}},                // xterm: Ctrl-F5
    {"\x1b[1;2P", {ext(scan::kF1)}},          // xterm: Shift-F1
    {"\x1b[[A", {ext(scan::kF1)}},            // Linux console: F1 to F5
    {"\x1b[[E", {ext(63)}},                   //
    {"\x1b[H", {ext(scan::kHome)}},           // xterm, VTE: Home, End
    {"\x1b[F", {ext(scan::kEnd)}},            //
    {"\x1bOH", {ext(scan::kHome)}},           // xterm in application cursor mode
    {"\x1bOF", {ext(scan::kEnd)}},            //
    {"\x1b[1~", {ext(scan::kHome)}},          // Linux console, tmux, screen
    {"\x1b[4~", {ext(scan::kEnd)}},           //
    {"\x1b[7~", {ext(scan::kHome)}},          // rxvt
    {"\x1b[8~", {ext(scan::kEnd)}},           //
    {"\x1b[2~", {ext(scan::kInsert)}},        // all: Insert, Delete, Page Up, Page Down
    {"\x1b[3~", {ext(scan::kDelete)}},        //
    {"\x1b[5~", {ext(scan::kPageUp)}},        //
    {"\x1b[6~", {ext(scan::kPageDown)}},      //
    {"\x1b[Z", {ext(15)}},                    // xterm: Shift-Tab
    {"\x1bOM", {ch(13)}},                     // xterm, application keypad: Enter
    {"\x1bOq", {ch('1')}},                    // xterm, application keypad: 1
    {"\r", {ch(13)}},                         // every terminal in raw mode: Enter
    {"\n", {ch(13)}},                         // Ctrl-J, or a terminal that sends LF for Enter
    {"\r\n", {ch(13)}},                       // telnet-style clients: Enter as CR LF
    {std::string_view("\r\0", 2), {ch(13)}},  // telnet: Enter as CR NUL
    {"\r\r", {ch(13), ch(13)}},               // Enter twice
    {"\n\n", {ch(13), ch(13)}},               //
    {"\x7f", {ch(8)}},                        // most terminals: Backspace as DEL
    {"\b", {ch(8)}},                          // some SSH clients: Backspace as BS
    {"\t", {ch(9)}},                          // Tab
    {std::string_view("\0", 1), {ext(3)}},    // Ctrl-@
    {"\x01", {ch(1)}},                        // Ctrl-A
    {"\x1b", {ch(27)}},                       // Escape alone, after the timeout
    {"\x1bx", {ch(27), ch('x')}},             // Alt-x (ESC prefix)
    {"\x1b\x1b", {ch(27), ch(27)}},           // Escape twice
    {"\x1b\x1b[A", {ch(27), ext(scan::kUp)}}, // rxvt: Alt-Up
    {"\x1b[", {ch(27), ch('[')}},             // Escape then "[" before the timeout
    {"\x1bO", {ch(27), ch('O')}},             // Escape then "O"
    {"\x1b[1;", {}},                          // a sequence that lost its end
    {"\x1b[200~", {}},                        // bracketed paste start: no key
    {"\x1b[<0;3;4M", {}},                     // SGR mouse report: no key
    {"\x1b[?1;2c", {}},                       // device attributes report: no key
    {"\x1bP1$r0;38:2::170:85:0m\x1b\\", {}},  // xterm: a rendition report, no key
    {"\x1bPqa\x1b[B", {ext(scan::kDown)}},    // a control string cut short by a key
    {"\x1b[5A", {}},                          // cursor up by 5: no key
    {"\x1b[99~", {}},                         // unknown function key
    {"\x1bO~", {}},                           // unknown SS3 key
    {"\x1b[1\x1b[B", {ext(scan::kDown)}},     // a sequence cut short by the next one
    {"pq", {ch('p'), ch('q')}},               // plain letters
    {"\xc3\xa9", {ch(0x82)}},                 // UTF-8 terminal: é
    {"\xe2\x94\xbc", {ch(197)}},              // UTF-8: box-drawing cross
    {"\xe2\x96\xba", {ch(16)}},               // UTF-8: right-pointing pointer
    {"\xc2\xa0", {ch(255)}},                  // UTF-8: no-break space
    {"\xce\xb2", {ch(0xE1)}},                 // UTF-8: Greek beta, the PC's sharp s
    {"\xe2\x82\xac", {}},                     // UTF-8: euro sign, not in code page 437
    {"\xf0\x9f\x98\x80", {}},                 // UTF-8: emoji, not in code page 437
    {"\xc2\x85", {}},                         // UTF-8 C1 control: nothing to show
    {"\xff"
     "a",
     {ch('a')}}, // not UTF-8 at all
    {"\x80"
     "a",
     {ch('a')}}, // a stray continuation byte
    {"\xc0\xaf"
     "a",
     {ch('a')}}, // an overlong "/"
    {"\xed\xa0\x80"
     "a",
     {ch('a')}}, // a surrogate
    {"\xe2\x94"
     "a",
     {ch('a')}},      // a character cut short by a letter
    {"\xe2\x94", {}}, // a character cut short at the timeout
};

TEST(KeyDecoder, DecodesWhatTerminalsSend) {
    for (const Case& c : kCases) {
        EXPECT_EQ(describe(decodeAll({c.bytes})), describe(c.keys))
            << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
    }
}

// Every case above, one after the other in one stream, then cut at every point.
TEST(KeyDecoder, GivesTheSameKeysHoweverTheBytesAreSplit) {
    std::string stream;
    std::vector<Key> expected;
    for (const Case& c : kCases) {
        // Cases that end in something cut short, or in a lone ESC, only end that way at the
        // end of the input; here a letter follows each case to keep them apart.
        stream += c.bytes;
        stream += 'z';
    }
    const std::vector<Key> whole = decodeAll({stream});
    ASSERT_FALSE(whole.empty());
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        const std::string_view all(stream);
        EXPECT_EQ(describe(decodeAll({all.substr(0, cut), all.substr(cut)})), describe(whole))
            << "split at " << cut;
    }
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        bytes.push_back(std::string_view(stream).substr(i, 1));
    }
    EXPECT_EQ(describe(decodeAll(bytes)), describe(whole));
}

// Random bytes, sequences and fragments of sequences: the same keys fed whole or byte by byte.
TEST(KeyDecoder, RandomBytesGiveTheSameKeysWholeOrByteByByte) {
    std::mt19937 random(3);
    const std::string_view pieces[] = {"\x1b", "[",    "O",    "1",  ";",  "~",    "A",
                                       "\xe2", "\x94", "\xbc", "\r", "\n", "\x7f", "x"};
    std::string stream;
    for (int i = 0; i < 2000; ++i) {
        if (random() % 4 == 0) {
            stream += static_cast<char>(random() % 256);
        } else {
            stream += pieces[random() % std::size(pieces)];
        }
    }
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        bytes.push_back(std::string_view(stream).substr(i, 1));
    }
    const std::vector<Key> whole = decodeAll({stream});
    EXPECT_FALSE(whole.empty());
    EXPECT_EQ(describe(decodeAll(bytes)), describe(whole));
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceUntilTheTimeout) {
    KeyDecoder decoder;
    decoder.awaitReplies(false); // the game under way: an Escape is a key
    EXPECT_EQ(decoder.deadline(), std::nullopt);
    decoder.feed(bytesOf("\x1b"), kStart);
    EXPECT_EQ(decoder.next(), std::nullopt);
    EXPECT_EQ(decoder.deadline(), kStart + KeyDecoder::kEscapeTimeout);

    decoder.expire(kStart + KeyDecoder::kEscapeTimeout - 1ms);
    EXPECT_EQ(decoder.next(), std::nullopt);
    decoder.feed(bytesOf("["), kStart + 10ms); // the rest arrives in time
    decoder.feed(bytesOf("B"), kStart + 20ms);
    EXPECT_EQ(decoder.next(), ext(scan::kDown));
    EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(KeyDecoder, OnceNoReplyIsAwaitedEscapeAndPAreKeys) {
    KeyDecoder decoder;
    decoder.awaitReplies(false);
    // Alt-Shift-P, and what a reply would look like: keys, every byte of them.
    decoder.feed(bytesOf("\x1bP1$r0m\x1b\\"), kStart);
    decoder.expire(kStart + 1s);
    EXPECT_EQ(describe(drain(decoder)), describe({ch(27), ch('P'), ch('1'), ch('$'), ch('r'),
                                                  ch('0'), ch('m'), ch(27), ch('\\')}));
    EXPECT_EQ(decoder.nextReply(), std::nullopt);
}

TEST(KeyDecoder, ALateByteIsAKeyOfItsOwn) {
    KeyDecoder decoder;
    decoder.feed(bytesOf("\x1b"), kStart);
    // "[A" typed long after Escape: the Escape key, then "[" and "A" as characters.
    decoder.feed(bytesOf("[A"), kStart + 1s);
    EXPECT_EQ(describe(drain(decoder)), describe({ch(27), ch('['), ch('A')}));
}

// A key's bytes come together: its sequence waits from its first byte.
TEST(KeyDecoder, AKeysTimeoutCountsFromTheSequencesFirstByte) {
    KeyDecoder decoder;
    decoder.awaitReplies(false);
    decoder.feed(bytesOf("a\x1b"), kStart);
    decoder.feed(bytesOf("["), kStart + 20ms);
    EXPECT_EQ(decoder.deadline(), kStart + KeyDecoder::kEscapeTimeout);
    decoder.feed(bytesOf("b\x1b"), kStart + 24ms); // "ESC [ b": an unknown sequence, dropped
    EXPECT_EQ(decoder.deadline(), kStart + 24ms + KeyDecoder::kEscapeTimeout);
    decoder.expire(kStart + 24ms + KeyDecoder::kEscapeTimeout);
    EXPECT_EQ(describe(drain(decoder)), describe({ch('a'), ch(27)}));
}

// The terminals' answers to the questions of start-up, as each really sends them
// (terminal_replies.hpp), with what they tell, and keys typed among them, which must come
// through and nothing else.
struct ReplyCase {
    const char* terminal;
    std::string_view bytes;
    TerminalAnswers answers;
    std::vector<Key> keys;
};
const ReplyCase kReplyCases[] = {
    {"xterm 379: 96 bytes, its device attributes alone 36",
     replies::kXterm,
     {true, "41;379;0", "XTerm(379)", 2},
     {}},
    {"xterm -ti vt220", replies::kXtermVt220, {true, "1;379;0", "XTerm(379)", 2}, {}},
    {"xterm -ti vt520, as a VT525-style terminal answers",
     replies::kXtermVt520,
     {true, "64;379;0", "XTerm(379)", 2},
     {}},
    {"kitty 0.26", replies::kKitty, {true, "1;4000;26", "kitty(0.26.5)", 2}, {}},
    {"VTE 0.70 (xfce4-terminal)", replies::kVte, {false, "65;7006;1", "", 2}, {}},
    {"konsole 22.12", replies::kKonsole, {false, "1;115;0", "Konsole 22.12.3", 2}, {}},
    {"mlterm 3.9: the rendition understood, the colour not kept",
     replies::kMlterm,
     {false, "24;279;0", "", 2},
     {}},
    {"rxvt-unicode 9.30", replies::kUrxvt, {false, "85;95;0", "", 2}, {}},
    {"tmux 3.3a", replies::kTmux, {false, "84;0;0", "tmux 3.3a", 2}, {}},
    {"GNU screen 4.9 (no rendition question)", replies::kScreen, {false, "83;40900;0", "", 2}, {}},
    {"the Linux console", replies::kLinuxConsole, {false, "", "", 2}, {}},
    {"ambiguous width set wide", "\x1b[1;3R\x1b[?64;1c", {false, "", "", 3}, {}},
    {"semicolons in the colour",
     "\x1bP1$r0;38;2;170;85;0m\x1b\\\x1b[?62;22c",
     {true, "", "", std::nullopt},
     {}},
    {"a 256-colour terminal that keeps a near colour",
     "\x1bP1$r0;38;5;130m\x1b\\\x1b[?62c",
     {false, "", "", std::nullopt},
     {}},
    {"the colour only after the attributes",
     "\x1b[?62c\x1bP1$r38;2;170;85;0m\x1b\\",
     {false, "", "", std::nullopt},
     {}},
    {"keys typed among the replies",
     "a\x1bP1$r38:2:170:85:0m\x1b\\\r\x1b[A\x1b[>1;2c\x1b[?62cq",
     {true, "1;2", "", std::nullopt},
     {ch('a'), ch(13), ext(scan::kUp), ch('q')}},
};

// Feeds the pieces at one moment, as decodeAll does; what the collected answers say.
TerminalAnswers collect(KeyDecoder& decoder, const std::vector<std::string_view>& pieces,
                        bool& settled) {
    AnswerCollector collector;
    for (auto piece : pieces) {
        decoder.feed(bytesOf(piece), kStart);
        while (const auto reply = decoder.nextReply()) {
            collector.take(*reply);
        }
    }
    settled = collector.settled();
    return collector.answers();
}

std::string describe(const TerminalAnswers& a) {
    return std::string(a.keptTrueColor ? "24-bit kept" : "no 24-bit") + ", attributes '" +
           a.secondaryAttributes + "', version '" + a.version + "', column " +
           (a.columnAfterGlyph ? std::to_string(*a.columnAfterGlyph) : "none");
}

TEST(AnswerCollector, ReadsEveryTerminalsRealRepliesWholeHoweverTheyAreSplit) {
    for (const ReplyCase& c : kReplyCases) {
        SCOPED_TRACE(c.terminal);
        const std::string_view all = c.bytes;
        const bool endsSettled = all.rfind("\x1b[?") != std::string_view::npos &&
                                 all.find('c', all.rfind("\x1b[?")) != std::string_view::npos;
        for (std::size_t cut = 0; cut <= all.size(); ++cut) {
            KeyDecoder decoder;
            bool settled = false;
            EXPECT_EQ(describe(collect(decoder, {all.substr(0, cut), all.substr(cut)}, settled)),
                      describe(c.answers))
                << "split at " << cut;
            EXPECT_EQ(settled, endsSettled) << "split at " << cut;
            EXPECT_EQ(describe(drain(decoder)), describe(c.keys)) << "split at " << cut;
        }
        std::vector<std::string_view> bytes;
        for (std::size_t i = 0; i < all.size(); ++i) {
            bytes.push_back(all.substr(i, 1));
        }
        KeyDecoder decoder;
        bool settled = false;
        EXPECT_EQ(describe(collect(decoder, bytes, settled)), describe(c.answers))
            << "byte by byte";
        EXPECT_EQ(describe(drain(decoder)), describe(c.keys)) << "byte by byte";
    }
}

// The same answers as a terminal on a slow line sends them: a byte at a time, paced.
struct Pace {
    const char* line;
    Instant perByte;
};
constexpr Pace kPaces[] = {
    {"9600 baud", 1042us},
    {"1200 baud", 8333us},
    {"a slow link, a byte every 50 ms", 50ms},
};

// Feeds `bytes` one at a time, `perByte` apart from `start`, taking the replies into
// `collector`; returns when the last byte came.
Instant feedPaced(KeyDecoder& decoder, AnswerCollector& collector, std::string_view bytes,
                  Instant start, Instant perByte) {
    Instant at = start;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        at = start + perByte * static_cast<long>(i);
        decoder.feed(bytesOf(bytes.substr(i, 1)), at);
        while (const auto reply = decoder.nextReply()) {
            collector.take(*reply);
        }
    }
    return at;
}

TEST(AnswerCollector, ReadsEveryTerminalsRealRepliesAByteAtATimeOnASlowLine) {
    for (const Pace& pace : kPaces) {
        for (const ReplyCase& c : kReplyCases) {
            SCOPED_TRACE(std::string(c.terminal) + ", " + pace.line);
            KeyDecoder decoder;
            AnswerCollector collector;
            const Instant last = feedPaced(decoder, collector, c.bytes, kStart, pace.perByte);
            decoder.expire(last + KeyDecoder::kReplyTimeout);
            EXPECT_EQ(describe(collector.answers()), describe(c.answers));
            EXPECT_EQ(describe(drain(decoder)), describe(c.keys));
        }
    }
}

// A reply waits for its next byte from its last one, a reply's timeout; a key's sequence does
// not wait that long.
TEST(KeyDecoder, AReplyWaitsFromItsLastByte) {
    KeyDecoder decoder;
    decoder.awaitReplies(false);
    decoder.feed(bytesOf("\x1b[?6"), kStart);
    EXPECT_EQ(decoder.deadline(), kStart + KeyDecoder::kReplyTimeout);
    decoder.feed(bytesOf("4;1"), kStart + 200ms);
    EXPECT_EQ(decoder.deadline(), kStart + 200ms + KeyDecoder::kReplyTimeout);
    decoder.expire(kStart + 200ms + KeyDecoder::kReplyTimeout - 1ms);
    decoder.feed(bytesOf("c"), kStart + 200ms + KeyDecoder::kReplyTimeout - 1ms);
    EXPECT_EQ(describe(drain(decoder)), "");
    EXPECT_EQ(decoder.nextReply(), (TerminalReply{TerminalReply::Kind::deviceAttributes, "64;1"}));
    EXPECT_EQ(decoder.deadline(), std::nullopt);
    // While replies are awaited an Escape may begin one, and waits as long.
    KeyDecoder starting;
    starting.feed(bytesOf("\x1b"), kStart);
    EXPECT_EQ(starting.deadline(), kStart + KeyDecoder::kReplyTimeout);
    starting.feed(bytesOf("P"), kStart + 100ms);
    starting.feed(bytesOf(">|tmux 3.3a\x1b\\"), kStart + 200ms);
    EXPECT_EQ(describe(drain(starting)), "");
    EXPECT_EQ(starting.nextReply(),
              (TerminalReply{TerminalReply::Kind::controlString, ">|tmux 3.3a"}));
}

// Replies longer than any the game asks for: dropped whole up to their end, however they
// come, and what follows them read as ever.
TEST(KeyDecoder, AReplyTooLongIsDroppedToItsEnd) {
    std::string longVersion = "\x1bP>|";
    longVersion.append(300 - longVersion.size() - 2, 'x');
    longVersion += "\x1b\\";
    ASSERT_EQ(longVersion.size(), 300U);
    std::string longAttributes = "\x1b[>1";
    while (longAttributes.size() < 304) {
        longAttributes += ";9";
    }
    longAttributes.resize(304);
    longAttributes += 'c';
    ASSERT_EQ(longAttributes.size(), 305U);
    struct LongCase {
        const char* what;
        std::string bytes;
    };
    const LongCase cases[] = {
        {"a 300-byte control string", longVersion},
        {"a 305-byte secondary attributes reply", longAttributes},
        {"a 300-byte colour reply ended by BEL", "\x1b]4;1;" + std::string(291, '7') + "\a"},
    };
    for (const Pace& pace : kPaces) {
        for (const LongCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + pace.line);
            const std::string all = c.bytes + "\x1b[?62c";
            KeyDecoder decoder;
            AnswerCollector collector;
            const Instant last = feedPaced(decoder, collector, all, kStart, pace.perByte);
            EXPECT_TRUE(collector.settled()) << "the attributes after it read as ever";
            decoder.feed(bytesOf("q"), last + 1s); // a key typed after it is a key
            decoder.expire(last + 2s);
            EXPECT_EQ(describe(drain(decoder)), describe({ch('q')}));
            // Whole, in one read.
            KeyDecoder whole;
            whole.feed(bytesOf(all + "q"), kStart);
            whole.expire(kStart + 1s);
            EXPECT_EQ(describe(drain(whole)), describe({ch('q')}));
        }
    }
}

// A control string that never ends: none of it is a key, while a key's escape sequence typed
// meanwhile cuts it short and is a key, and so is a key typed once it has stopped coming.
TEST(KeyDecoder, AControlStringThatNeverEndsIsNoKey) {
    KeyDecoder decoder;
    AnswerCollector collector;
    std::string endless = "\x1bP";
    endless.append(20000, 'a');
    Instant last = feedPaced(decoder, collector, endless, kStart, 1042us);
    decoder.expire(last + 1ms);
    EXPECT_EQ(describe(drain(decoder)), "");
    EXPECT_EQ(decoder.nextReply(), std::nullopt);
    decoder.feed(bytesOf("\x1b[A"), last + 2ms);
    last = feedPaced(decoder, collector, endless, last + 3ms, 1042us);
    EXPECT_EQ(describe(drain(decoder)), describe({ext(scan::kUp)}));
    decoder.expire(last + KeyDecoder::kReplyTimeout);
    decoder.feed(bytesOf("1"), last + KeyDecoder::kReplyTimeout + 1ms);
    EXPECT_EQ(describe(drain(decoder)), describe({ch('1')}));
}

TEST(KeyDecoder, ReadsAColourReplyOnlyWhileOneIsAwaited) {
    KeyDecoder awaiting;
    awaiting.feed(bytesOf("\x1b]4;1;rgb:cdcd/0000/0000\a\x1b]4;2;rgb:0000/cdcd/0000\x1b\\"),
                  kStart);
    EXPECT_EQ(describe(drain(awaiting)), "");
    EXPECT_EQ(awaiting.nextReply(),
              (TerminalReply{TerminalReply::Kind::operatingSystem, "4;1;rgb:cdcd/0000/0000"}));
    EXPECT_EQ(awaiting.nextReply(),
              (TerminalReply{TerminalReply::Kind::operatingSystem, "4;2;rgb:0000/cdcd/0000"}));
    KeyDecoder playing;
    playing.awaitReplies(false);
    playing.feed(bytesOf("\x1b]"), kStart); // Alt-]
    playing.expire(kStart + KeyDecoder::kEscapeTimeout);
    EXPECT_EQ(describe(drain(playing)), describe({ch(27), ch(']')}));
}

TEST(KeyDecoder, ALongDeviceAttributesReplyIsNeverReadAsKeys) {
    // 28 parameters: far beyond any key's sequence, well within a reply's bound.
    std::string reply = "\x1b[?65";
    for (int i = 1; i < 28; ++i) {
        reply += ";" + std::to_string(i + 10);
    }
    reply += "c";
    KeyDecoder decoder;
    decoder.feed(bytesOf(reply), kStart);
    decoder.expire(kStart + 1s);
    EXPECT_EQ(describe(drain(decoder)), "");
    const auto got = decoder.nextReply();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->text, reply.substr(3, reply.size() - 4));
}

TEST(KeyDecoder, APositionReportIsAReplyOnlyWhileOneIsAwaited) {
    KeyDecoder awaiting;
    awaiting.feed(bytesOf("\x1b[1;2R"), kStart);
    EXPECT_EQ(describe(drain(awaiting)), "");
    EXPECT_EQ(awaiting.nextReply(), (TerminalReply{TerminalReply::Kind::cursorPosition, "1;2"}));

    KeyDecoder playing;
    playing.awaitReplies(false);
    playing.feed(bytesOf("\x1b[1;2R"), kStart); // xterm: Shift-F3
    EXPECT_EQ(describe(drain(playing)), describe({ext(61)}));
    EXPECT_EQ(playing.nextReply(), std::nullopt);
}

TEST(AnswerCollector, IsSettledByThePrimaryAttributesAndTakesNothingAfter) {
    AnswerCollector collector;
    EXPECT_FALSE(collector.take({TerminalReply::Kind::controlString, "1$r0m"}));
    EXPECT_FALSE(collector.answers().keptTrueColor) << "a rendition without the colour";
    EXPECT_FALSE(collector.settled());
    EXPECT_FALSE(collector.take({TerminalReply::Kind::secondaryAttributes, "41;379;0"}));
    EXPECT_TRUE(collector.take({TerminalReply::Kind::deviceAttributes, "64;1"}));
    EXPECT_TRUE(collector.settled());
    EXPECT_FALSE(collector.take({TerminalReply::Kind::controlString, "1$r38;2;170;85;0m"}));
    EXPECT_FALSE(collector.answers().keptTrueColor) << "too late: after the attributes";
    EXPECT_FALSE(collector.take({TerminalReply::Kind::deviceAttributes, "64;1"}));
    EXPECT_EQ(collector.answers().secondaryAttributes, "41;379;0");
}

TEST(KeyDecoder, KeepsTheRepliesInTheOrderTheyCame) {
    KeyDecoder decoder;
    decoder.feed(bytesOf("\x1b[?64;1c\x1bP1$r0m\x1b\\\x1b[>1;2c"), kStart);
    EXPECT_EQ(decoder.nextReply(), (TerminalReply{TerminalReply::Kind::deviceAttributes, "64;1"}));
    EXPECT_EQ(decoder.nextReply(), (TerminalReply{TerminalReply::Kind::controlString, "1$r0m"}));
    EXPECT_EQ(decoder.nextReply(),
              (TerminalReply{TerminalReply::Kind::secondaryAttributes, "1;2"}));
    EXPECT_EQ(decoder.nextReply(), std::nullopt);
}

} // namespace
} // namespace vantaborne
