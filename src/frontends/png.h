#pragma once
// Screenshots as 8-bit RGB PNG files, and reading them back for comparison,
// through libpng's simplified API; pictures with transparency (the launcher
// icons) as 8-bit RGBA.
#include <cstdint>
#include <string>
#include <vector>

namespace rw {

// Writes `rgb` (0xRRGGBB per pixel, row-major, width * height entries) as an
// 8-bit RGB PNG. Throws FatalError with a one-line message when the file
// cannot be written, std::invalid_argument when the sizes do not agree.
void writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb);

// Reads any PNG that libpng reads as 0xRRGGBB pixels, row-major, in 8-bit
// sRGB; alpha is dropped, not composed. Throws FatalError with a one-line
// message when the file cannot be read or is not a PNG.
std::vector<uint32_t> readPng(const std::string& path, int& width, int& height);

// A picture of 8-bit RGBA pixels, 4 bytes a pixel, row-major.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Writes `image` as an 8-bit RGBA PNG file, or gives its bytes. Both throw
// FatalError with a one-line message when it cannot be written,
// std::invalid_argument when the sizes do not agree.
void writePng(const std::string& path, const RgbaImage& image);
std::vector<uint8_t> encodePng(const RgbaImage& image);

} // namespace rw
