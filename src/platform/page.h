#pragma once
// One graphics page of the 640x350 16-attribute screen.
#include <array>
#include <cstdint>

namespace rw {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kTextRows = 25;
constexpr int kTextCols = 80;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;

struct Page {
    std::array<uint8_t, kScreenWidth * kScreenHeight> px{};

    static bool inside(int x, int y) {
        return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
    }
    // Reads outside the page give attribute 0; writes outside are clipped.
    uint8_t get(int x, int y) const { return inside(x, y) ? px[y * kScreenWidth + x] : 0; }
    void set(int x, int y, uint8_t attr) {
        if (inside(x, y)) px[y * kScreenWidth + x] = attr & 15;
    }
    void fill(uint8_t attr) { px.fill(attr & 15); }
};

} // namespace rw
