#include "volume_site.hpp"

#include "formats/game_error.hpp"
#include "formats/screen_image_file.hpp"
#include "formats/text_encoding.hpp"
#include "questions/question_bank.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vantaborne {

namespace {

namespace fs = std::filesystem;

// The failure of a step, in words: "no space left" said as such, the rest with the system's
// own reason.
[[noreturn]] void cannot(int error, const std::string& what, const fs::path& out) {
    if (error == ENOSPC || error == EDQUOT) {
        throw SiteError("no space left on the device for the site in " + out.string() +
                        "; nothing was changed");
    }
    throw SiteError("cannot " + what + ": " + std::strerror(error));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// Reads the open file `path` to its end, a buffer at a time, handing each to `take`.
template <typename Take> void readChunks(int fd, const fs::path& path, Take take) {
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw SiteError("cannot read " + path.string() + ": " + std::strerror(errno));
        }
        if (got == 0) {
            return;
        }
        take(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
}

// The pieces of one site being made: where it goes in the end, for the messages.
struct Making {
    fs::path out;

    // Writes a new file (never one that is there, never through a link), flushed.
    void writeNew(const fs::path& path, std::string_view bytes) const {
        Descriptor to(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (to.get() < 0) {
            cannot(errno, "create " + path.string(), out);
        }
        writeAll(to.get(), bytes, path);
        finish(to, path);
    }

    // Copies a plain file into a new one, a buffer at a time.
    void copyNew(const fs::path& from, const fs::path& path) const {
        Descriptor in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (in.get() < 0) {
            cannot(errno, "read " + from.string(), out);
        }
        Descriptor to(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (to.get() < 0) {
            cannot(errno, "create " + path.string(), out);
        }
        readChunks(in.get(), from,
                   [&](std::string_view chunk) { writeAll(to.get(), chunk, path); });
        finish(to, path);
    }

    void makeFolder(const fs::path& path) const {
        if (::mkdir(path.c_str(), 0777) != 0) {
            cannot(errno, "create the folder " + path.string(), out);
        }
    }

    void writeAll(int fd, std::string_view bytes, const fs::path& path) const {
        while (!bytes.empty()) {
            const ssize_t put = ::write(fd, bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                cannot(put < 0 ? errno : EIO, "write " + path.string(), out);
            }
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    void finish(Descriptor& fd, const fs::path& path) const {
        if (::fsync(fd.get()) != 0 || fd.close() != 0) {
            cannot(errno, "write " + path.string(), out);
        }
    }
};

// The files beside a site's page that belong to the volume it plays, not to the site: a site
// made from one that plays another volume leaves them behind.
constexpr std::array<std::string_view, 5> kVolumesOwn = {"questions.toml", "001.scr", "001.sci",
                                                         "index.html", "manifest.webmanifest"};

// Copies the site's folder `from` into the new folder `to` (which is there), plain files and
// folders alone; `top` leaves out the volume's own files beside the page.
void copySite(const Making& making, const fs::path& from, const fs::path& to, bool top) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        entries.push_back(entry);
    }
    if (error) {
        cannot(error.value(), "read the site's folder " + from.string(), making.out);
    }
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (top && std::find(kVolumesOwn.begin(), kVolumesOwn.end(), name) != kVolumesOwn.end()) {
            continue;
        }
        const fs::file_status status = entry.symlink_status(error);
        if (fs::is_symlink(status)) {
            throw SiteError(entry.path().string() +
                            " is a symbolic link; a site is copied from its plain files and "
                            "folders alone");
        }
        if (fs::is_directory(status)) {
            making.makeFolder(to / name);
            copySite(making, entry.path(), to / name, false);
        } else if (fs::is_regular_file(status)) {
            making.copyNew(entry.path(), to / name);
        } else {
            throw SiteError(entry.path().string() + " is neither a file nor a folder");
        }
    }
}

std::string readWhole(const fs::path& path, std::size_t limit) {
    Descriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        throw SiteError("cannot read " + path.string() + ": " + std::strerror(errno));
    }
    std::string text;
    readChunks(in.get(), path, [&](std::string_view chunk) {
        text += chunk;
        if (text.size() > limit) {
            throw SiteError(path.string() + " is larger than any file of the kind the game has");
        }
    });
    return text;
}

// A path as the file system resolves it, without a separator at its end.
fs::path resolved(const fs::path& path) {
    std::error_code error;
    fs::path whole = fs::weakly_canonical(fs::absolute(path), error).lexically_normal();
    return whole.has_filename() ? whole : whole.parent_path();
}

// Whether the path `inner` is `outer` or lies inside it.
bool within(const fs::path& inner, const fs::path& outer) {
    const fs::path a = resolved(inner);
    const fs::path b = resolved(outer);
    return std::mismatch(b.begin(), b.end(), a.begin(), a.end()).first == b.end();
}

// A new folder beside `out` with a name of its own, removed with what is in it unless kept.
class FreshFolder {
public:
    FreshFolder(const fs::path& out, std::string_view kind) {
        const fs::path parent = out.parent_path().empty() ? fs::path(".") : out.parent_path();
        for (int attempt = 0;; ++attempt) {
            path_ = parent / ("." + out.filename().string() + "." + std::string(kind) + "-" +
                              std::to_string(::getpid()) + "-" + std::to_string(attempt));
            if (::mkdir(path_.c_str(), 0777) == 0) {
                return;
            }
            if (errno != EEXIST) {
                cannot(errno, "create a folder beside " + out.string(), out);
            }
        }
    }
    ~FreshFolder() {
        if (!kept_) {
            std::error_code ignored;
            fs::remove_all(path_, ignored); // links in it are removed, never followed
        }
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;
    const fs::path& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    fs::path path_;
    bool kept_ = false;
};

// Moves the entries of the folder `old` that the new site `fresh` lacks into it, folder by
// folder, and the player's files of its game folder in place of the shipped ones; writes down
// each move in `moved` so that it can be undone.
void keepTheRest(const fs::path& old, const fs::path& fresh, int depth,
                 std::vector<std::pair<fs::path, fs::path>>& moved) {
    const bool inGameFolder = depth == 1 && old.filename() == "game";
    std::error_code error;
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(old, error)) {
        entries.push_back(entry.path());
    }
    if (error) {
        throw SiteError("cannot read " + old.string() + ": " + error.message());
    }
    for (const fs::path& entry : entries) {
        const fs::path target = fresh / entry.filename();
        const fs::file_status there = fs::symlink_status(target, error);
        const std::string name = entry.filename().string();
        const bool players = inGameFolder && (name == "highscor.sys" || name == "monitor.dat");
        if (fs::exists(there) && !players) {
            if (fs::is_directory(there) && fs::is_directory(fs::symlink_status(entry, error))) {
                keepTheRest(entry, target, depth + 1, moved);
            }
            continue; // the new site's own
        }
        if (players && fs::exists(there)) {
            // The shipped copy makes way; it is the site's own file, the one written last.
            fs::remove(target, error);
        }
        if (::rename(entry.c_str(), target.c_str()) != 0) {
            throw SiteError("cannot keep " + entry.string() + ": " + std::strerror(errno));
        }
        moved.emplace_back(entry, target);
    }
}

std::string htmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Replaces what stands between the first `open` and the `close` after it.
bool replaceBetween(std::string& text, std::string_view open, std::string_view close,
                    std::string_view with) {
    const std::size_t start = text.find(open);
    if (start == std::string::npos) {
        return false;
    }
    const std::size_t end = text.find(close, start + open.size());
    if (end == std::string::npos) {
        return false;
    }
    text.replace(start + open.size(), end - start - open.size(), with);
    return true;
}

} // namespace

std::string namedPage(std::string_view indexHtml, std::string_view name) {
    std::string page(indexHtml);
    const std::string escaped = htmlEscaped(name);
    const std::string description =
        escaped + ": one hundred timed multiple-choice questions on an 80 by 25 PC text screen, "
                  "with a ten-place high-score table.";
    if (!replaceBetween(page, "<title>", "</title>", escaped) ||
        !replaceBetween(page, "<h1>", "</h1>", escaped) ||
        !replaceBetween(page, "<meta name=\"description\" content=\"", "\"", description)) {
        throw SiteError("the site's index.html has no <title>, <h1> and description to name the "
                        "volume in: it is no page of the game's");
    }
    // The words for a browser without JavaScript name the quiz too.
    const std::size_t noscript = page.find("<noscript>");
    const std::string builtIn(kBuiltInName);
    if (noscript != std::string::npos) {
        const std::size_t at = page.find(builtIn, noscript);
        if (at != std::string::npos && at < page.find("</noscript>", noscript)) {
            page.replace(at, builtIn.size(), escaped);
        }
    }
    return page;
}

std::string namedManifest(std::string_view manifest, std::string_view name) {
    nlohmann::json json = nlohmann::json::parse(manifest, nullptr, false);
    if (!json.is_object()) {
        throw SiteError("the site's manifest.webmanifest is no web app manifest");
    }
    json["name"] = name;
    json["short_name"] = name;
    json["description"] = std::string(name) +
                          ": a timed multiple-choice quiz of one hundred questions on an 80 x 25 "
                          "PC text screen.";
    return json.dump(2) + "\n";
}

void makeSite(const SiteRequest& request) {
    const fs::path& out = request.out;
    std::error_code error;
    // Neither folder may hold the other: the copy would copy itself.
    if (within(out, request.from)) {
        throw SiteError("cannot make the site in " + out.string() + ": it is inside " +
                        request.from.string() + ", the site it is copied from");
    }
    if (within(request.from, out)) {
        throw SiteError("cannot make the site in " + out.string() + ": it holds " +
                        request.from.string() + ", the site it is copied from");
    }
    const fs::file_status status = fs::symlink_status(out, error);
    const bool there = fs::exists(status);
    if (fs::is_symlink(status)) {
        throw SiteError(out.string() + " is a symbolic link; name the folder it leads to, or "
                                       "another");
    }
    if (there && !fs::is_directory(status)) {
        throw SiteError(out.string() + " is there and is no folder");
    }
    if (there && !request.force && !fs::is_empty(out, error)) {
        throw SiteError(out.string() +
                        " is there and not empty; --force puts the site in it all the same "
                        "(its files take the place of theirs, the rest stays)");
    }
    if (!out.parent_path().empty()) {
        fs::create_directories(out.parent_path(), error);
        if (error) {
            cannot(error.value(), "create the folder " + out.parent_path().string(), out);
        }
    }

    // The site, whole, in a fresh folder beside the one it goes to.
    const Making making{out};
    FreshFolder fresh(out, "new");
    copySite(making, request.from, fresh.path(), true);
    // The page and the web app named for the volume (the game's own keep the words they have).
    const std::string name = cp437::toUtf8(faceOf(request.volume).name);
    const bool ownName = name != kBuiltInName;
    constexpr std::size_t kPageLimit = std::size_t{1024} * 1024;
    const std::string page = readWhole(request.from / "index.html", kPageLimit);
    making.writeNew(fresh.path() / "index.html", ownName ? namedPage(page, name) : page);
    if (fs::exists(request.from / "manifest.webmanifest")) {
        const std::string manifest = readWhole(request.from / "manifest.webmanifest", kPageLimit);
        making.writeNew(fresh.path() / "manifest.webmanifest",
                        ownName ? namedManifest(manifest, name) : manifest);
    }
    making.writeNew(fresh.path() / "questions.toml", request.volumeText);
    // The author's own title pictures, from beside the volume.
    for (const char* picture : {"001.scr", "001.sci"}) {
        const fs::path own = request.volumeFile.parent_path() / picture;
        if (!fs::exists(own, error)) {
            continue;
        }
        const std::string bytes = readWhole(own, 65536);
        try {
            decodeScreenImage(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        } catch (const GameError&) {
            throw SiteError(own.string() + " is no screen image the game can show (the file "
                                           "ends before its data)");
        }
        making.writeNew(fresh.path() / picture, bytes);
    }
    ::chmod(
        fresh.path().c_str(), 0777 & ~[] {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            return mask;
        }());

    if (!there || fs::is_empty(out, error)) {
        // An empty folder is replaced by the new one in one step.
        if (::rename(fresh.path().c_str(), out.c_str()) != 0) {
            cannot(errno, "put the site in " + out.string(), out);
        }
        fresh.keep();
        return;
    }
    // A folder with files of its own: the new site's take the place of theirs, the rest moves
    // into the new site, then the new site takes the folder's place.
    FreshFolder aside(out, "old");
    if (::rmdir(aside.path().c_str()) != 0 || ::rename(out.c_str(), aside.path().c_str()) != 0) {
        cannot(errno, "move " + out.string() + " aside", out);
    }
    std::vector<std::pair<fs::path, fs::path>> moved;
    try {
        keepTheRest(aside.path(), fresh.path(), 0, moved);
        if (::rename(fresh.path().c_str(), out.c_str()) != 0) {
            cannot(errno, "put the site in " + out.string(), out);
        }
    } catch (...) {
        for (auto back = moved.rbegin(); back != moved.rend(); ++back) {
            ::rename(back->second.c_str(), back->first.c_str());
        }
        ::rename(aside.path().c_str(), out.c_str());
        aside.keep();
        throw;
    }
    fresh.keep();
}

} // namespace vantaborne
