#pragma once
// The game's block letters, those of the high-score screen's banner, and the title picture a
// volume of its own shows where its folder has none: its title drawn in them.

#include "formats/screen_image_file.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vantaborne {

// `text` (code page 437) in block letters four rows high, in code page 437's full, upper half
// and lower half blocks: the letters of the banner's HIGH SCORES and the rest of the alphabet,
// the digits and the common marks drawn the same way, a blank between two of them. Small
// letters are drawn as capitals and accented ones as their plain letter; a character without
// a block letter is left a blank. The four rows are equally long.
std::array<std::string, 4> blockLetters(std::string_view text);

// The title picture of a volume titled `title` (code page 437, at most the menu title's 28
// characters), on the title screen's layout: the title in block letters in the lamp's gold,
// centred on a night sky and broken at its blanks into as many lines as it needs, and the title
// in plain letters on a rule beneath them; rows 23 to 25 stay black, row 23 for the title's
// prompt. For a colour screen (text memory B800) or, in greys on black, for a monochrome one
// (B000). The same title always gives the same picture.
ScreenImageFile drawTitlePicture(std::string_view title, bool colour);

// Both of them.
struct TitlePictures {
    ScreenImageFile colour;
    ScreenImageFile monochrome;
};
TitlePictures drawTitlePictures(std::string_view title);

} // namespace vantaborne
