// Any bytes as a picture source: the compiler either reports a fault in the source or gives a
// screen image for one of the two text screens that holds whole cells of at most the 25 rows,
// and that the screen-image file carries unchanged.

#include "art_source.hpp"
#include "formats/screen_image_file.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantaborne;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Another source named by `art =` is this one again: a loop must end in a fault too.
    std::vector<std::string> names = {"fuzz.art"};
    const art::SourceReader readSource = [text, &names](const std::string& name) {
        names.push_back(name);
        return std::string(text);
    };
    ScreenImageFile image;
    try {
        image = art::compileArt(text, "fuzz.art", readSource);
    } catch (const art::SourceError& error) {
        // A fault is reported at a line of the source it is in, by that source's name.
        const std::string_view message = error.what();
        if (std::none_of(names.begin(), names.end(), [message](const std::string& name) {
                return message.starts_with(name + ":");
            })) {
            std::abort();
        }
        return 0;
    }
    if ((image.segment != kColorTextSegment && image.segment != kMonochromeTextSegment) ||
        image.offset % 2 != 0 || image.data.empty() || image.data.size() % kRowBytes != 0 ||
        image.data.size() > static_cast<std::size_t>(kScreenBytes)) {
        std::abort();
    }
    const std::vector<std::uint8_t> file = encodeScreenImage(image);
    const ScreenImageFile decoded = decodeScreenImage(file);
    if (decoded.segment != image.segment || decoded.offset != image.offset ||
        decoded.data != image.data) {
        std::abort();
    }
    return 0;
}
