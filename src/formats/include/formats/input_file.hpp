#pragma once
// A data file beside the game, open for reading for as long as the object lives. Every failure
// to open or read it is a GameError with the code its cause means.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace vantaborne {

class InputFile {
public:
    // Opens the file; a missing file is code 53, a forbidden one 70, anything but a plain file
    // (a folder, a pipe, a device) 75, and so on.
    explicit InputFile(const std::filesystem::path& path);

    // The next byte, or nothing at the end of the file.
    std::optional<std::uint8_t> readByte();
    // Fills `bytes` from the file; a file that ends first is code 62.
    void readExactly(std::span<std::uint8_t> bytes);

private:
    [[noreturn]] void failRead() const;

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string name_;
};

} // namespace vantaborne
