// vantaborne-volume: checks a volume of questions (questions.toml), writes the built-in one in
// the same form, makes one from Open Trivia DB files, turns one into a spreadsheet (CSV) and
// back, and makes a web site that plays one.
//
// Each command is one entry of kCommands: its name, the arguments it takes, its line of the
// usage and the function that runs it. A new command is a new entry.

#include "art_source.hpp"
#include "csv_volume.hpp"
#include "formats/screen_image_file.hpp"
#include "formats/text_encoding.hpp"
#include "formats/title_picture.hpp"
#include "opentdb_import.hpp"
#include "questions/question_bank.hpp"
#include "volume_site.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vantaborne;

using Arguments = std::span<const std::string>;

// run() checks the count of arguments against fewest and most before it calls the function, so a
// function may index as many arguments as fewest promises: check reads paths[0] untested. What the
// function returns becomes the exit status.
struct Command {
    std::string_view name;
    std::string_view arguments; // as the usage shows them
    std::size_t fewest;         // arguments it needs
    std::size_t most;           // arguments it takes (SIZE_MAX: any number)
    std::string_view summary;   // what it does, for --help
    std::function<int(Arguments)> run;
};

int check(Arguments paths);
int exportBuiltIn(Arguments);
int importOpenTdb(Arguments paths);
int importCsvFile(Arguments paths);
int exportCsvFile(Arguments paths);
int makeSiteFor(Arguments args);
int makeTitlePicture(Arguments args);

// The counts are of words, options and their values included: FILE -o DIR is 3 for site, and
// --force with --from SITE brings it to 6. Which words they are is left to the command's own
// parsing.
const std::array<Command, 7> kCommands = {{
    {"check", "FILE", 1, 1, "reports every problem of a volume file as FILE:LINE: what is wrong",
     check},
    {"export", "", 0, 0, "writes the game's built-in volume to standard output", exportBuiltIn},
    {"import-opentdb", "FILE.json...", 1, SIZE_MAX,
     "writes a volume of the first 100 records of Open Trivia DB answers that fit the screen "
     "to standard output; the records left out, and why, go to standard error",
     importOpenTdb},
    {"import-csv", "FILE.csv", 1, 1,
     "writes the volume of a spreadsheet saved as CSV to standard output; its problems go to "
     "standard error, each with its row",
     importCsvFile},
    {"export-csv", "[FILE]", 0, 1,
     "writes a volume (the built-in one without FILE) as a spreadsheet in CSV to standard output",
     exportCsvFile},
    {"site", "FILE -o DIR [--force] [--from SITE]", 3, 6,
     "makes DIR a copy of the web version's site that plays the volume FILE, for any static "
     "web host",
     makeSiteFor},
    {"title-picture", "FILE [-o DIR] [--force]", 1, 4,
     "draws the title of the volume FILE in the game's block letters as the title pictures "
     "001.scr and 001.sci, with their sources title.art and title-mono.art to draw on; of a "
     "source FILE.art, makes the picture it describes",
     makeTitlePicture},
}};

constexpr std::string_view kProgram = "vantaborne-volume";

// Writes all of `text` to standard output; false when it cannot (a full disk, a closed pipe).
bool writeOut(std::string_view text) {
    // True means stdout took the bytes, perhaps just into its buffer; main flushes at the end and
    // has the last word on whether they arrived.
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

// The result is dropped, since there is nowhere left to report a failure of standard error.
void writeError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string usageText() {
    std::string text;
    for (const Command& command : kCommands) {
        // The seven spaces are as wide as "usage: ", so the later commands line up under the
        // first.
        text += (text.empty() ? "usage: " : "       ") + std::string(kProgram) + " " +
                std::string(command.name);
        text += command.arguments.empty() ? "\n" : " " + std::string(command.arguments) + "\n";
    }
    text += "       " + std::string(kProgram) + " --help | --version\n\n";
    for (const Command& command : kCommands) {
        // The summary wrapped at a word to 76 columns, after the name's column of 16.
        std::string line = std::string(command.name);
        // A name longer than 16 characters would be cut here.
        line.resize(16, ' ');
        std::string_view rest = command.summary;
        while (!rest.empty()) {
            std::size_t cut = rest.size();
            if (line.size() + rest.size() > 76) {
                // With the 16 columns already in the line, the last space at or before position 60
                // is taken, so at most 60 characters follow and the line ends by column 76. It
                // relies on there being a space in that stretch of the summary.
                cut = rest.rfind(' ', 76 - line.size());
            }
            line += rest.substr(0, cut);
            text += line + "\n";
            // The space at the break is dropped with the piece before it; the minimum covers the
            // last piece, where cut is already the whole rest.
            rest.remove_prefix(std::min(rest.size(), cut + 1));
            line.assign(16, ' ');
        }
    }
    return text;
}

// A mistake on the command line: one line saying what, one saying where to look; status 2.
int mistake(const std::string& what) {
    writeError(std::string(kProgram) + ": " + what + "\n" + "Try '" + std::string(kProgram) +
               " --help' for the commands.\n");
    return 2;
}

// Gives back the whole file, or throws with a message that starts with the path or that tooLarge
// makes from a size. A regular file over the limit is refused before a byte is read. For a pipe
// the size passed to tooLarge is what had been read when the limit was crossed, not the full
// length.
std::string contentsOf(const std::string& path, std::size_t limit,
                       const std::function<std::string(std::uint64_t)>& tooLarge) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error(path + ": cannot be read (" + std::strerror(errno) + ")");
    }
    // Closes the descriptor on the return and on every throw below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    // A failing fstat is no error here: the bound on the read loop holds the limit by itself.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_size) > limit) {
        throw std::runtime_error(tooLarge(static_cast<std::uint64_t>(status.st_size)));
    }
    // Read to the end or one byte past the limit (a pipe has no size to look at first).
    std::string text;
    char buffer[65536];
    // A text exactly at the limit goes round once more, so that the end can be seen. With a limit
    // of 1048576 and full reads of 65536, the 17th read returns 0 and the text is accepted; one
    // byte more leaves the loop and is refused.
    while (text.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before any data did; the read is simply tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw std::runtime_error(path + ": cannot be read (" + std::strerror(errno) + ")");
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    throw std::runtime_error(tooLarge(text.size()));
}

// The text of a volume file (a TOML volume or a sheet), refused by its size like a volume.
std::string volumeContentsOf(const std::string& path) {
    return contentsOf(path, kVolumeFileBytes, [&](std::uint64_t size) {
        return describeProblem(path, VolumeProblem{0, "the file is " + std::to_string(size) +
                                                          " bytes long; a volume file is at "
                                                          "most " +
                                                          std::to_string(kVolumeFileBytes) +
                                                          " bytes (1 MiB)"});
    });
}

// Every problem of a reading on standard error, each as FILE:LINE: what; whether there was none.
bool reportProblems(const std::string& path, const VolumeReading& reading) {
    for (const VolumeProblem& problem : reading.problems) {
        writeError(describeProblem(path, problem) + "\n");
    }
    return reading.problems.empty();
}

int check(Arguments paths) {
    const std::string& path = paths[0];
    const VolumeReading reading = readVolumeFile(path);
    if (!reportProblems(path, reading)) {
        return 1;
    }
    // The success line goes to standard output and the problems to standard error, so a caller can
    // tell them apart without the status.
    return writeOut(path + ": a volume of " + std::to_string(reading.volume.questions.size()) +
                    " questions, ready to play\n")
               ? 0
               : 1;
}

int exportBuiltIn(Arguments) {
    return writeOut(
               writeVolume(builtInVolume(),
                           "The game's built-in volume: the hundred questions about Vantaborne."))
               ? 0
               : 1;
}

// Gathers questions from the files in the order given into one result, until there are enough for
// a volume. Too few is a failure with status 1, and the volume is written to standard output only
// after it has been read back without problems.
int importOpenTdb(Arguments paths) {
    // One file at a time, each let go before the next is read; none once a volume's worth fit.
    ImportResult result;
    // Lives past the loop as the index of the first file not opened: if two files out of three
    // were enough it stands at 2, and subspan(2) below names the third as not read.
    std::size_t read = 0;
    for (; read < paths.size() && result.questions.size() < kVolumeQuestions; ++read) {
        const std::string& path = paths[read];
        importOpenTriviaDbFile(ImportSource{path, contentsOf(path, kImportFileBytes,
                                                             [&](std::uint64_t size) {
                                                                 return tooLargeForImport(path,
                                                                                          size);
                                                             })},
                               result);
    }
    for (const std::string& reason : result.skipped) {
        writeError("skipped: " + reason + "\n");
    }
    for (const std::string& path : paths.subspan(read)) {
        writeError("not read: " + path + " (the first " + std::to_string(kVolumeQuestions) +
                   " records that fit came before it)\n");
    }
    if (result.questions.size() < static_cast<std::size_t>(kVolumeQuestions)) {
        writeError(std::string(kProgram) + ": only " + std::to_string(result.questions.size()) +
                   " of the records fit; a volume needs " + std::to_string(kVolumeQuestions) +
                   "\n");
        return 1;
    }
    // Cuts off what the last file brought beyond a volume's worth. The check above must come
    // first: on a shorter list, resize would add blank questions instead.
    result.questions.resize(static_cast<std::size_t>(kVolumeQuestions));
    Volume volume;
    volume.questions = std::move(result.questions);
    const std::string text = writeVolume(volume, kOpenTriviaDbNotice);
    // What is written must pass the game's own check.
    const VolumeReading reading = readVolume(text);
    // Nothing has gone to standard output yet, so a failure here leaves a redirected file empty
    // rather than holding a volume the game would refuse.
    if (!reading.problems.empty()) {
        writeError(std::string(kProgram) + ": the volume made fails its check: " +
                   describeProblem("questions.toml", reading.problems.front()) + "\n");
        return 1;
    }
    return writeOut(text) ? 0 : 1;
}

int importCsvFile(Arguments paths) {
    const std::string& path = paths[0];
    // A sheet that is too large or cannot be read throws out of volumeContentsOf, and main reports
    // it; the problems in the result are about its content.
    const CsvImport imported = importCsv(path, volumeContentsOf(path));
    for (const std::string& problem : imported.problems) {
        writeError(problem + "\n");
    }
    // One problem is enough to hold back the whole volume, after all of them have been printed.
    if (!imported.problems.empty()) {
        return 1;
    }
    return writeOut(writeVolume(imported.volume,
                                "Made by vantaborne-volume import-csv from " + path + "."))
               ? 0
               : 1;
}

int exportCsvFile(Arguments paths) {
    // The built-in volume is exported without the problem check that a file goes through.
    if (paths.empty()) {
        return writeOut(exportCsv(builtInVolume())) ? 0 : 1;
    }
    const VolumeReading reading = readVolumeFile(paths[0]);
    if (!reportProblems(paths[0], reading)) {
        return 1;
    }
    return writeOut(exportCsv(reading.volume)) ? 0 : 1;
}

// Where this program is: the folder /proc/self/exe leads to (nothing where that cannot tell).
std::filesystem::path programFolder() {
    // The error_code form does not throw, so a system without /proc gives an empty path, which
    // installedSite takes as its cue for the fixed folder.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

// The installed web site's files: beside the data files, found from where this program is,
// so that a staged or moved installation finds its own.
std::filesystem::path installedSite() {
    const std::filesystem::path program = programFolder();
    if (program.empty()) {
        return VANTABORNE_SITE_INSTALLED;
    }
    // Normalising works on the text of the path alone, folding "bin/../share" to "share", and does
    // not ask whether the folder exists; makeSiteFor looks for index.html there.
    return (program / VANTABORNE_SITE_FROM_BINARY).lexically_normal();
}

// The build's own tool, run where the build made it, has no installed site beside it.
bool inTheBuild() {
    std::error_code error;
    // Compares the folders themselves rather than their spelling, so a link to the build folder
    // counts. An error, such as a build folder that is gone, gives false.
    return std::filesystem::equivalent(programFolder(), VANTABORNE_BUILD_TOOLS, error);
}

struct SiteArguments {
    std::string volume;
    std::filesystem::path out;
    std::filesystem::path from;
    bool force = false;
};

// Takes the options in any order, a repeated one keeping its last value. Gives nothing for an
// unknown option, a second bare word, or a -o or --from at the very end with no value. The word
// after -o or --from is taken as its value whatever it looks like. A missing --from is allowed and
// leaves the path empty for makeSiteFor to fill.
std::optional<SiteArguments> siteArguments(Arguments args) {
    SiteArguments request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "-o" && hasValue) {
            request.out = args[++i];
        } else if (args[i] == "--from" && hasValue) {
            request.from = args[++i];
        } else if (args[i] == "--force") {
            request.force = true;
        } else if (request.volume.empty() && !args[i].starts_with("-")) {
            request.volume = args[i];
        } else {
            return std::nullopt;
        }
    }
    // The count in kCommands cannot catch this: "FILE --force --force" has the three words
    // required but no folder.
    if (request.volume.empty() || request.out.empty()) {
        return std::nullopt;
    }
    return request;
}

// A volume file read and checked, its problems told; nothing where it has any.
std::optional<std::pair<std::string, Volume>> checkedVolume(const std::string& path) {
    // The text is kept and returned beside the parsed volume because the site request needs both.
    // It is moved out only after readVolume has finished with it.
    std::string text = volumeContentsOf(path);
    VolumeReading reading = readVolume(text);
    if (!reportProblems(path, reading)) {
        return std::nullopt;
    }
    return std::pair{std::move(text), std::move(reading.volume)};
}

// Arguments, volume and source site are checked in that order before makeSite is called, so a
// mistake in any of them is told before the making starts. A usage mistake returns 2, the other
// failures 1.
int makeSiteFor(Arguments args) {
    const std::optional<SiteArguments> parsed = siteArguments(args);
    if (!parsed) {
        return mistake("usage: vantaborne-volume site FILE -o DIR [--force] [--from SITE]");
    }
    auto volume = checkedVolume(parsed->volume);
    if (!volume) {
        return 1;
    }
    // Empties the pair in volume; from here on the questions are in request.volume, which is why
    // the closing message counts them there.
    SiteRequest request{parsed->volume,
                        std::move(volume->first),
                        std::move(volume->second),
                        parsed->out,
                        parsed->from,
                        parsed->force};
    // Without --from the installed site is used, and its absence has two explanations: the tool is
    // being run from the build folder, or the game was installed without the web version. A site
    // named by hand gets a message of its own.
    if (request.from.empty()) {
        request.from = installedSite();
        if (!std::filesystem::is_regular_file(request.from / "index.html")) {
            writeError(
                inTheBuild()
                    ? "vantaborne-volume: this is the build's own vantaborne-volume, which has no "
                      "web site beside it; make one with the web build (./play --web, or cmake "
                      "--preset web && cmake --build --preset web --target site) and name it "
                      "with --from build/web/site\n"
                    : "vantaborne-volume: no web site at " + request.from.string() +
                          ": the game was installed without its web version; name a site the "
                          "web build made with --from SITE\n");
            return 1;
        }
    } else if (!std::filesystem::is_regular_file(request.from / "index.html")) {
        writeError("vantaborne-volume: " + request.from.string() +
                   " is no web site of the game's: it has no index.html (the web build makes "
                   "one in build/web/site)\n");
        return 1;
    }
    try {
        makeSite(request);
    } catch (const SiteError& error) {
        writeError(std::string(kProgram) + ": " + error.what() + "\n");
        return 1;
    }
    return writeOut(parsed->out.string() + ": a web site that plays the " +
                    std::to_string(request.volume.questions.size()) + " questions of " +
                    parsed->volume + "; put its files on any static web host\n")
               ? 0
               : 1;
}

// Writes `bytes` as the file `path`, never over a file that is there unless `force` (then in
// its place in one step), never through a link: a new file beside it, flushed, then renamed
// or linked into place.
void writeFileSafely(const std::filesystem::path& path, std::string_view bytes, bool force) {
    // It must be in the same folder, because rename and link work only within one file system.
    // Process 4711 writing out/title.art uses out/.title.art.4711; the process number keeps two
    // runs at once from sharing a file.
    const std::filesystem::path temporary =
        path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()));
    // O_EXCL makes the open fail if anything has that name already, a link included, so no
    // existing file is opened or emptied. The mode 0666 is narrowed by the user's umask.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw std::runtime_error("cannot create " + temporary.string() + ": " +
                                 std::strerror(errno));
    }
    bool written = true;
    // A write may take just part of the bytes, so what it took is removed and the rest tried
    // again. An interrupted write returns -1 with EINTR: written stays true, nothing is removed,
    // and the loop repeats.
    for (std::string_view rest = bytes; written && !rest.empty();) {
        const ssize_t put = ::write(fd, rest.data(), rest.size());
        written = put > 0 || (put < 0 && errno == EINTR);
        rest.remove_prefix(put > 0 ? static_cast<std::size_t>(put) : 0);
    }
    // Saved at once, because the calls that follow may change errno.
    const int error = written ? 0 : errno;
    // The data is flushed before the file gets its final name, so that the name does not lead to a
    // half-stored file after a crash.
    written = written && ::fsync(fd) == 0;
    ::close(fd);
    // rename replaces an old file in one step, while link fails with EEXIST when the name is
    // taken, even by a dangling link. That refusal holds however late the other file appeared,
    // which a test made beforehand could not promise.
    const bool placed = written && (force ? ::rename(temporary.c_str(), path.c_str()) == 0
                                          : ::link(temporary.c_str(), path.c_str()) == 0);
    // Read before unlink, which can set errno itself: after a successful rename the temporary name
    // is gone and unlink fails harmlessly. After a link it removes the second name and leaves the
    // file in place.
    const int placing = errno;
    ::unlink(temporary.c_str());
    if (!placed) {
        // A failed write explains the failure better than the placing, which was then not tried.
        const int why = !written ? (error != 0 ? error : placing) : placing;
        if (why == EEXIST) {
            throw std::runtime_error(path.string() + " is there; --force puts the new one in its "
                                                     "place");
        }
        throw std::runtime_error(why == ENOSPC
                                     ? "no space left on the device for " + path.string()
                                     : "cannot write " + path.string() + ": " + std::strerror(why));
    }
}

// Works in two ways, chosen by the file's extension. A .art file is compiled into one picture;
// anything else is read as a volume, whose title is drawn into a colour and a monochrome picture
// with an editable source for each. Both ways write through put, and the names written are printed
// once all are done.
int makeTitlePicture(Arguments args) {
    std::string file;
    std::filesystem::path out;
    bool force = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i] == "--force") {
            force = true;
        } else if (file.empty() && !args[i].starts_with("-")) {
            file = args[i];
        } else {
            return mistake("usage: vantaborne-volume title-picture FILE [-o DIR] [--force]");
        }
    }
    if (file.empty()) {
        return mistake("usage: vantaborne-volume title-picture FILE [-o DIR] [--force]");
    }
    const std::filesystem::path source(file);
    // Without -o the results go beside the source: "sets/quiz.toml" gives "sets", and a bare
    // "quiz.toml" gives ".".
    if (out.empty()) {
        out = source.parent_path().empty() ? std::filesystem::path(".") : source.parent_path();
    }
    // Every file it would write, refused together before any is written.
    const std::vector<const char*> names =
        source.extension() == ".art"
            ? std::vector<const char*>{}
            : std::vector<const char*>{"001.scr", "001.sci", "title.art", "title-mono.art"};
    for (const char* name : names) {
        std::error_code error;
        // symlink_status looks at a link itself, so one that leads nowhere still counts as there.
        // When the question cannot be answered the file counts as absent, and writeFileSafely
        // decides.
        if (!force && std::filesystem::exists(std::filesystem::symlink_status(out / name, error))) {
            writeError(std::string(kProgram) + ": " + (out / name).string() +
                       " is there; --force puts the new one in its place\n");
            return 1;
        }
    }
    std::filesystem::create_directories(out);
    std::vector<std::string> made;
    // A name is noted only after its file is in place. A failure throws past the printing of the
    // list, and files already written stay.
    const auto put = [&](const char* name, std::string_view bytes) {
        writeFileSafely(out / name, bytes, force);
        made.push_back((out / name).string());
    };
    // Copies the bytes into a string because put takes a string_view; the temporary string lives
    // until the call to put is over.
    const auto image = [](const ScreenImageFile& picture) {
        const std::vector<std::uint8_t> bytes = encodeScreenImage(picture);
        return std::string(bytes.begin(), bytes.end());
    };
    if (source.extension() == ".art") {
        // A drawing of the author's own, made into the picture it describes.
        constexpr std::size_t kLargestSource = std::size_t{1024} * 1024;
        const std::string text = contentsOf(file, kLargestSource, [&](std::uint64_t) {
            return file + ": larger than any picture source";
        });
        // Files named inside the drawing are looked up from the drawing's folder, not the current
        // one, and have the same size limit.
        const ScreenImageFile picture = art::compileArt(text, file, [&](const std::string& name) {
            const std::string path = (source.parent_path() / name).string();
            return contentsOf(path, kLargestSource, [&](std::uint64_t) {
                return path + ": larger than any picture source";
            });
        });
        // The picture's own segment decides the name, not the name of the source.
        put(picture.segment == kMonochromeTextSegment ? "001.sci" : "001.scr", image(picture));
    } else {
        const auto volume = checkedVolume(file);
        if (!volume) {
            return 1;
        }
        const std::string& title = volume->second.title;
        if (title.empty()) {
            writeError(std::string(kProgram) + ": " + file +
                       " has no title of its own to draw (the game shows its own picture); "
                       "give it one, title = \"...\"\n");
            return 1;
        }
        // Both pictures and both sources are complete in memory before the first put, so a failure
        // in drawing leaves no part of the set behind.
        const ScreenImageFile colour = drawTitlePicture(title, true);
        const ScreenImageFile monochrome = drawTitlePicture(title, false);
        // The title is held in code page 437 and the note is UTF-8 text, hence the conversion.
        const art::ArtPair sources = art::artSources(
            colour, monochrome, "title.art",
            "The title picture of " + cp437::toUtf8(title) +
                ", drawn by vantaborne-volume title-picture: draw on it, then make the picture "
                "again with\n  vantaborne-volume title-picture title.art --force");
        put("001.scr", image(colour));
        put("001.sci", image(monochrome));
        put("title.art", sources.colour);
        put("title-mono.art", sources.monochrome);
    }
    std::string said;
    for (const std::string& name : made) {
        said += name + "\n";
    }
    return writeOut(said) ? 0 : 1;
}

// Takes the words after the program's name and returns the exit status. --help and --version count
// only when they stand alone; with more words after them they match no command and end as an
// unknown option.
int run(const std::vector<std::string>& args) {
    if (args.empty()) {
        return mistake("a command is missing");
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        return writeOut(usageText()) ? 0 : 1;
    }
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-V")) {
        return writeOut(std::string(kProgram) + " " VANTABORNE_VERSION "\n") ? 0 : 1;
    }
    for (const Command& command : kCommands) {
        if (args[0] != command.name) {
            continue;
        }
        const Arguments rest = Arguments(args).subspan(1);
        // This check is what lets the commands index their arguments. "check a b" leaves 2 words
        // against a most of 1, so the command's usage line is shown and the status is 2.
        if (rest.size() < command.fewest || rest.size() > command.most) {
            return mistake("usage: " + std::string(kProgram) + " " + std::string(command.name) +
                           (command.arguments.empty() ? "" : " ") + std::string(command.arguments));
        }
        return command.run(rest);
    }
    return mistake((args[0].starts_with("-") ? "unknown option '" : "unknown command '") + args[0] +
                   "'");
}

} // namespace

// The status is 0 when the command did its work, 1 for a problem or a failure and 2 for a mistake
// on the command line. Exceptions from any command end here as one line on standard error.
int main(int argc, char** argv) {
    int status = 0;
    try {
        status = run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        writeError(std::string(kProgram) + ": " + error.what() + "\n");
        status = 1;
    }
    // What was written must have reached its file: a full disk is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        writeError(std::string(kProgram) + ": cannot write the output: " + std::strerror(errno) +
                   "\n");
        return 1;
    }
    return status;
}
