#include "wheel/wheel.h"

#include <numbers>
#include <stdexcept>
#include <string>

namespace rw {

namespace {

constexpr std::array<WheelTable, kRounds> kWheelTables{{
    {0,   -1,  750, 800, 300, 200, 100, 500, 400, 300, 200, 1,  700,
     200, 150, 450, 0,   200, 400, 250, 150, 400, 600, 250, 350},
    {0,   -1,  750, 800, 300, 200, 2500, 500, 400, 300, 200, 1,  700,
     200, 150, 450, 0,   200, 400, 250,  150, 400, 600, 250, 350},
    {0,   -1,  250, 400, 500, 0,   800, 150, 450, 700, 300,  600, 1000,
     200, 600, -1,  500, 200, 550, 400, 200, 900, 250, 3500, 900},
    {0,  -1,  700, 500, 800, 300, 5000, 500, 250, 350, 0,   200, 600,
     -1, 500, 200, 550, 400, 200, 900,  250, 300, 900, 350, 1500},
    {0,  -1,  700, 500, 800, 300, 5000, 500, 250, 350, 0,   200, 600,
     -1, 500, 200, 550, 400, 200, 900,  200, 300, 900, 350, 1500},
}};

// Attributes 3..7 carry the wedge colours and rotate from row to row; the rest stay put.
constexpr std::array<PaletteRow, kPaletteRows> kWheelPalettes{{
    {0, 0, 2, 6, 9, 12, 5, 20, 1, 2, 3, 4, 5, 6, 7, 9},
    {0, 0, 2, 9, 12, 5, 20, 6, 1, 2, 3, 4, 5, 6, 7, 9},
    {0, 0, 2, 12, 5, 20, 6, 9, 1, 2, 3, 4, 5, 6, 7, 9},
    {0, 0, 2, 5, 20, 6, 9, 12, 1, 2, 3, 4, 5, 6, 7, 9},
    {0, 0, 2, 20, 6, 9, 12, 5, 1, 2, 3, 4, 5, 6, 7, 9},
}};

double degrees(double d) {
    return d * std::numbers::pi / 180.0;
}

// The turn angle reaches the strings as decimal text in place of a variable reference.
std::string turned(int angle, const char* moves) {
    return "TA =" + std::to_string(angle) + moves;
}

void drawBanners(Canvas& c) {
    // Right banner: from the 30-degree end of its arc up to the top right player box.
    plotPoint(c, kWheelCentreX_px, kWheelCentreY_px);
    drawString(c, "C8");
    drawString(c, turned(-60, "BU118 U85"));
    drawString(c, "A0");
    drawString(c, "U70 L155");
    drawString(c, turned(160, "U65"));
    drawString(c, "A0");
    drawString(c, "BR20");
    drawString(c, "P8,8");

    // Middle banner; its fill seed is reached while the 200-degree turn is still in force.
    plotPoint(c, kWheelCentreX_px, kWheelCentreY_px);
    drawString(c, "C13");
    drawString(c, turned(-20, "BU118 U64"));
    drawString(c, "A0");
    drawString(c, "L170");
    drawString(c, turned(200, "U65"));
    drawString(c, "BG20 P13,13");

    // Left banner.
    plotPoint(c, kWheelCentreX_px, kWheelCentreY_px);
    drawString(c, "C11");
    drawString(c, turned(60, "BU118 U85"));
    drawString(c, "A0");
    drawString(c, "U70 R155");
    drawString(c, turned(-160, "U65"));
    drawString(c, "A0");
    drawString(c, "BL20 P11,11");
}

} // namespace

const WheelTable& wheelTable(int round) {
    if (round < 1 || round > kRounds) throw std::out_of_range("wheel round");
    return kWheelTables[static_cast<size_t>(round - 1)];
}

const PaletteRow& wheelPalette(int row) {
    if (row < 1 || row > kPaletteRows) throw std::out_of_range("wheel palette row");
    return kWheelPalettes[static_cast<size_t>(row - 1)];
}

void drawWheel(Canvas& c) {
    constexpr int cx = kWheelCentreX_px, cy = kWheelCentreY_px;
    // Rim, hub and the three thin rings.
    drawCircle(c, cx, cy, 150, 2);
    drawCircle(c, cx, cy, 56, 2);
    drawCircle(c, cx, cy, 152, 1);
    drawCircle(c, cx, cy, 153, 3);
    drawCircle(c, cx, cy, 154, 1);
    paintRegion(c, cx, cy);
    drawString(c, "C8");
    // Everything outside the outer ring turns green.
    paintRegion(c, 1, 1, 2, 1);

    // Spokes from the hub to the rim; the last repeats the first.
    for (int angle = 0; angle <= 360; angle += 15) {
        plotPoint(c, cx, cy);
        drawString(c, "C2");
        drawString(c, "TA=" + std::to_string(angle) + "BR56NR94");
    }

    // Each wedge is filled from a point just outside the hub, up to the green spokes and rim.
    for (int k = 0; k < kWedges; ++k) {
        plotPoint(c, cx, cy);
        drawString(c, "TA" + std::to_string(7 + 15 * k) + "BU45");
        drawString(c, "P" + std::to_string(wedgeAttribute(k)) + ",2");
    }

    drawCircle(c, cx, cy, 55, 11);
    c.page.setForeground(14);

    drawArc(c, cx, cy, 160, 8, degrees(30), degrees(70));
    drawArc(c, cx, cy, 160, 13, degrees(70), degrees(110));
    drawArc(c, cx, cy, 160, 11, degrees(110), degrees(150));
    drawBanners(c);
}

} // namespace rw
