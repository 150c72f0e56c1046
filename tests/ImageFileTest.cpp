#include "render/ImageFile.h"

#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>
#include <vector>

// JPEG files that stb_image 2.27 decodes while writing past its Huffman tables (a table of more
// than 256 codes) are turned away as not an image; a well-formed file still decodes. The extra
// table sits in a slot the image does not use, so stb decodes these files without a visible
// fault: without the guard the test gets pixels, and under the sanitizers it stops at the write.

namespace {

constexpr int untouched = -7;  // in the outputs before a decode, a value no decode writes

// A Huffman segment for the unused AC slot 3: 45 codes of 15 bits and 255 of 16 bits, a valid
// code but 300 of them.
std::string oversizedHuffmanSegment()
{
    const int codes = 45 + 255;
    const int length = 2 + 17 + codes;
    std::string segment = {'\xFF', '\xC4', char(length >> 8), char(length & 0xFF), '\x13'};
    segment += std::string(14, '\0') + char(45) + char(255);
    segment += std::string(codes, '\x01');
    return segment;
}

enum class Damage {
    None,
    TableBeforeTheFrame,              // after the start-of-image marker, where every table comes
    TableAfterTheScan,                // before the end-of-image marker, where a progressive file adds tables
    FillBytesAndTableBeforeTheFrame,  // stb still takes a file that opens with a fill byte for a JPEG
    TrailerAfterTheEnd,               // after the end-of-image marker, where stb reads nothing
};

std::string damaged(std::string jpeg, Damage damage)
{
    switch (damage) {
    case Damage::None: break;
    case Damage::TableBeforeTheFrame: jpeg.insert(2, oversizedHuffmanSegment()); break;
    case Damage::TableAfterTheScan: jpeg.insert(jpeg.size() - 2, oversizedHuffmanSegment()); break;
    case Damage::FillBytesAndTableBeforeTheFrame:
        jpeg = std::string(1, '\xFF').append(damaged(jpeg, Damage::TableBeforeTheFrame));
        break;
    case Damage::TrailerAfterTheEnd:
        // Bytes a phone or a multi-picture file appends; walked as if they were the end marker's
        // segment, they would lead to the table.
        jpeg += std::string(2, '\0') + oversizedHuffmanSegment();
        break;
    }
    return jpeg;
}

struct JpegCase {
    std::string name;
    Damage damage;
    bool decodes;
};

void PrintTo(const JpegCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class ImageFileTest : public ::testing::TestWithParam<JpegCase> {};

TEST_P(ImageFileTest, DecodesOnlyWhatStbReadsSafely)
{
    ScratchDirectory scratch;
    const std::vector<unsigned char> pixels(5 * 3 * 3, 90);
    const std::string jpeg = readFile(scratch.writeJpeg("plain.jpg", 5, 3, 3, pixels));
    const std::string path = scratch.write("damaged.jpg", damaged(jpeg, GetParam().damage));

    for (const int desiredChannels : {0, 4}) {
        int width = untouched;
        int height = untouched;
        int channels = untouched;
        unsigned char* decoded = decodeImageFile(path, width, height, channels, desiredChannels);
        if (GetParam().decodes) {
            EXPECT_NE(decoded, nullptr) << desiredChannels;
            EXPECT_EQ(width, 5);
            EXPECT_EQ(height, 3);
            EXPECT_EQ(channels, 3);
        } else {
            EXPECT_EQ(decoded, nullptr) << desiredChannels;
            EXPECT_EQ(width, untouched) << "a refused file leaves the size alone";
            EXPECT_EQ(height, untouched);
            EXPECT_EQ(channels, untouched);
        }
        stbi_image_free(decoded);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageFileTest,
                         ::testing::Values(JpegCase{"WellFormed", Damage::None, true},
                                           JpegCase{"OversizedTableBeforeTheFrame", Damage::TableBeforeTheFrame, false},
                                           JpegCase{"OversizedTableAfterTheScan", Damage::TableAfterTheScan, false},
                                           JpegCase{"OversizedTableAfterFillBytes",
                                                    Damage::FillBytesAndTableBeforeTheFrame, false},
                                           JpegCase{"TrailerAfterTheEndOfImage", Damage::TrailerAfterTheEnd, true}),
                         [](const ::testing::TestParamInfo<JpegCase>& info) { return info.param.name; });

} // namespace

namespace {

// stb_image 2.27 copies an empty image-data chunk that comes before the first one with data from a
// null pointer: harmless on most machines, undefined, and the sanitizers stop at it. The guard
// leaves empty data chunks out, and the image decodes as without them.
TEST(PngImageFileTest, EmptyDataChunksDecodeAsIfTheyWereNotThere)
{
    ScratchDirectory scratch;
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 3 * 2 * 3; ++i) {
        pixels.push_back(static_cast<unsigned char>(40 * i % 251));
    }
    const std::string png = readFile(scratch.writePng("plain.png", 3, 2, 3, pixels));
    const std::string emptyDataChunk("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12);
    std::string withEmptyChunks = png;
    const size_t firstData = withEmptyChunks.find("IDAT") - 4;
    withEmptyChunks.insert(firstData, emptyDataChunk + emptyDataChunk);
    const size_t end = withEmptyChunks.find("IEND") - 4;
    withEmptyChunks.insert(end, emptyDataChunk);
    const std::string path = scratch.write("empty-chunks.png", withEmptyChunks);

    int width = untouched;
    int height = untouched;
    int channels = untouched;
    unsigned char* decoded = decodeImageFile(path, width, height, channels, 0);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(channels, 3);
    EXPECT_EQ(std::vector<unsigned char>(decoded, decoded + pixels.size()), pixels);
    stbi_image_free(decoded);
}

} // namespace
