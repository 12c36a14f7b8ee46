// vantaborne-volume: checks a volume of questions (questions.toml), writes the built-in one in
// the same form, and makes one from Open Trivia DB files.

#include "csv_volume.hpp"
#include "opentdb_import.hpp"
#include "questions/question_bank.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vantaborne;

constexpr std::string_view kUsage =
    "usage: vantaborne-volume check FILE\n"
    "       vantaborne-volume export\n"
    "       vantaborne-volume import-opentdb FILE.json...\n"
    "       vantaborne-volume import-csv FILE.csv\n"
    "       vantaborne-volume export-csv [FILE]\n"
    "       vantaborne-volume site FILE -o DIR [--force] [--from SITE]\n"
    "\n"
    "check           reports every problem of a volume file as FILE:LINE: what is wrong\n"
    "export          writes the game's built-in volume to standard output\n"
    "import-opentdb  writes a volume of the first 100 records of Open Trivia DB answers that\n"
    "                fit the screen to standard output; the records left out, and why, go to\n"
    "                standard error\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    return text.str();
}

int check(const std::string& path) {
    const VolumeReading reading = readVolume(contentsOf(path));
    for (const VolumeProblem& problem : reading.problems) {
        std::cerr << describeProblem(path, problem) << '\n';
    }
    if (!reading.problems.empty()) {
        return 1;
    }
    std::cout << path << ": a volume of " << reading.volume.questions.size()
              << " questions, ready to play\n";
    return 0;
}

int exportBuiltIn() {
    std::cout << writeVolume(builtInVolume(),
                             "The game's built-in volume: the hundred questions about Vantaborne.");
    return 0;
}

int importOpenTdb(const std::vector<std::string>& paths) {
    std::vector<ImportSource> sources;
    for (const std::string& path : paths) {
        sources.push_back(ImportSource{path, contentsOf(path)});
    }
    ImportResult result = importOpenTriviaDb(sources);
    for (const std::string& reason : result.skipped) {
        std::cerr << "skipped: " << reason << '\n';
    }
    if (result.questions.size() < static_cast<std::size_t>(kVolumeQuestions)) {
        std::cerr << "vantaborne-volume: only " << result.questions.size()
                  << " of the records fit; a volume needs " << kVolumeQuestions << '\n';
        return 1;
    }
    result.questions.resize(static_cast<std::size_t>(kVolumeQuestions));
    const std::string text =
        writeVolume(Volume{"", std::move(result.questions)}, kOpenTriviaDbNotice);
    // What is written must pass the game's own check.
    const VolumeReading reading = readVolume(text);
    if (!reading.problems.empty()) {
        std::cerr << "vantaborne-volume: the volume made fails its check: "
                  << describeProblem("questions.toml", reading.problems.front()) << '\n';
        return 1;
    }
    std::cout << text;
    return 0;
}

int importCsvFile(const std::string& path) {
    const CsvImport imported = importCsv(path, contentsOf(path));
    for (const std::string& problem : imported.problems) {
        std::cerr << problem << '\n';
    }
    if (!imported.problems.empty()) {
        return 1;
    }
    std::cout << writeVolume(imported.volume,
                             "Made by vantaborne-volume import-csv from " + path + ".");
    return 0;
}

int exportCsvFile(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        std::cout << exportCsv(builtInVolume());
        return 0;
    }
    const VolumeReading reading = readVolume(contentsOf(paths.front()));
    for (const VolumeProblem& problem : reading.problems) {
        std::cerr << describeProblem(paths.front(), problem) << '\n';
    }
    if (!reading.problems.empty()) {
        return 1;
    }
    std::cout << exportCsv(reading.volume);
    return 0;
}

// The installed web site's files: beside the data files, found from where this program is,
// so that a staged or moved installation finds its own.
std::filesystem::path installedSite() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return VANTABORNE_SITE_INSTALLED;
    }
    return (self.parent_path() / VANTABORNE_SITE_FROM_BINARY).lexically_normal();
}

struct SiteRequest {
    std::string volume;
    std::filesystem::path out;
    std::filesystem::path from;
    bool force = false;
};

std::optional<SiteRequest> siteRequest(const std::vector<std::string>& args) {
    SiteRequest request;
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
    if (request.volume.empty() || request.out.empty()) {
        return std::nullopt;
    }
    return request;
}

int makeSite(const SiteRequest& request) {
    const std::string volume = contentsOf(request.volume);
    const VolumeReading reading = readVolume(volume);
    for (const VolumeProblem& problem : reading.problems) {
        std::cerr << describeProblem(request.volume, problem) << '\n';
    }
    if (!reading.problems.empty()) {
        return 1;
    }
    const std::filesystem::path from = request.from.empty() ? installedSite() : request.from;
    if (!std::filesystem::is_regular_file(from / "index.html")) {
        std::cerr << "vantaborne-volume: no web site at " << from.string()
                  << " (the game was installed without its web version; name the site's files "
                     "with --from)\n";
        return 1;
    }
    const std::filesystem::path& out = request.out;
    if (std::filesystem::exists(out) && !request.force &&
        (!std::filesystem::is_directory(out) || !std::filesystem::is_empty(out))) {
        std::cerr << "vantaborne-volume: " << out.string()
                  << " is there and not empty; --force puts the site in it all the same\n";
        return 1;
    }
    std::filesystem::create_directories(out);
    std::filesystem::copy(from, out,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::ofstream file(out / "questions.toml", std::ios::binary | std::ios::trunc);
    file << volume;
    if (!file.flush()) {
        throw std::runtime_error((out / "questions.toml").string() + ": cannot be written");
    }
    std::cout << out.string() << ": a web site that plays the " << reading.volume.questions.size()
              << " questions of " << request.volume << "; put its files on any static web host\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "check") {
            return check(args[1]);
        }
        if (args.size() == 1 && args[0] == "export") {
            return exportBuiltIn();
        }
        if (args.size() >= 2 && args[0] == "import-opentdb") {
            return importOpenTdb({args.begin() + 1, args.end()});
        }
        if (args.size() == 2 && args[0] == "import-csv") {
            return importCsvFile(args[1]);
        }
        if (args.size() <= 2 && !args.empty() && args[0] == "export-csv") {
            return exportCsvFile({args.begin() + 1, args.end()});
        }
        if (!args.empty() && args[0] == "site") {
            const auto request = siteRequest({args.begin() + 1, args.end()});
            return request ? makeSite(*request) : usage();
        }
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            std::cout << kUsage;
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "vantaborne-volume: " << error.what() << '\n';
        return 1;
    }
    return usage();
}
