// vantaborne-volume: checks a volume of questions (questions.toml), writes the built-in one in
// the same form, and makes one from Open Trivia DB files.
//
// Each command is one entry of kCommands: its name, the arguments it takes, its line of the
// usage and the function that runs it. A new command is a new entry.

#include "opentdb_import.hpp"
#include "questions/question_bank.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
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

const std::array<Command, 3> kCommands = {{
    {"check", "FILE", 1, 1, "reports every problem of a volume file as FILE:LINE: what is wrong",
     check},
    {"export", "", 0, 0, "writes the game's built-in volume to standard output", exportBuiltIn},
    {"import-opentdb", "FILE.json...", 1, SIZE_MAX,
     "writes a volume of the first 100 records of Open Trivia DB answers that fit the screen "
     "to standard output; the records left out, and why, go to standard error",
     importOpenTdb},
}};

constexpr std::string_view kProgram = "vantaborne-volume";

// Writes all of `text` to standard output; false when it cannot (a full disk, a closed pipe).
bool writeOut(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

void writeError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string usageText() {
    std::string text;
    for (const Command& command : kCommands) {
        text += (text.empty() ? "usage: " : "       ") + std::string(kProgram) + " " +
                std::string(command.name);
        text += command.arguments.empty() ? "\n" : " " + std::string(command.arguments) + "\n";
    }
    text += "       " + std::string(kProgram) + " --help | --version\n\n";
    for (const Command& command : kCommands) {
        // The summary wrapped at a word to 76 columns, after the name's column of 16.
        std::string line = std::string(command.name);
        line.resize(16, ' ');
        std::string_view rest = command.summary;
        while (!rest.empty()) {
            std::size_t cut = rest.size();
            if (line.size() + rest.size() > 76) {
                cut = rest.rfind(' ', 76 - line.size());
            }
            line += rest.substr(0, cut);
            text += line + "\n";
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

std::string contentsOf(const std::string& path, std::size_t limit,
                       const std::function<std::string(std::uint64_t)>& tooLarge) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error(path + ": cannot be read (" + std::strerror(errno) + ")");
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_size) > limit) {
        throw std::runtime_error(tooLarge(static_cast<std::uint64_t>(status.st_size)));
    }
    // Read to the end or one byte past the limit (a pipe has no size to look at first).
    std::string text;
    char buffer[65536];
    while (text.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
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

int check(Arguments paths) {
    const std::string& path = paths[0];
    const VolumeReading reading = readVolumeFile(path);
    for (const VolumeProblem& problem : reading.problems) {
        writeError(describeProblem(path, problem) + "\n");
    }
    if (!reading.problems.empty()) {
        return 1;
    }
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

int importOpenTdb(Arguments paths) {
    std::vector<ImportSource> sources;
    for (const std::string& path : paths) {
        sources.push_back(
            ImportSource{path, contentsOf(path, kImportFileBytes, [&](std::uint64_t size) {
                             return tooLargeForImport(path, size);
                         })});
    }
    ImportResult result = importOpenTriviaDb(sources);
    for (const std::string& reason : result.skipped) {
        writeError("skipped: " + reason + "\n");
    }
    if (result.questions.size() < static_cast<std::size_t>(kVolumeQuestions)) {
        writeError(std::string(kProgram) + ": only " + std::to_string(result.questions.size()) +
                   " of the records fit; a volume needs " + std::to_string(kVolumeQuestions) +
                   "\n");
        return 1;
    }
    result.questions.resize(static_cast<std::size_t>(kVolumeQuestions));
    const std::string text =
        writeVolume(Volume{"", std::move(result.questions)}, kOpenTriviaDbNotice);
    // What is written must pass the game's own check.
    const VolumeReading reading = readVolume(text);
    if (!reading.problems.empty()) {
        writeError(std::string(kProgram) + ": the volume made fails its check: " +
                   describeProblem("questions.toml", reading.problems.front()) + "\n");
        return 1;
    }
    return writeOut(text) ? 0 : 1;
}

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
