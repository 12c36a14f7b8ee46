#include "app/web_game.hpp"

#include "app/web_game_folder.hpp"
#include "browser/browser_platform.hpp"
#include "console/console.hpp"
#include "formats/text_encoding.hpp"
#include "formats/volume.hpp"
#include "questions/question_bank.hpp"
#include "raster/bitmap_font.hpp"
#include "session/session.hpp"
#include "session/session_builder.hpp"
#include "shell/shell.hpp"
#include "storage/file_system.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <emscripten.h>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The bodies are JavaScript, which clang-format would spoil.
// clang-format off
// Tells the page that the program has ended with `status`; its last screen stays.
EM_JS(void, vantaborne_page_ended, (int status), { Module.page.ended(status); });
// Tells the page the name the volume it gave goes by (UTF-8).
EM_JS(void, vantaborne_page_volume_named, (const char* name), {
    Module.page.volumeNamed(UTF8ToString(name));
});
// Tells the page what is wrong with the volume it gave, one problem a line; nothing is played.
EM_JS(void, vantaborne_page_volume_problems, (const char* lines), {
    Module.page.volumeProblems(UTF8ToString(lines));
});
// clang-format on

namespace {

// The font the page ships beside the program.
constexpr const char* kFontFile = "/font/default8x16.psf";

// The whole file, or nothing when it cannot be read. Read with the C library's stdio, not
// iostreams: the web build carries no locale machinery.
std::vector<std::uint8_t> readFile(const char* path) {
    std::vector<std::uint8_t> bytes;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path, "rb"), std::fclose);
    if (in) {
        std::array<std::uint8_t, 4096> buffer{};
        std::size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<long>(got));
        }
    }
    return bytes;
}

} // namespace

namespace vantaborne {

WebQuestions builtInQuestions() {
    return {kWebGameFolder, {}, {}};
}

WebQuestions pageVolumeQuestions() {
    if (entryState(kPageVolumeFile) != EntryState::present) {
        return builtInQuestions();
    }
    const std::vector<std::uint8_t> bytes = readFile(kPageVolumeFile);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    VolumeReading reading = readVolume(text);
    FolderVolume volume;
    for (const VolumeProblem& problem : reading.problems) {
        volume.problems.push_back(describeProblem(kVolumeFileName, problem));
    }
    if (!volume.problems.empty()) {
        return {kWebGameFolder, std::move(volume), {}};
    }
    std::filesystem::path folder = openWebVolumeFolder(text, startingTable(reading.volume));
    return {std::move(folder), playableVolume(std::move(reading.volume)), kWebGameFolder};
}

namespace {

// Whether the volume the page gave is good; its problems are told to the page, each with the
// file named as its author knows it (the page's folder is the browser's own).
bool volumeIsGood(const SessionBuilder& builder, const std::filesystem::path& folder) {
    if (builder.problems().empty()) {
        return true;
    }
    const std::string prefix = (folder / "").string();
    std::string lines;
    for (const std::string& problem : builder.problems()) {
        lines += (problem.starts_with(prefix) ? problem.substr(prefix.size()) : problem) + '\n';
    }
    vantaborne_page_volume_problems(lines.c_str());
    return false;
}

} // namespace

int playInBrowser(WebQuestions (*chooseQuestions)()) {
    int status = 1;
    try {
        const raster::BitmapFont font = raster::BitmapFont::fromPsf(readFile(kFontFile));
        // Where the browser keeps no storage, the page says so and the scores stay in memory.
        WebFileSystem files(openWebGameFolder());
        WebQuestions questions = chooseQuestions();
        const std::filesystem::path folder = questions.folder;
        if (questions.volume.volume) {
            const std::string name = faceOf(*questions.volume.volume).name;
            vantaborne_page_volume_named(cp437::toUtf8(name).c_str());
        }
        SessionBuilder builder(GameFolder{folder, questions.pictureFallback}, files,
                               std::move(questions.volume));
        if (volumeIsGood(builder, folder)) {
            browser::BrowserPlatform platform(font);
            Console console(platform);
            Session session = builder.build(console);
            status = runGame(session, platform, Screen::next(startUp)).status;
        }
    } catch (const std::exception& error) {
        std::fputs(("vantaborne: " + std::string(error.what()) + "\n").c_str(), stderr);
    }
    vantaborne_page_ended(status);
    return status;
}

} // namespace vantaborne

// Called by the page's time button: the time setting that comes after `factor`, as T on the
// main menu goes on.
extern "C" EMSCRIPTEN_KEEPALIVE int vantaborne_next_time_setting(int factor) {
    return vantaborne::nextTimeFactor(factor);
}
