#pragma once
// The wheel: the wedge values of each round, the palette rows that turn it, and its drawing.
#include <array>
#include <cstdint>

#include "wheel/draw_string.h"

namespace rw {

// Wedge values of 1 or less are codes, not dollars.
constexpr int16_t kFreeSpin = 1;
constexpr int16_t kLoseTurn = 0;
constexpr int16_t kBankrupt = -1;

constexpr int kRounds = 5;
constexpr int kWedges = 24;
constexpr int kPaletteRows = 5;
constexpr int kWheelCentreX_px = 320;
constexpr int kWheelCentreY_px = 175;

using WheelTable = std::array<int16_t, kWedges + 1>; // index 0 unused (0)
// Rounds 1..5; any other round throws std::out_of_range.
const WheelTable& wheelTable(int round);

using PaletteRow = std::array<uint8_t, 16>; // EGA 6-bit colour per attribute
// Rows 1..5; any other row throws std::out_of_range.
const PaletteRow& wheelPalette(int row);

// Attribute of wedge k (0..23, counterclockwise from the one just left of the top).
constexpr int wedgeAttribute(int k) {
    return 3 + k % 5;
}

// Draws the whole wheel with its rings, spokes, wedges and banners on a page cleared to 0,
// with the foreground 2 in force. Applying the palette row is the caller's business.
// Leaves the foreground 14 and the turn angle 0.
void drawWheel(Canvas& c);

} // namespace rw
