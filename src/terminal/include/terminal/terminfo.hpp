#pragma once
// The terminal's terminfo entry, read from the compiled database as ncurses writes it (the
// format of term(5)), for the one thing the game asks of it: whether the terminal erases in the
// current background (bce). Read here rather than through ncurses' libtinfo, whose library and
// loaded tables cost the game about 0.3 MiB of its memory for that one flag.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantaborne {

// What the terminfo entry of TERM says.
struct TerminfoFacts {
    bool backColorErase = false; // bce: erasing leaves the current background
};

// Where compiled entries are looked for, in ncurses' order: TERMINFO, then HOME's .terminfo,
// then each folder of TERMINFO_DIRS (separated by ':'; an empty one stands for
// /usr/share/terminfo), then the system's folders, /etc/terminfo, /lib/terminfo and
// /usr/share/terminfo. Empty strings where a variable is not set.
struct TerminfoPlaces {
    std::string terminfo;
    std::string home;
    std::string terminfoDirs;
    bool systemFolders = true; // false only in tests that give every folder themselves
};

// The places of this process's environment.
TerminfoPlaces terminfoPlacesFromEnvironment();

// The bce flag of a compiled entry (the legacy format or the one with 32-bit numbers); nullopt
// when the bytes are not a whole entry's header, names and flags.
std::optional<bool> backColorEraseOf(std::span<const unsigned char> entry);

// Reads the first entry named `term` in `places` (a folder's entry is `<first letter>/<name>`,
// or `<two hex digits>/<name>` where the database is kept that way). Without an entry, or for
// a name that is not a plain file name (empty, ".", "..", or holding a '/'), the safe guess: no
// back-colour erase.
TerminfoFacts terminfoFacts(std::string_view term, const TerminfoPlaces& places);
// The same in the places of the environment.
TerminfoFacts terminfoFacts(std::string_view term);

} // namespace vantaborne
