#pragma once
// What Debian 12's terminals really answer to the questions of start-up, each as it came (in
// one read): the rendition question, the secondary attributes and XTVERSION, the cursor's
// position after one box-drawing character, the primary attributes. The key decoder's tests
// read them whole however they are split; the terminal table's tests name the terminal from
// them.

#include <string_view>

namespace vantaborne::testing::replies {

// 96 bytes, its device attributes alone 36.
inline constexpr std::string_view kXterm =
    "\x1bP1$r0;38:2::170:85:0m\x1b\\\x1b[>41;379;0c\x1bP>|XTerm(379)\x1b\\\x1b[1;2R"
    "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
inline constexpr std::string_view kXtermVt220 =
    "\x1bP1$r0;38:2::170:85:0m\x1b\\\x1b[>1;379;0c\x1bP>|XTerm(379)\x1b\\\x1b[1;2R"
    "\x1b[?62;1;2;6;9;15;16;22;28c";
// As a VT525-style terminal answers.
inline constexpr std::string_view kXtermVt520 =
    "\x1bP1$r0;38:2::170:85:0m\x1b\\\x1b[>64;379;0c\x1bP>|XTerm(379)\x1b\\\x1b[1;2R"
    "\x1b[?65;1;2;6;9;15;16;17;18;21;22;28c";
inline constexpr std::string_view kKitty =
    "\x1bP1$r38:2:170:85:0m\x1b\\\x1b[>1;4000;26c\x1bP>|kitty(0.26.5)\x1b\\\x1b[1;2R\x1b[?62;c";
// xfce4-terminal.
inline constexpr std::string_view kVte = "\x1bP0$r\x1b\\\x1b[>65;7006;1c\x1b[1;2R\x1b[?65;1;9c";
inline constexpr std::string_view kKonsole =
    "\x1b[>1;115;0c\x1bP>|Konsole 22.12.3\x1b\\\x1b[1;2R\x1b[?62;1;4c";
// The rendition understood, the colour not kept.
inline constexpr std::string_view kMlterm =
    "\x1bP1$r0m\x1b\\\x1b[>24;279;0c\x1b[1;2R\x1b[?63;1;2;3;4;6;7;15;18;22;29c";
inline constexpr std::string_view kUrxvt = "\x1b[>85;95;0c\x1b[1;2R\x1b[?1;2c";
inline constexpr std::string_view kTmux = "\x1b[>84;0;0c\x1bP>|tmux 3.3a\x1b\\\x1b[1;2R\x1b[?1;2c";
// No rendition question is sent to it.
inline constexpr std::string_view kScreen = "\x1b[>83;40900;0c\x1b[1;2R\x1b[?1;2c";
inline constexpr std::string_view kLinuxConsole = "\x1b[1;2R\x1b[?6c";

} // namespace vantaborne::testing::replies
