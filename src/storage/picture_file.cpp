/*
 * Loads a picture in two exact reads, the header first because its length field sizes the second.
 */
#include "storage/picture_file.hpp"

#include "formats/input_file.hpp"
#include "formats/screen_image_file.hpp"

#include <span>

namespace vantaborne {

std::vector<std::uint8_t> readPictureFile(const std::filesystem::path& path) {
    InputFile file(path);
    std::vector<std::uint8_t> bytes(kScreenImageHeaderBytes);
    file.readExactly(bytes);
    // Growing the vector keeps the header already read, so the second read must start just past
    // it.
    bytes.resize(kScreenImageHeaderBytes + readScreenImageHeader(bytes).length);
    file.readExactly(std::span<std::uint8_t>(bytes).subspan(kScreenImageHeaderBytes));
    return bytes;
}

} // namespace vantaborne
