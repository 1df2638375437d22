#pragma once
// Screenshots as 8-bit RGB PNG files, and reading them back for comparison.
#include <cstdint>
#include <string>
#include <vector>

namespace rw {

// Writes `rgb` (0xRRGGBB per pixel, row-major, width * height entries) as an
// 8-bit RGB PNG. Throws FatalError with a one-line message when the file
// cannot be written, std::invalid_argument when the sizes do not agree.
void writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb);

// Reads an 8-bit RGB or RGBA non-interlaced PNG (any filter types) as 0xRRGGBB
// pixels, row-major; alpha is dropped. Throws FatalError with a one-line
// message when the file cannot be read or is not such a PNG.
std::vector<uint32_t> readPng(const std::string& path, int& width, int& height);

} // namespace rw
