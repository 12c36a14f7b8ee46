#include "terminal/terminfo.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vantaborne {
namespace {

// The header's magic numbers: the legacy format, and the one with 32-bit numbers.
constexpr int kLegacyMagic = 0432;
constexpr int kWideNumbersMagic = 01036;
constexpr std::size_t kHeaderBytes = 12;
// bce's place among the standard flags (term.h's order, fixed since SVr4).
constexpr int kBackColorEraseFlag = 28;
// ncurses writes no entry larger than this.
constexpr std::size_t kLargestEntry = 32768;

int shortAt(std::span<const unsigned char> bytes, std::size_t at) {
    const int value = bytes[at] | (bytes[at + 1] << 8);
    return value >= 0x8000 ? value - 0x10000 : value;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The header, names and flags of the file (all that is asked of it), or nothing when it cannot
// be opened. Whatever the file holds, no more than a largest entry's bytes are read.
std::optional<std::vector<unsigned char>> readEntry(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(kHeaderBytes);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    if (bytes.size() == kHeaderBytes) {
        const int namesSize = shortAt(bytes, 2);
        const int flags = shortAt(bytes, 4);
        if (namesSize > 0 && flags >= 0) {
            const std::size_t wanted =
                std::min(kLargestEntry, kHeaderBytes + static_cast<std::size_t>(namesSize) +
                                            static_cast<std::size_t>(flags));
            bytes.resize(wanted);
            bytes.resize(kHeaderBytes +
                         std::fread(bytes.data() + kHeaderBytes, 1, wanted - kHeaderBytes, file));
        }
    }
    std::fclose(file);
    return bytes;
}

// The entry of `term` in one folder of the database.
std::optional<std::vector<unsigned char>> entryIn(const std::string& folder,
                                                  std::string_view term) {
    if (folder.empty()) {
        return std::nullopt;
    }
    const std::string name(term);
    if (auto entry = readEntry(folder + '/' + name[0] + '/' + name)) {
        return entry;
    }
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
    return readEntry(folder + '/' + hex + '/' + name);
}

} // namespace

TerminfoPlaces terminfoPlacesFromEnvironment() {
    return TerminfoPlaces{environment("TERMINFO"), environment("HOME"),
                          environment("TERMINFO_DIRS")};
}

std::optional<bool> backColorEraseOf(std::span<const unsigned char> entry) {
    if (entry.size() < kHeaderBytes) {
        return std::nullopt;
    }
    const int magic = shortAt(entry, 0);
    const int namesSize = shortAt(entry, 2);
    const int flags = shortAt(entry, 4);
    if ((magic != kLegacyMagic && magic != kWideNumbersMagic) || namesSize <= 0 || flags < 0) {
        return std::nullopt;
    }
    const std::size_t flagsStart = kHeaderBytes + static_cast<std::size_t>(namesSize);
    if (entry.size() < flagsStart + static_cast<std::size_t>(flags)) {
        return std::nullopt;
    }
    return flags > kBackColorEraseFlag && entry[flagsStart + kBackColorEraseFlag] == 1;
}

TerminfoFacts terminfoFacts(std::string_view term, const TerminfoPlaces& places) {
    if (term.empty() || term == "." || term == ".." || term.find('/') != std::string_view::npos) {
        return {};
    }
    std::vector<std::string> folders = {places.terminfo};
    if (!places.home.empty()) {
        folders.push_back(places.home + "/.terminfo");
    }
    if (!places.terminfoDirs.empty()) {
        std::string_view dirs = places.terminfoDirs;
        for (;;) {
            const auto colon = dirs.find(':');
            const std::string_view folder = dirs.substr(0, colon);
            folders.emplace_back(folder.empty() ? "/usr/share/terminfo" : folder);
            if (colon == std::string_view::npos) {
                break;
            }
            dirs.remove_prefix(colon + 1);
        }
    }
    if (places.systemFolders) {
        folders.insert(folders.end(), {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"});
    }
    for (const std::string& folder : folders) {
        // The first whole entry decides; a broken one is passed over, as ncurses does.
        if (const auto entry = entryIn(folder, term)) {
            if (const auto bce = backColorEraseOf(*entry)) {
                return TerminfoFacts{*bce};
            }
        }
    }
    return {};
}

TerminfoFacts terminfoFacts(std::string_view term) {
    return terminfoFacts(term, terminfoPlacesFromEnvironment());
}

} // namespace vantaborne
