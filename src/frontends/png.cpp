#include "frontends/png.h"

#include "platform/run_end.h"

#include <cstring>
#include <png.h>
#include <stdexcept>

namespace rw {

namespace {

// Far above any screen; keeps a corrupt header from asking for gigabytes.
constexpr int64_t kMaxPixels = int64_t(1) << 26;

// Frees what libpng holds for an image on every way out, a throw included.
class PngImage {
  public:
    PngImage() {
        std::memset(&image_, 0, sizeof image_);
        image_.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image* operator->() { return &image_; }
    png_image* get() { return &image_; }
    // libpng's reason for the last failure: one line, without the file name.
    std::string message() const { return image_.message; }

  private:
    png_image image_;
};

// Checks the size of what is written (`values` of which `perPixel` make a
// pixel), and says so to libpng.
void describe(PngImage& image, int width, int height, size_t values, size_t perPixel,
              png_uint_32 format) {
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels ||
        values != size_t(width) * size_t(height) * perPixel)
        throw std::invalid_argument("writePng: pixel count does not match the size");
    image->width = static_cast<png_uint_32>(width);
    image->height = static_cast<png_uint_32>(height);
    image->format = format;
}

} // namespace

void writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb) {
    PngImage image;
    describe(image, width, height, rgb.size(), 1, PNG_FORMAT_RGB);
    std::vector<uint8_t> bytes(rgb.size() * 3);
    for (size_t i = 0; i < rgb.size(); ++i) {
        bytes[3 * i] = static_cast<uint8_t>(rgb[i] >> 16);
        bytes[3 * i + 1] = static_cast<uint8_t>(rgb[i] >> 8);
        bytes[3 * i + 2] = static_cast<uint8_t>(rgb[i]);
    }
    if (!png_image_write_to_file(image.get(), path.c_str(), 0, bytes.data(), 0, nullptr))
        throw FatalError("cannot write " + path + ": " + image.message());
}

void writePng(const std::string& path, const RgbaImage& picture) {
    PngImage image;
    describe(image, picture.width, picture.height, picture.rgba.size(), 4, PNG_FORMAT_RGBA);
    if (!png_image_write_to_file(image.get(), path.c_str(), 0, picture.rgba.data(), 0, nullptr))
        throw FatalError("cannot write " + path + ": " + image.message());
}

std::vector<uint8_t> encodePng(const RgbaImage& picture) {
    PngImage image;
    describe(image, picture.width, picture.height, picture.rgba.size(), 4, PNG_FORMAT_RGBA);
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(image.get(), nullptr, &size, 0, picture.rgba.data(), 0, nullptr))
        throw FatalError("cannot encode a PNG: " + image.message());
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(image.get(), bytes.data(), &size, 0, picture.rgba.data(), 0,
                                   nullptr))
        throw FatalError("cannot encode a PNG: " + image.message());
    bytes.resize(size);
    return bytes;
}

std::vector<uint32_t> readPng(const std::string& path, int& width, int& height) {
    PngImage image;
    if (!png_image_begin_read_from_file(image.get(), path.c_str()))
        throw FatalError("cannot read " + path + ": " + image.message());
    const int64_t pixels = int64_t(image->width) * int64_t(image->height);
    if (image->width > 0x7FFFFFFF || image->height > 0x7FFFFFFF || pixels > kMaxPixels)
        throw FatalError("cannot read " + path + ": unsupported PNG size");

    // Read with alpha and drop it, so that a transparent pixel keeps its colour.
    image->format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(*image.get()));
    if (!png_image_finish_read(image.get(), nullptr, bytes.data(), 0, nullptr))
        throw FatalError("cannot read " + path + ": " + image.message());

    std::vector<uint32_t> rgb(static_cast<size_t>(pixels));
    for (size_t i = 0; i < rgb.size(); ++i) {
        const uint8_t* p = bytes.data() + 4 * i;
        rgb[i] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
    }
    width = static_cast<int>(image->width);
    height = static_cast<int>(image->height);
    return rgb;
}

} // namespace rw
