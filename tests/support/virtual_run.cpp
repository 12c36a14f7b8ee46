/*
 * Builds sessions and reads screens for tests, and gives them temporary folders with helpers to
 * fill and inspect them. A TempFolder makes its folder on construction and deletes it with its
 * contents on destruction, so paths into it are good only while it lives.
 */
#include "support/virtual_run.hpp"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace vantaborne::testing {

Session buildSession(Console& console, const GameFolder& folder, FileSystem& files) {
    SessionBuilder builder(folder, files);
    return builder.build(console);
}

std::string textAt(const ScreenBuffer& screen, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length && c <= kColumns; ++c) {
        text += static_cast<char>(screen.at(row, c).character);
    }
    return text;
}

TempFolder::TempFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        path_ = std::filesystem::temp_directory_path() /
                ("vantaborne-test-" + std::to_string(random()));
        // create_directory() returns false when the folder already exists, so a name that is taken
        // leads to a new draw; other failures throw.
        if (std::filesystem::create_directory(path_)) {
            break;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

} // namespace vantaborne::testing
