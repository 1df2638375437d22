#include "frontends/png.h"

#include "platform/record_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <zlib.h>

namespace rw {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Far above any screen; keeps a corrupt header from asking for gigabytes.
constexpr int64_t kMaxPixels = int64_t(1) << 26;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putU32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putU32(out, static_cast<uint32_t>(crc));
}

[[noreturn]] void badPng(const std::string& path, const std::string& why) {
    throw FatalError("cannot read " + path + ": " + why);
}

uint8_t paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

} // namespace

void writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb) {
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels ||
        rgb.size() != size_t(width) * size_t(height))
        throw std::invalid_argument("writePng: pixel count does not match the size");

    // Every row starts with filter type 0 (none): screens are mostly flat
    // colour and compress well without a predictor.
    size_t rowBytes = 1 + size_t(width) * 3;
    std::vector<uint8_t> raw(rowBytes * size_t(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = raw.data() + rowBytes * size_t(y);
        row[0] = 0;
        for (int x = 0; x < width; ++x) {
            uint32_t px = rgb[size_t(y) * size_t(width) + size_t(x)];
            row[1 + 3 * x] = static_cast<uint8_t>(px >> 16);
            row[2 + 3 * x] = static_cast<uint8_t>(px >> 8);
            row[3 + 3 * x] = static_cast<uint8_t>(px);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size())) != Z_OK)
        throw FatalError("cannot write " + path + ": compression failed");
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    putU32(header, static_cast<uint32_t>(width));
    putU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, no interlace

    std::vector<uint8_t> out(std::begin(kSignature), std::end(kSignature));
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});

    File f(std::fopen(path.c_str(), "wb"));
    if (!f) throw FatalError("cannot write " + path + ": " + std::strerror(errno));
    if (std::fwrite(out.data(), 1, out.size(), f.get()) != out.size() || std::fflush(f.get()) != 0)
        throw FatalError("cannot write " + path + ": " + std::strerror(errno));
    if (std::fclose(f.release()) != 0)
        throw FatalError("cannot write " + path + ": " + std::strerror(errno));
}

std::vector<uint32_t> readPng(const std::string& path, int& width, int& height) {
    std::vector<uint8_t> file;
    {
        File f(std::fopen(path.c_str(), "rb"));
        if (!f) badPng(path, std::strerror(errno));
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0)
            file.insert(file.end(), buf, buf + n);
        if (std::ferror(f.get())) badPng(path, std::strerror(errno));
    }
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0)
        badPng(path, "not a PNG file");

    int w = 0, h = 0, channels = 0;
    std::vector<uint8_t> packed;
    bool sawHeader = false, sawEnd = false;
    size_t pos = 8;
    while (!sawEnd) {
        if (file.size() - pos < 12) badPng(path, "truncated PNG file");
        uint32_t length = getU32(file.data() + pos);
        if (length > file.size() - pos - 12) badPng(path, "truncated PNG file");
        const uint8_t* type = file.data() + pos + 4;
        const uint8_t* data = type + 4;
        uLong crc = crc32(0L, type, length + 4);
        if (crc != getU32(data + length)) badPng(path, "PNG chunk checksum mismatch");
        std::string name(reinterpret_cast<const char*>(type), 4);
        if (!sawHeader && name != "IHDR") badPng(path, "PNG does not start with IHDR");
        if (name == "IHDR") {
            if (sawHeader || length != 13) badPng(path, "bad PNG header");
            uint32_t uw = getU32(data), uh = getU32(data + 4);
            uint8_t depth = data[8], colour = data[9];
            if (uw == 0 || uh == 0 || uw > 0x7FFFFFFF || uh > 0x7FFFFFFF ||
                int64_t(uw) * int64_t(uh) > kMaxPixels)
                badPng(path, "unsupported PNG size");
            if (depth != 8 || (colour != 2 && colour != 6) || data[10] != 0 || data[11] != 0)
                badPng(path, "only 8-bit RGB or RGBA PNG files are supported");
            if (data[12] != 0) badPng(path, "interlaced PNG files are not supported");
            w = static_cast<int>(uw);
            h = static_cast<int>(uh);
            channels = colour == 2 ? 3 : 4;
            sawHeader = true;
        } else if (name == "IDAT") {
            packed.insert(packed.end(), data, data + length);
        } else if (name == "IEND") {
            sawEnd = true;
        } else if (name != "PLTE" && !(type[0] & 0x20)) {
            badPng(path, "unsupported critical PNG chunk " + name);
        }
        pos += size_t(length) + 12;
    }

    size_t rowBytes = size_t(w) * size_t(channels);
    uLongf rawSize = static_cast<uLongf>((rowBytes + 1) * size_t(h));
    std::vector<uint8_t> raw(rawSize);
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size())
        badPng(path, "corrupt PNG image data");

    // Undo the per-row filters in place; `prev` is the row above, already
    // reconstructed (zeros for the first row).
    std::vector<uint8_t> zeros(rowBytes, 0);
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    const size_t bpp = size_t(channels);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = raw.data() + size_t(y) * (rowBytes + 1);
        uint8_t filter = row[0];
        uint8_t* cur = row + 1;
        const uint8_t* prev = y == 0 ? zeros.data() : cur - (rowBytes + 1);
        for (size_t i = 0; i < rowBytes; ++i) {
            int a = i >= bpp ? cur[i - bpp] : 0;
            int b = prev[i];
            int c = i >= bpp ? prev[i - bpp] : 0;
            switch (filter) {
            case 0:
                break;
            case 1:
                cur[i] = static_cast<uint8_t>(cur[i] + a);
                break;
            case 2:
                cur[i] = static_cast<uint8_t>(cur[i] + b);
                break;
            case 3:
                cur[i] = static_cast<uint8_t>(cur[i] + (a + b) / 2);
                break;
            case 4:
                cur[i] = static_cast<uint8_t>(cur[i] + paeth(a, b, c));
                break;
            default:
                badPng(path, "bad PNG filter type " + std::to_string(filter));
            }
        }
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = cur + size_t(x) * bpp;
            pixels[size_t(y) * size_t(w) + size_t(x)] =
                uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        }
    }
    width = w;
    height = h;
    return pixels;
}

} // namespace rw
