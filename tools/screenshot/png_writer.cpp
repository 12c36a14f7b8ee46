/*
 * Writes a picture held in memory to a PNG file through libpng. writePng checks the buffer's size,
 * opens the file, points a table of rows into the caller's pixels without copying them, and hands
 * the table to libpng. FileCloser and PngWrite give back the file and libpng's structures when
 * writePng returns or throws. An error inside libpng comes back as a jump, which writePng turns
 * into an exception.
 */
#include "png_writer.hpp"

#include <cstdio>
#include <memory>
#include <png.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantaborne::shot {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng's write structures, destroyed on every path out.
class PngWrite {
public:
    PngWrite() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
        if (png_ == nullptr || info_ == nullptr) {
            throw std::runtime_error("libpng could not start");
        }
    }
    ~PngWrite() { png_destroy_write_struct(&png_, &info_); }
    PngWrite(const PngWrite&) = delete;
    PngWrite& operator=(const PngWrite&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

} // namespace

void writePng(const std::filesystem::path& path, std::span<const std::uint8_t> rgba, int width,
              int height) {
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("the picture's size does not match its pixels");
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
    PngWrite write;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // libpng takes rows as non-const pointers but only reads them when writing.
        rows[y] = const_cast<png_bytep>(rgba.data() + y * static_cast<std::size_t>(width) * 4);
    }
    // When a later libpng call fails, it jumps back here and setjmp returns nonzero. The file, the
    // structures and the rows are made before this point, because a jump must not skip the
    // destructor of an object made after it.
    if (setjmp(png_jmpbuf(write.png())) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
    png_init_io(write.png(), file.get());
    png_set_IHDR(write.png(), write.info(), static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(write.png(), 9);
    png_set_rows(write.png(), write.info(), rows.data());
    png_write_png(write.png(), write.info(), PNG_TRANSFORM_IDENTITY, nullptr);
    // Bytes may still sit in the stdio buffer, so a full disk can show up only here.
    if (std::fflush(file.get()) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace vantaborne::shot
