#pragma once
// A small data file beside the game ("monitor.dat", "highscor.sys", the pictures), open for
// reading for as long as the object lives. Only a plain file is read at all, and opening never
// waits (a pipe or a device may never end, a named pipe nobody writes to never open). Every
// failure to open or read it is a GameError with the code its cause means.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantaborne {

class InputFile {
public:
    // Whether a symbolic link at the path itself is followed (it is for the game's data files;
    // a save reads the table it replaces without following one: code 75).
    enum class Links { followed, refused };

    // Opens the file; a missing file is code 53, a forbidden one 70, anything but a plain file
    // (a folder, a pipe, a device) 75, and so on.
    explicit InputFile(const std::filesystem::path& path, Links links = Links::followed);

    // The next byte, or nothing at the end of the file.
    std::optional<std::uint8_t> readByte();
    // Fills `bytes` from the file; a file that ends first is code 62.
    void readExactly(std::span<std::uint8_t> bytes);
    // The rest of the file, to its end or to `limit` bytes, whichever comes first.
    std::vector<std::uint8_t> readRest(std::size_t limit = SIZE_MAX);
    // The file's size in bytes when it was opened.
    std::uint64_t size() const { return size_; }

private:
    [[noreturn]] void failRead() const;

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string name_;
    std::uint64_t size_ = 0;
};

} // namespace vantaborne
