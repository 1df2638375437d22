// Build-time maker of the launcher icons and the store screenshot, cut from
// screenshots of the real program (the headless runner's `shot`), so they
// always show the wheel the game draws.
//
// Usage: pictures icon SHOT.png SIZE OUT.png   the wheel, round, SIZE x SIZE, transparent corners
//        pictures svg SHOT.png SIZE OUT.svg    the same picture inside an SVG file
//        pictures screen SHOT.png OUT.png      the whole screen at the 4:3 shape it was shown at
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontends/png.h"
#include "platform/page.h"
#include "wheel/draw_string.h"
#include "wheel/wheel.h"

namespace {

// Just outside the dark outer ring of the wheel (radius 154).
constexpr double kWheelRadiusX = 156.0;
constexpr double kWheelRadiusY = kWheelRadiusX * rw::kAspectRatio;
using rw::kScreenHeight;
using rw::kScreenWidth;
constexpr int kShownHeight = 480; // 640x350 filled a 4:3 monitor
constexpr double kOpaque = 255.0;
constexpr int kDecimal = 10;

using Picture = rw::RgbaImage;

// A screenshot of the headless runner, in RGBA as the icons are.
Picture readPicture(const std::string& path) {
    Picture p;
    const std::vector<uint32_t> rgb = rw::readPng(path, p.width, p.height);
    if (p.width != kScreenWidth || p.height != kScreenHeight)
        throw std::runtime_error(path + " is not a 640x350 screenshot");
    p.rgba.reserve(rgb.size() * 4);
    for (uint32_t px : rgb) {
        p.rgba.push_back(static_cast<uint8_t>(px >> 16));
        p.rgba.push_back(static_cast<uint8_t>(px >> 8));
        p.rgba.push_back(static_cast<uint8_t>(px));
        p.rgba.push_back(static_cast<uint8_t>(kOpaque));
    }
    return p;
}

// Each output pixel is the mean of samples x samples points spread over the
// area it covers: a box filter, enough for shrinking flat-coloured drawings.
// Only points for which `inside(u, v)` holds count, u and v running from 0 to
// 1 over the output; the share of points inside becomes the alpha.
template <typename Inside, typename Source>
Picture resample(int width, int height, int samples, Inside inside, Source source) {
    Picture out;
    out.width = width;
    out.height = height;
    out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Each sample at the middle of its part of the pixel.
                    double u = (x + (sx + 1.0 / 2) / samples) / width;
                    double v = (y + (sy + 1.0 / 2) / samples) / height;
                    if (!inside(u, v)) continue;
                    const uint8_t* px = source(u, v);
                    for (int c = 0; c < 4; ++c) sum[c] += px[c];
                    ++hits;
                }
            }
            if (hits == 0) continue;
            uint8_t* o = &out.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::lround(sum[c] / hits));
            o[3] = static_cast<uint8_t>(std::lround(kOpaque * hits / (samples * samples)));
        }
    }
    return out;
}

const uint8_t* pixelAt(const Picture& p, double x, double y) {
    int ix = std::clamp(static_cast<int>(x), 0, p.width - 1);
    int iy = std::clamp(static_cast<int>(y), 0, p.height - 1);
    return &p.rgba[(size_t(iy) * size_t(p.width) + size_t(ix)) * 4];
}

// The wheel's ellipse on the 640x350 screen is a circle on the 4:3 monitor:
// the square icon maps onto the ellipse's bounding box.
Picture wheelIcon(const Picture& shot, int size) {
    int samples = std::max(4, static_cast<int>(std::ceil(4 * kWheelRadiusX / size)));
    auto inside = [](double u, double v) {
        double du = 2 * u - 1, dv = 2 * v - 1;
        return du * du + dv * dv <= 1.0;
    };
    auto source = [&](double u, double v) {
        return pixelAt(shot, rw::kWheelCentreX_px + (2 * u - 1) * kWheelRadiusX,
                       rw::kWheelCentreY_px + (2 * v - 1) * kWheelRadiusY);
    };
    return resample(size, size, samples, inside, source);
}

Picture shownScreen(const Picture& shot) {
    auto all = [](double, double) { return true; };
    auto source = [&](double u, double v) {
        return pixelAt(shot, u * shot.width, v * shot.height);
    };
    return resample(kScreenWidth, kShownHeight, 4, all, source);
}

// Three bytes become four digits of six bits each.
std::string base64(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr int kDigitBits = 6;
    constexpr uint32_t kDigitMask = (1U << kDigitBits) - 1;
    constexpr int kByteBits = 8;
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t have = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k) group = group << kByteBits | (k < have ? bytes[i + k] : 0U);
        for (size_t d = 0; d < 4; ++d) {
            auto shift = static_cast<int>(3 - d) * kDigitBits;
            out += d <= have ? kDigits[group >> shift & kDigitMask] : '=';
        }
    }
    return out;
}

// There is no vector drawing of the wheel to export: the scalable icon holds
// the largest bitmap, which desktops scale like any other SVG.
void writeSvg(const Picture& icon, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    std::string side = std::to_string(icon.width);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
        << side << "\" height=\"" << side << "\" viewBox=\"0 0 " << side << ' ' << side
        << "\">\n<image width=\"" << side << "\" height=\"" << side
        << "\" xlink:href=\"data:image/png;base64," << base64(rw::encodePng(icon))
        << "\"/>\n</svg>\n";
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

int parseSize(const std::string& text) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, kDecimal);
    if (!end || *end || v < 8 || v > 1024) throw std::runtime_error("bad icon size " + text);
    return static_cast<int>(v);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "icon") {
            rw::writePng(args[3], wheelIcon(readPicture(args[1]), parseSize(args[2])));
        } else if (args.size() == 4 && args[0] == "svg") {
            writeSvg(wheelIcon(readPicture(args[1]), parseSize(args[2])), args[3]);
        } else if (args.size() == 3 && args[0] == "screen") {
            rw::writePng(args[2], shownScreen(readPicture(args[1])));
        } else {
            std::fputs("usage: pictures icon SHOT.png SIZE OUT.png\n"
                       "       pictures svg SHOT.png SIZE OUT.svg\n"
                       "       pictures screen SHOT.png OUT.png\n",
                       stderr);
            return 64;
        }
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
