#pragma once
// Where the top-ten page draws and prints: pixels of the 640x350 page for the
// panel, text rows and columns (from 1) for the table.
#include <cstddef>

namespace rw {

// A filled rectangle, corners included.
struct PixelBox {
    int left, top, right, bottom;
};

// The whole page, the panel on it, and the panel's shadow along its bottom
// and right edges.
constexpr PixelBox kTopTenBackdrop{0, 0, 639, 349};
constexpr PixelBox kTopTenPanel{20, 20, 619, 319};
constexpr PixelBox kTopTenShadowBelow{25, 319, 624, 324};
constexpr PixelBox kTopTenShadowRight{619, 25, 624, 324};
// Five overlapping discs behind the title: the centre of disc i (from 1) and the radius.
constexpr int topTenDiscX(int i) {
    return 210 + 35 * i;
}
constexpr int kTopTenDiscY_px = 62, kTopTenDiscRadius_px = 30;

// "TOP TEN WHEELERS" and the column headings under it.
constexpr int kTopTenTitleRow = 5, kTopTenTitleCol = 33;
constexpr int kTopTenHeadingRow = 8, kTopTenHeadingCol = 13;
// Entry i (from 1) of the table.
constexpr int topTenRow(int i) {
    return 10 + i;
}
// The rank: three cells blanked from kTopTenRankCol, the number ending in
// kTopTenRankLastCol. Then the name and the score.
constexpr int kTopTenRankCol = 12, kTopTenRankLastCol = 14;
constexpr int kTopTenNameCol = 25, kTopTenScoreCol = 55;
// The notice of a table that could not be saved, cut to its width.
constexpr int kTopTenNoticeRow = 24, kTopTenNoticeCol = 2;
constexpr size_t kTopTenNoticeWidth = 78;

} // namespace rw
