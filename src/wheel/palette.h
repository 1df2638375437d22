#pragma once
// Putting a wheel palette row in force, and the pace of the wheel's turning.

namespace rw {

class Game;

// All 16 attributes take the colours of row j (1..5) at once.
void applyPaletteRow(Game& g, int row);
// A palette step of a turning wheel lasts this long, so that every step can be seen.
constexpr double kWheelStep_s = 0.06;
void paceWheelStep(Game& g);

} // namespace rw
