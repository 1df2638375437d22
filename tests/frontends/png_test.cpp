#include "frontends/png.h"

#include "platform/record_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <zlib.h>

namespace rw {
namespace {

namespace fs = std::filesystem;

class PngTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rw_png_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static std::vector<uint8_t> slurp(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    static void spit(const std::string& p, const std::vector<uint8_t>& bytes) {
        std::ofstream f(p, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    fs::path dir_;
};

// Pseudo-random pixels: every byte value turns up, and so do the ties between
// neighbours that the Paeth predictor has to break the right way.
std::vector<uint32_t> testPattern(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    uint32_t state = 2463534242u;
    for (uint32_t& p : px) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        p = state & 0xFFFFFF;
    }
    return px;
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putU32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putU32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

int predictor(int filter, int a, int b, int c) {
    switch (filter) {
    case 1:
        return a;
    case 2:
        return b;
    case 3:
        return (a + b) / 2;
    case 4: {
        int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    default:
        return 0;
    }
}

// A PNG as another encoder might write it: row y uses filter y % 5, the image
// data is split over two IDAT chunks and an ancillary chunk sits between them.
std::vector<uint8_t> encodeWithAllFilters(int w, int h, const std::vector<uint32_t>& px,
                                          bool alpha) {
    const int bpp = alpha ? 4 : 3;
    const size_t rowBytes = size_t(w) * bpp;
    std::vector<uint8_t> plain(rowBytes * h);
    for (size_t i = 0; i < px.size(); ++i) {
        uint8_t* p = plain.data() + i * bpp;
        p[0] = uint8_t(px[i] >> 16), p[1] = uint8_t(px[i] >> 8), p[2] = uint8_t(px[i]);
        if (alpha) p[3] = uint8_t(i * 31);
    }
    std::vector<uint8_t> filtered;
    for (int y = 0; y < h; ++y) {
        int filter = y % 5;
        filtered.push_back(uint8_t(filter));
        const uint8_t* cur = plain.data() + rowBytes * y;
        const uint8_t* prev = y ? cur - rowBytes : nullptr;
        for (size_t i = 0; i < rowBytes; ++i) {
            int a = i >= size_t(bpp) ? cur[i - bpp] : 0;
            int b = prev ? prev[i] : 0;
            int c = prev && i >= size_t(bpp) ? prev[i - bpp] : 0;
            filtered.push_back(uint8_t(cur[i] - predictor(filter, a, b, c)));
        }
    }
    uLongf size = compressBound(uLong(filtered.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, filtered.data(), uLong(filtered.size()));
    packed.resize(size);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putU32(header, uint32_t(w));
    putU32(header, uint32_t(h));
    header.insert(header.end(), {8, uint8_t(alpha ? 6 : 2), 0, 0, 0});
    putChunk(out, "IHDR", header);
    size_t half = packed.size() / 2;
    putChunk(out, "IDAT", {packed.begin(), packed.begin() + half});
    putChunk(out, "tEXt", {'k', 0, 'v'});
    putChunk(out, "IDAT", {packed.begin() + half, packed.end()});
    putChunk(out, "IEND", {});
    return out;
}

TEST_F(PngTest, WrittenImageReadsBackPixelForPixel) {
    const int w = 61, h = 37;
    std::vector<uint32_t> px = testPattern(w, h);
    writePng(path("a.png"), w, h, px);

    std::vector<uint8_t> bytes = slurp(path("a.png"));
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), signature);

    int gotW = 0, gotH = 0;
    EXPECT_EQ(readPng(path("a.png"), gotW, gotH), px);
    EXPECT_EQ(gotW, w);
    EXPECT_EQ(gotH, h);
}

TEST_F(PngTest, ReadsEveryFilterTypeInRgbAndRgba) {
    const int w = 64, h = 40;
    std::vector<uint32_t> px = testPattern(w, h);
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        spit(path("f.png"), encodeWithAllFilters(w, h, px, alpha));
        int gotW = 0, gotH = 0;
        EXPECT_EQ(readPng(path("f.png"), gotW, gotH), px);
        EXPECT_EQ(gotW, w);
        EXPECT_EQ(gotH, h);
    }
}

TEST_F(PngTest, UnwritablePathIsFatal) {
    try {
        writePng(path("missing/dir/a.png"), 2, 2, {0, 1, 2, 3});
        FAIL() << "no error";
    } catch (const FatalError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("missing/dir/a.png"), std::string::npos) << msg;
        EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
    }
    EXPECT_THROW(writePng(path("b.png"), 2, 2, {0, 1, 2}), std::invalid_argument);
}

TEST_F(PngTest, BadFilesAreFatal) {
    std::vector<uint8_t> good = encodeWithAllFilters(4, 3, testPattern(4, 3), false);
    std::vector<uint8_t> badCrc = good;
    badCrc[8 + 8 + 2] ^= 1; // a byte of the width inside IHDR
    std::vector<uint8_t> truncated(good.begin(), good.end() - 20);
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    std::vector<uint8_t> interlaced = good;
    interlaced[8 + 8 + 12] = 1; // interlace flag; fix the checksum so only that is wrong
    uint32_t crc = uint32_t(crc32(0, interlaced.data() + 12, 17));
    for (int i = 0; i < 4; ++i) interlaced[29 + i] = uint8_t(crc >> (24 - 8 * i));

    for (const auto& bytes : {badCrc, truncated, text, interlaced}) {
        spit(path("bad.png"), bytes);
        int w = 0, h = 0;
        EXPECT_THROW(readPng(path("bad.png"), w, h), FatalError);
    }
    int w = 0, h = 0;
    EXPECT_THROW(readPng(path("absent.png"), w, h), FatalError);
}

} // namespace
} // namespace rw
