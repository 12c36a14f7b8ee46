// vantaborne-shot: writes a screen of the game to a PNG file (or raw RGBA pixels) through the
// rasterizer the browser draws with.
//
//   vantaborne-shot [--game DIR] [--font FILE] [--blink on|off] [--rgba] [--crop X,Y,W,H]
//                   -o OUT STEP...
//   vantaborne-shot [--font FILE] [--blink on|off] [--rgba] [--crop X,Y,W,H] --cells FILE -o OUT
//
// --square N makes the picture an N x N icon instead: the screen scaled to N pixels wide
// (each pixel the average of the screen's pixels it covers) and centred on black.
//
// The first form plays the game in the game folder DIR (default: the current directory) on
// the virtual platform from the key script STEP... (see shot_script.hpp); the second draws a
// dump of 4,000 bytes of cells (character, attribute) as video memory holds them. --crop keeps
// the W x H pixels from (X, Y) of the 640 x 400 picture, and --canvas N centres what is kept on
// a transparent N x N square (the game's icon is made so).
#include "png_writer.hpp"
#include "raster/bitmap_font.hpp"
#include "raster/rasterizer.hpp"
#include "shot_script.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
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

struct Crop {
    int x = 0, y = 0, width = raster::kWidth, height = raster::kHeight;
};

// "X,Y,W,H" inside the picture.
std::optional<Crop> parseCrop(std::string_view text) {
    Crop crop;
    int* fields[] = {&crop.x, &crop.y, &crop.width, &crop.height};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const auto [end, error] =
            std::from_chars(text.data(), text.data() + text.size(), *fields[i]);
        if (error != std::errc()) {
            return std::nullopt;
        }
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (i + 1 < std::size(fields)) {
            if (!text.starts_with(',')) {
                return std::nullopt;
            }
            text.remove_prefix(1);
        }
    }
    if (!text.empty() || crop.x < 0 || crop.y < 0 || crop.width < 1 || crop.height < 1 ||
        crop.x + crop.width > raster::kWidth || crop.y + crop.height > raster::kHeight) {
        return std::nullopt;
    }
    return crop;
}

int usage() {
    std::fputs("usage: vantaborne-shot [--game DIR] [--font FILE] [--blink on|off] [--rgba] "
               "[--square N | --crop X,Y,W,H [--canvas N]] -o OUT (STEP... | --cells FILE)\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string game = ".", font = VANTABORNE_SHOT_FONT, cells, out;
    raster::BlinkPhase phase = raster::BlinkPhase::on;
    bool raw = false;
    int square = 0;
    Crop crop;
    int canvas = 0;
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
        } else if (arg == "--crop" && hasValue) {
            const auto parsed = parseCrop(argv[++i]);
            if (!parsed) {
                return usage();
            }
            crop = *parsed;
        } else if (arg == "--canvas" && hasValue) {
            canvas = std::atoi(argv[++i]);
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
        if (square > 0 &&
            (crop.width != raster::kWidth || crop.height != raster::kHeight || canvas != 0)) {
            return usage(); // an icon of the whole screen, or a cut-out on a canvas
        }
        if (crop.width != raster::kWidth || crop.height != raster::kHeight) {
            std::vector<std::uint8_t> kept;
            for (int y = crop.y; y < crop.y + crop.height; ++y) {
                const auto row = pixels.begin() + (y * raster::kWidth + crop.x) * 4;
                kept.insert(kept.end(), row, row + crop.width * 4);
            }
            pixels = std::move(kept);
        }
        int width = crop.width, height = crop.height;
        if (square > 0) {
            pixels = squareIcon(pixels, square);
            width = height = square;
        } else if (canvas >= width && canvas >= height) {
            std::vector<std::uint8_t> framed(static_cast<std::size_t>(canvas * canvas * 4), 0);
            const int left = (canvas - width) / 2, top = (canvas - height) / 2;
            for (int y = 0; y < height; ++y) {
                std::copy_n(pixels.begin() + y * width * 4, width * 4,
                            framed.begin() + ((top + y) * canvas + left) * 4);
            }
            pixels = std::move(framed);
            width = height = canvas;
        } else if (canvas != 0) {
            return usage();
        }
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
