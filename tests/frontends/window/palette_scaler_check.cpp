// The window keeps its scaled screen as blends of colour indices: whatever
// changes, pictures or colours, it must show the very pixels FrameScaler
// computes from the colours.
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "frontends/window/frame_scaler.h"
#include "frontends/window/palette_scaler.h"

namespace rw {
namespace {

constexpr int kW = 640, kH = 350;
using Indices = std::vector<uint8_t>;
using Colours = PaletteScaler::Colours;

// Pictures that stress the blends: wide areas, one-pixel lines and dots,
// text-like cells, and noise in all 16 indices.
void paint(Indices& pic, const ScreenRect& r, int kind, std::mt19937& rng) {
    std::uniform_int_distribution<int> index(0, 15);
    const auto a = static_cast<uint8_t>(index(rng)), b = static_cast<uint8_t>(index(rng));
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            uint8_t v = a;
            switch (kind % 4) {
            case 0: // areas
                v = ((x / 37 + y / 23) % 3 == 0) ? a : b;
                break;
            case 1: // lines and dots
                v = (x % 7 == 0 || y % 5 == 0 || (x * y) % 97 == 1) ? a : b;
                break;
            case 2: // text cells
                v = ((x * 13 + y * 7) % 8 < 3 && y % 14 < 11) ? a : b;
                break;
            default:
                v = static_cast<uint8_t>(index(rng));
                break;
            }
            pic[static_cast<size_t>(y) * kW + x] = v;
        }
}

// Full 24-bit values as well as the EGA's, repeats included.
Colours randomColours(std::mt19937& rng) {
    Colours c{};
    std::uniform_int_distribution<uint32_t> any(0, 0xFFFFFF);
    for (size_t i = 0; i < c.size(); ++i) c[i] = any(rng);
    c[3] = c[5];
    c[0] = 0;
    c[15] = 0xFFFFFF;
    return c;
}

std::vector<uint32_t> reference(const FrameScaler& s, const Indices& pic, const Colours& c) {
    std::vector<uint32_t> rgb(pic.size());
    std::transform(pic.begin(), pic.end(), rgb.begin(), [&](uint8_t i) { return c[i]; });
    return s.scaleAll(rgb);
}

void redraw(const PaletteScaler& s, const ScreenRect& r, std::vector<uint32_t>& out) {
    for (int y = r.y; y < r.y + r.h; ++y)
        s.row(r.x, y, r.w, &out[static_cast<size_t>(y) * s.dstWidth() + r.x]);
}

ScreenRect randomRect(std::mt19937& rng) {
    std::uniform_int_distribution<int> x(0, kW - 1), y(0, kH - 1);
    const int x0 = x(rng), y0 = y(rng);
    std::uniform_int_distribution<int> w(1, kW - x0), h(1, kH - y0);
    return ScreenRect{x0, y0, w(rng), h(rng)};
}

TEST(PaletteScaler, ShowsTheFrameScalersPixelsAfterEveryChange) {
    // Up, down, whole multiples and odd sizes; each step redraws only the
    // rectangle the scaler names, or everything after new colours.
    const std::pair<int, int> sizes[] = {{640, 480},   {1296, 972}, {1280, 700},
                                         {1440, 1080}, {500, 375},  {160, 120},
                                         {641, 351},   {1000, 750}, {2048, 1536}};
    std::mt19937 rng(14);
    int kind = 0;
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        FrameScaler ref;
        ref.setSizes(kW, kH, w, h);
        PaletteScaler s;
        s.setSizes(kW, kH, w, h);
        Indices pic(static_cast<size_t>(kW) * kH);
        paint(pic, {0, 0, kW, kH}, kind++, rng);
        Colours colours = randomColours(rng);
        s.setColours(colours);
        EXPECT_EQ(s.setIndices(pic.data(), {0, 0, kW, kH}).w, w);
        std::vector<uint32_t> shown(static_cast<size_t>(w) * h);
        redraw(s, {0, 0, w, h}, shown);
        ASSERT_EQ(shown, reference(ref, pic, colours));

        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            if (step % 3 != 1) {
                const ScreenRect r = randomRect(rng);
                paint(pic, r, kind++, rng);
                redraw(s, s.setIndices(pic.data(), r), shown);
            }
            if (step % 3 != 0) {
                colours = randomColours(rng);
                s.setColours(colours);
                redraw(s, {0, 0, w, h}, shown);
            }
            ASSERT_EQ(shown, reference(ref, pic, colours));
        }
    }
}

TEST(PaletteScaler, RenewsAFullTableAndStaysExact) {
    // Noise at an uneven size makes new blends on every change; the table is
    // built afresh from the picture before it grows without end.
    std::mt19937 rng(7);
    FrameScaler ref;
    ref.setSizes(kW, kH, 900, 675);
    PaletteScaler s;
    s.setSizes(kW, kH, 900, 675);
    Indices pic(static_cast<size_t>(kW) * kH);
    const Colours colours = randomColours(rng);
    s.setColours(colours);
    std::vector<uint32_t> shown(static_cast<size_t>(900) * 675);
    bool renewed = false;
    size_t most = 0;
    for (int step = 0; step < 4; ++step) {
        paint(pic, {0, 0, kW, kH}, 3, rng);
        const ScreenRect dst = s.setIndices(pic.data(), {0, 0, kW, kH});
        redraw(s, dst, shown);
        renewed |= s.blendCount() < most;
        most = std::max(most, s.blendCount());
    }
    EXPECT_TRUE(renewed);
    EXPECT_EQ(shown, reference(ref, pic, colours));
}

} // namespace
} // namespace rw
