/*
 * Checks the PNG writer and reader in a scratch folder: pixels written as 0xRRGGBB values read
 * back unchanged, RGBA pictures keep their alpha whether encoded to a file or to memory, and a PNG
 * read back drops its alpha instead of blending it. A pseudo-random pattern is the common input.
 * Bad pixel counts raise std::invalid_argument, while unwritable paths and damaged, truncated or
 * non-PNG files raise FatalError with a one-line message that names the file. Alpha round trips
 * are confirmed by decoding with libpng's own simplified API, not only with readPng.
 */
#include "frontends/png.h"

#include "platform/run_end.h"
#include "support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <png.h>
#include <stdexcept>

namespace rw {
namespace {

namespace fs = std::filesystem;

class PngTest : public ::testing::Test {
  protected:
    // The full path of a file named inside this test's scratch folder.
    std::string path(const std::string& name) const { return dir_.at(name); }

    // Reads a file's bytes whole; a missing file gives an empty vector.
    static std::vector<uint8_t> slurp(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    // Writes the bytes exactly as given, so tests can plant damaged files.
    static void spit(const std::string& p, const std::vector<uint8_t>& bytes) {
        std::ofstream f(p, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    test::ScratchFolder dir_{"rw_png"};
};

// Pseudo-random pixels: every byte value turns up, so no filter or
// compression shortcut can pass for a faithful round trip.
std::vector<uint32_t> testPattern(int w, int h) {
    // The size is worked out in size_t, so a large width times height is not multiplied as int.
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    // A xorshift32 generator; its state must start non-zero, or every value stays zero.
    uint32_t state = 2463534242u;
    for (uint32_t& p : px) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        // Only the low 24 bits are kept, as red, green and blue bytes in that order from the top.
        p = state & 0xFFFFFF;
    }
    return px;
}

TEST_F(PngTest, WrittenImageReadsBackPixelForPixel) {
    // A width of 61 gives rows of 183 bytes at three bytes a pixel, not a multiple of four, so any
    // row padding mistake would show.
    const int w = 61, h = 37;
    std::vector<uint32_t> px = testPattern(w, h);
    writePng(path("a.png"), w, h, px);

    std::vector<uint8_t> bytes = slurp(path("a.png"));
    // The fixed eight-byte PNG signature every file must begin with.
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), signature);

    int gotW = 0, gotH = 0;
    // readPng returns the pixels and reports the size through its two reference arguments.
    EXPECT_EQ(readPng(path("a.png"), gotW, gotH), px);
    EXPECT_EQ(gotW, w);
    EXPECT_EQ(gotH, h);
}

// The launcher icons have transparent corners.
RgbaImage transparentPattern(int w, int h) {
    // Starts with an empty byte buffer; four bytes per pixel are appended in red, green, blue,
    // alpha order.
    RgbaImage picture{w, h, {}};
    const std::vector<uint32_t> px = testPattern(w, h);
    for (size_t i = 0; i < px.size(); ++i)
        picture.rgba.insert(picture.rgba.end(), {uint8_t(px[i] >> 16), uint8_t(px[i] >> 8),
                                                 uint8_t(px[i]), uint8_t(i * 37)});
    return picture;
}

TEST_F(PngTest, RgbaPictureKeepsItsAlphaInAFileAndInMemory) {
    const RgbaImage picture = transparentPattern(23, 11);
    writePng(path("a.png"), picture);
    const std::vector<uint8_t> bytes = encodePng(picture);
    // The in-memory encoding and the file hold the same bytes.
    EXPECT_EQ(bytes, slurp(path("a.png")));

    png_image image{};
    // libpng's simplified API requires the version field set before reading.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        << image.message;
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE gives the buffer length for the requested RGBA format; a row stride of 0
    // below means tightly packed rows.
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr)) << image.message;
    EXPECT_EQ(int(image.width), picture.width);
    EXPECT_EQ(int(image.height), picture.height);
    EXPECT_EQ(back, picture.rgba);

    // Three bytes short of four per pixel, so the byte count no longer matches width times height.
    RgbaImage short3 = picture;
    short3.rgba.resize(short3.rgba.size() - 3);
    EXPECT_THROW(encodePng(short3), std::invalid_argument);
}

// Screens never have alpha, but a PNG from elsewhere may: its colours are
// taken as they are, even under full transparency.
TEST_F(PngTest, AlphaIsDroppedNotComposed) {
    const int w = 16, h = 9;
    writePng(path("a.png"), transparentPattern(w, h));
    int gotW = 0, gotH = 0;
    // The colours come back exactly as the pattern made them, including pixel 0 whose alpha is 0.
    EXPECT_EQ(readPng(path("a.png"), gotW, gotH), testPattern(w, h));
    EXPECT_EQ(gotW, w);
    EXPECT_EQ(gotH, h);
}

TEST_F(PngTest, UnwritablePathIsFatal) {
    try {
        // The subfolder does not exist, so the file cannot be opened.
        writePng(path("missing/dir/a.png"), 2, 2, {0, 1, 2, 3});
        FAIL() << "no error";
    } catch (const FatalError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("missing/dir/a.png"), std::string::npos) << msg;
        // The message fits on one line.
        EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
    }
    // Three pixels for a 2 by 2 image is a caller mistake, reported as invalid_argument rather
    // than FatalError.
    EXPECT_THROW(writePng(path("b.png"), 2, 2, {0, 1, 2}), std::invalid_argument);
}

TEST_F(PngTest, BadFilesAreFatal) {
    writePng(path("good.png"), 4, 3, testPattern(4, 3));
    std::vector<uint8_t> good = slurp(path("good.png"));
    ASSERT_GT(good.size(), 40u);
    std::vector<uint8_t> badCrc = good;
    // Index 18 is the eight-byte signature, then IHDR's four-byte length and four-byte type, then
    // the third byte of the width, so the chunk's CRC no longer matches.
    badCrc[8 + 8 + 2] ^= 1; // a byte of the width inside IHDR
    // Dropping 20 bytes removes the 12-byte IEND chunk and part of the chunk before it.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 20);
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};

    for (const auto& bytes : {badCrc, truncated, text}) {
        spit(path("bad.png"), bytes);
        int w = 0, h = 0;
        try {
            readPng(path("bad.png"), w, h);
            ADD_FAILURE() << "no error for a file of " << bytes.size() << " bytes";
        } catch (const FatalError& e) {
            std::string msg = e.what();
            // The message begins with the file name and a colon.
            EXPECT_NE(msg.find("bad.png: "), std::string::npos) << msg;
            EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
        }
    }
    int w = 0, h = 0;
    // A file that does not exist is fatal too.
    EXPECT_THROW(readPng(path("absent.png"), w, h), FatalError);
}

} // namespace
} // namespace rw
