#pragma once
// Writing a picture of RGBA pixels (four bytes a pixel, red first, rows from the top) to a PNG
// file, through libpng.

#include <cstdint>
#include <filesystem>
#include <span>

namespace vantaborne::shot {

// Writes the picture; throws std::runtime_error when the file cannot be written.
void writePng(const std::filesystem::path& path, std::span<const std::uint8_t> rgba, int width,
              int height);

} // namespace vantaborne::shot
