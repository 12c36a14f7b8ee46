/*
 * Checks the bytes of a saved screen image in both directions. encodeScreenImage must put a
 * seven-byte header of marker, segment, offset and length before the data, and decodeScreenImage
 * must read exactly as many data bytes as the length says. Files too short for either part must
 * fail with inputPastEnd.
 */
#include "formats/game_error.hpp"
#include "formats/screen_image_file.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace vantaborne {
namespace {

TEST(ImageFile, HeaderIsMarkerThenLittleEndianWords) {
    // Each word is stored low byte first: 0x0F9E becomes 9E 0F, and the two data bytes give the
    // length 02 00.
    const ScreenImageFile image{0xB000, 0x0F9E, {'Z', 0x70}};
    const std::vector<std::uint8_t> expected = {0xFD, 0x00, 0xB0, 0x9E, 0x0F,
                                                0x02, 0x00, 'Z',  0x70};
    EXPECT_EQ(encodeScreenImage(image), expected);
}

TEST(ImageFile, DecodeIgnoresTheMarkerAndWhatFollowsTheData) {
    const std::vector<std::uint8_t> bytes = {0x00, 0x00, 0xB8, 0x02, 0x00, 0x02,
                                             0x00, 'A',  0x1E, 'x',  'y'};
    const auto image = decodeScreenImage(bytes);
    EXPECT_EQ(image.segment, 0xB800);
    EXPECT_EQ(image.offset, 2);
    EXPECT_EQ(image.data, (std::vector<std::uint8_t>{'A', 0x1E}));
}

TEST(ImageFile, DecodeRoundTripsAFullScreen) {
    ScreenImageFile image;
    for (int i = 0; i < kScreenBytes; ++i) {
        // The cast keeps the low eight bits; as 7 is odd, the pattern repeats only after 256
        // bytes.
        image.data.push_back(static_cast<std::uint8_t>(i * 7));
    }
    const auto decoded = decodeScreenImage(encodeScreenImage(image));
    EXPECT_EQ(decoded.data, image.data);
    EXPECT_EQ(decoded.segment, kColorTextSegment);
}

TEST(ImageFile, CutShortFilesAreReported) {
    const std::vector<std::uint8_t> header = {0xFD, 0x00, 0xB8, 0x00, 0x00};
    try {
        decodeScreenImage(header);
        FAIL() << "short header accepted";
    } catch (const GameError& e) {
        EXPECT_EQ(e.code(), ErrorCode::inputPastEnd);
    }
    // The length word says 4, but only one byte follows the header.
    const std::vector<std::uint8_t> shortData = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x04, 0x00, 'A'};
    try {
        decodeScreenImage(shortData);
        FAIL() << "short data accepted";
    } catch (const GameError& e) {
        EXPECT_EQ(e.code(), ErrorCode::inputPastEnd);
        EXPECT_NE(std::string(e.what()).find("promises 4 data bytes, it holds 1"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace vantaborne
