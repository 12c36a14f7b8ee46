#pragma once
// Compiles a picture source, text art with a colour layer and a legend, into a screen image.
//
// A source has four sections:
//   [image]    segment = B800 (colour) or B000 (monochrome), hexadecimal; optional
//              offset = 0 (hexadecimal, even); optional art = other.art, which takes the
//              picture and colour layer from another source so that one drawing can have two
//              legends.
//   [legend]   one key per line: K = 15 on 1, or K = 4 on 0 blink (foreground 0-15,
//              background 0-7). A key is one printable ASCII character other than #, | and
//              the blank.
//   [picture]  1 to 25 rows, each |...| with exactly 80 UTF-8 characters between the fences;
//              every character must exist in code page 437.
//   [colours]  as many rows as the picture, each |...| with 80 legend keys.
// Outside the two layers, # starts a comment; inside them only a line starting with # is one.

#include "formats/screen_image_file.hpp"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantaborne::art {

// A fault in a source, with the source's name and line in its message.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gives the text of the source named by an `art =` line; throws SourceError if it cannot.
using SourceReader = std::function<std::string(const std::string& name)>;

// The image a source describes; throws SourceError for any fault in it.
ScreenImageFile compileArt(std::string_view text, std::string_view sourceName,
                           const SourceReader& readSource);

// The sources of one drawing in two colourings, whole screens of the same cells: the colour
// image's source, and the monochrome image's, which takes the drawing from the first
// (`art = ` its name `colourName`) with a legend of its own; each key stands for one pair of
// colours. Each begins with `comment` (its lines as "# " comments). compileArt gives the two
// images back.
struct ArtPair {
    std::string colour;
    std::string monochrome;
};
ArtPair artSources(const ScreenImageFile& colour, const ScreenImageFile& monochrome,
                   std::string_view colourName, std::string_view comment);

} // namespace vantaborne::art
