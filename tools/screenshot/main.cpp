// vantaborne-shot: writes a screen of the game to a PNG file (or raw RGBA pixels) through the
// rasterizer the browser draws with.
//
//   vantaborne-shot [--game DIR] [--font FILE] [--blink on|off] [--rgba] -o OUT STEP...
//   vantaborne-shot [--font FILE] [--blink on|off] [--rgba] --cells FILE -o OUT
//
// --square N makes the picture an N x N icon instead: the screen scaled to N pixels wide
// (each pixel the average of the screen's pixels it covers) and centred on black.
//
// The first form plays the game in the game folder DIR (default: the current directory) on
// the virtual platform from the key script STEP... (see shot_script.hpp); the second draws a
// dump of 4,000 bytes of cells (character, attribute) as video memory holds them.
#include "png_writer.hpp"
#include "raster/bitmap_font.hpp"
#include "raster/rasterizer.hpp"
#include "shot_script.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vantaborne;

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScreenBuffer screenFromCells(const std::vector<std::uint8_t>& bytes) {
    ScreenBuffer screen;
    if (bytes.size() != screen.cells().size() * 2) {
        throw std::runtime_error("a cell dump holds 4000 bytes");
    }
    std::size_t at = 0;
    for (Cell& cell : screen.cells()) {
        cell.character = bytes[at++];
        cell.attribute = bytes[at++];
    }
    return screen;
}

// The 640 x 400 picture scaled down to `size` pixels wide by averaging, centred in a square of
// black; sizes from 16 to 640.
std::vector<std::uint8_t> squareIcon(const std::vector<std::uint8_t>& pixels, int size) {
    std::vector<std::uint8_t> icon(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) *
                                   4);
    const int height = (raster::kHeight * size + raster::kWidth / 2) / raster::kWidth;
    const int top = (size - height) / 2;
    for (std::size_t i = 3; i < icon.size(); i += 4) {
        icon[i] = 255; // opaque black around the picture
    }
    for (int y = 0; y < height; ++y) {
        const int y0 = y * raster::kHeight / height, y1 = (y + 1) * raster::kHeight / height;
        for (int x = 0; x < size; ++x) {
            const int x0 = x * raster::kWidth / size, x1 = (x + 1) * raster::kWidth / size;
            std::array<long, 3> sum{};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::size_t at = (static_cast<std::size_t>(sy) * raster::kWidth +
                                            static_cast<std::size_t>(sx)) *
                                           4;
                    for (std::size_t c = 0; c < 3; ++c) {
                        sum[c] += pixels[at + c];
                    }
                }
            }
            const long count = static_cast<long>(y1 - y0) * (x1 - x0);
            const std::size_t out =
                (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(size) +
                 static_cast<std::size_t>(x)) *
                4;
            for (std::size_t c = 0; c < 3; ++c) {
                icon[out + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return icon;
}

int usage() {
    std::fputs("usage: vantaborne-shot [--game DIR] [--font FILE] [--blink on|off] [--rgba] "
               "[--square N] -o OUT (STEP... | --cells FILE)\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string game = ".", font = VANTABORNE_SHOT_FONT, cells, out;
    raster::BlinkPhase phase = raster::BlinkPhase::on;
    bool raw = false;
    int square = 0;
    std::vector<std::string> steps;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--game" && hasValue) {
            game = argv[++i];
        } else if (arg == "--font" && hasValue) {
            font = argv[++i];
        } else if (arg == "--cells" && hasValue) {
            cells = argv[++i];
        } else if (arg == "-o" && hasValue) {
            out = argv[++i];
        } else if (arg == "--blink" && hasValue) {
            phase = std::string_view(argv[++i]) == "off" ? raster::BlinkPhase::off
                                                         : raster::BlinkPhase::on;
        } else if (arg == "--square" && hasValue) {
            square = std::atoi(argv[++i]);
            if (square < 16 || square > raster::kWidth) {
                return usage();
            }
        } else if (arg == "--rgba") {
            raw = true;
        } else {
            steps.emplace_back(arg);
        }
    }
    if (out.empty() || (!cells.empty() && !steps.empty())) {
        return usage();
    }
    try {
        const raster::BitmapFont glyphs = raster::BitmapFont::fromPsf(readFile(font));
        const ScreenBuffer screen = cells.empty()
                                        ? shot::runToScreen(game, shot::parseScript(steps))
                                        : screenFromCells(readFile(cells));
        std::vector<std::uint8_t> pixels(raster::kPictureBytes);
        raster::rasterize(screen, glyphs, phase,
                          std::span<std::uint8_t, raster::kPictureBytes>(pixels));
        if (square > 0) {
            pixels = squareIcon(pixels, square);
        }
        const int width = square > 0 ? square : raster::kWidth;
        const int height = square > 0 ? square : raster::kHeight;
        if (raw) {
            std::ofstream file(out, std::ios::binary);
            file.write(reinterpret_cast<const char*>(pixels.data()),
                       static_cast<std::streamsize>(pixels.size()));
            if (!file.flush()) {
                throw std::runtime_error("cannot write " + out);
            }
        } else {
            shot::writePng(out, pixels, width, height);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vantaborne-shot: %s\n", error.what());
        return 1;
    }
    return 0;
}
