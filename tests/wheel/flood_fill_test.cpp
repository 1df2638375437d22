// The run-by-run fill against the plainest fill there is, pixel by pixel, on
// shapes that make runs split, join, turn back and touch the page's edges.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "wheel/draw_string.h"

namespace rw {
namespace {

// Every pixel 4-connected to the seed through pixels not of the border
// attribute, as the picture was before the fill, takes the paint.
void referenceFill(Page& page, int x, int y, int paint, int border) {
    if (!Page::inside(x, y) || page.get(x, y) == border) return;
    std::vector<bool> seen(page.px.size());
    std::vector<std::pair<int, int>> todo{{x, y}};
    seen[static_cast<size_t>(y * kScreenWidth + x)] = true;
    std::vector<std::pair<int, int>> region;
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        region.emplace_back(px, py);
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = px + dx, ny = py + dy;
            if (!Page::inside(nx, ny) || page.get(nx, ny) == border) continue;
            const auto at = static_cast<size_t>(ny * kScreenWidth + nx);
            if (seen[at]) continue;
            seen[at] = true;
            todo.emplace_back(nx, ny);
        }
    }
    for (auto [px, py] : region) page.set(px, py, static_cast<uint8_t>(paint));
}

using Shape = void (*)(Page&, std::mt19937&);

// Scattered border pixels, about as dense as it takes to cut the page into
// many winding pieces; the rest in three attributes, one of them the paint's.
void noise(Page& page, std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(0, 99);
    for (uint8_t& a : page.px) {
        const int r = pick(rng);
        a = r < 42 ? 1 : r < 70 ? 0 : r < 85 ? 6 : 9;
    }
}

// Teeth hanging from a bar and rising from another: runs that split below
// and join above again, and a spiral that turns back on itself.
void combAndSpiral(Page& page, std::mt19937&) {
    page.fill(0);
    for (int x = 0; x < kScreenWidth; ++x) {
        page.set(x, 100, 1);
        page.set(x, 250, 1);
    }
    for (int x = 3; x < kScreenWidth; x += 6) {
        for (int y = 100; y < 230; ++y) page.set(x, y, 1);
        for (int y = 120; y <= 250; ++y) page.set(x + 3, y, 1);
    }
    page.set(kScreenWidth - 1, 250, 0); // a gap at the page's edge
    int left = 200, top = 5, right = 440, bottom = 95;
    while (left < right && top < bottom) {
        for (int x = left; x <= right; ++x) page.set(x, top, 1);
        for (int y = top; y <= bottom; ++y) page.set(right, y, 1);
        for (int x = left; x <= right; ++x) page.set(x, bottom, 1);
        for (int y = top + 4; y <= bottom; ++y) page.set(left, y, 1);
        left += 4;
        top += 4;
        right -= 4;
        bottom -= 4;
    }
}

// Diagonal staircases: pieces that touch only at corners stay apart.
void diagonals(Page& page, std::mt19937&) {
    page.fill(6);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if ((x + y) % 23 == 0 || (x - y + 1000) % 31 == 0) page.set(x, y, 1);
}

TEST(FloodFill, PaintsWhatAPixelByPixelFillPaints) {
    struct Case {
        const char* what;
        Shape shape;
        int x, y, paint, border;
    } cases[] = {
        {"noise, paint apart from the border", noise, 320, 175, 6, 1},
        {"noise, paint as the border", noise, 10, 10, 1, 1},
        {"noise from the last pixel", noise, 639, 349, 9, 1},
        {"noise, border 0", noise, 0, 0, 6, 0},
        {"comb and spiral, below the bar", combAndSpiral, 5, 200, 6, 1},
        {"comb and spiral, as the border", combAndSpiral, 1, 1, 1, 1},
        {"comb and spiral, inside", combAndSpiral, 300, 50, 6, 1},
        {"comb and spiral, past the gap", combAndSpiral, 0, 300, 9, 1},
        {"diagonals", diagonals, 100, 100, 9, 1},
        {"diagonals, paint already there", diagonals, 37, 12, 6, 1},
        {"seed on the border", diagonals, 0, 0, 4, 1},
        {"seed off the page", diagonals, -1, 5, 4, 1},
        {"no border at all", combAndSpiral, 7, 7, 5, 12},
    };
    std::mt19937 rng(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = std::make_unique<Page>();
        c.shape(*page, rng);
        auto expected = std::make_unique<Page>(*page);
        referenceFill(*expected, c.x, c.y, c.paint, c.border);
        PageCanvas canvas(*page, 7);
        floodFill(canvas, c.x, c.y, c.paint, c.border);
        EXPECT_EQ(page->px, expected->px);
    }
}

} // namespace
} // namespace rw
