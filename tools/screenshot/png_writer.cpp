#include "png_writer.hpp"

#include <algorithm>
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

// The picture's colours where it is opaque and has at most 256 of them (the text screen has
// 16), in the order they first appear; empty otherwise.
std::vector<std::uint32_t> paletteOf(std::span<const std::uint8_t> rgba) {
    std::vector<std::uint32_t> colours;
    for (std::size_t at = 0; at < rgba.size(); at += 4) {
        if (rgba[at + 3] != 0xFF) {
            return {};
        }
        const std::uint32_t colour =
            (std::uint32_t{rgba[at]} << 16) | (std::uint32_t{rgba[at + 1]} << 8) | rgba[at + 2];
        if (std::find(colours.begin(), colours.end(), colour) == colours.end()) {
            if (colours.size() == 256) {
                return {};
            }
            colours.push_back(colour);
        }
    }
    return colours;
}

// The PNG calls, in a function of their own: libpng jumps back here on a failure, and no local
// that changes after the jump point is read after it.
void encode(PngWrite& write, std::FILE* file, const std::filesystem::path& path, int width,
            int height, int depth, const std::vector<png_color>& palette,
            std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(write.png())) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
    png_init_io(write.png(), file);
    png_set_IHDR(write.png(), write.info(), static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), depth,
                 palette.empty() ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) {
        png_set_PLTE(write.png(), write.info(), palette.data(), static_cast<int>(palette.size()));
    }
    png_set_compression_level(write.png(), 9);
    png_set_rows(write.png(), write.info(), rows.data());
    png_write_png(write.png(), write.info(), PNG_TRANSFORM_IDENTITY, nullptr);
}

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
    // An opaque picture of few colours (every screen of the game) is written with a palette,
    // 4 bits a pixel for 16 colours: a third of the bytes of RGBA, which the web app's icons,
    // fetched by a first visit, are worth.
    const std::vector<std::uint32_t> palette = paletteOf(rgba);
    const int depth = palette.empty() ? 8 : palette.size() <= 16 ? 4 : 8;
    const auto w = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> indexed;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    if (palette.empty()) {
        for (std::size_t y = 0; y < rows.size(); ++y) {
            // libpng takes rows as non-const pointers but only reads them when writing.
            rows[y] = const_cast<png_bytep>(rgba.data() + y * w * 4);
        }
    } else {
        const std::size_t rowBytes = (w * static_cast<std::size_t>(depth) + 7) / 8;
        indexed.assign(rowBytes * rows.size(), 0);
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint8_t* pixel = rgba.data() + (y * w + x) * 4;
                const std::uint32_t colour =
                    (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[2];
                const auto index = static_cast<std::uint8_t>(
                    std::find(palette.begin(), palette.end(), colour) - palette.begin());
                if (depth == 4) {
                    indexed[y * rowBytes + x / 2] |=
                        static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
                } else {
                    indexed[y * rowBytes + x] = index;
                }
            }
            rows[y] = indexed.data() + y * rowBytes;
        }
    }
    std::vector<png_color> entries;
    entries.reserve(palette.size());
    for (const std::uint32_t colour : palette) {
        entries.push_back({static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                           static_cast<png_byte>(colour)});
    }
    encode(write, file.get(), path, width, height, depth, entries, rows);
    if (std::fflush(file.get()) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace vantaborne::shot
