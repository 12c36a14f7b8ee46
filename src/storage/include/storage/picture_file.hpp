#pragma once
// Reading a picture, a screen-image file (formats/screen_image_file.hpp), from disk.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vantaborne {

// The header of the file at `path` and exactly the data bytes it promises; whatever follows
// them is not read. A missing file is code 53, a file shorter than its header or than its
// length field says is code 62 (GameError).
std::vector<std::uint8_t> readPictureFile(const std::filesystem::path& path);

} // namespace vantaborne
