// vantaborne-art: builds the game's pictures and high-score file from their sources, and
// shows a screen-image file in the terminal.

#include "art_source.hpp"
#include "formats/high_score_table.hpp"
#include "formats/screen_image_file.hpp"
#include "high_score_list.hpp"
#include "image_view.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantaborne::art;

// A file that cannot be read or written.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string; a file
// that cannot be opened throws.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError(path.string() + ": cannot be opened for reading");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is tested once, after close(), because a failed
// open, a short write and a failed final flush all leave it in a failed state by then.
void writeWhole(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw FileError(path.string() + ": cannot be written");
    }
}

// A view, not a copy: the string behind `s` must outlive the span.
std::span<const std::uint8_t> asBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Files named inside the source are looked up beside it, not in the current directory. `reader`
// holds `folder` by reference, so it must not be kept beyond this call.
int compile(const fs::path& source, const fs::path& output) {
    const auto folder = source.parent_path();
    const SourceReader reader = [&folder](const std::string& name) {
        try {
            return readWhole(folder / name);
        } catch (const FileError& e) {
            // compileArt gets an unreadable file as a SourceError, the error type of the source
            // text, and not as this tool's own FileError.
            throw SourceError(e.what());
        }
    };
    const auto image = compileArt(readWhole(source), source.string(), reader);
    const auto bytes = vantaborne::encodeScreenImage(image);
    writeWhole(output, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return 0;
}

// The picture is finished before anything is printed, so a file that fails to decode leaves the
// terminal as it was.
int show(const fs::path& file) {
    const auto bytes = readWhole(file);
    const auto picture = renderAnsi(vantaborne::decodeScreenImage(asBytes(bytes)));
    if (isatty(STDOUT_FILENO) != 0) {
        std::cout << "\x1b[H\x1b[2J"; // on a terminal, from the top left of a clear screen
    }
    std::cout << picture << std::flush;
    return 0;
}

int info(const fs::path& file) {
    const auto bytes = readWhole(file);
    const auto image = vantaborne::decodeScreenImage(asBytes(bytes));
    // The marker comes from the raw bytes, the other values from the decoded image. A cell takes
    // two bytes, so 4000 bytes of data count as 2000 cells.
    std::printf("%s: marker %02X, segment %04X, offset %04X, length %zu (%zu cells)\n",
                file.string().c_str(), static_cast<unsigned>(asBytes(bytes)[0]), image.segment,
                image.offset, image.data.size(), image.data.size() / 2);
    return 0;
}

int scores(const fs::path& list, const fs::path& output) {
    // The list is read and formatted before writeWhole opens the output, so an error in the list
    // leaves an existing output file untouched.
    writeWhole(output,
               vantaborne::formatHighScores(readHighScoreList(readWhole(list), list.string())));
    return 0;
}

int usage() {
    std::cerr << "usage: vantaborne-art compile SOURCE.art IMAGE   build a screen image\n"
                 "       vantaborne-art show IMAGE                 show it in an 80 x 25 terminal\n"
                 "       vantaborne-art info IMAGE                 print its header\n"
                 "       vantaborne-art scores LIST.txt FILE       build the high-score file\n";
    return 2;
}

} // namespace

// Exit status is 0 on success, 1 when a command throws and 2 for wrong usage.
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "compile") {
            return compile(args[1], args[2]);
        }
        if (args.size() == 2 && args[0] == "show") {
            return show(args[1]);
        }
        if (args.size() == 2 && args[0] == "info") {
            return info(args[1]);
        }
        if (args.size() == 3 && args[0] == "scores") {
            return scores(args[1], args[2]);
        }
        // A known command with the wrong number of arguments ends up here too.
        return usage();
    } catch (const std::exception& e) {
        std::cerr << "vantaborne-art: " << e.what() << '\n';
        return 1;
    }
}
